// The test tool's numbers, read from "tables/test_tool.json" once per run: the real seconds before the
// auto-player revives in a full car park and before it presses the win screen's next-level button, the
// coins one press adds, when it sorts the queue instead of tapping (open spaces and parked cars), and how far
// up it moves a tap that aims at the same car twice in a row. Until the table is read (and for keys it
// lacks) the values below hold.
#pragma once

#include <cstdint>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

struct TestToolTuning {
    static constexpr std::string_view File = "tables/test_tool.json";

    double reviveDelaySeconds = 3;
    double nextLevelDelaySeconds = 3;
    std::int32_t coins = 10000;
    std::int32_t sortAtOpenSpaces = 7;
    std::int32_t sortAtParkedCars = 6;
    // World units.
    float repeatTapOffset = 0.1F;

    [[nodiscard]] static TestToolTuning& Of(kerb::engine::World& world);
    // Reads the table into the run's values; a missing or damaged table is logged and changes nothing.
    static void Load(kerb::engine::World& world);
};

} // namespace Game::Gameplay::Scripts::Ui
