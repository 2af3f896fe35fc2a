// 3D physics queries by shape and layer mask, on the current world's 3D
// colliders: what overlaps a sphere or a box, whether a ray or a swept box
// meets something, and what a cast hits first.
#pragma once

#include "engine/collision/collider3d.hpp"
#include "engine/collision/layers.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace ObjectDetector {

enum class Form { Sphere = 0, Box = 1, Point = 2 };

using kerb::engine::Collider3D;
using kerb::engine::LayerMask;

// A box or a sphere (of radius halfExtents.x) about `center`; a point finds nothing.
[[nodiscard]] std::vector<Collider3D*> GetObject(Form form, glm::vec3 center, glm::vec3 halfExtents,
                                                 LayerMask layerMask);
[[nodiscard]] std::vector<Collider3D*> OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask);
// The box is unrotated.
[[nodiscard]] std::vector<Collider3D*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                                  LayerMask layerMask);
// Whether a ray from `center` meets a collider within `distance`.
[[nodiscard]] bool HasObject(glm::vec3 center, glm::vec3 direction, float distance, LayerMask layerMask);
// The transform of what a sphere cast (of radius halfExtents.x) or, for the
// other forms, a ray meets first; nothing when it meets nothing.
[[nodiscard]] kerb::engine::Transform* CastHitTransform(Form form, glm::vec3 origin, glm::vec3 halfExtents,
                                                        glm::vec3 direction, float distance,
                                                        LayerMask layerMask);
// Whether the unrotated box swept from `origin` meets a collider within `distance`.
[[nodiscard]] bool HasObjectInBox(glm::vec3 origin, glm::vec3 halfExtents, glm::vec3 direction,
                                  float distance, LayerMask layerMask);

} // namespace ObjectDetector
