/*
 * Keeps the object tree and spreads changes of activity, scene and destruction down it. An
 * object's activity is stored, worked out from its own flags and its parent's stored result, so
 * refreshHierarchy has to run after either changes and must work from the top down. Components are
 * owned by their object, while children are held as plain pointers.
 */
#include "engine/core/object.hpp"

#include "engine/core/world.hpp"

#include <algorithm>

namespace kerb::engine {

Object::Object(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchy();
}

void Object::refreshHierarchy() {
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && !destroyPending_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (was == activeInHierarchy_) return;
    // Components first, then children, as a switch travels down the tree.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->refreshActivity();
    // Copied because callbacks may reparent children while the loop runs.
    const auto kids = children_;
    for (Object* ch : kids)
        ch->refreshHierarchy();
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Taking itself or a descendant as parent would close a loop in the tree, and the walks up
    // parent_ would never end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->scene_ != scene_) moveToScene(parent_->scene_);
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0F);
        // World scale 6 under a parent scale of 2 gives a local scale of 3; a zero parent axis
        // gives 0 instead of a division by zero.
        transform_.localScale =
            glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Comes last so that callbacks see the new parent, scene and pose.
    refreshHierarchy();
}

Object* Object::findChild(std::string_view name) const {
    for (Object* ch : children_)
        if (ch->name_ == name && !ch->destroyPending_) return ch;
    return nullptr;
}

Object* Object::findDescendant(std::string_view name) const {
    for (Object* ch : children_) {
        if (ch->destroyPending_) continue;
        if (ch->name_ == name) return ch;
        // Depth first: a match deep under one child wins over a direct match on a later child.
        if (Object* d = ch->findDescendant(name)) return d;
    }
    return nullptr;
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void Object::attach(std::unique_ptr<Component> c) {
    // Must precede the refresh, which reaches the world through this pointer.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->registerComponent(ref);
    ref.refreshActivity();
}

void Object::destroy() {
    if (destroyPending_) return;
    world_->queueDestroy(*this);
}

void Object::markDestroyed() {
    destroyPending_ = true;
    for (auto& c : components_)
        c->destroyPending_ = true;
    for (Object* ch : children_)
        ch->markDestroyed();
}

void Object::moveToScene(Scene* scene) {
    scene_ = scene;
    for (Object* ch : children_)
        ch->moveToScene(scene);
}

void Object::keepAcrossLoads() {
    Object* root = this;
    while (root->parent_)
        root = root->parent_;
    root->moveToScene(&world_->persistentScene());
}

} // namespace kerb::engine
