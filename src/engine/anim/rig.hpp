// A rig: the named parts of a character drawn in pieces (a body, a head, a
// ribbon...), each placed under its parent part with a picture and a drawing
// order, and the animations that move those parts. The pop-up characters are
// rigs, read from files by the animation library and played by PartAnimation.
#pragma once

#include "engine/anim/clip.hpp"
#include "engine/anim/pose.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class Object;
}

namespace kerb::engine::anim {

struct RigPart {
    std::string name;
    std::string parent; // a part listed before it; empty: the rig's root
    glm::vec3 position{0.0F};
    float rotation = 0; // degrees about z
    glm::vec3 scale{1.0F};
    std::string sprite; // empty: a part without a picture of its own
    int order = 0;
};

struct Rig {
    std::string name;
    std::vector<RigPart> parts; // parents before their children
    std::vector<std::shared_ptr<const Clip>> animations;

    [[nodiscard]] std::shared_ptr<const Clip> animation(std::string_view wanted) const;
};

// Puts the rig's parts below `root` in their rest places, making those that
// are not there yet (found by name) and giving them their pictures and orders.
void buildRig(Object& root, const Rig& rig, const PartAccess& access);

} // namespace kerb::engine::anim
