// The hidden developer panel of the play screen. It stays switched off until the play screen's registry
// switches it on (the settings closed often enough in one level while the remote switch "EnableTestTool" is
// on). Its small button opens a panel that jumps to a typed level, sets a level to play once the game is
// completed, wins the level at once, adds coins and switches the auto-player.
//
// The auto-player taps cars by itself, one step each `timeCount` seconds of game time: the car that serves
// the front guest and unblocks the most, else a belt car of that colour, else the last movable car standing
// in the way of the nearest such car, else any movable car; it sorts the queue when the car park is nearly
// full, waits for a car it sent to arrive, revives for free three real seconds into a full car park, and
// presses the win screen's next-level button by code once, three real seconds into each win, also while a
// rating request shows. Its switch is kept in the preferences under "AutoTest"; whatever it holds, the tool
// stays switched off in each scene until the registry switches it on.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::engine {
class InputField;
class Text;
} // namespace kerb::engine
namespace Vandrel {
class Text;
}
namespace Game::Gameplay::Scripts {
class CarControl;
}

namespace Game::Gameplay::Scripts::Ui {

// A level field's text read as a whole number: digits with an optional sign, blanks around them allowed.
// Nothing for anything else, an empty text included, and for numbers beyond 32 bits.
[[nodiscard]] std::optional<std::int32_t> ParseLevelField(std::string_view text);

class TestTool final : public kerb::engine::Component {
  public:
    static constexpr std::string_view AutoTestKey = "AutoTest";

    kerb::engine::Handle<kerb::engine::Object> panel;
    kerb::engine::Handle<kerb::engine::InputField> inputLevel;
    kerb::engine::Handle<kerb::engine::InputField> inputLevelLoop;
    kerb::engine::Handle<kerb::engine::Text> autoText;
    // Seconds of game time between two auto-player steps.
    float timeCount = 1;
    float timer = 0;
    bool isAutoPlay = false;
    kerb::engine::Handle<Vandrel::Text> levelType;
    kerb::engine::Handle<Vandrel::Text> enableLose;
    // Waiting for a sent car to arrive, or for the delayed revive.
    bool isWaiting = false;
    // Nothing reads it.
    bool isClicked = false;
    kerb::engine::Handle<CarControl> carSelect;
    kerb::engine::Handle<CarControl> preCarSelect;

    // --- the panel's buttons ----------------------------------------------------------------------------
    void OpenPopup();
    void ClosePopup();
    // Clears the saved level in progress and plays the typed level (kept within 1 and the level count).
    void GotoLevel();
    // The same, but the level is kept for the level choice to play once the game is completed.
    void GotoLoopLevel();
    // Wins the level in play at once.
    void NextLevel();
    void HackCoin();
    void SwitchAutoTestMode();

    // --- the auto-player --------------------------------------------------------------------------------
    // A car has arrived in the car park: the wait is over.
    void CanActive(const std::any& data);
    // Counts the step timer down by the frame's game time; true when it had run out (and was set back).
    bool Timer();
    // One step, by the phase of the level in play.
    void AutoPlay();
    // The car to tap for the front guest, or nothing.
    [[nodiscard]] CarControl* GetCarSelected() const;
    // Sorts the queue at once when the car park is nearly full; true when it did.
    bool UseSupport();
    // A movable car of the car park or of a belt, drawn at random; nothing when none can move.
    [[nodiscard]] CarControl* GetRandomCar();

    // Binds the panel's buttons and reads the stored switch.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    // Clears the saved level, then, for a whole number, keeps it within the levels and hands it to `use`
    // (in the normal game mode) before the level is loaded again. Any other text changes nothing.
    template <class Use> void gotoLevel(const kerb::engine::Handle<kerb::engine::InputField>& field, Use use);
    void showAutoMode();
    void tapCar(CarControl* car);
    // A delayed call on real time owned by this component.
    template <class F> void afterRealSeconds(double seconds, F&& action);

    // The one press of the next-level button of this win.
    kerb::engine::Routine PressNextLevel();
    bool nextPressStarted_ = false;
};

// Links the test tool into the play screen's registry. It sits on an object that is always on, above the
// switched-off tool, since a switched-off object runs none of its steps.
class TestToolLink final : public kerb::engine::Component {
  public:
    kerb::engine::Handle<kerb::engine::Object> testTool;

    void start() override;
};

} // namespace Game::Gameplay::Scripts::Ui
