/*
 * Gives game code one interface to the parts its object may carry, such as a camera, sprite
 * renderer, UI image, mesh, physics body or trail. A method that works on a part looks it up when
 * called and acts only if it is found, so the same call can be made on differently built objects;
 * getters then fall back to a neutral value such as zero. Pausing spreads over the subtree by way
 * of the isPaused flag, and the single-axis velocity setters read the full vector, change one
 * component and write it back.
 */
#include "framework/node.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/resources.hpp"
#include "framework/single.hpp"

#include <spdlog/spdlog.h>
#include <vector>

namespace Vandrel {

namespace engine = kerb::engine;

namespace {
using detail::replaced;
using detail::single;
using detail::vec;

constexpr std::string_view cameraPart = "camera";
constexpr std::string_view meshPart = "mesh renderer";
constexpr std::string_view body3D = "3D body";
constexpr std::string_view body2D = "2D body";
} // namespace

void Node::Activate() {
    object().setActive(true);
}
void Node::Deactivate() {
    object().setActive(false);
}

void Node::SetField(double value) {
    if (auto* camera = needed<engine::Camera>("SetField", cameraPart)) camera->fieldOfView = single(value);
}
float Node::GetField() {
    auto* camera = needed<engine::Camera>("GetField", cameraPart);
    return camera ? camera->fieldOfView : 0;
}
void Node::SetRenderTexture(engine::draw::TexturePtr texture) {
    if (auto* camera = needed<engine::Camera>("SetRenderTexture", cameraPart))
        camera->targetTexture = std::move(texture);
}

void Node::onEnable() {
    // A flag left set from before the object was switched off would make the next Pause return
    // early without pausing anything.
    isPaused = false;
}
void Node::onDisable() {
    StopTweens(true, false);
}

void Node::ShowInHierarchy() {
    object().setHiddenInHierarchy(false);
}
void Node::HideInHierarchy() {
    object().setHiddenInHierarchy(true);
}

void Node::SetMaterial(std::shared_ptr<engine::Material> material) {
    // Sprite renderer and UI image are tried in turn, so an object with both gets the material on
    // both.
    if (auto* r = part<engine::SpriteRenderer>()) r->material.setSharedMaterial(material);
    if (auto* image = part<engine::Image>()) image->material.setSharedMaterial(material);
}

void Node::SetMesh(const std::string& mesh) {
    // The collider is fetched before the filter because it is switched off when there is no filter
    // to hold the mesh. Otherwise both take the same mesh, so that collisions match what is drawn.
    auto* collider = part<engine::MeshCollider>();
    auto* filter = needed<engine::MeshFilter>("SetMesh", "mesh filter");
    if (!filter) {
        if (collider) collider->setEnabled(false);
        return;
    }
    filter->mesh = mesh;
    if (collider) collider->mesh = mesh;
}

Node* Node::GetParent() {
    engine::Object* parent = object().parent();
    // Looks one level up only: a parent object without a Node gives null, even if a grandparent
    // has one.
    return parent ? parent->get<Node>() : nullptr;
}

void Node::SetParent(engine::Object* parent, bool position) {
    object().setParent(parent, position);
}
void Node::SetLayer(int layer) {
    object().setLayer(layer);
}

void Node::setSprite(const engine::Sprite& sprite, bool alwaysNativeSize) {
    // The white square leaves the present picture in place.
    if (sprite.isWhiteSquare()) return;
    if (auto* r = part<engine::SpriteRenderer>()) r->sprite = sprite;
    if (auto* image = part<engine::Image>()) {
        image->overrideSprite = sprite;
        // A sprite passed in directly resizes only a Simple image, leaving other types at the size
        // they have; one loaded by path resizes the image whatever its type.
        if (alwaysNativeSize || image->type == engine::ImageType::Simple) image->setNativeSize();
    }
}

void Node::SetSprite(const std::optional<engine::Sprite>& sprite) {
    // An empty optional keeps the current sprite; it does not clear it.
    if (sprite) setSprite(*sprite, false);
}

void Node::SetSprite(std::string_view path) {
    if (auto sprite = Resources::Load<engine::Sprite>(path))
        setSprite(*sprite, true);
    else
        spdlog::warn("node {}: no sprite at {}", object().name(), path);
}

void Node::SetTexture(std::string_view texture) {
    const std::string art(texture);
    if (auto* r = part<engine::MeshRenderer>())
        r->material.material().setTexture(engine::material_property::baseMap, art);
    if (auto* r = part<engine::SkinnedMeshRenderer>())
        r->material.material().setTexture(engine::material_property::baseMap, art);
}

std::string Node::GetName() {
    return object().name();
}
void Node::SetName(std::string name) {
    object().setName(std::move(name));
}

namespace {
// The nodes of the object and of its active subtree, the object's own first.
std::vector<Node*> subtreeNodes(const engine::Object& object) {
    std::vector<Node*> nodes;
    object.collectInChildren(nodes);
    return nodes;
}
} // namespace

void Node::Pause() {
    if (isPaused) return;
    // Set before the walk: the list starts with this very node, and its nested Pause has to return
    // at once or the recursion would never end. Deeper nodes turn up again in their parents' own
    // walks, where the same check makes the repeat harmless.
    isPaused = true;
    PauseTweens();
    for (Node* node : subtreeNodes(object()))
        node->Pause();
}

void Node::Resume() {
    // A node that is not paused stops here, so its paused children stay paused. Resuming a paused
    // node also resumes children that had been paused on their own, as there is one flag and no
    // count.
    if (!isPaused) return;
    isPaused = false;
    ResumeTweens();
    for (Node* node : subtreeNodes(object()))
        node->Resume();
}

// --- bodies ----------------------------------------------------------------------

glm::vec3 Node::GetVelocity() {
    // A 3D body answers first when both kinds are present; a 2D one reports z as 0.
    if (auto* b = part<engine::Body3D>()) return b->velocity;
    if (auto* b = part<engine::Body2D>()) return {b->velocity, 0.0F};
    return glm::vec3(0.0F);
}
float Node::GetVelocityX() {
    return GetVelocity().x;
}
float Node::GetVelocityY() {
    return GetVelocity().y;
}
float Node::GetVelocityZ() {
    return GetVelocity().z;
}

void Node::SetVelocity(glm::vec3 velocity) {
    // Unlike the getter, this writes to both kinds of body; the 2D one drops z.
    if (auto* b = part<engine::Body3D>()) b->velocity = velocity;
    if (auto* b = part<engine::Body2D>()) b->velocity = glm::vec2(velocity);
}
void Node::SetVelocity(double x, double y, double z) {
    SetVelocity(vec(x, y, z));
}
void Node::SetVelocity(double x, double y) {
    SetVelocity(x, y, 0);
}
void Node::SetVelocityX(double x) {
    // Keeps y and z as read: (1, 2, 3) with x = 5 becomes (5, 2, 3).
    SetVelocity(replaced(GetVelocity(), 0, x));
}
void Node::SetVelocityY(double y) {
    SetVelocity(replaced(GetVelocity(), 1, y));
}
void Node::SetVelocityZ(double z) {
    SetVelocity(replaced(GetVelocity(), 2, z));
}

glm::vec3 Node::GetAngularVelocity() {
    if (auto* b = part<engine::Body3D>()) return b->angularVelocity;
    // A 2D body spins by one number, which is copied into x, y and z, so any of the three axis
    // getters returns it.
    if (auto* b = part<engine::Body2D>()) return glm::vec3(b->angularVelocity);
    return glm::vec3(0.0F);
}
float Node::GetAngularVelocityX() {
    return GetAngularVelocity().x;
}
float Node::GetAngularVelocityY() {
    return GetAngularVelocity().y;
}
float Node::GetAngularVelocityZ() {
    return GetAngularVelocity().z;
}

void Node::SetAngularVelocity(glm::vec3 velocity) {
    // The vector form reaches only a 3D body; the overload with a single number is the one for 2D.
    if (auto* b = part<engine::Body3D>()) b->angularVelocity = velocity;
}
void Node::SetAngularVelocity(double velocity) {
    if (auto* b = part<engine::Body2D>()) b->angularVelocity = single(velocity);
}
void Node::SetAngularVelocity(double x, double y, double z) {
    SetAngularVelocity(vec(x, y, z));
}
void Node::SetAngularVelocity(double x, double y) {
    SetAngularVelocity(x, y, 0);
}
void Node::SetAngularVelocityX(double x) {
    SetAngularVelocity(replaced(GetAngularVelocity(), 0, x));
}
void Node::SetAngularVelocityY(double y) {
    SetAngularVelocity(replaced(GetAngularVelocity(), 1, y));
}
void Node::SetAngularVelocityZ(double z) {
    SetAngularVelocity(replaced(GetAngularVelocity(), 2, z));
}

void Node::SetForce(double x, double y, double z) {
    if (auto* b = needed<engine::Body3D>("SetForce", body3D)) b->addForce(vec(x, y, z));
}
void Node::SetExplosionForce(glm::vec3 position, double radius, double power) {
    // addExplosionForce takes the power first, unlike this method, so the arguments change places.
    if (auto* b = needed<engine::Body3D>("SetExplosionForce", body3D))
        b->addExplosionForce(single(power), position, single(radius));
}
void Node::SetTorque(double x, double y, double z) {
    if (auto* b = needed<engine::Body3D>("SetTorque", body3D)) b->addTorque(vec(x, y, z));
}

engine::BodyType2D Node::GetBodyType() {
    auto* b = needed<engine::Body2D>("GetBodyType", body2D);
    // Without a 2D body the answer is Dynamic, the same as for a real dynamic body.
    return b ? b->bodyType : engine::BodyType2D::Dynamic;
}
void Node::SetBodyType(engine::BodyType2D type) {
    if (auto* b = part<engine::Body2D>()) b->bodyType = type;
}
bool Node::GetGravity() {
    auto* b = needed<engine::Body3D>("GetGravity", body3D);
    return b && b->useGravity;
}
void Node::SetGravity(bool state) {
    if (auto* b = part<engine::Body3D>()) b->useGravity = state;
}
float Node::GetGravityScale() {
    auto* b = needed<engine::Body2D>("GetGravityScale", body2D);
    return b ? b->gravityScale : 0;
}
void Node::SetGravityScale(double scale) {
    if (auto* b = part<engine::Body2D>()) b->gravityScale = single(scale);
}
bool Node::GetKinematic() {
    auto* b = part<engine::Body3D>();
    return b && b->isKinematic;
}
void Node::SetKinematic(bool state) {
    if (auto* b = part<engine::Body3D>()) b->isKinematic = state;
}

bool Node::GetSimulate() {
    // For a 3D body, simulation is the opposite of kinematic, so SetSimulate and SetKinematic
    // write the same flag and the later call wins.
    if (auto* b = part<engine::Body3D>()) return !b->isKinematic;
    if (auto* b = part<engine::Body2D>()) return b->simulated;
    return false;
}
void Node::SetSimulate(bool state) {
    if (auto* b = part<engine::Body3D>()) b->isKinematic = !state;
    if (auto* b = part<engine::Body2D>()) b->simulated = state;
}
void Node::DisableSimulations() {
    SetSimulate(false);
}
void Node::EnableSimulations() {
    SetSimulate(true);
}
void Node::ResetVelocity() {
    SetVelocity(0, 0, 0);
    SetAngularVelocity(0, 0, 0);
}

// --- mesh renderer, sizes, trails ---------------------------------------------------

void Node::EnableShadow() {
    if (auto* r = needed<engine::MeshRenderer>("EnableShadow", meshPart)) r->castShadows = true;
}
void Node::DisableShadow() {
    if (auto* r = needed<engine::MeshRenderer>("DisableShadow", meshPart)) r->castShadows = false;
}
glm::vec3 Node::GetSize() {
    auto* r = needed<engine::MeshRenderer>("GetSize", meshPart);
    return r ? r->worldBounds().size() : glm::vec3(0.0F);
}

float Node::GetWidth() {
    // With both parts present the sprite's bounds take precedence over the rectangle.
    if (auto* r = part<engine::SpriteRenderer>()) return r->spriteBounds().size().x;
    if (auto* rect = part<engine::RectTransform>()) return rect->rect().width;
    return 0;
}
float Node::GetHeight() {
    if (auto* r = part<engine::SpriteRenderer>()) return r->spriteBounds().size().y;
    if (auto* rect = part<engine::RectTransform>()) return rect->rect().height;
    return 0;
}
float Node::GetWidthScaled() {
    return GetWidth() * GetScale();
}
float Node::GetHeightScaled() {
    return GetHeight() * GetScale();
}

void Node::SetSize(double width, double height) {
    SetWidth(width);
    SetHeight(height);
}
void Node::setSize(int axis, double value) {
    if (auto* r = part<engine::SpriteRenderer>()) r->size[axis] = single(value);
    if (auto* rect = part<engine::RectTransform>()) {
        // Starting from the current size keeps the other axis, so SetSize can set width and height
        // one after the other.
        glm::vec2 size = rect->sizeDelta();
        size[axis] = single(value);
        rect->setSizeDelta(size);
    }
}
void Node::SetWidth(double width) {
    setSize(0, width);
}
void Node::SetHeight(double height) {
    setSize(1, height);
}

void Node::EnableTrail(bool clear) {
    if (auto* trail = part<engine::TrailRenderer>()) {
        trail->setEnabled(true);
        // With clear false the trail keeps what it had before being switched on.
        if (clear) trail->clear();
    }
}
void Node::DisableTrail() {
    if (auto* trail = part<engine::TrailRenderer>()) trail->setEnabled(false);
}
void Node::ClearTrail() {
    if (auto* trail = part<engine::TrailRenderer>()) trail->clear();
}
void Node::SetVisible(bool visible) {
    // Switches only the mesh renderer; the object stays active, so onDisable does not stop its
    // tweens.
    if (auto* r = needed<engine::MeshRenderer>("SetVisible", meshPart)) r->setEnabled(visible);
}

} // namespace Vandrel
