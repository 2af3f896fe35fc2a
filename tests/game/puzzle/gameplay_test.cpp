// The level in play: its creation, the phases with their entry and exit actions, the win sequence in its
// order, the finality of a won or lost level, the leaderboard and coin-reduce announcements at the start,
// and the count of departed guests.
#include "data/event_manager.hpp"
#include "game/puzzle/gameplay_fixture.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/saved_playing_level.hpp"

#include <any>
#include <gmock/gmock.h>
#include <set>

namespace Game::Gameplay::Scripts::testing {
namespace {

using kerb::data::EventManager;
using kerb::data::EventType;
using ::testing::ElementsAre;

// Each test gets a run with six written levels and drives one Gameplay through ChangeState. What
// the level asks of its surroundings is checked against the log in calls(), and lasting progress
// against Profile and the preferences.
class GameplayTest : public PuzzleTest {
  protected:
    GameplayTest() { writeLevels(6); }

    // Brings a new level to Play. The frame lets the level's own start run before the phase
    // changes. The log is cleared last, because the start can already submit a score (from
    // displayed level 2 on), and tests should see only the calls that follow their own steps.
    Gameplay& play() {
        Gameplay& g = run->makeGameplay();
        run->frames();
        g.ChangeState(GamePhase::Play);
        calls().clear();
        return g;
    }
    static bool input() { return PlayerController::Instance()->canControl; }
};

TEST_F(GameplayTest, StartsInInitWithInputOffAndTimeRunning) {
    // Time is stopped before the level exists, so the scale of 1 checked below must have been set
    // by the level's start.
    run->world.time().timeScale = 0;
    Gameplay& g = run->makeGameplay();
    run->frames();
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Init);
    EXPECT_FALSE(input());
    EXPECT_EQ(run->world.time().timeScale, 1);
    EXPECT_EQ(Gameplay::Instance(), &g);
}

TEST_F(GameplayTest, PhasesSwitchInputAndRememberThePhaseLeft) {
    Gameplay& g = play();
    EXPECT_TRUE(input());

    g.ChangeState(GamePhase::Pause);
    EXPECT_FALSE(input());
    EXPECT_EQ(g.previousPhase, GamePhase::Play);

    // The same phase again changes nothing, not even the phase left.
    g.ChangeState(GamePhase::Pause);
    EXPECT_EQ(g.previousPhase, GamePhase::Play);

    // Stopped by hand, so that the check for 1 proves that going back to Play restarts time.
    run->world.time().timeScale = 0;
    g.BackToPreviousPhase();
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
    EXPECT_TRUE(input());
    EXPECT_EQ(run->world.time().timeScale, 1);

    // Play, Pause, Play: going back returns to Pause, with input off.
    g.ChangeState(GamePhase::Pause);
    // This step makes Pause the phase left, so the phase to go back to is the last one left and
    // not always Play.
    g.ChangeState(GamePhase::Play);
    g.BackToPreviousPhase();
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Pause);
    EXPECT_FALSE(input());
}

TEST_F(GameplayTest, PreLoseTellsThePlayerAndOffersTheReviveTwoRealSecondsLater) {
    Gameplay& g = play();
    g.ChangeState(GamePhase::PreLose);
    EXPECT_FALSE(input());
    EXPECT_THAT(calls(), ElementsAre("ShowMessage(The parking space is full, 3)"));

    // Pop-ups stop game time; the offer comes on real time all the same.
    run->world.time().timeScale = 0;
    // 1.9 and then 2.1 seconds in total bracket the two-second delay, with a tenth to spare on
    // either side.
    run->seconds(1.9F);
    EXPECT_EQ(calls().size(), 1U);
    run->seconds(0.2F);
    EXPECT_THAT(calls(), ElementsAre("ShowMessage(The parking space is full, 3)", "OpenReviveUI"));

    // Leaving PreLose turns input back on.
    g.ChangeState(GamePhase::Play);
    EXPECT_TRUE(input());
}

TEST_F(GameplayTest, LoseReportsThenOpensTheFailedScreenThenClearsTheSavedLevel) {
    Gameplay& g = play();
    // Only the presence of the key matters here; the text is never read as a level.
    run->preferences.setString(SavedPlayingLevel::Key, "anything");
    g.ChangeState(GamePhase::Lose);
    EXPECT_FALSE(input());
    EXPECT_THAT(calls(), ElementsAre("SendEventLevelFailed", "OpenLoseUI"));
    EXPECT_TRUE(Profile::FailLevel());
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::Key));
}

TEST_F(GameplayTest, WinRunsItsStepsInOrderAndAdvancesTheLevel) {
    // Level and displayed level differ on purpose, so the log shows which one each call uses and
    // when: the completion event still carries the old level 4, while the score is the displayed
    // level after its step from 7 to 8.
    Profile::Level(4);
    Profile::LevelDisplay(7);
    Profile::HighestPassLevel(3);
    Profile::FailLevel(true);
    Gameplay& g = play();
    run->flow->ticket = true;
    run->preferences.setString(SavedPlayingLevel::Key, "anything");

    g.ChangeState(GamePhase::Win);
    // ElementsAre matches the whole log, so a swapped, missing or additional call fails the test.
    EXPECT_THAT(calls(),
                ElementsAre("PlaySound(Level_complete)", "SendEventLevelCompleted(level 4)",
                            "PopupParkingLotPack", "PopupParkingLotUltimatePack", "PopupParkingLotPack2",
                            "PopupMakeItRain", "RaceCheckIfGetTicket", "RaceOnLevelPassed",
                            "SetWinTicket(true)", "OpenWinUI", "PopupHalloweenDeal", "PopupFree1Hour",
                            "PopupVipForLife", "SubmitScore(8)"));
    EXPECT_EQ(Profile::Level(), 5);
    EXPECT_EQ(Profile::LevelDisplay(), 8);
    EXPECT_EQ(Profile::HighestPassLevel(), 4);
    EXPECT_FALSE(Profile::GameCompleted());
    EXPECT_FALSE(run->preferences.hasKey(SavedPlayingLevel::Key));
    // The next level is a new one, with a colour permutation of its own.
    EXPECT_FALSE(Profile::FailLevel());
}

TEST_F(GameplayTest, ARunningRescueEventTakesTheWinScreensPlace) {
    Gameplay& g = play();
    run->flow->rescue = true;
    g.ChangeState(GamePhase::Win);
    // Only presence and absence are checked here; the order of the steps belongs to the test
    // above.
    EXPECT_NE(std::ranges::find(calls(), "RescueOnLevelPassed"), calls().end());
    EXPECT_EQ(std::ranges::find(calls(), "OpenWinUI"), calls().end());
}

TEST_F(GameplayTest, WinAndLoseAreFinal) {
    for (GamePhase end : {GamePhase::Win, GamePhase::Lose}) {
        // A finished level can't be left, so the second ending needs a fresh run.
        restart();
        Gameplay& g = play();
        g.ChangeState(end);
        for (GamePhase next :
             {GamePhase::Play, GamePhase::Pause, GamePhase::PreLose, GamePhase::Win, GamePhase::Lose})
            g.ChangeState(next);
        EXPECT_EQ(g.CurrentPhase(), end);
        // Play is among the phases tried, so input staying off shows that a refused change doesn't
        // run the entry action either.
        EXPECT_FALSE(input());
    }
}

// Level 6 is both the one won and the highest there is, which completes the game. The draw runs
// from 3 to 6 without the 6 just won, leaving 3 to 5.
TEST_F(GameplayTest, TheWinThatCompletesTheGameDrawsAnotherLevelFromThreeUp) {
    Profile::MaxLevel(6);
    Profile::HighestPassLevel(5);
    Profile::Level(6);
    play().ChangeState(GamePhase::Win);
    EXPECT_TRUE(Profile::GameCompleted());
    EXPECT_GE(Profile::Level(), 3);
    EXPECT_LE(Profile::Level(), 5);

    // From then on every win draws again, never the level just won.
    std::set<std::int32_t> drawn;
    // The set must hold every candidate, so the draw is repeated often: with three equally likely
    // levels, 40 draws miss one of them less than once in a million runs.
    for (int i = 0; i < 40; ++i) {
        Gameplay::Instance()->object().destroy();
        run->frames();
        // Set again each round, because the previous win has moved the level on. With 5 just won,
        // the candidates are 3, 4 and 6.
        Profile::Level(5);
        play().ChangeState(GamePhase::Win);
        drawn.insert(Profile::Level());
    }
    EXPECT_EQ(drawn, (std::set<std::int32_t>{3, 4, 6}));
}

// With a highest level of 3, the range from 3 up holds only the level just won. Excluding it
// leaves nothing to draw, so the level stays at 3.
TEST_F(GameplayTest, WithNoOtherLevelToDrawTheSameLevelIsPlayedAgain) {
    Profile::MaxLevel(3);
    Profile::HighestPassLevel(3);
    Profile::GameCompleted(true);
    Profile::Level(3);
    Gameplay& g = play();
    g.ChangeState(GamePhase::Win);
    EXPECT_EQ(Profile::Level(), 3);
}

TEST_F(GameplayTest, TheLeaderboardHearsTheFirstStartFromDisplayedLevelTwoOnOncePerRun) {
    // Doesn't use play(), which would clear the very calls this test counts. The old level is
    // destroyed, and a frame run, before the next one is made.
    auto startLevel = [this] {
        if (Gameplay::HasInstance()) Gameplay::Instance()->object().destroy();
        run->frames();
        run->makeGameplay();
        run->frames(2);
    };
    Profile::LevelDisplay(1);
    startLevel();
    EXPECT_TRUE(calls().empty());

    Profile::LevelDisplay(2);
    startLevel();
    EXPECT_THAT(calls(), ElementsAre("SubmitScore(2)"));
    startLevel();
    EXPECT_EQ(calls().size(), 1U);

    // A new run submits at its first start again.
    restart();
    // The displayed level isn't set again: the expected score of 2 relies on Profile keeping its
    // values across the restart.
    startLevel();
    EXPECT_THAT(calls(), ElementsAre("SubmitScore(2)"));
}

// Shared by the tests below, since hear is a plain function without a fixture to write to. Each
// use must clear it first.
std::vector<std::any> heard;
void hear(const std::any& data) {
    heard.push_back(data);
}

TEST_F(GameplayTest, TheCoinReduceCheckIsAnnouncedAtDisplayedLevelsTenFifteenAndOn) {
    // 5 is a multiple of five but below ten, and 12 is above ten but between two multiples, so
    // neither condition alone is enough.
    for (const auto& [display, announced] : std::vector<std::pair<int, bool>>{
             {5, false}, {9, false}, {10, true}, {12, false}, {15, true}, {40, true}}) {
        restart();
        heard.clear();
        // Subscribed after the restart and before the level is made, so that an announcement
        // during its start is heard.
        EventManager::Subscribe(EventType::CheckShowCoinReduceEvent, hear);
        Profile::LevelDisplay(display);
        run->makeGameplay();
        run->frames(3);
        EXPECT_EQ(heard.size(), announced ? 1U : 0U) << "displayed level " << display;
    }
}

TEST_F(GameplayTest, DepartedGuestsAreCountedPerColourAndAnnounced) {
    Gameplay& g = play();
    heard.clear();
    EventManager::Subscribe(EventType::GuestStatistical, hear);
    EXPECT_EQ(g.GetGuestStatistical(ObjectColor::Red), 0);
    g.StatisticalGuest(ObjectColor::Red, 4);
    g.StatisticalGuest(ObjectColor::Red, 6);
    g.StatisticalGuest(ObjectColor::Blue, 4);
    EXPECT_EQ(g.GetGuestStatistical(ObjectColor::Red), 10);
    EXPECT_EQ(g.GetGuestStatistical(ObjectColor::Blue), 4);
    run->frames(4);
    // One announcement for each call, not for each colour: Red was reported twice and Blue once.
    EXPECT_EQ(heard.size(), 3U);
}

TEST_F(GameplayTest, TheLevelTestGroupIsDrawnOnceAndKept) {
    Gameplay& g = run->makeGameplay();
    ASSERT_TRUE(run->preferences.hasKey(Gameplay::ConfigLevelTypeKey));
    const int group = run->preferences.getInt(Gameplay::ConfigLevelTypeKey);
    EXPECT_TRUE(group == 0 || group == 1);
    EXPECT_EQ(g.ConfigLevelType(), group);

    // Storing the other group shows that the next run takes its value from the preferences and not
    // from the first draw.
    run->preferences.setInt(Gameplay::ConfigLevelTypeKey, 1 - group);
    restart();
    EXPECT_EQ(run->makeGameplay().ConfigLevelType(), 1 - group);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
