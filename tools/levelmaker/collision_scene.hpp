// The shapes of one car park in the engine's own 2D collision system, the one the game's way check casts
// in: each thing of a level is an object with a polygon collider, placed, turned and scaled as the game
// places it. Casts and touch tests answer with the set of things met, by the numbers they were added with.
#pragma once

#include "bits.hpp"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kerb::engine {
class Object;
class World;
class Physics2D;
} // namespace kerb::engine

namespace levelmaker {

// A polygon in its own frame, and where it stands: position, turn in degrees, uniform scale.
struct Placed {
    const std::vector<glm::vec2>* outline = nullptr;
    glm::vec2 at{0.0F};
    float turn = 0;
    float scale = 1;
};

class CollisionScene {
  public:
    CollisionScene();
    ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    void add(int id, const Placed& shape);
    // Takes a thing out of every later query; adding the same number again puts a new shape in its place.
    void remove(int id);
    [[nodiscard]] bool has(int id) const { return objects_.contains(id); }

    // What the thing `id` meets when its shape is cast along `direction` without end, itself aside.
    [[nodiscard]] Bits cast(int id, glm::vec2 direction) const;
    // What a free shape meets when cast along `direction` up to `distance` (unlimited by default).
    [[nodiscard]] Bits cast(const Placed& shape, glm::vec2 direction, float distance = -1) const;
    // How far a free shape goes along `direction` before it touches anything; none when it never does.
    [[nodiscard]] std::optional<float> reach(const Placed& shape, glm::vec2 direction, float distance) const;
    // What comes within `gap` of a free shape where it stands.
    [[nodiscard]] Bits touching(const Placed& shape, float gap) const;

  private:
    [[nodiscard]] Bits ids(const auto& hits) const;

    std::unique_ptr<kerb::engine::World> world_;
    kerb::engine::Physics2D* physics_ = nullptr;
    std::unordered_map<int, kerb::engine::Object*> objects_;
    std::unordered_map<const kerb::engine::Object*, int> byObject_;
};

} // namespace levelmaker
