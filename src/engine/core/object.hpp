// A scene object: a name, a tag, a layer, a transform, children, and the
// components that give it behaviour. Objects are created and owned by the
// world; code holds them by handle. Destruction waits for the end of the frame.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace kerb::engine {

class Scene;
class World;

class Object {
  public:
    Object(World& world, Scene* scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view t) const { return tag_ == t; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // An editor-style flag with no effect on play; kept because nodes set it.
    [[nodiscard]] bool hiddenInHierarchy() const { return hidden_; }
    void setHiddenInHierarchy(bool hidden) { hidden_ = hidden; }

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] Scene* scene() const { return scene_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Object* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Object*>& children() const { return children_; }
    // Re-parents under `parent` (nullptr: the scene root). With keepWorld the
    // world position, rotation and scale stay; otherwise the local values do.
    void setParent(Object* parent, bool keepWorld = true);
    [[nodiscard]] Object* findChild(std::string_view name) const;
    // Depth-first search of the subtree below this object, by name.
    [[nodiscard]] Object* findDescendant(std::string_view name) const;
    [[nodiscard]] bool isDescendantOf(const Object& other) const;

    template <class T, class... Args> T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> [[nodiscard]] T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This object, then its parents.
    template <class T> [[nodiscard]] T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // This object, then its descendants depth first; inactive ones only when asked.
    template <class T> [[nodiscard]] T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Object* ch : children_)
            if (T* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getAll<T>())
            out.push_back(t);
        for (Object* ch : children_)
            ch->collectInChildren(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks this object and its subtree for removal at the end of the frame.
    void destroy();
    [[nodiscard]] bool destroyed() const { return destroyPending_; }
    // Keeps this (root) object across scene loads.
    void keepAcrossLoads();

    [[nodiscard]] Handle<Object> handle() { return Handle<Object>(this, life_.watch()); }
    [[nodiscard]] Watch lifeWatch() const { return life_.watch(); }

  private:
    friend class World;
    friend class Component;

    void attach(std::unique_ptr<Component> c);
    void refreshHierarchy();
    void markDestroyed();
    void moveToScene(Scene* scene);

    World* world_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool hidden_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Life life_;
};

} // namespace kerb::engine
