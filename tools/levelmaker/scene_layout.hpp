// The measures of the car park that a level's layout depends on but that the level file does not hold:
// the lot's edges, where a garage puts the car it lets out and how far its exit check looks, and where a
// conveyor belt carries its cars. The level maker places cars around them and its rules read them; they
// must agree with the garage and belt objects of the play scene. They are read from the "scene" object of
// the level plan.
#pragma once

#include <array>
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

    // A garage's walls: a box `garageWall` (across, along its heading) centred `garageWallCentre` from its
    // position, in the garage's own frame; its door is the wall's front edge. The car it lets out stands
    // with its centre `garageExitAt` ahead of the garage's position, by car size (small, medium, big).
    glm::vec2 garageWall{1.0F, 0.95F};
    glm::vec2 garageWallCentre{0.0F, -0.03F};
    std::array<float, 3> garageExitAt{1.6F, 1.6F, 2.0F};
    // The exit check: a box of this size times the level's scale, cast this far from `garageCheckFrom`
    // ahead of the garage's position.
    glm::vec2 garageCheckBox{0.8F, 0.3F};
    float garageCheckFrom = 0.62F;
    float garageCheckDistance = 2.5F;

    // How far ahead of the garage's position its door (the walls' front edge) lies.
    [[nodiscard]] float garageDoor() const { return garageWallCentre.y + garageWall.y / 2; }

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
