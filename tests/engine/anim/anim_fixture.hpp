// Shared by the animation tests: a world with an object and its part "Arm",
// pictures faked by a part access that keeps colours and sprite names in maps,
// and a small document of clips, a state machine and a rig.
#pragma once

#include "engine/anim/anim_library.hpp"
#include "engine/core/world.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kerb::engine::testing {

// Supplies the animation tests with one JSON document and a fixture that loads it into a fresh
// world, where part access hooks record what is written to named objects. Tests depend on these
// numbers: "walk" raises Arm's y from 0 to 4 in 0.5 s, so 0.1 s into the clip y is 0.8. Tracks
// find their part by name, so "Arm" here must match the child object the fixture creates.
inline constexpr const char* guestDocument = R"({
  "clips": [
    {"name": "idle", "loop": true, "length": 1,
     "tracks": [{"part": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0]}]}]},
    {"name": "walk", "loop": true, "length": 0.5,
     "tracks": [{"part": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0]}, {"t": 0.5, "v": [2, 4]}]}]},
    {"name": "wave", "length": 1,
     "tracks": [{"part": "Arm", "property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 90}]}],
     "events": [{"t": 0.25, "name": "a"}, {"t": 0.5, "name": "b"}, {"t": 1, "name": "end"}]}
  ],
  "controllers": [
    {"name": "Guest", "default": "Idle",
     "parameters": [{"name": "Move", "type": "bool"}, {"name": "Wave", "type": "trigger"},
                    {"name": "Speed", "type": "float", "default": 0.5}],
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Wave", "clip": "wave"}],
     "transitions": [
       {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "true"}]},
       {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Move", "mode": "false"}]},
       {"from": "*", "to": "Wave", "conditions": [{"parameter": "Wave"}]},
       {"from": "Wave", "to": "Idle", "exitTime": 1}
     ]}
  ],
  "rigs": [
    {"name": "Congrats",
     "parts": [{"name": "Body", "sprite": "body", "order": 1},
               {"name": "Head", "parent": "Body", "position": [0, 2], "sprite": "head", "order": 2}],
     "animations": [
       {"name": "appear", "length": 0.5,
        "tracks": [{"part": "Body", "property": "scale", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 1}]}]},
       {"name": "idle", "loop": true, "length": 1,
        "tracks": [{"part": "Head", "property": "rotation", "keys": [{"t": 0, "v": -10}, {"t": 1, "v": 10}]},
                   {"part": "Head", "property": "sprite", "keys": [{"t": 0, "v": "head"}, {"t": 0.5, "v": "blink"}]}]},
       {"name": "fade", "length": 1,
        "tracks": [{"part": "Head", "property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": 0}]},
                   {"part": "Head", "property": "color", "keys": [{"t": 0, "v": [1, 0, 0]}]}]},
       {"name": "nod", "length": 1,
        "tracks": [{"part": "Head", "property": "rotation", "keys": [{"t": 0, "v": 30}]}]}
     ]}
  ]
})";

class AnimTest : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so the hooks can capture this and use the
    // maps declared further down. Entries are keyed by object name, so two objects with the same
    // name would share one.
    AnimTest() {
        auto& access = world.statics<anim::PartAccess>();
        access.color = [this](const Object& o) -> std::optional<glm::vec4> {
            // An object whose colour was never set gives nullopt, not a default colour.
            const auto it = colors.find(o.name());
            return it == colors.end() ? std::nullopt : std::optional(it->second);
        };
        access.setColor = [this](Object& o, glm::vec4 c) { colors[o.name()] = c; };
        // Unlike the colour hook, this never gives nullopt: operator[] adds an empty string for an
        // unknown name, so a mere read also leaves an entry in sprites.
        access.sprite = [this](const Object& o) -> std::optional<std::string> { return sprites[o.name()]; };
        access.setSprite = [this](Object& o, const std::string& s) {
            sprites[o.name()] = s;
            // Counts every call, even one that sets the sprite already shown.
            ++spriteSwaps;
        };
        access.setOrder = [this](Object& o, int order) { orders[o.name()] = order; };
    }

    // At the default step, 6 frames make 0.1 s and 30 make half a second.
    void frames(int n, float dt = 1.0F / 60) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }

    // Must stay above root and arm: members are initialised in declaration order, and both are
    // created from it, arm with root as its parent.
    World world;
    Object& root = world.createObject("Guest");
    Object& arm = world.createObject("Arm", &root);
    anim::AnimationLibrary library = anim::AnimationLibrary::parse(guestDocument, "guest.json");
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, std::string> sprites;
    std::map<std::string, int> orders;
    int spriteSwaps = 0;
};

} // namespace kerb::engine::testing
