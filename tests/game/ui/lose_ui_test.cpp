// The revive offer and the failed screen, driven by taps: the three ways of paying for a revive and what
// each counts, too few coins, the wait for an advertisement during which the pop-up takes no taps,
// declining into the failed screen, and its replay with and without an interstitial.
#include "data/profile.hpp"
#include "results_fixture.hpp"
#include "services/level_analytics.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using kerb::services::AeSaveKey;
using kerb::services::Counter;

class ReviveTest : public ResultsTest {
  protected:
    // A full car park: the phase PreLose and the revive pop-up open, as 2 s after the toast.
    Scripts::Gameplay& offerRevive() {
        Scripts::Gameplay& g = level(GamePhase::Play);
        g.specialFeatureConfig.features = {{FeatureName::SortGuest, 10}, {FeatureName::Revive, 50}};
        g.ChangeState(GamePhase::PreLose);
        lose().OpenReviveUI();
        run(0.3);
        return g;
    }
    void expectRevived(Scripts::Gameplay& g) {
        EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(covered());
        EXPECT_FALSE(shown("ContinuePopup"));
        EXPECT_EQ(Counter(AeSaveKey::AeRevive), 1);
    }
};

TEST_F(ReviveTest, TheOfferOpensOverTheFullCarParkWithGameTimeStopped) {
    Scripts::Gameplay& g = offerRevive();
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_FALSE(shown("FailedPopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::PreLose);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(covered());
    EXPECT_EQ(textOf("ContinuePopup/Description"), lose().description1);
    EXPECT_FALSE(lose().description1.empty());
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy"));
    EXPECT_FALSE(shown("ContinuePopup/Purchased/free"));
}

TEST_F(ReviveTest, CoinsPayTheRevivePriceAndCountOnlyTheRevive) {
    Profile::CoinAmount(57);
    Scripts::Gameplay& g = offerRevive();
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy/Price/Normal"));
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Normal/Cost"), "50");
    press("ContinuePopup/Normal/buy");
    EXPECT_EQ(Profile::CoinAmount(), 7);
    expectRevived(g);
    EXPECT_EQ(Counter(AeSaveKey::AeTotalRVsWatched), 0);
}

TEST_F(ReviveTest, WhileTheCoinReduceOfferRunsTheRevivePaysTheReducedPriceAndShowsBoth) {
    perks->coinReduce = true;
    Profile::CoinAmount(100);
    Scripts::Gameplay& g = offerRevive();
    EXPECT_FALSE(shown("ContinuePopup/Normal/buy/Price/Normal"));
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy/Price/Reduced"));
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Reduced/OldCost"), "50");
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Reduced/Cost"), "35");
    press("ContinuePopup/Normal/buy");
    EXPECT_EQ(Profile::CoinAmount(), 65);
    expectRevived(g);
}

TEST_F(ReviveTest, TooFewCoinsSayNotEnoughCoinAndChangeNothing) {
    Profile::CoinAmount(49);
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/Normal/buy");
    frames(1);
    EXPECT_EQ(toast(), "Not enough coin");
    EXPECT_EQ(Profile::CoinAmount(), 49);
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::PreLose);
    EXPECT_EQ(Counter(AeSaveKey::AeRevive), 0);
}

TEST_F(ReviveTest, WhileTheAdvertisementRunsThePopupTakesNoTapsAndTheRewardRevives) {
    Profile::CoinAmount(10'000);
    const std::int32_t videos = Profile::TotalRewardVideo();
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/Normal/watch");
    ASSERT_EQ(ads->placements, std::vector<std::string>{"continue_play_when_lose"});
    // Neither declining nor paying can slip in before the advertisement ends.
    press("ContinuePopup/close");
    press("ContinuePopup/Normal/buy");
    press("ContinuePopup/Normal/watch");
    run(0.5);
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
    EXPECT_EQ(ads->placements.size(), 1U);
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::PreLose);

    ads->end(true);
    expectRevived(g);
    EXPECT_EQ(Counter(AeSaveKey::AeTotalRVsWatched), 1);
    EXPECT_EQ(Profile::TotalRewardVideo(), videos + 1);
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
}

TEST_F(ReviveTest, AnAdvertisementWithoutRewardOrThatFailedToShowLeavesTheOfferOpenAndTakingTaps) {
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/Normal/watch");
    ads->end(false);
    frames(1);
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_EQ(Counter(AeSaveKey::AeRevive), 0);

    press("ContinuePopup/Normal/watch");
    ads->end(true, false);
    frames(1);
    press("ContinuePopup/close");
    run(0.3);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Lose);
}

TEST_F(ReviveTest, DecliningShrinksOnRealTimeWithoutTapsThenOpensTheFailedScreen) {
    Profile::CoinAmount(10'000);
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/close");
    run(0.1);
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_EQ(timeScale(), 0);
    // A declined revive cannot still be paid for.
    press("ContinuePopup/Normal/buy");
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
    run(0.2);
    EXPECT_FALSE(shown("ContinuePopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Lose);
    EXPECT_TRUE(shown("FailedPopup/Content"));
    EXPECT_TRUE(covered());
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(Counter(AeSaveKey::AeRevive), 0);
}

TEST_F(ReviveTest, WithTheOneHourPassTheOfferIsFree) {
    perks->free1Hour = true;
    Profile::CoinAmount(3);
    Scripts::Gameplay& g = offerRevive();
    EXPECT_FALSE(shown("ContinuePopup/Normal/buy"));
    press("ContinuePopup/Purchased/free");
    expectRevived(g);
    EXPECT_EQ(Profile::CoinAmount(), 3);
}

TEST_F(ReviveTest, TheFailedScreensReplayAsksForItsInterstitialAndLoadsOnce) {
    level(GamePhase::Play).ChangeState(GamePhase::Lose);
    ASSERT_TRUE(shown("FailedPopup/Content"));
    run(0.3);
    const glm::vec2 replay = centreOf(part("FailedPopup/Content/replay"));
    tap(replay);
    tap(replay);
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(flow->interstitials, std::vector<std::string>{"replay_after_lose"});
}

TEST_F(ReviveTest, WithTheOneHourPassTheFailedScreensReplayShowsNoInterstitial) {
    perks->free1Hour = true;
    level(GamePhase::Play).ChangeState(GamePhase::Lose);
    run(0.3);
    press("FailedPopup/Content/replay");
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(flow->interstitials.empty());
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
