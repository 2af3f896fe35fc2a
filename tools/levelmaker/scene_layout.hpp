// The measures of the car park that a level's layout depends on but that the level file does not hold:
// the lot's edges, where a garage puts the car it lets out and how far its exit check looks, and where a
// conveyor belt carries its cars. The level maker places cars around them and its rules read them; they
// must agree with the garage and belt objects of the play scene. They are read from the "scene" object of
// the level plan.
#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace levelmaker {

struct SceneLayout {
    glm::vec2 lotMin{-5.4F, -7.6F};
    glm::vec2 lotMax{5.4F, 2.8F};
    // Every footprint keeps this far inside the lot's edges.
    float margin = 0.1F;
    // Placed shapes stay at least this far apart; the game's contact rule calls shapes within 0.001 touching.
    float gap = 0.012F;
    // Open parking spaces at the start of every level.
    int openSpaces = 4;

    // A garage's walls: a box `garageWall` (across, along its heading) centred on its position; the car
    // it lets out stands `garageExitGap` ahead of its door, the door being the wall's front edge.
    glm::vec2 garageWall{1.2F, 1.0F};
    float garageExitGap = 0.05F;
    // The exit check: a box of this size times the level's scale, cast this far from the door.
    glm::vec2 garageCheckBox{0.9F, 0.9F};
    float garageCheckDistance = 2.5F;

    // A belt runs along x through its position, `beltHalfLength` each way; its cars face up and ride at
    // its y. A car on it can be sent off where the way up is clear for `beltWindow` of its ride.
    float beltHalfLength = 5.0F;
    float beltStep = 0.05F;
    float beltWindow = 0.3F;
};

[[nodiscard]] SceneLayout readSceneLayout(const nlohmann::ordered_json& scene);

// The up direction of something turned `degrees` anticlockwise: where a car with that turn heads.
[[nodiscard]] glm::vec2 upVector(float degrees);

} // namespace levelmaker
