/*
 * Turns JSON text into the clips, controllers and rigs that the library hands out by name as
 * shared, read-only objects. load reads a file and passes its text to parse, which walks the three
 * lists through a Reader. The Reader checks values as it converts them and stops at the first
 * fault with an AnimError that carries the source and the place. Clips are read before
 * controllers, because states hold pointers to clips looked up by name.
 */
#include "engine/anim/anim_library.hpp"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace kerb::engine::anim {

namespace {

using nlohmann::json;

// Reads one file, keeping where it is for the messages.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // `where` grows as the reader goes down, for example: clip "pop", track 0, key 2, with indices
    // counted from 0. Being [[noreturn]], it lets choice and controller end on this call without
    // returning a value.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw AnimError(fmt::format("{}: {}: {}", source_, where, what));
    }

    // Puts only the source ahead of the message; controller uses it to pass on the text of an
    // AnimError it caught.
    [[noreturn]] void fail(const std::string& what) const {
        throw AnimError(fmt::format("{}: {}", source_, what));
    }

    // A j that is not an object, such as a bare 5 in a list, is reported as lacking the key. The
    // reference points into j and lasts no longer than j does.
    const json& need(const json& j, const char* key, const std::string& where) const {
        if (!j.is_object() || !j.contains(key)) fail(where, fmt::format("\"{}\" is missing", key));
        return j.at(key);
    }
    std::string needText(const json& j, const char* key, const std::string& where) const {
        if (!need(j, key, where).is_string()) fail(where, fmt::format("\"{}\" is not text", key));
        return j.at(key).get<std::string>();
    }
    // An absent key gives the fallback, but a key present with another type is a fault, null
    // included. number, flag and list follow the same rule.
    std::string text(const json& j, const char* key, const std::string& where,
                     std::string fallback = {}) const {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_string()) fail(where, fmt::format("\"{}\" is not text", key));
        return j.at(key).get<std::string>();
    }
    float number(const json& j, const char* key, const std::string& where, float fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_number()) fail(where, fmt::format("\"{}\" is not a number", key));
        return j.at(key).get<float>();
    }
    bool flag(const json& j, const char* key, const std::string& where, bool fallback) const {
        if (!j.contains(key)) return fallback;
        if (!j.at(key).is_boolean()) fail(where, fmt::format("\"{}\" is not true or false", key));
        return j.at(key).get<bool>();
    }
    const json& list(const json& j, const char* key, const std::string& where) const {
        // Static because a reference to it is returned: a local array would be gone before the
        // caller's loop began.
        static const json empty = json::array();
        if (!j.contains(key)) return empty;
        if (!j.at(key).is_array()) fail(where, fmt::format("\"{}\" is not a list", key));
        return j.at(key);
    }
    // Two to four numbers, the missing ones taken from `fill`; one number fills x and y when `uniform`.
    glm::vec4 vector(const json& v, glm::vec4 fill, bool uniform, const std::string& where) const {
        // With a fill of 1, a scale of 0.5 becomes (0.5, 0.5, 1, 1), so z is left unscaled.
        if (uniform && v.is_number()) return {v.get<float>(), v.get<float>(), fill.z, fill.w};
        if (!v.is_array() || v.size() < 2 || v.size() > 4)
            fail(where, "a value must be a list of two to four numbers");
        // Starting from `fill` makes the position [2, 3] into (2, 3, 0, 0) and the color [1, 0, 0]
        // into (1, 0, 0, 1), which is opaque.
        glm::vec4 out = fill;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) fail(where, "a value must be a list of two to four numbers");
            out[static_cast<glm::length_t>(i)] = v[i].get<float>();
        }
        return out;
    }
    // Scans the table for an exact match, case included, so "Linear" is unknown. `what` names the
    // kind of option in the message.
    template <class E, std::size_t N>
    E choice(const std::string& name, const std::array<std::pair<const char*, E>, N>& options,
             const std::string& where, const char* what) const {
        for (const auto& [label, value] : options)
            if (name == label) return value;
        fail(where, fmt::format("unknown {} \"{}\"", what, name));
    }

    Clip clip(const json& j, const std::string& where) const;
    std::shared_ptr<const Controller>
    controller(const json& j, const std::string& where,
               const std::map<std::string, std::shared_ptr<const Clip>, std::less<>>& clips) const;
    Rig rig(const json& j, const std::string& where) const;

  private:
    Key key(const json& j, Property property, const std::string& where) const;
    Track track(const json& j, const std::string& where) const;

    std::string source_;
};

// The labels in this table and the next three are part of the file format. Each stated size must
// match the number of entries: a larger one would leave a null label at the end, which choice
// would compare with a string.
constexpr std::array<std::pair<const char*, Property>, 7> properties{{{"position", Property::Position},
                                                                      {"rotation", Property::RotationZ},
                                                                      {"scale", Property::Scale},
                                                                      {"color", Property::Color},
                                                                      {"alpha", Property::Alpha},
                                                                      {"sprite", Property::Sprite},
                                                                      {"active", Property::Active}}};
constexpr std::array<std::pair<const char*, Interpolation>, 5> eases{{{"linear", Interpolation::Linear},
                                                                      {"step", Interpolation::Step},
                                                                      {"in", Interpolation::EaseIn},
                                                                      {"out", Interpolation::EaseOut},
                                                                      {"inOut", Interpolation::EaseInOut}}};
constexpr std::array<std::pair<const char*, ParameterType>, 4> types{{{"bool", ParameterType::Bool},
                                                                      {"float", ParameterType::Float},
                                                                      {"int", ParameterType::Int},
                                                                      {"trigger", ParameterType::Trigger}}};
constexpr std::array<std::pair<const char*, ConditionMode>, 6> modes{{{"true", ConditionMode::True},
                                                                      {"false", ConditionMode::False},
                                                                      {"greater", ConditionMode::Greater},
                                                                      {"less", ConditionMode::Less},
                                                                      {"equals", ConditionMode::Equals},
                                                                      {"notEqual", ConditionMode::NotEqual}}};

// The track's property decides how "v" is read and where it goes: lists fill value, single numbers
// and the active flag (1 or 0) go in value.x, and a sprite name goes in sprite. The time defaults
// to 0, but "v" is required.
Key Reader::key(const json& j, Property property, const std::string& where) const {
    Key k;
    k.time = number(j, "t", where, 0);
    k.interpolation = choice(text(j, "ease", where, "linear"), eases, where, "ease");
    const json& v = need(j, "v", where);
    switch (property) {
    case Property::Position:
        k.value = vector(v, glm::vec4(0.0F), false, where);
        break;
    case Property::Scale:
        k.value = vector(v, glm::vec4(1.0F), true, where);
        break;
    case Property::Color:
        k.value = vector(v, glm::vec4(1.0F), false, where);
        break;
    case Property::RotationZ:
    case Property::Alpha:
        if (!v.is_number()) fail(where, "the value is not a number");
        k.value.x = v.get<float>();
        break;
    case Property::Sprite:
        if (!v.is_string()) fail(where, "the value is not a sprite name");
        k.sprite = v.get<std::string>();
        break;
    case Property::Active:
        if (!v.is_boolean()) fail(where, "the value is not true or false");
        k.value.x = v.get<bool>() ? 1 : 0;
        break;
    }
    return k;
}

Track Reader::track(const json& j, const std::string& where) const {
    Track t;
    t.part = text(j, "part", where);
    // Has to be read before the keys, since key needs the property to make sense of their values.
    t.property = choice(needText(j, "property", where), properties, where, "property");
    const json& keys = list(j, "keys", where);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        t.keys.push_back(key(keys[i], t.property, fmt::format("{}, key {}", where, i)));
        // Equal times pass, while an earlier one is refused rather than sorted into place: 0, 0.5,
        // 0.5 is accepted, and 0, 0.5, 0.4 fails at key 2.
        if (i > 0 && t.keys[i].time < t.keys[i - 1].time)
            fail(where, fmt::format("key {} comes before the key ahead of it", i));
    }
    return t;
}

// Works out the latest key or event time along the way, as the length for a clip that gives none.
// With keys at 0 and 0.5 and an event at 0.25, `last` goes to 0.25 and then to 0.5, which becomes
// the length.
Clip Reader::clip(const json& j, const std::string& where) const {
    Clip c;
    c.name = needText(j, "name", where);
    const std::string at = fmt::format("{} \"{}\"", where, c.name);
    c.loop = flag(j, "loop", at, false);
    const json& tracks = list(j, "tracks", at);
    for (std::size_t i = 0; i < tracks.size(); ++i)
        c.tracks.push_back(track(tracks[i], fmt::format("{}, track {}", at, i)));
    const json& events = list(j, "events", at);
    // Starting at 0 gives a clip without keys or events the length 0, and keeps negative times
    // from pulling the default length below zero.
    float last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string here = fmt::format("{}, event {}", at, i);
        c.events.push_back({number(events[i], "t", here, 0), needText(events[i], "name", here)});
        last = std::max(last, c.events.back().time);
    }
    // Events, unlike keys, may be listed in any order. The stable sort keeps those with equal
    // times in file order.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // back() is the latest key of its track, because track refuses keys that go back in time.
    for (const Track& t : c.tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    // A length given in the file wins even when it is shorter than the last key or event.
    c.length = number(j, "length", at, last);
    if (c.length < 0) fail(at, "the length is below zero");
    return c;
}

// Builds the lists in file order and hands them to the Controller constructor. `clips` must
// already hold the clips that the states name; the states share them instead of copying them.
std::shared_ptr<const Controller>
Reader::controller(const json& j, const std::string& where,
                   const std::map<std::string, std::shared_ptr<const Clip>, std::less<>>& clips) const {
    const std::string name = needText(j, "name", where);
    const std::string at = fmt::format("{} \"{}\"", where, name);
    std::vector<Parameter> parameters;
    for (const json& p : list(j, "parameters", at)) {
        Parameter param{needText(p, "name", at), choice(text(p, "type", at, "bool"), types, at, "type"), 0};
        // A default is stored as a float whatever the declared type: true becomes 1, false 0, and
        // a number is taken as it is. Without one the value stays 0.
        if (p.contains("default")) {
            const json& d = p.at("default");
            if (d.is_boolean())
                param.defaultValue = d.get<bool>() ? 1 : 0;
            else if (d.is_number())
                param.defaultValue = d.get<float>();
            else
                fail(at, fmt::format("parameter \"{}\": the default is neither a number nor true or false",
                                     param.name));
        }
        parameters.push_back(std::move(param));
    }
    std::vector<State> states;
    for (const json& s : list(j, "states", at)) {
        State state{needText(s, "name", at), nullptr, number(s, "speed", at, 1)};
        // A state with no clip name keeps a null clip, which Animator::enter allows for. A name
        // that is given but not found is a fault.
        if (const std::string clipName = text(s, "clip", at); !clipName.empty()) {
            const auto it = clips.find(clipName);
            if (it == clips.end())
                fail(at, fmt::format("state \"{}\": no clip \"{}\"", state.name, clipName));
            state.clip = it->second;
        }
        states.push_back(std::move(state));
    }
    std::vector<Transition> transitions;
    for (const json& t : list(j, "transitions", at)) {
        Transition tr;
        tr.from = text(t, "from", at);
        // An omitted "from" is already empty, so it means the same as "*".
        if (tr.from == "*") tr.from.clear();
        tr.to = needText(t, "to", at);
        // Set only when the key is there, because Animator::holds leaves out the time test when no
        // exit time is set.
        if (t.contains("exitTime")) tr.exitTime = number(t, "exitTime", at, 0);
        tr.duration = number(t, "duration", at, 0);
        for (const json& c : list(t, "conditions", at))
            tr.conditions.push_back({needText(c, "parameter", at),
                                     choice(text(c, "mode", at, "true"), modes, at, "mode"),
                                     number(c, "value", at, 0)});
        transitions.push_back(std::move(tr));
    }
    try {
        return std::make_shared<const Controller>(name, std::move(parameters), std::move(states),
                                                  text(j, "default", at), std::move(transitions));
    } catch (const AnimError& e) {
        fail(e.what());
    }
}

// Reads the parts in order and checks each parent against the parts already taken, so in r.parts a
// parent always stands ahead of its children.
Rig Reader::rig(const json& j, const std::string& where) const {
    Rig r;
    r.name = needText(j, "name", where);
    const std::string at = fmt::format("{} \"{}\"", where, r.name);
    for (const json& p : list(j, "parts", at)) {
        RigPart part;
        part.name = needText(p, "name", at);
        const std::string here = fmt::format("{}, part \"{}\"", at, part.name);
        part.parent = text(p, "parent", here);
        // The part being read is not in r.parts yet, so a part naming itself as parent fails, and
        // so does a ring of parents.
        const bool known = std::any_of(r.parts.begin(), r.parts.end(),
                                       [&](const RigPart& q) { return q.name == part.parent; });
        if (!part.parent.empty() && !known)
            fail(here, fmt::format("its parent \"{}\" is not listed before it", part.parent));
        // Position and scale are assigned only when given, which otherwise leaves the values
        // RigPart starts with. The conversion to vec3 drops a fourth number.
        if (p.contains("position"))
            part.position = glm::vec3(vector(p.at("position"), glm::vec4(0.0F), false, here));
        part.rotation = number(p, "rotation", here, 0);
        if (p.contains("scale")) part.scale = glm::vec3(vector(p.at("scale"), glm::vec4(1.0F), true, here));
        part.sprite = text(p, "sprite", here);
        // Read as a float and cut toward zero, so 2.7 gives order 2.
        part.order = static_cast<int>(number(p, "order", here, 0));
        r.parts.push_back(std::move(part));
    }
    // These clips stay in the rig and do not enter the library's clip map. Two rigs may therefore
    // each have a clip "pop", but a controller's state cannot name either of them.
    const json& animations = list(j, "animations", at);
    for (std::size_t i = 0; i < animations.size(); ++i)
        r.animations.push_back(
            std::make_shared<const Clip>(clip(animations[i], fmt::format("{}, animation", at))));
    return r;
}

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
// The nullptr becomes an empty shared_ptr.
template <class Map> auto find(const Map& map, std::string_view name) -> typename Map::mapped_type {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// emplace alone would keep the first item and silently drop the second, so a repeated name is
// refused beforehand. The check covers one map: a clip and a rig may share a name.
template <class T, class Map>
void keep(const Reader& reader, Map& map, std::string name, T item, const char* what) {
    if (map.contains(name)) reader.fail(what, fmt::format("\"{}\" is listed twice", name));
    map.emplace(std::move(name), std::move(item));
}

} // namespace

// Fills a local library and returns it at the end, so a fault partway leaves the caller with an
// exception and no half-filled library. An object with none of the three lists gives an empty
// library.
AnimationLibrary AnimationLibrary::parse(std::string_view text, const std::string& source) {
    const Reader reader(source);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        reader.fail("not JSON", e.what());
    }
    if (!root.is_object()) reader.fail("the file", "it is not one JSON object");
    AnimationLibrary lib;
    for (const json& c : reader.list(root, "clips", "clips")) {
        auto clip = std::make_shared<const Clip>(reader.clip(c, "clip"));
        keep(reader, lib.clips_, clip->name, clip, "clips");
    }
    for (const json& c : reader.list(root, "controllers", "controllers")) {
        auto controller = reader.controller(c, "controller", lib.clips_);
        keep(reader, lib.controllers_, controller->name(), controller, "controllers");
    }
    for (const json& r : reader.list(root, "rigs", "rigs")) {
        auto rig = std::make_shared<const Rig>(reader.rig(r, "rig"));
        keep(reader, lib.rigs_, rig->name, rig, "rigs");
    }
    return lib;
}

// Binary mode passes the bytes on unchanged. An empty file gets past the open test and is then
// refused by parse as not JSON.
AnimationLibrary AnimationLibrary::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimError(fmt::format("{}: cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// The caller shares ownership, so a clip still in use outlives the library; the same goes for
// controllers and rigs.
std::shared_ptr<const Clip> AnimationLibrary::clip(std::string_view name) const {
    return find(clips_, name);
}
std::shared_ptr<const Controller> AnimationLibrary::controller(std::string_view name) const {
    return find(controllers_, name);
}
std::shared_ptr<const Rig> AnimationLibrary::rig(std::string_view name) const {
    return find(rigs_, name);
}

} // namespace kerb::engine::anim
