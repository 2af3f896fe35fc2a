// The display node: the base of the game's visible components (cars, guests,
// cones, belts, garages, effects, toasts, pop-ups and their rows). On top of
// the accessors and the animation layer it switches its object on and off,
// swaps sprites, materials, textures and meshes, re-parents, pauses and
// resumes the animations of its whole active subtree, and reads and writes
// the physics bodies, sizes and trails of its object.
//
// Disabling a node (switching its object off or destroying it) kills every
// sequence it built without completing it; enabling it clears the paused mark,
// so a node switched off and on again starts afresh.
#pragma once

#include "engine/collision/bodies.hpp"
#include "engine/draw/texture.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"
#include "framework/tweener.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vandrel {

class Node : public Tweener {
  public:
    bool isPaused = false;

    virtual void Activate();
    virtual void Deactivate();
    // The camera's field of view and target texture (need a camera).
    virtual void SetField(double value);
    [[nodiscard]] virtual float GetField();
    virtual void SetRenderTexture(kerb::engine::draw::TexturePtr texture);

    // The enable step: clears the paused mark. Overrides call it.
    void onEnable() override;
    // The disable step: kills every sequence without completing it. Overrides call it.
    void onDisable() override;

    virtual void ShowInHierarchy();
    virtual void HideInHierarchy();
    // The material of the sprite renderer and of the UI image, each if present.
    virtual void SetMaterial(std::shared_ptr<kerb::engine::Material> material);
    // The mesh of the mesh filter and, with one, of the mesh collider; with no
    // mesh filter the mesh collider is switched off.
    virtual void SetMesh(const std::string& mesh);
    // The node of the parent object; nothing without one.
    [[nodiscard]] virtual Node* GetParent();
    // Under `parent` (nothing: the scene root); `position` keeps the world
    // position, otherwise the local values stay.
    virtual void SetParent(kerb::engine::Object* parent, bool position = false);
    virtual void SetLayer(int layer);
    // Shows `sprite` on the sprite renderer and the UI image (a simple image
    // takes its native size). Nothing for no sprite or the white square.
    virtual void SetSprite(const std::optional<kerb::engine::Sprite>& sprite);
    // The sprite resource at `path`; a UI image always takes its native size.
    virtual void SetSprite(std::string_view path);
    // The texture "_BaseMap" of the mesh renderer's and the skinned mesh
    // renderer's materials; a texture is named by its art id, the path of its resource.
    virtual void SetTexture(std::string_view texture);
    [[nodiscard]] virtual std::string GetName();
    virtual void SetName(std::string name);
    // Pauses, or resumes, this node's sequences and those of the nodes of its active subtree.
    virtual void Pause();
    virtual void Resume();

    // --- bodies: the 3D body first, else the 2D one ----------------------------
    [[nodiscard]] virtual glm::vec3 GetVelocity();
    [[nodiscard]] virtual float GetVelocityX();
    [[nodiscard]] virtual float GetVelocityY();
    [[nodiscard]] virtual float GetVelocityZ();
    // Each body present.
    virtual void SetVelocity(glm::vec3 velocity);
    virtual void SetVelocity(double x, double y, double z);
    virtual void SetVelocity(double x, double y);
    virtual void SetVelocityX(double x);
    virtual void SetVelocityY(double y);
    virtual void SetVelocityZ(double z);
    // A 2D body's spin fills all three components.
    [[nodiscard]] virtual glm::vec3 GetAngularVelocity();
    [[nodiscard]] virtual float GetAngularVelocityX();
    [[nodiscard]] virtual float GetAngularVelocityY();
    [[nodiscard]] virtual float GetAngularVelocityZ();
    // The 3D body only.
    virtual void SetAngularVelocity(glm::vec3 velocity);
    // The 2D body only.
    virtual void SetAngularVelocity(double velocity);
    virtual void SetAngularVelocity(double x, double y, double z);
    virtual void SetAngularVelocity(double x, double y);
    virtual void SetAngularVelocityX(double x);
    virtual void SetAngularVelocityY(double y);
    virtual void SetAngularVelocityZ(double z);
    // On the 3D body (needs one).
    virtual void SetForce(double x, double y, double z);
    virtual void SetExplosionForce(glm::vec3 position, double radius, double power);
    virtual void SetTorque(double x, double y, double z);
    // The 2D body's type: the getter needs one, the setter skips without.
    [[nodiscard]] virtual kerb::engine::BodyType2D GetBodyType();
    virtual void SetBodyType(kerb::engine::BodyType2D type);
    [[nodiscard]] virtual bool GetGravity();
    virtual void SetGravity(bool state);
    [[nodiscard]] virtual float GetGravityScale();
    virtual void SetGravityScale(double scale);
    [[nodiscard]] virtual bool GetKinematic();
    virtual void SetKinematic(bool state);
    // Simulated: a 3D body that is not kinematic, else the 2D body's flag.
    [[nodiscard]] virtual bool GetSimulate();
    virtual void SetSimulate(bool state);
    virtual void DisableSimulations();
    virtual void EnableSimulations();
    virtual void ResetVelocity();

    // --- mesh renderer (needs one), sizes and trails ----------------------------
    virtual void EnableShadow();
    virtual void DisableShadow();
    // The size of the mesh renderer's box in the world.
    [[nodiscard]] virtual glm::vec3 GetSize();
    // The sprite's width (height), else the UI rectangle's, else 0.
    [[nodiscard]] virtual float GetWidth();
    [[nodiscard]] virtual float GetHeight();
    // Times the x scale, both of them.
    [[nodiscard]] virtual float GetWidthScaled();
    [[nodiscard]] virtual float GetHeightScaled();
    virtual void SetSize(double width, double height);
    // The sprite renderer's drawn size and the UI transform's size delta, each if present.
    virtual void SetWidth(double width);
    virtual void SetHeight(double height);
    virtual void EnableTrail(bool clear = true);
    virtual void DisableTrail();
    virtual void ClearTrail();
    // The mesh renderer's enabled flag (needs one).
    virtual void SetVisible(bool visible);

  private:
    void setSprite(const kerb::engine::Sprite& sprite, bool alwaysNativeSize);
    void setSize(int axis, double value);
};

} // namespace Vandrel
