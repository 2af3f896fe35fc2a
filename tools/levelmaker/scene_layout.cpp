/*
 * Fills a SceneLayout from the plan's scene object, where each absent key keeps the struct's
 * default, and turns headings into direction vectors. A key that is present must have the right
 * form, or the JSON library throws.
 */
#include "scene_layout.hpp"

#include <cmath>
#include <numbers>

namespace levelmaker {

namespace {

// Falls back only when the key is absent; an array with fewer than two numbers throws.
glm::vec2 readVec2(const nlohmann::ordered_json& j, const char* key, glm::vec2 fallback) {
    if (!j.contains(key)) return fallback;
    return {j.at(key).at(0).get<float>(), j.at(key).at(1).get<float>()};
}

float readFloat(const nlohmann::ordered_json& j, const char* key, float fallback) {
    return j.contains(key) ? j.at(key).get<float>() : fallback;
}

} // namespace

SceneLayout readSceneLayout(const nlohmann::ordered_json& scene) {
    SceneLayout s;
    s.lotMin = readVec2(scene, "lotMin", s.lotMin);
    s.lotMax = readVec2(scene, "lotMax", s.lotMax);
    s.margin = readFloat(scene, "margin", s.margin);
    s.gap = readFloat(scene, "gap", s.gap);
    s.openSpaces = scene.value("openSpaces", s.openSpaces);
    s.garageWall = readVec2(scene, "garageWall", s.garageWall);
    s.garageWallCentre = readVec2(scene, "garageWallCentre", s.garageWallCentre);
    // Once given, this needs a distance for every car size, since at() throws on a short array.
    if (scene.contains("garageExitAt"))
        for (std::size_t z = 0; z < s.garageExitAt.size(); ++z)
            s.garageExitAt[z] = scene.at("garageExitAt").at(z).get<float>();
    s.garageCheckFrom = readFloat(scene, "garageCheckFrom", s.garageCheckFrom);
    s.garageCheckBox = readVec2(scene, "garageCheckBox", s.garageCheckBox);
    s.garageCheckDistance = readFloat(scene, "garageCheckDistance", s.garageCheckDistance);
    s.beltHalfLength = readFloat(scene, "beltHalfLength", s.beltHalfLength);
    s.beltStep = readFloat(scene, "beltStep", s.beltStep);
    s.beltWindow = readFloat(scene, "beltWindow", s.beltWindow);
    return s;
}

// Degrees grow anticlockwise from straight up: 0 gives (0, 1), 90 gives about (-1, 0) and 180
// about (0, -1). The angle is computed in double and narrowed last.
glm::vec2 upVector(float degrees) {
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    return {static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a))};
}

} // namespace levelmaker
