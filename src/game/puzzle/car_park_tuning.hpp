// The car park's tuning numbers: the cars' driving and roll-back speeds, the drawing order's base and
// offset, the boarding interval and the tap cool-down. They are read from the table "tables/car_park.json"
// once per run; until then (and for keys the table lacks) the values below hold.
#pragma once

#include "engine/particles/particle_settings.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kerb::engine {
class World;
}
namespace kerb::platform {
class FileSystem;
}

namespace Game::Gameplay::Scripts {

struct CarParkTuning {
    static constexpr std::string_view File = "tables/car_park.json";

    // Units per second along every route.
    float carSpeed = 12;
    // Units per second of the straight roll-back after a bump.
    float rollBackSpeed = 10;
    std::int32_t sortingOrderBase = 5000;
    std::int32_t sortingOffset = 0;
    // The turn of a car put straight into its space (a restored level), as the spaces are turned.
    float parkedAngle = 28.264F;
    // Seconds between two boardings.
    float boardingInterval = 0.25F;
    // Seconds of game time after a tap that chose a car.
    float tapCoolDown = 0.2F;
    // The pooled effects' bursts by effect name: particle count, life, speed, size, colour, spread.
    struct Effect {
        int count = 10;
        kerb::engine::Range lifetime{0.3F, 0.5F};
        kerb::engine::Range speed{1.5F, 3};
        kerb::engine::Range size{0.1F, 0.2F};
        kerb::engine::Color color{1, 1, 1, 1};
        float coneAngle = 180;
        float gravity = 0;
    };
    std::map<std::string, Effect, std::less<>> effects;

    // The named effect's burst, or the plain one.
    [[nodiscard]] Effect effect(std::string_view name) const;

    [[nodiscard]] static CarParkTuning& Of(kerb::engine::World& world);
    // Reads the table into the run's values; a missing or damaged table is logged and changes nothing.
    static void Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                     const std::filesystem::path& assets);
};

} // namespace Game::Gameplay::Scripts
