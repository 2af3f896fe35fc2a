// The interface's tuning numbers: pop-in and shrink, the toast's fade-in, the coin counter and pulse, the
// number of guided cars with the hand's bob, and of settings closings that opens the test tool. They are read
// from the interface table "tables/ui.json" once per run; until then (and for keys the table lacks) the
// values below hold.
#pragma once

#include "game/ui/popup.hpp"

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

struct UiTuning {
    static constexpr std::string_view File = "tables/ui.json";

    PopupMotion popup;
    double toastFadeInSeconds = 0.35;
    double coinCountSeconds = 0.3;
    double coinPulseScale = 1.3;
    double coinPulseSeconds = 0.01;
    int tutorialGuidedCars = 4;
    double handBobPixels = 22;
    double handBobSeconds = 0.4;
    int testToolSettingsClosings = 10;

    // The run's values.
    [[nodiscard]] static UiTuning& Of(kerb::engine::World& world);
    // Reads the table from the level source's assets into the run's values; a missing or damaged table is
    // logged and changes nothing.
    static void Load(kerb::engine::World& world);
};

} // namespace Game::Gameplay::Scripts::Ui
