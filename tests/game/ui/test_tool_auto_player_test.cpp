// The test tool's auto-player in the real play scene, built from the game's layouts with the screens, on
// levels of the test's own: it clears the way to the front guest's car, waits in a full car park, revives
// for free three real seconds in and goes on to win; it wins level after level, switched on in each level
// by the settings closings, pressing the next-level button once for each win, also past a rating request;
// and it taps nothing while no space is free.
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "framework/button.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay_fixture.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/screen_flow.hpp"
#include "game/ui/test_tool.hpp"
#include "game/ui/ui_tuning.hpp"
#include "game/ui/win_ui.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

namespace engine = kerb::engine;
using kerb::data::Profile;
using kerb::platform::Json;

const std::filesystem::path sourceAssets = std::filesystem::path(KERB_SOURCE_DIR) / "assets";

// The screens' flow, with the revives and the next-level interstitials counted.
struct CountingScreens : ScreenFlow {
    std::vector<AeReviveType> revives;
    int nextLevelAds = 0;
    void SendEventLevelRevive(Scripts::Gameplay& /*gameplay*/, AeReviveType type) override {
        revives.push_back(type);
    }
    void ShowInterstitial(std::string_view placement) override {
        if (placement == "next_level") ++nextLevelAds;
    }
};

// A car of 4 seats heading up.
Json car(int color, double x, double y) {
    return {{"carColor", color},
            {"carSize", 0},
            {"carPosition", {{"x", x}, {"y", y}, {"z", 0}}},
            {"carDirection", 0}};
}

std::string level(int spaces, const std::vector<int>& guests, const Json& cars) {
    return Json{{"LevelData", {{"ParkingSpaceInit", spaces}, {"GuestColor", guests}, {"CarInfo", cars}}}}
        .dump();
}

class AutoPlayerTest : public Scripts::testing::PuzzleTest {
  protected:
    AutoPlayerTest() {
        engine::World& w = run->world;
        w.addSystem<engine::AudioSystem>(w, engine::audio::Output::Silent);
        w.addSystem<engine::Input>(w);
        w.addSystem<engine::EventSystem>(w);
        LevelSource& source = LevelSource::Of(w);
        source.assets = sourceAssets;
        source.levelFolder = folder.path() / "assets" / "levels" / "Level";
        source.dynamicFolder.clear();
        auto& registry = engine::LayoutRegistry::of(w);
        registerGameplayTypes(registry);
        registerCarParkTypes(registry);
        registerElementTypes(registry);
        registerScreenTypes(registry);
        registerGameplayScene(w);
        auto screens = std::make_unique<CountingScreens>();
        flow = screens.get();
        LevelFlow::Install(w, std::move(screens));
        run->remote->values[std::string(RemoteDefaults::EnableTestTool)] = "1";
        run->preferences.setInt(Scripts::Gameplay::ConfigLevelTypeKey, 0);
        run->preferences.setInt(TestTool::AutoTestKey, 1);
        Profile::TutorialCompleted(true);
    }

    void load(int levelNumber, int maxLevel) {
        Profile::MaxLevel(maxLevel);
        Profile::Level(levelNumber);
        Profile::LevelDisplay(levelNumber);
        run->world.loadScene(std::string(GameplaySceneName));
        run->frames(2);
        switchOn();
    }
    // The hidden gesture of this scene: the settings closed often enough switch the tool on.
    void switchOn() {
        const auto settings = [] {
            return CanvasManager::HasInstance() ? CanvasManager::Instance()->setting.get() : nullptr;
        };
        ASSERT_TRUE(runUntil([&] { return settings() != nullptr; }, 1));
        EXPECT_EQ(tool(), nullptr) << "the tool stays off until the gesture, whatever is stored";
        settings()->enableCount = UiTuning::Of(run->world).testToolSettingsClosings;
        // Switched on in the next frame, started in the one after.
        run->frames(2);
        ASSERT_NE(tool(), nullptr);
    }
    [[nodiscard]] static GamePhase phase() {
        return Scripts::Gameplay::HasInstance() ? Scripts::Gameplay::Instance()->CurrentPhase()
                                                : GamePhase::Init;
    }
    [[nodiscard]] static TestTool* tool() {
        if (!CanvasManager::HasInstance()) return nullptr;
        engine::Object* o = CanvasManager::Instance()->testTool.get();
        return o && o->activeInHierarchy() ? o->get<TestTool>() : nullptr;
    }
    // Runs frames until `done` or the limit of game seconds.
    template <class F> bool runUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            run->frames();
        }
        return done();
    }

    CountingScreens* flow = nullptr;
};

TEST_F(AutoPlayerTest, ItClearsTheWayRevivesForFreeInAFullCarParkAndWins) {
    // The front guests' car stands behind a car of the other colour; one space is open.
    writeLevel(1, level(1, {1, 1, 1, 1, 2, 2, 2, 2}, Json::array({car(1, 0, -4), car(2, 0, -2)})));
    writeLevel(2, level(1, {3, 3, 3, 3}, Json::array({car(3, 0, -2)})));
    load(1, 2);
    ASSERT_NE(tool(), nullptr) << "the stored auto-player brings the tool with the level";
    ASSERT_TRUE(tool()->isAutoPlay);

    ASSERT_TRUE(runUntil([] { return phase() == GamePhase::PreLose; }, 20));
    const auto& parked = ParkingLotManager::Instance()->carInParking;
    ASSERT_EQ(parked.size(), 1U);
    EXPECT_EQ(parked.front()->ColorOfCar(), ObjectColor(2)) << "the car in the way went first";

    // Nothing happens for three real seconds once the auto-player has seen the full car park.
    const double seen = run->world.time().unscaledTime;
    ASSERT_TRUE(runUntil([this] { return !flow->revives.empty(); }, 6));
    const double revivedAfter = run->world.time().unscaledTime - seen;
    EXPECT_GE(revivedAfter, 3.0);
    EXPECT_LE(revivedAfter, 4.1);
    EXPECT_EQ(flow->revives, std::vector<AeReviveType>{AeReviveType::Free});
    EXPECT_EQ(ParkingLotManager::Instance()->parkingSpaceInit, 2);
    EXPECT_EQ(phase(), GamePhase::Play);

    ASSERT_TRUE(runUntil([] { return phase() == GamePhase::Win; }, 30));
    // Three real seconds later the next level loads.
    ASSERT_TRUE(runUntil([] { return Profile::Level() == 2 && phase() == GamePhase::Play; }, 10));
    EXPECT_EQ(flow->nextLevelAds, 1);
}

TEST_F(AutoPlayerTest, ItWinsLevelAfterLevelPressingNextOnceForEachWin) {
    for (int l = 1; l <= 6; ++l)
        writeLevel(l, level(2, {l, l, l, l, l + 1, l + 1, l + 1, l + 1},
                            Json::array({car(l + 1, -1, -4), car(l, -1, -2), car(l + 1, 1, -2)})));
    load(4, 6);

    int wins = 0;
    int presses = 0;
    GamePhase last = GamePhase::Init;
    // The button of the win screen of this level (empty once its scene is gone).
    engine::Handle<Vandrel::Button> hooked;
    const bool done = runUntil(
        [&] {
            const GamePhase now = phase();
            if (now == GamePhase::Win && last != GamePhase::Win) ++wins;
            // Each new level, its tool switched on by the gesture.
            if (now != GamePhase::Win && last == GamePhase::Win) switchOn();
            last = now;
            WinUi* win = CanvasManager::HasInstance() ? CanvasManager::Instance()->winUi.get() : nullptr;
            if (win && win->nextLevelBtn && !hooked) {
                hooked = win->nextLevelBtn;
                hooked->pointerClick.listen(hooked->lifeWatch(), [&presses] { ++presses; });
            }
            return wins == 3 && phase() == GamePhase::Play;
        },
        120);
    ASSERT_TRUE(done) << wins << " wins";
    EXPECT_EQ(Profile::HighestPassLevel(), 6);
    EXPECT_EQ(presses, 3);
    EXPECT_EQ(flow->nextLevelAds, 3);
}

TEST_F(AutoPlayerTest, PastARatingRequestItPressesNextThreeRealSecondsIntoTheWinAndLoadsOnce) {
    for (int l = 2; l <= 3; ++l)
        writeLevel(l, level(1, {l, l, l, l}, Json::array({car(l, 0, -2)})));
    // This win brings the displayed level to one that asks for a rating first.
    load(2, 3);
    ASSERT_TRUE(runUntil([] { return phase() == GamePhase::Win; }, 20));
    engine::Handle<Scripts::Gameplay> won = Scripts::Gameplay::Instance()->handle<Scripts::Gameplay>();
    ASSERT_TRUE(CanvasManager::Instance()->winUi->ratingPopup->IsOpen());
    const double at = run->world.time().unscaledTime;
    // Nobody answers the request; the press by code goes on past it.
    ASSERT_TRUE(runUntil([&] { return !won; }, 6));
    EXPECT_GE(run->world.time().unscaledTime - at, 3.0);
    ASSERT_TRUE(runUntil([] { return phase() == GamePhase::Play; }, 5));
    EXPECT_EQ(Profile::LevelDisplay(), 3);
    runUntil([] { return false; }, 5);
    EXPECT_EQ(flow->nextLevelAds, 1);
    EXPECT_EQ(Profile::LevelDisplay(), 3);
}

TEST_F(AutoPlayerTest, WithTheCarParkFullNoTapHappensUntilASpaceFrees) {
    writeLevel(1, level(2, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3},
                        Json::array({car(1, -2, -2), car(2, 0, -2), car(3, 2, -2)})));
    load(1, 1);
    TestTool* autoPlayer = tool();
    ASSERT_NE(autoPlayer, nullptr);
    // Held while both spaces are filled by hand.
    autoPlayer->isAutoPlay = false;
    ASSERT_TRUE(runUntil([] { return phase() == GamePhase::Play; }, 5));
    auto& lot = *ParkingLotManager::Instance();
    ASSERT_EQ(lot.carsInGame.size(), 3U);
    CarControl& third = *lot.carsInGame[2];
    lot.carsInGame[0]->MoveToEntrance();
    lot.carsInGame[1]->MoveToEntrance();
    ASSERT_FALSE(lot.ParkingLotIsEmpty());
    autoPlayer->isAutoPlay = true;

    bool fullSeen = false;
    bool tapped = false;
    for (int frame = 0; frame < 60 * 30 && phase() != GamePhase::Win; ++frame) {
        const bool free = lot.ParkingLotIsEmpty();
        fullSeen = fullSeen || !free;
        run->frames();
        if (!tapped && third.isGoToParking) {
            tapped = true;
            EXPECT_TRUE(free) << "the third car was sent while no space was free";
        }
    }
    EXPECT_TRUE(fullSeen);
    EXPECT_TRUE(tapped);
    EXPECT_EQ(phase(), GamePhase::Win);
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
