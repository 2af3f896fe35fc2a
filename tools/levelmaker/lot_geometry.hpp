// Which things stand in the way of which, for one level: every car's way check, the way of each car a
// garage can let out and of each car a belt can carry, and each garage's exit check, all cast once in the
// engine's collision system with the colliders the game builds from the car table. The rules then only
// ask whether any of a way's things is still there. Also lists what is wrong with a layout: shapes nearer
// than the gap, footprints outside the lot, ways that cross a belt.
#pragma once

#include "bits.hpp"
#include "car_tables.hpp"
#include "collision_scene.hpp"
#include "game/level/level_records.hpp"
#include "scene_layout.hpp"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace levelmaker {

using Game::Gameplay::Scripts::LevelSaveDataItem;

// A stretch of a belt car's ride where its way up meets only `blockers`; `x` is its middle.
struct BeltWindow {
    Bits blockers;
    float x = 0;
};

// The ways of one thing: what its cast meets among cars, cones and garage places, and whether it meets
// something that never goes (a garage's walls), so that it is never clear.
struct Way {
    Bits blockers;
    bool walled = false;
};

class LotGeometry {
  public:
    LotGeometry(const LevelSaveDataItem& level, const CarTables& tables, const SceneLayout& scene);

    [[nodiscard]] int lotCars() const { return lotCars_; }
    [[nodiscard]] int cones() const { return cones_; }
    [[nodiscard]] int coneThing(int cone) const { return lotCars_ + cone; }
    // The place at garage `g`'s exit as held by a car of `size`.
    [[nodiscard]] int slotThing(int garage, CarSize size) const {
        return slotBase_ + garage * kSizeCount + static_cast<int>(size);
    }

    [[nodiscard]] const Way& carWay(int car) const { return carWays_[static_cast<std::size_t>(car)]; }
    [[nodiscard]] const Way& slotWay(int garage, CarSize size) const {
        return slotWays_[static_cast<std::size_t>(garage * kSizeCount + static_cast<int>(size))];
    }
    // What the exit check of garage `g` meets, the garage's own place aside.
    [[nodiscard]] const Bits& exitBlockers(int garage) const {
        return exitBlockers_[static_cast<std::size_t>(garage)];
    }
    [[nodiscard]] const std::vector<BeltWindow>& beltWindows(int belt, CarSize size) const {
        return beltWindows_[static_cast<std::size_t>(belt * kSizeCount + static_cast<int>(size))];
    }
    // Where garage `g` puts a car of `size` that it lets out.
    [[nodiscard]] glm::vec2 exitPlace(int garage, CarSize size) const;

    // Everything wrong with the layout, one line each; empty for a sound one.
    [[nodiscard]] std::vector<std::string> faults() const;

  private:
    struct Thing {
        int id;
        Placed shape;
        std::string name;
        // Things it may touch: the other places and the walls of its own garage.
        int group = -1;
        bool inLot = true;
    };
    void addThing(Thing thing);
    [[nodiscard]] Way wayOf(int id, glm::vec2 direction, int ownGarage) const;
    void buildBelt(int belt, const Game::Gameplay::Scripts::ConveyorBeltInfo& info);

    const CarTables& tables_;
    SceneLayout scene_;
    float scale_;
    int lotCars_ = 0;
    int cones_ = 0;
    int slotBase_ = 0;
    int wallBase_ = 0;
    int bandBase_ = 0;
    Bits movable_; // cars, cones and places: what a way may be blocked by until it goes
    CollisionScene collisions_;
    std::deque<std::vector<glm::vec2>> boxes_;
    std::vector<Thing> things_;
    std::vector<glm::vec2> garageAt_;
    std::vector<float> garageTurn_;
    std::vector<Way> carWays_;
    std::vector<Way> slotWays_;
    std::vector<Bits> exitBlockers_;
    std::vector<std::vector<BeltWindow>> beltWindows_;
};

// A box of `size` centred on the origin, as polygon points.
[[nodiscard]] std::vector<glm::vec2> boxOutline(glm::vec2 size, glm::vec2 centre = {});

} // namespace levelmaker
