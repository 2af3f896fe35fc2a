// Scenes and pop-ups as data: the one builder of object trees from JSON
// layout files. A file holds one object:
//
//   { "name": "WinPopup", "active": true, "tag": "Untagged", "layer": 5,
//     "transform": { "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Canvas", "sortingOrder": 10 } ],
//     "children": [
//       { "name": "Card",
//         "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//                   "anchoredPosition": [0, 40, 0], "sizeDelta": [880, 1000],
//                   "rotation": [0, 0, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "Image", "sprite": "card", "imageType": "sliced" } ] } ] }
//
// An object has a "transform", or a "rect" (a rectangle transform, with
// offsetMin and offsetMax as further choices) when it belongs to an interface.
// Components are named by type; each type registers a factory that reads its
// fields. A field may name another part of the layout by its path from the
// root ("Card/Title") or, without a slash, by the first object of that name
// below the root ("" is the root). Every mistake (a malformed file, an unknown
// type, a field of the wrong kind, a reference to a missing part) is a
// LayoutError naming the file and the place in the tree, and a failed build
// leaves nothing behind: the tree stays switched off until it is whole.
//
// Code finds the parts of a built tree by name with findPart<T>(root, "Title"),
// which names the layout's file when the part is missing.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/color.hpp"
#include "engine/render/sprite.hpp"

#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kerb::engine {

class World;
class LayoutBuild;

class LayoutError : public std::runtime_error {
  public:
    LayoutError(std::string file, std::string place, const std::string& what);
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const std::string& place() const { return place_; }

  private:
    std::string file_;
    std::string place_;
};

// The fields of one component entry, read with its place for error messages.
class LayoutFields {
  public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] Object& object() const { return object_; }
    [[nodiscard]] bool has(std::string_view key) const;

    [[nodiscard]] float number(std::string_view key, float fallback) const;
    [[nodiscard]] int integer(std::string_view key, int fallback) const;
    [[nodiscard]] bool flag(std::string_view key, bool fallback) const;
    [[nodiscard]] std::string string(std::string_view key, std::string fallback) const;
    [[nodiscard]] glm::vec2 vec2(std::string_view key, glm::vec2 fallback) const;
    [[nodiscard]] glm::vec3 vec3(std::string_view key, glm::vec3 fallback) const;
    [[nodiscard]] glm::vec4 vec4(std::string_view key, glm::vec4 fallback) const;
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] from 0 to 1.
    [[nodiscard]] Color color(std::string_view key, Color fallback) const;
    // A sprite registered by name, or given in place: { "art", "size",
    // "pixelsPerUnit", "pivot", "border": [left, bottom, right, top], "name" }.
    [[nodiscard]] std::optional<Sprite> sprite(std::string_view key) const;
    // One of a set of names.
    template <class E>
    [[nodiscard]] E choice(std::string_view key, E fallback,
                           std::initializer_list<std::pair<std::string_view, E>> names) const {
        if (!has(key)) return fallback;
        const std::string name = string(key, {});
        for (const auto& [n, value] : names)
            if (n == name) return value;
        fail(key, "\"" + name + "\" is not one of the names it takes");
    }

    // Assigns another part of the layout once every component exists: the
    // component of type T on the object the field names.
    template <class T> void part(std::string_view key, std::function<void(T&)> assign) const {
        if (!has(key)) return;
        link(key, typeid(T), [assign = std::move(assign)](Object& o) {
            T* t = o.get<T>();
            if (t) assign(*t);
            return t != nullptr;
        });
    }
    // The object itself.
    void partObject(std::string_view key, std::function<void(Object&)> assign) const;

    [[noreturn]] void fail(std::string_view key, const std::string& what) const;

  private:
    friend class LayoutBuild;
    LayoutFields(Object& object, const Json& json, LayoutBuild& build, std::string place);
    void link(std::string_view key, const std::type_info& type, std::function<bool(Object&)> assign) const;
    [[nodiscard]] const Json& at(std::string_view key) const;

    Object& object_;
    const Json& json_;
    LayoutBuild& build_;
    std::string place_;
};

using LayoutFactory = std::function<void(Object&, const LayoutFields&)>;

// The component types and sprites that layouts may name. A world's registry
// starts with the engine's interface types and the world's drawing parts (sprite
// renderer, world texts, camera); the game adds its own.
class LayoutRegistry {
  public:
    LayoutRegistry();
    [[nodiscard]] static LayoutRegistry& of(World& world);

    void add(std::string type, LayoutFactory factory);
    [[nodiscard]] const LayoutFactory* find(std::string_view type) const;
    void addSprite(std::string name, Sprite sprite);
    [[nodiscard]] const Sprite* sprite(std::string_view name) const;

  private:
    std::map<std::string, LayoutFactory, std::less<>> factories_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

// Registers the engine's interface types and the world's drawing parts and camera.
void registerEngineLayoutTypes(LayoutRegistry& registry);

// A layout file, read and checked. Cheap to copy: copies share the document.
class Layout {
  public:
    // Layout files are small; anything larger or deeper is refused.
    static constexpr std::size_t kMaxBytes = 4U << 20U;
    static constexpr int kMaxDepth = 96;

    // Reads and checks a file against the registry's types.
    [[nodiscard]] static Layout load(const std::filesystem::path& file, const LayoutRegistry& registry);
    // The same for text already read; `file` names it in errors.
    [[nodiscard]] static Layout parse(std::string_view text, std::string file,
                                      const LayoutRegistry& registry);

    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] std::string name() const;

    // Makes the tree under `parent` (the scene root when null) with the
    // world's registry and returns its root. Creation steps run once the tree
    // is whole. Throws LayoutError and leaves nothing behind when it fails.
    Object& build(World& world, Object* parent = nullptr) const;
    // A prefab that builds this layout.
    [[nodiscard]] Prefab prefab() const;

  private:
    Layout(std::shared_ptr<const nlohmann::ordered_json> root, std::string file);
    std::shared_ptr<const nlohmann::ordered_json> root_;
    std::string file_;
};

// On the root of every built layout: the file it came from.
class LayoutOrigin : public Component {
  public:
    explicit LayoutOrigin(std::string from) : file(std::move(from)) {}
    std::string file;
};

// A part below `root` by path ("Card/Title") or, without a slash, by the first
// object of that name depth first; an empty name is the root itself. Inactive
// parts count. Nothing when missing.
[[nodiscard]] Object* locatePart(const Object& root, std::string_view name);

// The same, throwing a LayoutError that names the layout's file when missing.
Object& findPartObject(const Object& root, std::string_view name);
[[noreturn]] void partTypeMissing(const Object& root, std::string_view name, const std::type_info& type);

template <class T> T& findPart(const Object& root, std::string_view name) {
    Object& o = findPartObject(root, name);
    if (T* t = o.get<T>()) return *t;
    partTypeMissing(root, name, typeid(T));
}

} // namespace kerb::engine
