// The accessors of a display node: one set of operations (colour, opacity,
// position, rotation, scale, progress, flips) that apply to whatever display
// part the node's object carries, so that game code never asks which kind of
// picture, text or transform it deals with. A node looks only at its own
// object. Where several parts qualify, the first in a fixed order of
// preference is used; setters of colour reach every part present.
//
// Numeric arguments are doubles and reach the engine in single precision;
// getters return single precision. Angles are in degrees. An operation that
// needs a part the object lacks is a usage error: it is logged, naming the
// node, and the operation does nothing (a getter answers zero).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>
#include <string_view>

namespace kerb::engine {
class Camera;
class CanvasGroup;
class Image;
class MeshRenderer;
class SpriteRenderer;
class Text;
class TextMesh;
} // namespace kerb::engine

namespace Vandrel {

using kerb::engine::Color;

class Base : public kerb::engine::Component {
  public:
    // --- colour ------------------------------------------------------------
    // The first present of UI text, camera (background), UI image, sprite
    // renderer, mesh renderer (main colour); opaque black with none.
    [[nodiscard]] virtual Color GetColor();
    // Every present part, in order: sprite renderer, UI image, mesh renderer,
    // UI text, text mesh, camera, rich UI text.
    virtual void SetColor(Color color);
    virtual void SetColor(kerb::engine::Camera& camera, Color color);
    virtual void SetColor(kerb::engine::SpriteRenderer& renderer, Color color);
    virtual void SetColor(kerb::engine::Image& image, Color color);
    // Through the material's tint (opaque).
    virtual void SetColor(kerb::engine::MeshRenderer& renderer, Color color);
    virtual void SetColor(kerb::engine::Text& text, Color color);
    virtual void SetColor(kerb::engine::TextMesh& text, Color color);
    virtual void SetEmissionColor(Color color);

    // --- opacity -----------------------------------------------------------
    // The alpha of the first present of sprite renderer, UI image, mesh
    // renderer, group fader, UI text, text mesh; 0 with none.
    [[nodiscard]] virtual float GetFade();
    [[nodiscard]] virtual float GetFade(kerb::engine::SpriteRenderer& renderer);
    [[nodiscard]] virtual float GetFade(kerb::engine::Image& image);
    [[nodiscard]] virtual float GetFade(kerb::engine::TextMesh& text);
    [[nodiscard]] virtual float GetFade(kerb::engine::Text& text);
    [[nodiscard]] virtual float GetFade(kerb::engine::MeshRenderer& renderer);
    [[nodiscard]] virtual float GetFade(kerb::engine::CanvasGroup& group);
    // Only the first present of group fader, sprite renderer, UI image, mesh
    // renderer, UI text, text mesh.
    virtual void SetFade(double fade);
    virtual void SetFade(kerb::engine::SpriteRenderer& renderer, double fade);
    virtual void SetFade(kerb::engine::Image& image, double fade);
    virtual void SetFade(kerb::engine::TextMesh& text, double fade);
    virtual void SetFade(kerb::engine::Text& text, double fade);
    // A mesh renderer's opacity is the alpha of its material's main colour.
    virtual void SetFade(kerb::engine::MeshRenderer& renderer, double fade);
    virtual void SetFade(kerb::engine::CanvasGroup& group, double fade);

    // --- position: the anchored position of an interface object, else the local one
    [[nodiscard]] virtual glm::vec3 GetPosition();
    [[nodiscard]] virtual float GetPositionX();
    [[nodiscard]] virtual float GetPositionY();
    // Always the local position's z.
    [[nodiscard]] virtual float GetPositionZ();
    virtual void SetPosition(glm::vec3 position);
    virtual void SetPosition(double x, double y, double z);
    virtual void SetPosition(double x, double y);
    // Keeps z.
    virtual void SetPosition(glm::vec2 position);
    virtual void SetPositionX(double x);
    virtual void SetPositionY(double y);
    virtual void SetPositionZ(double z);

    // --- the UI image's fill amount (0 and no change without one)
    [[nodiscard]] virtual float GetProgress();
    virtual void SetProgress(double value);

    // --- rotation: local Euler angles unless said otherwise
    [[nodiscard]] virtual glm::vec3 GetRotation();
    [[nodiscard]] virtual float GetRotationX();
    [[nodiscard]] virtual float GetRotationY();
    [[nodiscard]] virtual float GetRotationZ();
    virtual void SetRotation(glm::vec3 rotation, bool isWorld = false);
    virtual void SetRotation(double x, double y, double z);
    // (0, 0, rotation).
    virtual void SetRotation(double rotation);
    virtual void SetRotationX(double rotation);
    virtual void SetRotationY(double rotation);
    virtual void SetRotationZ(double rotation);

    // --- local scale; GetScale reads x
    [[nodiscard]] virtual float GetScale();
    [[nodiscard]] virtual float GetScaleX();
    [[nodiscard]] virtual float GetScaleY();
    [[nodiscard]] virtual float GetScaleZ();
    virtual void SetScale(double scale);
    virtual void SetScale(double x, double y, double z);
    virtual void SetScale(glm::vec3 scale);
    virtual void SetScaleX(double scale);
    virtual void SetScaleY(double scale);
    virtual void SetScaleZ(double scale);

    // --- the sprite renderer's flips (needs one)
    [[nodiscard]] virtual bool GetFlipX();
    [[nodiscard]] virtual bool GetFlipY();
    virtual void SetFlipX(bool state);
    virtual void SetFlipY(bool state);

  protected:
    Base() = default;

    // The part on the node's own object, if any.
    template <class T> [[nodiscard]] T* part() const { return object().get<T>(); }
    // The part an operation needs; logs the usage error when it is missing.
    template <class T> T* needed(std::string_view operation, std::string_view partName) const {
        T* p = part<T>();
        if (!p) reportMissing(operation, partName);
        return p;
    }
    void reportMissing(std::string_view operation, std::string_view partName) const;
};

} // namespace Vandrel
