// The live events through the real game on staged data folders: a rescue event whose window ends just
// after a won level still leads the player on to the next level, and a finished race pays its prize exactly
// once, whatever moment the game is closed at and however often it is started again.
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/date_time.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/liveops/rescue_popup.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "play_game.hpp"
#include "services/monitoring_events.hpp"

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
        const nlohmann::json car = {{"carColor", 1},
                                    {"carSize", 0},
                                    {"carPosition", {{"x", 0.0}, {"y", -3.0}, {"z", 0.0}}},
                                    {"carDirection", 0},
                                    {"carArea", 0},
                                    {"isMysteryCar", false}};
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

    // A stored event with a hundred seconds left, its first task four blue guests short of done, and the
    // remote switch on; the player at level 5, past the tutorial.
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
    const struct Case {
        const char* what;
        // Runs from the moment the result shows up to the moment the game is closed.
        std::function<void(PlayGame&)> beforeClosing;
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
             ASSERT_TRUE(game.waitFor([&] { return game.driver->execute("press claim").value("ok", false); },
                                      3));
         }},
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
}

} // namespace
} // namespace kerb::playtest
