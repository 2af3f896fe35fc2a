/*
 * Turns a JSON description of an object tree into live objects in a World. Layout::load reads a
 * file and hands it to parse, which has Checker go through the whole tree before a Layout exists;
 * the Layout then shares the parsed document and can be built repeatedly. Each build runs a
 * LayoutBuild in three passes: create the objects, run the component factories, which read their
 * values through LayoutFields, and last connect the links between parts. Problems surface as
 * LayoutError, carrying the file and the place in the tree. locatePart and its companions find
 * parts of a built tree by name or path.
 */
#include "engine/ui/layout.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cxxabi.h>
#include <fstream>
#include <set>
#include <sstream>

namespace kerb::engine {

using Json = nlohmann::ordered_json;

namespace {

// Without a place the middle part is dropped: "menu.json: cannot read the file", but "menu.json:
// Menu/Play: unknown key ...".
std::string message(const std::string& file, const std::string& place, const std::string& what) {
    return place.empty() ? file + ": " + what : file + ": " + place + ": " + what;
}

// Gives the readable name of a type for error messages, or the raw type.name() when demangling
// fails.
std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must be released with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    // The engine's own types read better without their namespace.
    for (const std::string_view ns : {"kerb::engine::"})
        if (out.starts_with(ns)) out.erase(0, ns.size());
    return out;
}

// True for a list of min to max entries that are all numbers. Callers check with this before
// toVec, whose get<float>() throws on other kinds.
bool numbers(const Json& v, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (const Json& e : v)
        if (!e.is_number()) return false;
    return true;
}

// A list in the document (not a copy of it), empty when absent.
const Json& listAt(const Json& j, std::string_view key) {
    // Static, so that a reference to it can outlive the call.
    static const Json empty = Json::array();
    const auto it = j.find(key);
    return it == j.end() ? empty : *it;
}

// Entries the list lacks stay 0: [10, 20] becomes (10, 20, 0, 0). Callers that need another
// default must look at the list's size themselves.
glm::vec4 toVec(const Json& v) {
    glm::vec4 out(0.0F);
    for (std::size_t i = 0; i < v.size() && i < 4; ++i)
        out[static_cast<int>(i)] = v[i].get<float>();
    return out;
}

// The keys a block may hold, and how many numbers each takes.
struct Shape {
    std::string_view key;
    std::size_t min;
    std::size_t max;
};
constexpr Shape kTransformKeys[] = {{"position", 3, 3}, {"rotation", 3, 3}, {"scale", 3, 3}};
// anchoredPosition may leave out its third number; toVec then makes z 0.
constexpr Shape kRectKeys[] = {{"anchorMin", 2, 2},        {"anchorMax", 2, 2}, {"pivot", 2, 2},
                               {"anchoredPosition", 2, 3}, {"sizeDelta", 2, 2}, {"offsetMin", 2, 2},
                               {"offsetMax", 2, 2},        {"rotation", 3, 3},  {"scale", 3, 3}};
constexpr std::string_view kNodeKeys[] = {"name",      "active", "tag",        "layer",
                                          "transform", "rect",   "components", "children"};

// Walks the document depth first and throws at the first problem. The build relies on it:
// LayoutBuild reads names, flags and number lists without testing their kind again. Of a component
// it checks only the type; the other fields are checked by LayoutFields when the factory reads
// them.
class Checker {
  public:
    Checker(const std::string& file, const LayoutRegistry& registry) : file_(file), registry_(registry) {}

    void node(const Json& j, const std::string& parentPlace, std::size_t index) {
        // Names an object by its index until its own name is known to be usable: the third child
        // of "Menu" is "Menu/[2]".
        const std::string unnamed =
            parentPlace.empty() ? "the root" : parentPlace + "/[" + std::to_string(index) + "]";
        if (!j.is_object()) fail(unnamed, "an object must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string()) fail(unnamed, "an object needs a \"name\" text");
        const std::string place = parentPlace.empty() ? j["name"].get<std::string>()
                                                      : parentPlace + "/" + j["name"].get<std::string>();
        // A misspelt key is an error here; otherwise it would be ignored and the default used
        // without notice.
        for (const auto& [key, value] : j.items())
            if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key) == std::end(kNodeKeys))
                fail(place, "unknown key \"" + key + "\"");
        expect(j, "active", place, &Json::is_boolean, "true or false");
        expect(j, "tag", place, &Json::is_string, "a text");
        // Goes by how the number is written: 3 passes, 3.0 does not.
        expect(j, "layer", place, &Json::is_number_integer, "a whole number");
        // LayoutBuild::shape applies the two blocks one after the other, so with both present the
        // rect's rotation and scale would overwrite the transform's.
        if (j.contains("transform") && j.contains("rect"))
            fail(place, "an object has a \"transform\" or a \"rect\", not both");
        if (j.contains("transform")) block(j["transform"], kTransformKeys, place + ": transform");
        if (j.contains("rect")) block(j["rect"], kRectKeys, place + ": rect");
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) fail(place, "\"components\" must be a list");
            for (const Json& c : list) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    fail(place, "each component needs a \"type\" text");
                const std::string type = c["type"].get<std::string>();
                if (!registry_.find(type)) fail(place, "unknown component type \"" + type + "\"");
            }
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) fail(place, "\"children\" must be a list");
            // The recursion is bounded, since parse refuses documents nested deeper than
            // kMaxDepth.
            for (std::size_t i = 0; i < list.size(); ++i)
                node(list[i], place, i);
        }
    }

  private:
    [[noreturn]] void fail(const std::string& place, const std::string& what) const {
        throw LayoutError(file_, place, what);
    }
    // An absent key passes, as these keys are optional. The test is one of Json's own is_...
    // members, called on the value found.
    void expect(const Json& j, std::string_view key, const std::string& place,
                bool (Json::*test)() const noexcept, std::string_view kind) const {
        const auto it = j.find(key);
        if (it != j.end() && !((*it).*test)())
            fail(place, "\"" + std::string(key) + "\" must be " + std::string(kind));
    }
    // Taking the table by reference to array lets N carry its length, so one function serves both
    // the transform and the rect keys.
    template <std::size_t N>
    void block(const Json& j, const Shape (&keys)[N], const std::string& place) const {
        if (!j.is_object()) fail(place, "must be a JSON object");
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            const Json& value = item.value();
            const Shape* shape = std::find_if(std::begin(keys), std::end(keys),
                                              [&key](const Shape& s) { return s.key == key; });
            if (shape == std::end(keys)) fail(place, "unknown key \"" + key + "\"");
            if (!numbers(value, shape->min, shape->max))
                fail(place, "\"" + key + "\" must be a list of " + std::to_string(shape->min) +
                                (shape->max > shape->min ? " or " + std::to_string(shape->max) : "") +
                                " numbers");
        }
    }

    // Both are references, so a Checker must not outlive the parse call that creates it.
    const std::string& file_;
    const LayoutRegistry& registry_;
};

} // namespace

// --- errors ----------------------------------------------------------------

LayoutError::LayoutError(std::string file, std::string place, const std::string& what)
    : std::runtime_error(message(file, place, what)), file_(std::move(file)), place_(std::move(place)) {}

// --- building --------------------------------------------------------------

class LayoutBuild {
  public:
    // Serves a single build: root_ and links_ belong to one run, so Layout::build makes a new one
    // each time.
    LayoutBuild(World& world, const LayoutRegistry& registry, std::string file)
        : world_(world), registry_(registry), file_(std::move(file)) {}

    // A reference from one component to another part, kept until the factories have run. assign
    // returns false when the target lacks the wanted component; type is there to name it in the
    // error.
    struct Link {
        std::string place;
        std::string key;
        std::string target;
        const std::type_info* type;
        std::function<bool(Object&)> assign;
    };

    // Expects a document that passed Checker. Returns the finished root, or destroys what was made
    // and throws.
    Object& run(const Json& j, Object* parent) {
        Object& root = world_.createObject(j["name"].get<std::string>(), parent);
        // Switched off until whole: no creation step runs on a tree that fails.
        root.setActive(false);
        // Set before shape runs, which compares against it to leave the root switched off.
        root_ = &root;
        try {
            // The whole tree is created before the first factory runs, so a factory can already
            // count on every object being there.
            std::vector<Made> made;
            shape(root, j, root.name(), made);
            for (const Made& m : made)
                for (const Json& c : listAt(*m.json, "components")) {
                    const std::string type = c["type"].get<std::string>();
                    const LayoutFactory* factory = registry_.find(type);
                    // The check let no unknown type through, but the registry may have changed since.
                    if (!factory)
                        throw LayoutError(file_, m.place, "unknown component type \"" + type + "\"");
                    (*factory)(*m.object, LayoutFields(*m.object, c, *this, m.place + ": " + type));
                }
            // Waits for the factories to finish, because a link may name a component on an object
            // that comes later in the document.
            for (const Link& link : links_)
                resolve(link);
            root.add<LayoutOrigin>(file_);
            // Comes last, when components and links are in place. A root with "active": false
            // stays off.
            root.setActive(j.value("active", true));
        } catch (const LayoutError&) {
            // The error already carries its file and place, so it goes on unchanged once the
            // partial tree is destroyed.
            root.destroy();
            throw;
        } catch (const std::exception& e) {
            root.destroy();
            throw LayoutError(file_, root.name(), e.what());
        }
        return root;
    }

    // Called through LayoutFields::link while the factories run; a link added after that loop
    // would not be resolved.
    void addLink(Link link) { links_.push_back(std::move(link)); }
    [[nodiscard]] const std::string& file() const { return file_; }
    [[nodiscard]] const LayoutRegistry& registry() const { return registry_; }

  private:
    // Remembers each object with its block for the component pass. json points into the Layout's
    // document, which must stay alive and unchanged during the build.
    struct Made {
        Object* object;
        const Json* json;
        std::string place;
    };

    // Creates the tree below o, parents before children, and lists each object in made in that
    // order, which is also the order the factories run in.
    void shape(Object& o, const Json& j, const std::string& place, std::vector<Made>& made) {
        if (&o != root_) o.setActive(j.value("active", true));
        // The fallback is the object's current value, so an absent tag or layer leaves it as
        // createObject made it.
        o.setTag(j.value("tag", o.tag()));
        o.setLayer(j.value("layer", o.layer()));
        Transform& t = o.transform();
        const auto vec = [](const Json& block, std::string_view key, glm::vec4 fallback) {
            const auto it = block.find(key);
            return it == block.end() ? fallback : toVec(*it);
        };
        // Without the block the transform is left alone; within one, absent keys mean position 0,
        // rotation 0 and scale 1.
        if (const auto it = j.find("transform"); it != j.end()) {
            t.localPosition = glm::vec3(vec(*it, "position", glm::vec4(0.0F)));
            t.setLocalEulerAngles(glm::vec3(vec(*it, "rotation", glm::vec4(0.0F))));
            t.localScale = glm::vec3(vec(*it, "scale", glm::vec4(1.0F)));
        }
        if (const auto it = j.find("rect"); it != j.end()) {
            const Json& r = *it;
            auto& rt = o.add<RectTransform>();
            // An empty rect block gives a 100 by 100 rectangle with anchors and pivot at the
            // centre.
            rt.setAnchorMin(glm::vec2(vec(r, "anchorMin", glm::vec4(0.5F))));
            rt.setAnchorMax(glm::vec2(vec(r, "anchorMax", glm::vec4(0.5F))));
            rt.setPivot(glm::vec2(vec(r, "pivot", glm::vec4(0.5F))));
            rt.setSizeDelta(glm::vec2(vec(r, "sizeDelta", glm::vec4(100.0F))));
            rt.setAnchoredPosition3D(glm::vec3(vec(r, "anchoredPosition", glm::vec4(0.0F))));
            // Offsets have no default: they are set only when given, and after size and position,
            // so that they have the last word over those.
            if (r.contains("offsetMin")) rt.setOffsetMin(glm::vec2(vec(r, "offsetMin", {})));
            if (r.contains("offsetMax")) rt.setOffsetMax(glm::vec2(vec(r, "offsetMax", {})));
            // Rotation and scale live on the Transform even for an object with a RectTransform.
            t.setLocalEulerAngles(glm::vec3(vec(r, "rotation", glm::vec4(0.0F))));
            t.localScale = glm::vec3(vec(r, "scale", glm::vec4(1.0F)));
        }
        // Keeping the address of j works because listAt hands out the document's own lists; a copy
        // would leave it dangling.
        made.push_back({&o, &j, place});
        for (const Json& child : listAt(j, "children")) {
            const std::string name = child["name"].get<std::string>();
            // Builds the same kind of path Checker reports, such as "Menu/Play".
            std::string below = place;
            below.append("/").append(name);
            shape(world_.createObject(name, &o), child, below, made);
        }
    }

    // Searches from the root of this build, so a link reaches parts of its own tree and not the
    // parent it is built under.
    void resolve(const Link& link) const {
        Object* target = locatePart(*root_, link.target);
        if (!target)
            throw LayoutError(file_, link.place,
                              "\"" + link.key + "\" names a missing part \"" + link.target + "\"");
        // The part exists but assign refused it, so the message names the wanted type instead.
        if (!link.assign(*target))
            throw LayoutError(file_, link.place,
                              "\"" + link.key + "\" names \"" + link.target + "\", which has no " +
                                  typeName(*link.type));
    }

    World& world_;
    const LayoutRegistry& registry_;
    std::string file_;
    Object* root_ = nullptr;
    std::vector<Link> links_;
};

// --- fields ----------------------------------------------------------------

LayoutFields::LayoutFields(Object& object, const Json& json, LayoutBuild& build, std::string place)
    : object_(object), json_(json), build_(build), place_(std::move(place)) {}

// An empty key leaves the message unquoted, for problems that concern several fields at once, as
// with a sprite's size and pixels per unit.
void LayoutFields::fail(std::string_view key, const std::string& what) const {
    throw LayoutError(build_.file(), place_, key.empty() ? what : "\"" + std::string(key) + "\": " + what);
}

// A key whose value is null counts as present, so it fails the kind check instead of taking the
// fallback.
bool LayoutFields::has(std::string_view key) const {
    return json_.contains(key);
}
// The key must be present, since the iterator is dereferenced untested; the readers here call
// has() first.
const Json& LayoutFields::at(std::string_view key) const {
    return *json_.find(key);
}

// As in the readers below, the fallback stands in only for an absent key; a value of the wrong
// kind throws.
float LayoutFields::number(std::string_view key, float fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_number()) fail(key, "must be a number");
    return at(key).get<float>();
}

int LayoutFields::integer(std::string_view key, int fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_number_integer()) fail(key, "must be a whole number");
    return at(key).get<int>();
}

bool LayoutFields::flag(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_boolean()) fail(key, "must be true or false");
    return at(key).get<bool>();
}

std::string LayoutFields::string(std::string_view key, std::string fallback) const {
    if (!has(key)) return fallback;
    if (!at(key).is_string()) fail(key, "must be a text");
    return at(key).get<std::string>();
}

// Needs exactly four numbers. vec3 and vec2 are as strict and then cut toVec's four values down to
// their own size.
glm::vec4 LayoutFields::vec4(std::string_view key, glm::vec4 fallback) const {
    if (!has(key)) return fallback;
    if (!numbers(at(key), 4, 4)) fail(key, "must be a list of 4 numbers");
    return toVec(at(key));
}

glm::vec3 LayoutFields::vec3(std::string_view key, glm::vec3 fallback) const {
    if (!has(key)) return fallback;
    if (!numbers(at(key), 3, 3)) fail(key, "must be a list of 3 numbers");
    return glm::vec3(toVec(at(key)));
}

glm::vec2 LayoutFields::vec2(std::string_view key, glm::vec2 fallback) const {
    if (!has(key)) return fallback;
    if (!numbers(at(key), 2, 2)) fail(key, "must be a list of 2 numbers");
    return glm::vec2(toVec(at(key)));
}

// Takes a list of numbers or a hex text. Any other value, malformed hex included, falls through to
// the one error at the end.
Color LayoutFields::color(std::string_view key, Color fallback) const {
    if (!has(key)) return fallback;
    const Json& v = at(key);
    if (numbers(v, 3, 4)) {
        const glm::vec4 c = toVec(v);
        // toVec leaves a missing fourth number at 0, which would make a three-number colour fully
        // transparent, hence the size test.
        return {c.r, c.g, c.b, v.size() == 4 ? c.a : 1.0F};
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The length counts the "#": 7 for RGB, 9 with alpha. Checking the digits first means
        // std::stoi below cannot throw.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex) {
            const auto channel = [&](std::size_t at) {
                // Two hex digits make one channel: in "#FF8000" the pair at 3 is 80, so 128 / 255,
                // about 0.5.
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0F;
            };
            return {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0F};
        }
    }
    fail(key, "must be \"#RRGGBB\", \"#RRGGBBAA\" or a list of 3 or 4 numbers from 0 to 1");
}

// A text names a sprite in the registry; an object describes one in place. Absent gives nullopt,
// an unknown name is an error.
std::optional<Sprite> LayoutFields::sprite(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    const Json& v = at(key);
    if (v.is_string()) {
        const Sprite* s = build_.registry().sprite(v.get<std::string>());
        if (!s) fail(key, "no sprite is named \"" + v.get<std::string>() + "\"");
        // Returned by value, so replacing the registered sprite later does not alter what was
        // already read.
        return *s;
    }
    if (!v.is_object()) fail(key, "must be a sprite's name or a sprite");
    // Reads the nested block with the same readers, its place extended by the key, so an error
    // says for example "Menu/Icon: Image: sprite".
    const LayoutFields inner(object_, v, build_, place_ + ": " + std::string(key));
    for (const auto& [k, value] : v.items())
        if (k != "name" && k != "art" && k != "size" && k != "pixelsPerUnit" && k != "pivot" && k != "border")
            inner.fail(k, "is not a sprite's field");
    Sprite s;
    s.art = inner.string("art", {});
    // A sprite described without a name goes by its art.
    s.name = inner.string("name", s.art);
    s.pixelSize = inner.vec2("size", s.pixelSize);
    s.pixelsPerUnit = inner.number("pixelsPerUnit", s.pixelsPerUnit);
    s.pivot = inner.vec2("pivot", s.pivot);
    const glm::vec4 b = inner.vec4("border", glm::vec4(0.0F));
    s.border = {b.x, b.y, b.z, b.w};
    if (s.pixelSize.x <= 0 || s.pixelSize.y <= 0 || s.pixelsPerUnit <= 0)
        inner.fail({}, "a sprite's size and pixels per unit must be above 0");
    return s;
}

// Only records the request; LayoutBuild::resolve looks the target up later. Test has(key) before
// calling: an absent key gives an empty target, which locatePart takes as the root itself.
void LayoutFields::link(std::string_view key, const std::type_info& type,
                        std::function<bool(Object&)> assign) const {
    const std::string target = string(key, {});
    // Keeping the address of type is fine, as type_info objects last as long as the program.
    build_.addLink({place_, std::string(key), target, &type, std::move(assign)});
}

// Links to the object itself, so any part that exists will do and the wrapper always reports
// success.
void LayoutFields::partObject(std::string_view key, std::function<void(Object&)> assign) const {
    if (!has(key)) return;
    link(key, typeid(Object), [assign = std::move(assign)](Object& o) {
        assign(o);
        return true;
    });
}

// --- registry --------------------------------------------------------------

LayoutRegistry::LayoutRegistry() {
    // A new registry knows the engine's types from the start; a later add under the same name
    // replaces one.
    registerEngineLayoutTypes(*this);
}

// Layout::build takes its factories from here, while load and parse check against the registry
// they are given. A type known only to that other registry passes the check and then fails in the
// build.
LayoutRegistry& LayoutRegistry::of(World& world) {
    return world.statics<LayoutRegistry>();
}

void LayoutRegistry::add(std::string type, LayoutFactory factory) {
    factories_[std::move(type)] = std::move(factory);
}

// Null for an unknown type; otherwise points at the registry's own entry, not a copy.
const LayoutFactory* LayoutRegistry::find(std::string_view type) const {
    const auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
}

void LayoutRegistry::addSprite(std::string name, Sprite sprite) {
    // A second sprite under the same name replaces the first.
    sprites_[std::move(name)] = std::move(sprite);
}

const Sprite* LayoutRegistry::sprite(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// --- files -----------------------------------------------------------------

Layout::Layout(std::shared_ptr<const Json> root, std::string file)
    : root_(std::move(root)), file_(std::move(file)) {}

Layout Layout::load(const std::filesystem::path& file, const LayoutRegistry& registry) {
    const std::string name = file.string();
    std::error_code ec;
    // The error_code form reports failure without throwing, so a missing file becomes a
    // LayoutError like the rest.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw LayoutError(name, {}, "cannot read the file: " + ec.message());
    // Checked before reading, so an oversized file is never loaded into memory.
    if (size > kMaxBytes) throw LayoutError(name, {}, "the file is larger than a layout may be");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Also catches a file that could not be opened. An empty file gets past this and fails in
    // parse as invalid JSON.
    if (!in && !in.eof()) throw LayoutError(name, {}, "cannot read the file");
    return parse(text.str(), name, registry);
}

Layout Layout::parse(std::string_view text, std::string file, const LayoutRegistry& registry) {
    // Repeated here because parse can be called directly with a text that did not come through
    // load.
    if (text.size() > kMaxBytes) throw LayoutError(file, {}, "the text is larger than a layout may be");
    auto root = std::make_shared<Json>();
    try {
        *root = Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            // Runs while the text is being parsed, so deep nesting stops early. This LayoutError
            // is not a Json::exception and passes the catch below untouched.
            if (depth > kMaxDepth) throw LayoutError(file, {}, "nested deeper than a layout may be");
            return true;
        });
    } catch (const Json::exception& e) {
        throw LayoutError(file, {}, std::string("not valid JSON: ") + e.what());
    }
    // Must succeed before a Layout is made: name() and the build read the document on the strength
    // of this check.
    Checker(file, registry).node(*root, {}, 0);
    return Layout(std::move(root), std::move(file));
}

std::string Layout::name() const {
    return (*root_)["name"].get<std::string>();
}

Object& Layout::build(World& world, Object* parent) const {
    return LayoutBuild(world, LayoutRegistry::of(world), file_).run(*root_, parent);
}

// The closure holds a copy of the Layout, which shares the document, so the prefab stays usable
// after this Layout is gone.
Prefab Layout::prefab() const {
    return {name(), [layout = *this](World& world, Object* parent) -> Object& {
                return layout.build(world, parent);
            }};
}

// --- parts -----------------------------------------------------------------

Object* locatePart(const Object& root, std::string_view name) {
    // Objects belong to the world; a const view of the root still names a live one.
    if (name.empty()) return const_cast<Object*>(&root);
    // A plain name goes to findDescendant; one with a slash is followed step by step from the
    // root. The root's own name is not part of the path: what errors call "Menu/Buttons/Play" is
    // "Buttons/Play" here.
    if (name.find('/') == std::string_view::npos) return root.findDescendant(name);
    const Object* at = &root;
    Object* found = nullptr;
    std::size_t from = 0;
    while (from <= name.size()) {
        // The last segment has no slash after it, so its end is the name's size. For "A/B" the
        // segments start at 0 and 2; from then becomes 4 and the loop ends.
        const std::size_t slash = std::min(name.find('/', from), name.size());
        found = at->findChild(name.substr(from, slash - from));
        if (!found) return nullptr;
        at = found;
        from = slash + 1;
    }
    return found;
}

namespace {

// Climbs to the nearest LayoutOrigin, so a part inside a layout built under another one reports
// its own file.
std::string originOf(const Object& root) {
    for (const Object* o = &root; o; o = o->parent())
        if (const auto* origin = o->get<LayoutOrigin>()) return origin->file;
    return "(made in code)";
}

} // namespace

// For parts that must exist: throws where locatePart would return null, naming the layout file to
// look in.
Object& findPartObject(const Object& root, std::string_view name) {
    if (Object* o = locatePart(root, name)) return *o;
    throw LayoutError(originOf(root), root.name(), "part \"" + std::string(name) + "\" is missing");
}

// Reports a part that was found but lacks the wanted component, with the same file and root name
// as findPartObject.
void partTypeMissing(const Object& root, std::string_view name, const std::type_info& type) {
    throw LayoutError(originOf(root), root.name(),
                      "part \"" + std::string(name) + "\" has no " + typeName(type));
}

} // namespace kerb::engine
