// The live events through the real game on staged data folders: a rescue event whose window ends just
// after a won level still leads the player on to the next level, a finished race pays its prize exactly
// once, whatever moment the game is closed at and however often it is started again, and the event pop-ups'
// hints tell how they close without covering a button, in three window shapes.
#include "busy_screen.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/date_time.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/liveops/rescue_popup.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/popup.hpp"
#include "play_game.hpp"
#include "services/monitoring_events.hpp"
#include "staged_game.hpp"

#include <array>
#include <gtest/gtest.h>

namespace kerb::playtest {
namespace {

using Game::LiveOps::RaceLiveOps;
using Game::LiveOps::RescueLiveOps;
using kerb::data::MyGameSave;
using kerb::data::Profile;

// The device's local clock in whole seconds, as the live events read it.
std::int64_t localNow() {
    return Vandrel::Scripts::Utilities::TotalSeconds(
        Vandrel::Scripts::DateTime::FromTicks(kerb::services::MonitoringEvents::LocalTicks()));
}

// A folder of levels that are each one blue car under four blue guests: won by one tap, the same way
// every time.
class OneCarLevels {
  public:
    explicit OneCarLevels(const std::string& name, int count)
        : path(fs::temp_directory_path() / ("kerb-play-" + std::to_string(::getpid()) + "-" + name)) {
        fs::remove_all(path);
        fs::create_directories(path);
        const nlohmann::json car = {
            {"carColor", 1},     {"carSize", 0}, {"carPosition", {{"x", 0.0}, {"y", -3.0}, {"z", 0.0}}},
            {"carDirection", 0}, {"carArea", 0}, {"isMysteryCar", false}};
        const nlohmann::json level = {{"LevelData",
                                       {{"LevelScaleFactor", 1.0},
                                        {"ParkingSpaceInit", 4},
                                        {"GuestColor", {1, 1, 1, 1}},
                                        {"CarInfo", {car}},
                                        {"GarageInfo", nlohmann::json::array()},
                                        {"ConveyorBeltInfo", nlohmann::json::array()},
                                        {"ConeInfo", nlohmann::json::array()}}}};
        for (int i = 1; i <= count; ++i)
            std::ofstream(path / ("Level" + std::to_string(i) + ".json")) << level.dump();
    }
    OneCarLevels(const OneCarLevels&) = delete;
    OneCarLevels& operator=(const OneCarLevels&) = delete;
    ~OneCarLevels() { fs::remove_all(path); }

    fs::path path;
};

Game::LiveOps::PopupRescueLiveOps* rescuePopup(PlayGame& game) {
    return game.world().findFirst<Game::LiveOps::PopupRescueLiveOps>();
}

// The seconds left of the rescue window, as its countdown holds them; -1 without one.
float rescueLeft() {
    if (!RescueLiveOps::HasInstance()) return -1;
    const Game::LiveOps::SimpleCountdown* countdown = RescueLiveOps::Instance()->countdown.get();
    return countdown && countdown->IsCountdowning() ? countdown->CurrentTime() : -1;
}

// Taps the level's one car once the queue stands, and returns the seconds until the level is won.
double tapTheCarAndWin(PlayGame& game) {
    EXPECT_TRUE(game.settle());
    auto* car = game.world().findFirst<gs::CarControl>();
    if (!car) {
        ADD_FAILURE() << "the level has no car";
        return 0;
    }
    const std::optional<glm::vec2> pixel = game.pixelOf(*car);
    if (!pixel) {
        ADD_FAILURE() << "no pixel picks the car";
        return 0;
    }
    game.tap(*pixel);
    double took = 2.0 / 60;
    const bool won = game.waitFor(
        [&] {
            took += 1.0 / 60;
            return game.phase() == gs::GamePhase::Win;
        },
        30);
    EXPECT_TRUE(won) << "the one car never won its level";
    return took;
}

TEST(LiveEventsInPlay, ARescueWindowEndingTwoSecondsAfterAWinStillLeadsToTheNextLevel) {
    OneCarLevels levels("rescue-levels", 8);
    PlayGame game("rescue-window", 0, levels.path);

    // A stored event with a hundred seconds left, its first task eight blue guests short of done (each
    // level rescues four), and the remote switch on; the player at level 5, past the tutorial.
    std::ofstream(game.data / "remote.json") << nlohmann::json{{"EnableHalloween", "1"}}.dump();
    Game::LiveOps::Task task;
    task.GroupId = "RescueGuests";
    task.taskType = Game::LiveOps::TaskType::Color;
    task.ticketReward = 15;
    task.description = "Rescue 12 blue guests";
    task.rescueGuestColor = Game::LiveOps::ObjectColor::Blue;
    task.taskConditionQty = 12;
    task.currentQty = 4;
    Game::LiveOps::RescueLiveOpsData record;
    record.CurrentTaskStrings[0] = task.ToJsonString();
    MyGameSave::Save(RescueLiveOps::saveKey, record.ToJson(), true);
    MyGameSave::Save(RescueLiveOps::startTimeKey, localNow() - 200, true);
    Profile::Level(5);
    Profile::LevelDisplay(5);
    Profile::TutorialCompleted(true);
    game.restart();
    ASSERT_TRUE(RescueLiveOps::HasInstance() && RescueLiveOps::Instance()->IsInit()) << "the event resumes";

    // A first win: the event's pop-up takes the win screen's place and leads on. It shows how long the
    // level takes from the tap to the win.
    const double tapToWin = tapTheCarAndWin(game);
    ASSERT_TRUE(game.waitFor([&] { return rescuePopup(game)->isShowed; }, 1));
    ASSERT_TRUE(game.waitFor([&] { return game.driver->execute("press next").value("ok", false); }, 10));
    ASSERT_TRUE(game.waitFor([&] { return game.phase() == gs::GamePhase::Play; }, 30));
    game.dismissPopups();
    ASSERT_EQ(Profile::LevelDisplay(), 6);

    // The second level is tapped so that the window ends two seconds after its win, while the pop-up plays
    // the level's progress (the task completes and its tickets fly).
    ASSERT_GT(rescueLeft(), tapToWin + 4);
    ASSERT_TRUE(game.waitFor([&] { return rescueLeft() <= tapToWin + 2 + 0.5; }, 120));
    tapTheCarAndWin(game);
    EXPECT_NEAR(rescueLeft(), 2, 0.6) << "the window ends two seconds after the win";
    ASSERT_TRUE(game.waitFor([&] { return rescuePopup(game)->isShowed; }, 1));
    ASSERT_TRUE(game.waitFor([&] { return rescueLeft() < 0; }, 3)) << "the window ended";

    // The sequence finishes: the pop-up shows the window's end and its next-level button leads on.
    EXPECT_TRUE(rescuePopup(game)->isShowed);
    EXPECT_TRUE(rescuePopup(game)->outOfTime->object().activeInHierarchy());
    ASSERT_TRUE(game.waitFor([&] { return game.driver->execute("press next").value("ok", false); }, 10))
        << "the next-level button never shows";
    ASSERT_TRUE(game.waitFor([&] { return game.phase() == gs::GamePhase::Play; }, 30));
    EXPECT_EQ(Profile::LevelDisplay(), 7);
    // The window is over: the event is off from this level on.
    EXPECT_FALSE(RescueLiveOps::Instance()->IsInit());
}

TEST(LiveEventsInPlay, AFinishedRacesPrizeIsPaidOnceWhateverMomentTheGameIsClosedAt) {
    // The player crossed the line first; the result is due, and first place pays 500 coins.
    const fs::path killedAt =
        fs::temp_directory_path() / ("kerb-play-" + std::to_string(::getpid()) + "-killed");
    const struct Case {
        const char* what;
        // Runs from the moment the result shows up to the moment the game is closed.
        std::function<void(PlayGame&)> beforeClosing;
        // Killed, not closed: started again on the folder as `killedAt` holds it.
        bool killed = false;
    } cases[] = {
        {"the result shows", [](PlayGame& game) { game.wait(1); }},
        {"the gift box waits",
         [](PlayGame& game) {
             ASSERT_TRUE(game.driver->execute("press claim").value("ok", false));
             game.wait(1);
         }},
        {"the gift box's claim was just tapped",
         [](PlayGame& game) {
             ASSERT_TRUE(game.driver->execute("press claim").value("ok", false));
             ASSERT_TRUE(
                 game.waitFor([&] { return game.driver->execute("press claim").value("ok", false); }, 3));
         }},
        {"the game is killed in the frame that the claim pays",
         [&killedAt](PlayGame& game) {
             ASSERT_TRUE(game.driver->execute("press claim").value("ok", false));
             ASSERT_TRUE(
                 game.waitFor([&] { return game.driver->execute("press claim").value("ok", false); }, 3));
             // The headless game writes as it goes, so the folder on disk is what a kill would leave.
             ASSERT_TRUE(game.waitFor([] { return !RaceLiveOps::LiveOpsCompleted(); }, 3));
             fs::remove_all(killedAt);
             fs::copy(game.data, killedAt, fs::copy_options::recursive);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayGame game("race-prize");
        Game::LiveOps::RaceLiveOpsData race{.StartTime = localNow() - 3600, .IsCompleted = true};
        race.RacePlayerDatas = {{.IsReal = true, .LevelPassed = 30, .Order = 0},
                                {.Name = "Mia", .LevelPassed = 27, .Order = 0},
                                {.Name = "Leo", .LevelPassed = 25, .Order = 0},
                                {.Name = "Ava", .LevelPassed = 22, .Order = 0},
                                {.Name = "Noah", .LevelPassed = 20, .Order = 0}};
        MyGameSave::Save(RaceLiveOps::saveKey, race.ToJson(), true);
        RaceLiveOps::LiveOpsCompleted(true);
        Profile::Level(16);
        Profile::LevelDisplay(16);
        Profile::TutorialCompleted(true);
        const std::int32_t before = Profile::CoinAmount();
        game.restart();

        const auto resultShows = [&] {
            auto* popup = game.world().findFirst<Game::LiveOps::PopupRaceLiveOps>();
            return popup && popup->isShowed;
        };
        ASSERT_TRUE(game.waitFor(resultShows, 5));
        c.beforeClosing(game);
        if (c.killed)
            game.restartFrom(killedAt);
        else
            game.restart();

        // Started again, the player meets what is still due and claims it as it comes; the coins are in.
        for (int i = 0; i < 12; ++i) {
            game.wait(0.5);
            game.driver->execute("press claim");
        }
        EXPECT_EQ(Profile::CoinAmount(), before + 500);
        // Started once more, nothing more is paid or shown.
        game.restart();
        game.wait(3);
        EXPECT_FALSE(resultShows());
        EXPECT_EQ(Profile::CoinAmount(), before + 500);
        EXPECT_FALSE(RaceLiveOps::LiveOpsCompleted());
    }
    fs::remove_all(killedAt);
}

// An object's laid-out rectangle on the screen, in pixels: left, top, right, bottom.
std::optional<std::array<float, 4>> pixelRect(kerb::engine::World& world, const kerb::engine::Object& o) {
    for (const kerb::engine::CanvasLayer& layer : kerb::engine::layOutCanvases(world))
        for (const kerb::engine::CanvasNode& n : layer.nodes) {
            if (n.object != &o) continue;
            std::array<float, 4> r{1e9F, 1e9F, -1e9F, -1e9F};
            for (const glm::vec2 corner :
                 {glm::vec2(n.rect.x, n.rect.y), glm::vec2(n.rect.x + n.rect.width, n.rect.y),
                  glm::vec2(n.rect.x, n.rect.y + n.rect.height),
                  glm::vec2(n.rect.x + n.rect.width, n.rect.y + n.rect.height)}) {
                const glm::vec2 px = layer.fit.toPixel(n.toCanvasPoint(corner));
                r = {std::min(r[0], px.x), std::min(r[1], px.y), std::max(r[2], px.x), std::max(r[3], px.y)};
            }
            return r;
        }
    return std::nullopt;
}

bool overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Both event pop-ups, opened from their buttons on a busy play screen: the hint's words say that a tap
// outside the card closes it, they sit on the card clear of every button, and they hold true.
TEST(LiveEventsInPlay, TheEventPopupsHintSaysATapOutsideClosesItAndCoversNoButton) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1200, 1600}, std::pair{540, 960}}) {
        for (const std::string event : {"race", "rescue"}) {
            SCOPED_TRACE(event + " at " + std::to_string(width) + " x " + std::to_string(height));
            StagedGame game("hint", PrepareBusyFolder, 11, width, height);
            kerb::app::App& app = *game.app;
            kerb::app::TestDriver& driver = *game.driver;
            driver.wait(6);
            ASSERT_TRUE(PlayBusyLevel(app, driver, 16));
            ASSERT_TRUE(driver.execute("press " + event).value("ok", false));
            driver.wait(1);
            Game::LiveOps::PopupLiveOpsBase* popup = nullptr;
            if (event == "race")
                popup = app.world().findFirst<Game::LiveOps::PopupRaceLiveOps>();
            else
                popup = app.world().findFirst<Game::LiveOps::PopupRescueLiveOps>();
            ASSERT_TRUE(popup && popup->isShowed);
            kerb::engine::Object* hint = popup->closeHint.get();
            ASSERT_TRUE(hint && hint->activeInHierarchy());
            const auto* words = hint->get<kerb::engine::TextGraphic>();
            ASSERT_NE(words, nullptr);
            EXPECT_NE(words->text.find("outside"), std::string::npos) << words->text;

            // On the card, and clear of every button under the pop-up: the boosters, the top bar, the
            // event and offer buttons.
            const std::optional<std::array<float, 4>> at = pixelRect(app.world(), *hint);
            const std::optional<std::array<float, 4>> card =
                pixelRect(app.world(), popup->container->object());
            ASSERT_TRUE(at && card);
            EXPECT_TRUE((*at)[0] >= (*card)[0] && (*at)[1] >= (*card)[1] && (*at)[2] <= (*card)[2] &&
                        (*at)[3] <= (*card)[3])
                << "the hint stands off the card";
            for (Vandrel::Button* button : app.world().findAll<Vandrel::Button>()) {
                if (!button->object().activeInHierarchy() || button->object().isDescendantOf(popup->object()))
                    continue;
                if (const auto r = pixelRect(app.world(), button->object())) {
                    EXPECT_FALSE(overlap(*at, *r)) << "the hint covers " << button->object().name();
                }
            }

            // The words hold: a tap on them, on the card, leaves it open; a tap outside the card closes it.
            const glm::vec2 centre{((*at)[0] + (*at)[2]) / 2, ((*at)[1] + (*at)[3]) / 2};
            driver.tap(centre.x, centre.y);
            driver.wait(0.5);
            EXPECT_TRUE(popup->isShowed);
            driver.tap(centre.x, (*card)[3] + 20);
            driver.wait(0.5);
            EXPECT_FALSE(popup->isShowed);
        }
    }
}

// The race's pop-up opens by itself once a level past the race's start is in play, under whatever the
// player's finger was about to tap: a tap on its backdrop does nothing until the pop-in is over, and the
// same tap closes it after; the booster under the backdrop takes neither.
TEST(LiveEventsInPlay, AnEventPopUpOpeningByItselfTakesNoTapOnItsBackdropUntilItHasOpened) {
    StagedGame game("pop-in", nullptr);
    kerb::app::App& app = *game.app;
    kerb::app::TestDriver& driver = *game.driver;
    driver.wait(6);
    Profile::Level(16);
    Profile::LevelDisplay(16);
    Profile::TutorialCompleted(true);
    app.world().loadScene(std::string(gs::GameplaySceneName));
    Game::LiveOps::PopupRaceLiveOps* popup = nullptr;
    for (int i = 0; i < 600 && !(popup && popup->isShowed); ++i) {
        driver.wait(1.0 / 60);
        popup = app.world().findFirst<Game::LiveOps::PopupRaceLiveOps>();
    }
    ASSERT_TRUE(popup && popup->isShowed);
    ASSERT_TRUE(popup->container->IsPoppingIn());
    // The finger was on its way to the Sort booster, below the card.
    std::optional<std::array<float, 4>> sort;
    for (Vandrel::Button* button : app.world().findAll<Vandrel::Button>())
        if (button->object().name() == "sort") sort = pixelRect(app.world(), button->object());
    ASSERT_TRUE(sort);
    const glm::vec2 below{((*sort)[0] + (*sort)[2]) / 2, ((*sort)[1] + (*sort)[3]) / 2};
    driver.tap(below.x, below.y);
    EXPECT_TRUE(popup->isShowed);
    driver.wait(1);
    ASSERT_FALSE(popup->container->IsPoppingIn());
    driver.tap(below.x, below.y);
    driver.wait(0.5);
    EXPECT_FALSE(popup->isShowed);
    const auto* sortPopup = app.world().findFirst<gs::Ui::PopupSortGuestFunction>();
    EXPECT_TRUE(!sortPopup || !sortPopup->IsOpen());
}

} // namespace
} // namespace kerb::playtest
