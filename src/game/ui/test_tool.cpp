/*
 * Drives the test panel and an auto-player that plays levels without a person. The panel's buttons
 * jump between levels, force a win, add coins and switch the auto-player, whose state is kept in
 * the preferences across scene loads. While it is on, each update runs a countdown, and when that
 * is up, one step is chosen by the current game phase: revive, go to the next level or tap a car.
 * A waiting flag holds these steps back while a revive is pending or a tapped car is on its way to
 * its space.
 */
#include "game/ui/test_tool.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/text.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/lose_ui.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/special_function.hpp"
#include "game/ui/test_tool_tuning.hpp"
#include "game/ui/win_ui.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::data::Profile;

kerb::platform::Preferences* preferences(kerb::engine::World& world) {
    return kerb::platform::LocalStores::Of(world).preferences;
}

// Only a stored 1 means on; a missing store, a missing key or any other number reads as off.
bool storedAutoPlay(kerb::engine::World& world) {
    const kerb::platform::Preferences* p = preferences(world);
    return p && p->getInt(TestTool::AutoTestKey, 0) == 1;
}

// Taking the field as a member pointer lets one helper fetch any screen from the registry; the
// result is null without a canvas manager or with an empty handle.
template <class T> T* registry(kerb::engine::Handle<T> CanvasManager::*field) {
    return CanvasManager::HasInstance() ? (CanvasManager::Instance()->*field).get() : nullptr;
}

} // namespace

// Trims blanks and one leading plus sign itself, because from_chars accepts neither. " +12 " gives
// 12 and "-5" gives -5, while "12a", "3.5", an empty text and a number too large for 32 bits give
// nothing.
std::optional<std::int32_t> ParseLevelField(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a byte of a non-ASCII
    // letter can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// --- start and the bus ----------------------------------------------------------------------------------

void TestTool::start() {
    if (kerb::platform::Preferences* p = preferences(world()); p && !p->hasKey(AutoTestKey)) {
        p->setInt(AutoTestKey, 0);
        isAutoPlay = false;
    }
    isAutoPlay = storedAutoPlay(world());
    showAutoMode();
    timer = timeCount;
    if (Vandrel::Text* lose = enableLose.get(); lose && ParkingLotManager::HasInstance())
        lose->SetText(ParkingLotManager::Instance()->enableLose() ? "True" : "False");

    // Ties a button of the layout, found by its part name, to a method of this component; the
    // listener is bound to the component's life, since it holds a bare `this`.
    const auto bind = [this](std::string_view part, void (TestTool::*handler)()) {
        kerb::engine::findPart<Vandrel::Button>(object(), part)
            .pointerClick.listen(lifeWatch(), [this, handler] { (this->*handler)(); });
    };
    bind("tool", &TestTool::OpenPopup);
    bind("close", &TestTool::ClosePopup);
    bind("goto", &TestTool::GotoLevel);
    bind("loop", &TestTool::GotoLoopLevel);
    bind("win", &TestTool::NextLevel);
    bind("coins", &TestTool::HackCoin);
    bind("auto", &TestTool::SwitchAutoTestMode);
}

void TestTool::onEnable() {
    EventManager::Subscribe(EventType::CarEnterParking, EventHandler(*this, &TestTool::CanActive));
}

void TestTool::onDisable() {
    // The event manager may be gone already when the world is torn down. The handler is built from
    // the same object and method as in onEnable.
    if (EventManager::HasInstance())
        EventManager::Unsubscribe(EventType::CarEnterParking, EventHandler(*this, &TestTool::CanActive));
}

void TestTool::CanActive(const std::any& /*data*/) {
    // The car tapped last has arrived, so the auto-player may act again.
    isWaiting = false;
}

// --- the panel ------------------------------------------------------------------------------------------

void TestTool::OpenPopup() {
    if (kerb::engine::Object* p = panel.get()) p->setActive(true);
    if (Vandrel::Text* type = levelType.get(); type && Scripts::Gameplay::HasInstance())
        type->SetText(std::to_string(Scripts::Gameplay::Instance()->configLevelType));
}

void TestTool::ClosePopup() {
    if (kerb::engine::Object* p = panel.get()) p->setActive(false);
}

// Shared by both level fields; `use` receives the checked number and stores it. "abc" or a field
// of blanks changes nothing, an empty field only drops the saved level, and "7" drops it, stores 7
// and reloads the scene. Outside the normal mode the number is not stored, but the scene still
// reloads.
template <class Use>
void TestTool::gotoLevel(const kerb::engine::Handle<kerb::engine::InputField>& field, Use use) {
    const std::string text = field ? field->text() : std::string();
    // A text that is no whole number is refused before anything changes; an empty field still forgets the
    // saved level.
    const std::optional<std::int32_t> typed = ParseLevelField(text);
    if (!typed && !text.empty()) return;
    SavedPlayingLevel::CleanSaveData();
    if (!typed) return;
    // With a highest level of 100, an entry of 250 becomes 100 and -3 becomes 1. The inner max
    // keeps the upper bound from falling below 1, which std::clamp requires.
    if (GameModeManager::IsNormal()) use(std::clamp(*typed, 1, std::max(1, Profile::MaxLevel())));
    world().loadScene(std::string(GameplaySceneName));
}

void TestTool::GotoLevel() {
    gotoLevel(inputLevel, [](std::int32_t level) {
        Profile::Level(level);
        Profile::LevelDisplay(level);
    });
}

void TestTool::GotoLoopLevel() {
    // Writes to the level source alone, so the player's level in the profile stays as it is.
    gotoLevel(inputLevelLoop, [this](std::int32_t level) { LevelSource::Of(world()).loopLevel = level; });
}

void TestTool::NextLevel() {
    if (Scripts::Gameplay::HasInstance()) Scripts::Gameplay::Instance()->ChangeState(GamePhase::Win);
}

void TestTool::HackCoin() {
    Profile::AddCoins(TestToolTuning::Of(world()).coins);
    // Whoever adds coins announces the gain; the display counts up to it.
    EventManager::Annouce(EventType::CoinAmountChanged);
}

void TestTool::SwitchAutoTestMode() {
    isAutoPlay = !isAutoPlay;
    // Stored at once, because the component of the next scene load reads its mode from here.
    if (kerb::platform::Preferences* p = preferences(world())) p->setInt(AutoTestKey, isAutoPlay ? 1 : 0);
    showAutoMode();
}

void TestTool::showAutoMode() {
    if (kerb::engine::Text* text = autoText.get())
        text->text = std::string("Auto mode: ") + (isAutoPlay ? "On" : "Off");
}

// --- the auto-player's clock and phases -------------------------------------------------------------------

void TestTool::update() {
    if (!isAutoPlay) return;
    // The win screen stops game time once its button shows, and with it this timer: a win is taken up on
    // the frame it is seen.
    if (Scripts::Gameplay::HasInstance() && Scripts::Gameplay::Instance()->CurrentPhase() == GamePhase::Win) {
        AutoPlay();
        return;
    }
    // The timer is asked first, so it keeps running during a wait. If it runs out then, that turn
    // is lost and a full countdown starts again.
    if (Timer() && !isWaiting) AutoPlay();
}

// With a count of 1 and frames of 0.4 seconds, the timer goes 0.6, 0.2, -0.2, and the fourth call
// answers true and refills it. While game time stands still it doesn't move.
bool TestTool::Timer() {
    if (timer > 0) {
        timer -= world().time().deltaTime;
        return false;
    }
    timer = timeCount;
    return true;
}

// The owner binds the pending call to this component's activity, which matters because the actions
// passed in hold a bare `this`.
template <class F> void TestTool::afterRealSeconds(double seconds, F&& action) {
    world()
        .system<kerb::engine::TweenSystem>()
        .manager()
        .delayedCall(static_cast<float>(seconds), std::forward<F>(action), true)
        .setOwner(activityWatch());
}

void TestTool::AutoPlay() {
    if (!Scripts::Gameplay::HasInstance()) return;
    const TestToolTuning& tuning = TestToolTuning::Of(world());
    switch (Scripts::Gameplay::Instance()->CurrentPhase()) {
    case GamePhase::PreLose:
        // Set before the delay starts, so that the timer running out again in the meantime doesn't
        // book a second revive.
        isWaiting = true;
        afterRealSeconds(tuning.reviveDelaySeconds, [this] {
            timer = timeCount;
            // Only a level that still waits for its revive: one lost meanwhile stays lost.
            if (Scripts::Gameplay::HasInstance() &&
                Scripts::Gameplay::Instance()->CurrentPhase() == GamePhase::PreLose)
                if (LoseUi* lose = registry(&CanvasManager::loseUi)) lose->ContinuePlay(AeReviveType::Free);
            // Cleared even if no revive took place, otherwise the auto-player would stay stuck.
            isWaiting = false;
        });
        break;
    case GamePhase::Win:
        // One press for each win.
        if (nextPressStarted_) break;
        // The update comes here on every frame of a win, so without this flag each frame would
        // start another routine.
        nextPressStarted_ = true;
        kerb::engine::startRoutine(*this, PressNextLevel());
        break;
    case GamePhase::Play: {
        if (!ParkingLotManager::HasInstance()) break;
        const ParkingLotManager& lot = *ParkingLotManager::Instance();
        // A turn is skipped while the lot fails either check; the next try comes after another
        // full countdown.
        if (!lot.ParkingLotIsEmpty() || lot.canProcess) break;
        CarControl* car = GetCarSelected();
        // A support that was used takes up the whole turn, so the car selected above goes
        // untapped. The random car below is only the fallback for when none was selected.
        if (UseSupport()) break;
        if (!car) car = GetRandomCar();
        tapCar(car);
        break;
    }
    default:
        break;
    }
}

// Waits in real time, because game time may stand still on the win screen.
kerb::engine::Routine TestTool::PressNextLevel() {
    // Also while a rating request shows: the press by code goes on past it.
    co_await kerb::engine::realtime(TestToolTuning::Of(world()).nextLevelDelaySeconds);
    if (WinUi* win = registry(&CanvasManager::winUi)) win->NextSimulator();
}

// Plays a tap as the player would make it, by turning the car's world position into a screen
// point. Without a car the tap goes to the world's origin.
void TestTool::tapCar(CarControl* car) {
    glm::vec3 at = car ? car->transform().position() : glm::vec3(0.0F);
    // Aims a little off when the same car comes up twice in a row. Two picks of no car also count
    // as equal, so the tap then lands above the origin.
    if (car == preCarSelect.get()) at.y += TestToolTuning::Of(world()).repeatTapOffset;
    carSelect = car ? car->handle<CarControl>() : kerb::engine::Handle<CarControl>();
    kerb::engine::Camera* view = nullptr;
    if (Scripts::Gameplay::HasInstance()) view = Scripts::Gameplay::Instance()->gameplayCamera.get();
    // The main camera stands in when the level has none of its own; with neither, no tap is sent,
    // but the pick is still remembered.
    if (!view) view = kerb::engine::Camera::main(world());
    if (view && PlayerController::HasInstance())
        PlayerController::Instance()->SimulationClick(glm::vec3(view->worldToScreen(at), 0.0F));
    preCarSelect = carSelect;
    // Read after the tap, which is what may send the car off. The flag then holds until a car
    // enters a parking space.
    if (car && car->isGoToParking) isWaiting = true;
}

// --- the link into the registry
// -----------------------------------------------------------------------------

void TestToolLink::start() {
    // Hands the tool's handle to the canvas manager, so that other code can reach it there.
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->testTool = testTool;
}

} // namespace Game::Gameplay::Scripts::Ui
