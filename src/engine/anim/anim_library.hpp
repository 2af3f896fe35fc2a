// Animation data read from a JSON file: clips, state machines and rigs, by name.
// A file is one object with any of three lists:
//
//   "clips": [{"name": "pop", "length": 0.5, "loop": false,
//              "tracks": [{"part": "Star", "property": "scale",
//                          "keys": [{"t": 0, "v": 0, "ease": "out"}, {"t": 0.5, "v": [1, 1]}]}],
//              "events": [{"t": 0.25, "name": "ding"}]}]
//   "controllers": [{"name": "Car", "default": "Idle",
//                    "parameters": [{"name": "Phase2", "type": "bool", "default": false}],
//                    "states": [{"name": "Idle", "clip": "idle", "speed": 1}],
//                    "transitions": [{"from": "Idle", "to": "Park", "exitTime": 1, "duration": 0.1,
//                                     "conditions": [{"parameter": "Phase2", "mode": "true"}]}]}]
//   "rigs": [{"name": "Congrats",
//             "parts": [{"name": "Body", "parent": "", "position": [0, 1], "rotation": 0,
//                        "scale": [1, 1], "sprite": "body", "order": 2}],
//             "animations": [clips as above]}]
//
// Track properties: "position" and "scale" ([x, y] or [x, y, z]; a scale may be
// one number), "rotation" (degrees), "color" ([r, g, b] or [r, g, b, a]),
// "alpha", "sprite" (a name) and "active" (true or false). Keys are in time
// order; "ease" is "linear" (the default), "step", "in", "out" or "inOut". A
// clip's length defaults to its last key or event. Parameter types: "bool",
// "float", "int", "trigger"; condition modes: "true", "false", "greater",
// "less", "equals", "notEqual" (with "value"). A transition from "*" leaves any
// state. States name clips of the same file.
#pragma once

#include "engine/anim/clip.hpp"
#include "engine/anim/controller.hpp"
#include "engine/anim/rig.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kerb::engine::anim {

class AnimationLibrary {
  public:
    // Throws AnimError naming the file and the place of the first fault.
    [[nodiscard]] static AnimationLibrary load(const std::filesystem::path& file);
    // `source` names the text in messages.
    [[nodiscard]] static AnimationLibrary parse(std::string_view text, const std::string& source);

    // Nothing for an unknown name.
    [[nodiscard]] std::shared_ptr<const Clip> clip(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const Controller> controller(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const Rig> rig(std::string_view name) const;

  private:
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const Controller>, std::less<>> controllers_;
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs_;
};

} // namespace kerb::engine::anim
