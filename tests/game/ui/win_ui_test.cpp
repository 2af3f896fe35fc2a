// The win screen and the rating request: which comes first after which win, the congratulation's timing on
// real time with the level's coins and the race ticket, the stars and the store page through the device's
// link opener, the rescue event's follow-up, and the next-level button's three ways on, each taken once.
#include "data/event_manager.hpp"
#include "engine/anim/part_animation.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/ui/win_tuning.hpp"
#include "results_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;

std::vector<PopupType>& popupsAsked() {
    static std::vector<PopupType> asked;
    return asked;
}
void hearPopup(PopupType type) {
    popupsAsked().push_back(type);
}

class WinTest : public ResultsTest {
  protected:
    // Wins a level that reached `display`: the phase and counters as the Win phase leaves them.
    void winTo(std::int32_t display) {
        level(GamePhase::Win);
        Profile::LevelDisplay(display);
        win().OpenWinUI();
    }
    void chooseStarsAndClose(std::int32_t stars) {
        run(0.3);
        press("RatingPopup/star" + std::to_string(stars));
        press("RatingPopup/confirm");
    }
};

TEST_F(WinTest, TheRatingRequestComesFirstOnlyAfterTheWinsThatReachItsLevels) {
    for (const auto& [display, rating] : std::vector<std::pair<int, bool>>{
             {2, false}, {3, true}, {4, false}, {10, true}, {20, true}, {21, false}}) {
        winTo(display);
        EXPECT_EQ(shown("RatingPopup"), rating) << display;
        EXPECT_EQ(shown("Congratulation"), !rating) << display;
        EXPECT_TRUE(covered());
        // Neither changes the phase, and game time runs on until the next-level button shows.
        EXPECT_EQ(Scripts::Gameplay::Instance()->CurrentPhase(), GamePhase::Win);
        EXPECT_EQ(timeScale(), 1);
        part("RatingPopup").setActive(false);
        part("Congratulation").setActive(false);
        Scripts::Gameplay::Instance()->object().destroy();
        frames(1);
    }
}

TEST_F(WinTest, TheCongratulationCountsTheLevelsCoinsAndShowsNextAfterASecondThenStopsGameTime) {
    Profile::CoinAmount(500);
    // The balance the level starts with, as the screen finds it when the scene is made.
    win().object().setActive(false);
    win().object().setActive(true);
    // The level pays 40 and 25, and 100 goes on a booster: the screen counts what the level paid.
    for (const std::int64_t change : {40, -100, 25}) {
        Profile::AddCoins(change);
        kerb::data::EventManager::Annouce(kerb::data::EventType::CoinAmountChanged);
        frames(2);
    }
    EXPECT_EQ(win().levelCoins(), 65);

    win().hasTicket(true);
    winTo(5);
    EXPECT_TRUE(shown("Congratulation"));
    EXPECT_TRUE(shown("Congratulation/Ticket"));
    EXPECT_FALSE(shown("Congratulation/ButtonGroup"));
    const auto& animation = *part("Congratulation/Celebration").get<engine::PartAnimation>();
    ASSERT_NE(animation.current(0), nullptr);
    EXPECT_EQ(animation.current(0)->name, "appear");

    run(0.5);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("Congratulation/ButtonGroup"));
    run(0.55);
    EXPECT_TRUE(shown("Congratulation/ButtonGroup"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(textOf("Congratulation/Coins/CoinsText"), "+65");
    // The animation goes on while game time stands still.
    run(0.5);
    EXPECT_EQ(animation.current(0)->name, "idle");
}

// The second win animation, beside the next-level button, starts over with "appear" each time the
// congratulation shows, then loops "idle".
TEST_F(WinTest, TheCheerPlaysAppearThenIdleEachTimeTheCongratulationShows) {
    engine::Object& cheer = part("Congratulation/Cheer");
    const PopupWinAnim* anim = cheer.get<PopupWinAnim>();
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->_skeletonGraphic.get(), cheer.get<engine::PartAnimation>());
    const auto& animation = *anim->_skeletonGraphic;
    for (const std::int32_t display : {5, 6}) {
        SCOPED_TRACE(display);
        winTo(display);
        ASSERT_TRUE(cheer.activeInHierarchy());
        ASSERT_NE(animation.current(0), nullptr);
        EXPECT_EQ(animation.current(0)->name, "appear");
        run(1.1);
        ASSERT_NE(animation.current(0), nullptr);
        EXPECT_EQ(animation.current(0)->name, "idle");
        part("Congratulation").setActive(false);
        Scripts::Gameplay::Instance()->object().destroy();
        frames(1);
    }
}

TEST_F(WinTest, WithoutATicketNoneShows) {
    winTo(5);
    EXPECT_FALSE(shown("Congratulation/Ticket"));
}

TEST_F(WinTest, FourStarsOrMoreOpenTheStorePageAndTheCongratulationFollowsEitherWay) {
    const std::string link = ResultsTuning::Of(world).StoreLink(world);
    ASSERT_EQ(link, "market://details?id=test.kerbside");
    for (const auto& [stars, opens] : std::vector<std::pair<int, bool>>{{3, false}, {4, true}, {5, true}}) {
        device.links.clear();
        winTo(3);
        chooseStarsAndClose(stars);
        EXPECT_EQ(device.links, opens ? std::vector<std::string>{link} : std::vector<std::string>{}) << stars;
        EXPECT_EQ(win().starCount, stars);
        // The request shrinks on real time; the congratulation comes 0.3 s after the close.
        run(0.25);
        EXPECT_FALSE(shown("RatingPopup"));
        EXPECT_FALSE(shown("Congratulation"));
        run(0.1);
        EXPECT_TRUE(shown("Congratulation")) << stars;
        part("Congratulation").setActive(false);
        Scripts::Gameplay::Instance()->object().destroy();
        frames(1);
    }
}

TEST_F(WinTest, TheLastStarChosenCountsAndTheFilledStarsFollowIt) {
    winTo(10);
    run(0.3);
    press("RatingPopup/star5");
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(shown("RatingPopup/star" + std::to_string(i) + "/Fill")) << i;
    press("RatingPopup/star1");
    EXPECT_TRUE(shown("RatingPopup/star1/Fill"));
    EXPECT_FALSE(shown("RatingPopup/star2/Fill"));
    press("RatingPopup/close");
    EXPECT_EQ(win().starCount, 1);
    EXPECT_TRUE(device.links.empty());
    // Once closing, it takes no more taps: neither a second close nor a star.
    press("RatingPopup/star5");
    EXPECT_EQ(win().starCount, 1);
}

TEST_F(WinTest, WithoutAStorePageAddressNothingOpens) {
    ResultsTuning::Of(world).storePage.clear();
    winTo(3);
    chooseStarsAndClose(5);
    EXPECT_TRUE(device.links.empty());
}

TEST_F(WinTest, TheRescueEventsFollowUpRunsAtOnceInPlaceOfTheCongratulation) {
    level(GamePhase::Win);
    int followed = 0;
    win().OpenRate([&] { ++followed; });
    chooseStarsAndClose(2);
    EXPECT_EQ(followed, 1);
    run(1);
    EXPECT_FALSE(shown("Congratulation"));
    EXPECT_EQ(followed, 1);
}

TEST_F(WinTest, NextAsksForTheInterstitialAndLoadsTheNextLevelOnce) {
    winTo(5);
    run(1.1);
    const glm::vec2 next = centreOf(part("Congratulation/ButtonGroup/next"));
    tap(next);
    tap(next);
    win().NextSimulator();
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(flow->interstitials, std::vector<std::string>{"next_level"});
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(WinTest, WithTheOneHourPassNoInterstitialIsAskedFor) {
    perks->free1Hour = true;
    winTo(5);
    run(1.1);
    win().NextSimulator();
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(flow->interstitials.empty());
}

TEST_F(WinTest, WhenTheRaceResultIsDueNextHandsOverToTheRacePopupAndLoadsNothing) {
    popupsAsked().clear();
    world.createObject("GameEvents").add<GameEvents>().ShowPopup.Subscribe(&hearPopup);
    flow->raceCompleted = true;
    winTo(5);
    run(1.1);
    win().NextSimulator();
    frames(2);
    EXPECT_EQ(popupsAsked(), std::vector<PopupType>{PopupType::LiveOpsRace});
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(flow->interstitials.empty());
    EXPECT_FALSE(shown("Congratulation"));
    EXPECT_FALSE(covered());
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
