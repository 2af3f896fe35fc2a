/*
 * Turns JSON values into single fields and back; the header's record and list templates come down
 * to these overloads. Each reader is given the place of its value and hands a longer one to the
 * values inside it, so a fault thrown at any depth already carries its full path. The first bad
 * value ends the reading by exception.
 */
#include "game/level/json_fields.hpp"

#include <cmath>
#include <limits>

namespace Game::Gameplay::Scripts::json {

void fail(const std::string& place, std::string what) {
    throw FieldFault{place, std::move(what)};
}

// The document's root has an empty place, so its keys get no leading dot: "LevelData" first, then
// "LevelData.CarInfo".
std::string member(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string element(const std::string& place, std::size_t index) {
    return place + "[" + std::to_string(index) + "]";
}

void fromJson(const Json& j, const std::string& place, float& out) {
    if (!j.is_number()) fail(place, "must be a number");
    const double value = j.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined:
    // 1e39 is refused here, while 1e-50 passes and becomes 0.
    if (std::abs(value) > std::numeric_limits<float>::max()) fail(place, j.dump() + " is too large");
    out = static_cast<float>(value);
}

void fromJson(const Json& j, const std::string& place, std::int32_t& out) {
    const std::optional<std::int32_t> value = kerb::platform::jsonAs<std::int32_t>(j);
    if (!value)
        fail(place, "must be a whole number from " +
                        std::to_string(std::numeric_limits<std::int32_t>::min()) + " to " +
                        std::to_string(std::numeric_limits<std::int32_t>::max()));
    out = *value;
}

void fromJson(const Json& j, const std::string& place, bool& out) {
    if (!j.is_boolean()) fail(place, "must be true or false");
    out = j.get<bool>();
}

void fromJson(const Json& j, const std::string& place, std::string& out) {
    if (!j.is_string()) fail(place, "must be a string");
    out = j.get<std::string>();
}

namespace {

// Gives back `j` itself and not a copy, since the Reader built from it only keeps a reference. The
// kind is checked here because Reader does not check it.
const Json& vectorObject(const Json& j, const std::string& place, std::string_view members) {
    if (!j.is_object()) fail(place, "must be an object with the members " + std::string(members));
    return j;
}

} // namespace

void fromJson(const Json& j, const std::string& place, glm::vec2& out) {
    // A member that is missing or null leaves what `out` already holds, so a default set by the
    // owning record survives.
    Reader read(vectorObject(j, place, "\"x\" and \"y\""), place);
    read("x", out.x);
    read("y", out.y);
}

void fromJson(const Json& j, const std::string& place, glm::vec3& out) {
    Reader read(vectorObject(j, place, "\"x\", \"y\" and \"z\""), place);
    read("x", out.x);
    read("y", out.y);
    read("z", out.z);
}

void fromJson(const Json& j, const std::string& place, kerb::engine::Color& out) {
    // The length is checked before the loop indexes the array. A string in the third slot of
    // "tint" is then reported at "tint[2]".
    if (!j.is_array() || j.size() != 4) fail(place, "must be [r, g, b, a]");
    float* channels[] = {&out.r, &out.g, &out.b, &out.a};
    for (std::size_t i = 0; i < 4; ++i)
        fromJson(j[i], element(place, i), *channels[i]);
}

// Builds the picture in a local and assigns it last, so a fault leaves `out` as it was.
void fromJson(const Json& j, const std::string& place, std::optional<kerb::engine::Sprite>& out) {
    kerb::engine::Sprite sprite;
    if (j.is_string()) {
        sprite.art = j.get<std::string>();
    } else if (j.is_object()) {
        Reader read(j, place);
        read("art", sprite.art);
        read("pixelsPerUnit", sprite.pixelsPerUnit);
        read("size", sprite.pixelSize);
        read("pivot", sprite.pivot);
        // Runs after the reads, so it also covers defaults kept for members the object leaves out.
        if (sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0 || sprite.pixelsPerUnit <= 0)
            fail(place, "a picture's size and pixels per unit must be above 0");
    } else {
        fail(place, "must be the path of a picture's art or a picture");
    }
    // Covers both forms: an empty string, and an object whose art is still empty after reading.
    if (sprite.art.empty()) fail(place, "names no art");
    sprite.name = sprite.art;
    out = std::move(sprite);
}

Json toJson(float value) {
    return kerb::platform::widenShortest(value);
}
Json toJson(std::int32_t value) {
    return value;
}
Json toJson(bool value) {
    return value;
}
Json toJson(const std::string& value) {
    return value;
}

// Each member goes through the float overload, so positions are written just as single floats are.
Json toJson(const glm::vec3& value) {
    return Json{{"x", toJson(value.x)}, {"y", toJson(value.y)}, {"z", toJson(value.z)}};
}

} // namespace Game::Gameplay::Scripts::json
