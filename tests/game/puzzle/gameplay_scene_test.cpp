// The play scene as the game builds it from its assets: the car park's layout, the levels played to a win
// by taps, and the level in progress saved at a quiet moment and resumed after a restart.
#include "engine/render/camera.hpp"
#include "engine/ui/layout.hpp"
#include "framework/log_capture.hpp"
#include "game/level/level_json.hpp"
#include "game/puzzle/boundary.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/gameplay_fixture.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/typed_store.hpp"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Game::Gameplay::Scripts::testing {
namespace {

const std::filesystem::path sourceAssets = std::filesystem::path(KERB_SOURCE_DIR) / "assets";
// Two small levels of the test's own: blocking rows; a cone, cars heading every way and a mystery car.
const std::filesystem::path testLevels =
    std::filesystem::path(KERB_SOURCE_DIR) / "tests" / "game" / "puzzle" / "levels";

class GameplaySceneTest : public PuzzleTest {
  protected:
    GameplaySceneTest() { setUp(); }

    // The scene's run: the shipped assets, the test's levels, the puzzle's layout types, saving on.
    void setUp() {
        LevelSource& source = LevelSource::Of(run->world);
        source.assets = sourceAssets;
        source.levelFolder = testLevels;
        source.dynamicFolder.clear();
        auto& registry = kerb::engine::LayoutRegistry::of(run->world);
        registerGameplayTypes(registry);
        registerCarParkTypes(registry);
        registerElementTypes(registry);
        registerGameplayScene(run->world);
        run->preferences.setInt(Gameplay::ConfigLevelTypeKey, 0);
        Profile::MaxLevel(3);
    }
    void reboot() {
        restart();
        setUp();
    }
    void load(int level) {
        Profile::Level(level);
        Profile::LevelDisplay(level);
        run->world.loadScene(std::string(GameplaySceneName));
        run->frames(2);
    }
    [[nodiscard]] static ParkingLotManager& lot() { return *ParkingLotManager::Instance(); }
    [[nodiscard]] static Gameplay& gameplay() { return *Gameplay::Instance(); }

    // Taps the car through the real tap path, at its place on the screen.
    void tap(CarControl& car) {
        const auto* camera = kerb::engine::Camera::main(run->world);
        const glm::vec2 at = camera->worldToScreen(car.transform().position());
        PlayerController::Instance()->SimulationClick({at.x, at.y, 0});
    }
    // The first standing car of the front guest's colour whose way is clear.
    CarControl* nextCar() {
        const auto& guests = gameplay().guest;
        if (guests.empty()) return nullptr;
        for (const auto& car : lot().carsInGame)
            if (car && car->canInteract && !car->IsHiddenMystery() && car->ColorOfCar() == guests.front() &&
                car->CheckCanMove())
                return car.get();
        return nullptr;
    }
    // Taps the front guest's car, waiting for the scene to settle between taps; the phase it ends in.
    GamePhase playOut(float limitSeconds = 120) {
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 60); ++frame) {
            const GamePhase phase = gameplay().CurrentPhase();
            if (phase == GamePhase::Win || phase == GamePhase::Lose || phase == GamePhase::PreLose)
                return phase;
            if (phase == GamePhase::Play && frame % 6 == 0 && SavedPlayingLevel::IsSettled(run->world))
                if (CarControl* car = nextCar()) tap(*car);
            run->frames();
        }
        return gameplay().CurrentPhase();
    }
    // Level 2 with two red guests, then four green, then two red: the red car is tapped, its two guests
    // board, the green guests wait for a green car, boarding stops and the lose check saves the level once
    // the second red guest has sat down.
    void playUntilSaved() {
        const int R = 6, G = 3;
        writeLevel(2, levelText({R, R, G, G, G, G, R, R}, {R, G}));
        LevelSource::Of(run->world).levelFolder = folder / "assets" / "levels" / "Level";
        load(2);
        untilPlay();
        tap(*nextCar());
        for (int i = 0; i < 60 * 10 && !run->preferences.hasKey(SavedPlayingLevel::Key); ++i)
            run->frames();
    }
    // Runs until the phase is Play.
    void untilPlay() {
        for (int i = 0; i < 300 && gameplay().CurrentPhase() != GamePhase::Play; ++i)
            run->frames();
        ASSERT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    }
};

TEST_F(GameplaySceneTest, TheCarParkIsLaidOutByTheWorldTable) {
    load(2);
    ParkingLotManager& l = lot();
    ASSERT_EQ(l.parkingSpaces.size(), 7U);
    ASSERT_TRUE(l.vipParkingSpace);
    EXPECT_EQ(l.vipParkingSpace->object().name(), "ParkingSpace1");
    EXPECT_FALSE(l.vipParkingSpace->object().activeSelf());
    std::vector<ParkingSpace*> all{l.vipParkingSpace.get()};
    for (const auto& s : l.parkingSpaces)
        all.push_back(s.get());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const kerb::engine::Transform& t = all[i]->transform();
        EXPECT_EQ(all[i]->object().name(), "ParkingSpace" + std::to_string(i + 1));
        EXPECT_NEAR(t.position().x, -5.1F + 1.45F * static_cast<float>(i), 1e-4F);
        EXPECT_NEAR(t.position().y, 5.9F, 1e-4F);
        EXPECT_NEAR(glm::degrees(glm::eulerAngles(t.localRotation).z), 28.264F, 1e-3F);
        // A car passes the entrance on the road in front of the spaces.
        ASSERT_TRUE(all[i]->entrance);
        EXPECT_NEAR(all[i]->entrance->transform().position().y, 3.6F, 0.05F);
    }
    // The first four spaces of the level are open.
    EXPECT_EQ(l.parkingSpaceInit, 4);
    EXPECT_EQ(l.parkingSpaces[3]->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(l.parkingSpaces[4]->CurrentStatus(), ParkingSpaceStatus::Lock);
}

TEST_F(GameplaySceneTest, EveryRouteRayMeetsAnEdgeWhoseRoadEndsInFrontOfTheSpaces) {
    load(2);
    auto& physics = run->world.system<kerb::engine::Physics2D>();
    const auto mask = physics.layerMask(CarParkLayers::Boundary);
    for (float x = -5.0F; x <= 5.0F; x += 1.0F)
        for (float y = -7.2F; y <= 2.4F; y += 1.2F)
            for (int heading = 0; heading < 8; ++heading) {
                const float a = glm::radians(45.0F * static_cast<float>(heading));
                const glm::vec2 dir{-std::sin(a), std::cos(a)};
                const auto hit = physics.raycast({x, y}, dir, 30, mask);
                ASSERT_TRUE(hit) << x << "," << y << " heading " << heading;
                const auto* edge = hit->collider->object().get<Boundary>();
                ASSERT_NE(edge, nullptr);
                ASSERT_TRUE(hit->collider->object().compareTag("Boundary"));
                // The last point of the route lies on the road in front of the spaces, or the edge is that
                // road's.
                const float lastY = edge->nodePathBoundary.empty()
                                        ? hit->point.y
                                        : edge->nodePathBoundary.back()->transform().position().y;
                EXPECT_NEAR(lastY, edge->nodePathBoundary.empty() ? 2.8F : 3.6F, 0.06F);
            }
}

TEST_F(GameplaySceneTest, LevelsAreWonByTaps) {
    for (int level : {2, 3}) {
        reboot();
        load(level);
        untilPlay();
        EXPECT_EQ(playOut(), GamePhase::Win) << "level " << level;
        EXPECT_TRUE(gameplay().guest.empty());
        // Winning the last level completes the game.
        EXPECT_EQ(Profile::GameCompleted(), level == 3);
    }
}

TEST_F(GameplaySceneTest, TheLevelInProgressIsSavedOnceSettledAndResumedAfterARestart) {
    playUntilSaved();
    ASSERT_TRUE(run->preferences.hasKey(SavedPlayingLevel::Key));
    ASSERT_EQ(lot().carInParking.size(), 1U);
    EXPECT_EQ(lot().carInParking.front()->SeatedGuests(), 2);

    reboot();
    LevelSource::Of(run->world).levelFolder = folder / "assets" / "levels" / "Level";
    load(2);
    ASSERT_TRUE(SavedPlayingLevel::HasSaveData());
    run->frames(5);
    ASSERT_EQ(lot().carInParking.size(), 1U);
    const CarControl& parked = *lot().carInParking.front();
    EXPECT_EQ(parked.ColorOfCar(), ObjectColor::Red);
    EXPECT_EQ(parked.SeatedGuests(), 2);
    EXPECT_EQ(parked.CurrentGuest(), 2);
    EXPECT_EQ(parked.ParkingSpace()->object().name(), "ParkingSpace2");
    EXPECT_EQ(gameplay().guest,
              (std::vector<ObjectColor>{ObjectColor::Green, ObjectColor::Green, ObjectColor::Green,
                                        ObjectColor::Green, ObjectColor::Red, ObjectColor::Red}));
    ASSERT_EQ(lot().carsInGame.size(), 1U);
    EXPECT_EQ(lot().carsInGame.front()->ColorOfCar(), ObjectColor::Green);
    untilPlay();
    EXPECT_EQ(playOut(), GamePhase::Win);
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::Key));
}

TEST_F(GameplaySceneTest, TheFirstStartOfVersion5d3ForgetsTheLevelInProgressOnceAndClearsItsFlag) {
    const auto withVersion = [this](std::string_view appVersion) {
        reboot();
        run->settings = kerb::platform::Settings(
            kerb::platform::Json{{"profilePassPhrase", "a phrase for tests"}, {"appVersion", appVersion}});
        LevelSource::Of(run->world).levelFolder = folder / "assets" / "levels" / "Level";
        load(2);
    };
    playUntilSaved();
    ASSERT_TRUE(run->preferences.hasKey(SavedPlayingLevel::Key));
    // Another version resumes the level and leaves the flag alone.
    withVersion("5.2");
    EXPECT_TRUE(SavedPlayingLevel::HasSaveData());
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::FirstOpen5d3Key));

    withVersion("5.3");
    EXPECT_FALSE(SavedPlayingLevel::HasSaveData());
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::Key));
    EXPECT_EQ(run->preferences.getInt(SavedPlayingLevel::FirstOpen5d3Key, 0), 1);
    run->frames(5);
    EXPECT_TRUE(lot().carInParking.empty()) << "the level starts from its file";

    // Only once: a level saved under 5.3 is resumed on the next start.
    untilPlay();
    tap(*nextCar());
    for (int i = 0; i < 60 * 10 && !run->preferences.hasKey(SavedPlayingLevel::Key); ++i)
        run->frames();
    ASSERT_TRUE(run->preferences.hasKey(SavedPlayingLevel::Key));
    withVersion("5.3");
    EXPECT_TRUE(SavedPlayingLevel::HasSaveData());
}

TEST_F(GameplaySceneTest, ASavedCarWithMoreGuestsThanSeatsIsResumedFullAndNoMore) {
    playUntilSaved();
    ASSERT_TRUE(run->preferences.hasKey(SavedPlayingLevel::Key));
    // A damaged count: two thousand million guests for the parked car.
    SavedPlayingLevel::LoadSavedPlayingLevel();
    ParkingSpaceData spaces = *SavedPlayingLevel::parkingSpaceData();
    spaces.parkingCarDatas.front().guestCount = 2'000'000'000;
    using kerb::platform::TypedStore;
    run->preferences.setString(
        SavedPlayingLevel::Key,
        SavedPlayingLevel::Write({2, TypedStore::compress(Scripts::writeLevel(*SavedPlayingLevel::levelSaveData())),
                                  TypedStore::compress(SavedPlayingLevel::WriteParkingSpaceData(spaces))}));

    reboot();
    LevelSource::Of(run->world).levelFolder = folder / "assets" / "levels" / "Level";
    load(2);
    run->frames(5);
    ASSERT_EQ(lot().carInParking.size(), 1U);
    const CarControl& parked = *lot().carInParking.front();
    EXPECT_GT(parked.CarSlot(), 0);
    EXPECT_EQ(parked.CurrentGuest(), parked.CarSlot());
    EXPECT_EQ(parked.SeatedGuests(), parked.CarSlot());
}

TEST_F(GameplaySceneTest, ASaveAskedForWhileAGuestWalksIsWrittenWholeOnceTheSceneHasSettled) {
    load(2);
    untilPlay();
    tap(*nextCar());
    auto walking = [] {
        const auto* guests = GuestManager::Instance();
        for (const auto& g : guests->guestsInGame)
            if (g && !g->isInCar && guests->IndexOf(*g) < 0) return true;
        return false;
    };
    for (int i = 0; i < 60 * 10 && !walking(); ++i)
        run->frames();
    ASSERT_TRUE(walking());
    EXPECT_FALSE(SavedPlayingLevel::IsSettled(run->world));
    SavedPlayingLevel::SavePlayingLevel();
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::Key));
    for (int i = 0; i < 60 * 20 && !run->preferences.hasKey(SavedPlayingLevel::Key); ++i) {
        run->frames();
        EXPECT_TRUE(!run->preferences.hasKey(SavedPlayingLevel::Key) ||
                    SavedPlayingLevel::IsSettled(run->world));
    }
    ASSERT_TRUE(run->preferences.hasKey(SavedPlayingLevel::Key));
    // What was written is the scene as it stood: the queue and the seated guests.
    SavedPlayingLevel::LoadSavedPlayingLevel();
    EXPECT_EQ(SavedPlayingLevel::levelSaveData()->LevelData.GuestList, gameplay().guest);
    const auto& saved = SavedPlayingLevel::parkingSpaceData()->parkingCarDatas;
    ASSERT_EQ(saved.size(), lot().carInParking.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(saved[i].guestCount, lot().carInParking[i]->SeatedGuests());
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
