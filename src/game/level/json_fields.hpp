// Records to and from JSON by field name, for the level format and the tables. Each record lists its
// fields once, in their stored order, in a `fields(visitor, record)` function found beside the record's
// JSON code; the same list reads and writes, so the two never drift apart.
//
// Reading fills a record that starts at its defaults: a missing key, or one holding null, keeps the
// default, and keys that no field names are ignored. A present value of the wrong kind, or a number that
// names no member of its enumeration, is a fault at its place in the document ("LevelData.CarInfo[2]
// .carColor"); readDocument turns the first fault into a LoadError naming the file.
#pragma once

#include "engine/render/color.hpp"
#include "engine/render/sprite.hpp"
#include "game/level/enum_names.hpp"
#include "game/level/load_result.hpp"
#include "platform/json_io.hpp"

#include <concepts>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game::Gameplay::Scripts::json {

using kerb::platform::Json;

// Thrown by the readers below and caught by readDocument; never leaves this module's readers.
struct FieldFault {
    std::string place;
    std::string what;
};

[[noreturn]] void fail(const std::string& place, std::string what);
[[nodiscard]] std::string member(const std::string& place, std::string_view key);
[[nodiscard]] std::string element(const std::string& place, std::size_t index);

// Numbers read as floats whether written with a fraction or not; integers must be whole and fit.
void fromJson(const Json& j, const std::string& place, float& out);
void fromJson(const Json& j, const std::string& place, std::int32_t& out);
void fromJson(const Json& j, const std::string& place, bool& out);
void fromJson(const Json& j, const std::string& place, std::string& out);
// Vectors are objects with the members "x", "y" (and "z"); a missing member is 0, others are ignored.
void fromJson(const Json& j, const std::string& place, glm::vec2& out);
void fromJson(const Json& j, const std::string& place, glm::vec3& out);
// [r, g, b, a], each from 0 to 1.
void fromJson(const Json& j, const std::string& place, kerb::engine::Color& out);
// A picture: the path of its art under the assets folder, or an object { "art", "size" (its native pixels),
// "pixelsPerUnit", "pivot" } for one that is not drawn one unit square.
void fromJson(const Json& j, const std::string& place, std::optional<kerb::engine::Sprite>& out);

[[nodiscard]] Json toJson(float value);
[[nodiscard]] Json toJson(std::int32_t value);
[[nodiscard]] Json toJson(bool value);
[[nodiscard]] Json toJson(const std::string& value);
[[nodiscard]] Json toJson(const glm::vec3& value);

class Reader;
class Writer;

template <class T>
concept Described = requires(Reader& r, T& t) {
    fields(r, t);
};

// For the `fields` functions, which take a record for reading and a const one for writing.
template <class S, class Record>
concept RecordOf = std::same_as<std::remove_const_t<S>, Record>;

template <NamedEnum E> void fromJson(const Json& j, const std::string& place, E& out);
template <class T> void fromJson(const Json& j, const std::string& place, std::vector<T>& out);
template <Described T> void fromJson(const Json& j, const std::string& place, T& out);
template <NamedEnum E> [[nodiscard]] Json toJson(E value);
template <class T> [[nodiscard]] Json toJson(const std::vector<T>& values);
template <Described T> [[nodiscard]] Json toJson(const T& record);

// Visits the fields of one JSON object for reading.
class Reader {
  public:
    Reader(const Json& object, const std::string& place) : object_(object), place_(place) {}

    template <class T> void operator()(std::string_view key, T& field) {
        const auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return;
        fromJson(*it, member(place_, key), field);
    }

  private:
    const Json& object_;
    const std::string& place_;
};

// Visits the fields of a record for writing, in the order they are visited.
class Writer {
  public:
    explicit Writer(Json& object) : object_(object) {}

    template <class T> void operator()(std::string_view key, const T& field) {
        object_[std::string(key)] = toJson(field);
    }

  private:
    Json& object_;
};

template <NamedEnum E> void fromJson(const Json& j, const std::string& place, E& out) {
    if (!j.is_number_integer()) fail(place, "must be an integer (" + std::string(EnumNames<E>::type) + ")");
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() < static_cast<std::uint64_t>(enumCount<E>())
                          : isEnumValue<E>(j.get<std::int64_t>());
    if (!fits)
        fail(place, j.dump() + " is outside " + std::string(EnumNames<E>::type) + " (0 to " +
                        std::to_string(enumCount<E>() - 1) + ")");
    out = static_cast<E>(j.get<std::int64_t>());
}

template <class T> void fromJson(const Json& j, const std::string& place, std::vector<T>& out) {
    if (!j.is_array()) fail(place, "must be an array");
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T value{};
        fromJson(j[i], element(place, i), value);
        out.push_back(std::move(value));
    }
}

template <Described T> void fromJson(const Json& j, const std::string& place, T& out) {
    if (!j.is_object()) fail(place, place.empty() ? "must hold one JSON object" : "must be an object");
    Reader reader(j, place);
    fields(reader, out);
}

template <NamedEnum E> Json toJson(E value) {
    return static_cast<std::int32_t>(value);
}

template <class T> Json toJson(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values)
        out.push_back(toJson(v));
    return out;
}

template <Described T> Json toJson(const T& record) {
    Json out = Json::object();
    Writer writer(out);
    fields(writer, record);
    return out;
}

// The text as a T, or the first fault. `file` names the text in the error.
template <Described T> [[nodiscard]] Result<T> readDocument(std::string_view text, std::string_view file) {
    const std::optional<Json> parsed = kerb::platform::parseJsonBounded(text);
    if (!parsed) return LoadError{std::string(file), "not valid JSON"};
    try {
        T value{};
        fromJson(*parsed, std::string(), value);
        return value;
    } catch (const FieldFault& fault) {
        return LoadError{std::string(file),
                         fault.place.empty() ? fault.what : fault.place + ": " + fault.what};
    }
}

} // namespace Game::Gameplay::Scripts::json
