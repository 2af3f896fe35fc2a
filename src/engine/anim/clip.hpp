// Keyframed part animation: a clip is a set of tracks, each moving one
// property of one named part (a descendant of the animated object, or the
// object itself) through keys, plus named events at given times. Clips are
// plain data, read from files by the animation library (anim_library.hpp),
// and shared by every animator and part animation that plays them.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace kerb::engine::anim {

// What a track moves. Position and scale are local; rotation is the local
// turn about z in degrees. Colour and alpha reach the part's picture through
// the setters of PartAccess (pose.hpp), since pictures live in a higher module.
enum class Property { Position, RotationZ, Scale, Color, Alpha, Sprite, Active };

// How a key moves on to the next one. Sprite and active tracks always step.
enum class Interpolation { Linear, Step, EaseIn, EaseOut, EaseInOut };

struct Key {
    float time = 0;
    // Position and scale use x, y, z; colour all four; rotation, alpha and the
    // active flag (above 0.5 is on) use x.
    glm::vec4 value{0.0F};
    std::string sprite;
    Interpolation interpolation = Interpolation::Linear;
};

// A track's value at one time: numbers, or a sprite name for sprite tracks.
struct Sample {
    glm::vec4 value{0.0F};
    const std::string* sprite = nullptr;
};

struct Track {
    std::string part; // a descendant's name; empty for the animated object itself
    Property property = Property::Position;
    std::vector<Key> keys; // by time

    // Holds the first key before it and the last after it. A track without keys samples zero.
    [[nodiscard]] Sample sample(double time) const;
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct Clip {
    std::string name;
    float length = 0; // seconds of one pass
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events; // by time
};

// Whether a property steps from key to key whatever its keys say.
[[nodiscard]] bool stepsOnly(Property property);

// The eased share of the way from one key to the next at share `t` of the gap.
[[nodiscard]] float interpolate(Interpolation interpolation, float t);

} // namespace kerb::engine::anim
