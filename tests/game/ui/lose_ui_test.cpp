// The revive offer and the failed screen, driven by taps: the revive's price from the boosters' table, the
// three ways of paying for a revive and what each counts, too few coins, the wait for an advertisement
// during which the pop-up takes no taps, declining into the failed screen, and its replay with and without
// an interstitial.
#include "data/profile.hpp"
#include "game/ui/booster_table.hpp"
#include "results_fixture.hpp"
#include "services/level_analytics.hpp"

#include <algorithm>
#include <fstream>

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using kerb::services::AeSaveKey;
using kerb::services::Counter;

// Drives the revive offer and the failed screen by tapping named parts, then reads back coins,
// counters, phase, time scale and cover. The usual path is to set passes and coins first, call
// offerRevive so the pop-up opens on that state, press a button, and check the outcome with
// expectRevived or by hand. Advertisements, passes and scene loads are recorded or held by the
// fixture, so an advertisement stays up until a test ends it. The last two tests skip the offer
// and send the level straight to Lose.
class ReviveTest : public ResultsTest {
  protected:
    // A full car park: the phase PreLose and the revive pop-up open, as 2 s after the toast.
    Scripts::Gameplay& offerRevive() {
        Scripts::Gameplay& g = level(GamePhase::Play);
        g.ChangeState(GamePhase::PreLose);
        lose().OpenReviveUI();
        // Eighteen frames of 1/60 s. They run although the offer has stopped game time, so the
        // opening is over before a test taps.
        run(0.3);
        return g;
    }
    void expectRevived(Scripts::Gameplay& g) {
        EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(covered());
        EXPECT_FALSE(shown("ContinuePopup"));
        // Exactly one, so this check suits a test that revives a single time from a fresh profile.
        EXPECT_EQ(Counter(AeSaveKey::AeRevive), 1);
    }
    // The revive's plain cost in the boosters' table.
    std::int32_t cost() {
        // The price comes from the table this world loaded, so the tests hold when a price is
        // changed. No coin reduction is applied here.
        return FeatureCost(BoosterTable::Of(world).specialFeatureConfig, FeatureName::Revive);
    }
};

TEST_F(ReviveTest, EveryPriceIsTheBoostersTablesRowTheReviveIncluded) {
    // The file is parsed a second time as plain JSON, so the loaded table is compared with its
    // source and not with itself.
    std::ifstream file(sourceAssets / BoosterTable::File);
    const kerb::platform::Json table = kerb::platform::Json::parse(file);
    const SpecialFeatureTable& read = BoosterTable::Of(world).specialFeatureConfig;
    ASSERT_EQ(read.features.size(), table.at("features").size());
    for (const kerb::platform::Json& row : table.at("features")) {
        const std::string name = row.at("featureName");
        const auto it = std::ranges::find_if(
            read.features, [&](const FeatureInfo& f) { return memberName(f.featureName) == name; });
        // Stops before the next line would dereference the end iterator.
        ASSERT_NE(it, read.features.end()) << name;
        EXPECT_EQ(it->cost, row.at("cost").get<std::int32_t>()) << name;
    }
    // The coin reduction is off by default in the test's perks, so the price asked equals the
    // plain cost.
    EXPECT_EQ(FeaturePrice(world, FeatureName::Revive), cost());
}

TEST_F(ReviveTest, TheOfferOpensOverTheFullCarParkWithGameTimeStopped) {
    Scripts::Gameplay& g = offerRevive();
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_FALSE(shown("FailedPopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::PreLose);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(covered());
    EXPECT_EQ(textOf("ContinuePopup/Description"), lose().description1);
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(lose().description1.empty());
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy"));
    EXPECT_FALSE(shown("ContinuePopup/Purchased/free"));
}

TEST_F(ReviveTest, CoinsPayTheRevivePriceAndCountOnlyTheRevive) {
    ASSERT_GT(cost(), 0);
    // Seven more than the price: with a price of 100 the player holds 107, and a single payment
    // leaves 7. A double or wrong charge leaves another amount.
    Profile::CoinAmount(cost() + 7);
    Scripts::Gameplay& g = offerRevive();
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy/Price/Normal"));
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Normal/Cost"), std::to_string(cost()));
    press("ContinuePopup/Normal/buy");
    EXPECT_EQ(Profile::CoinAmount(), 7);
    expectRevived(g);
    EXPECT_EQ(Counter(AeSaveKey::AeTotalRVsWatched), 0);
}

TEST_F(ReviveTest, WhileTheCoinReduceOfferRunsTheRevivePaysTheReducedPriceAndShowsBoth) {
    perks->coinReduce = true;
    const std::int32_t reduced = ReducedCost(cost(), 0.7F);
    ASSERT_LT(reduced, cost());
    // Exactly the full price, so the change tells which price was taken: were 100 reduced to 70,
    // 30 coins would remain, while the full price would leave 0.
    Profile::CoinAmount(cost());
    Scripts::Gameplay& g = offerRevive();
    EXPECT_FALSE(shown("ContinuePopup/Normal/buy/Price/Normal"));
    EXPECT_TRUE(shown("ContinuePopup/Normal/buy/Price/Reduced"));
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Reduced/OldCost"), std::to_string(cost()));
    EXPECT_EQ(textOf("ContinuePopup/Normal/buy/Price/Reduced/Cost"), std::to_string(reduced));
    press("ContinuePopup/Normal/buy");
    EXPECT_EQ(Profile::CoinAmount(), cost() - reduced);
    expectRevived(g);
}

TEST_F(ReviveTest, TooFewCoinsSayNotEnoughCoinAndChangeNothing) {
    // One coin below the price, the largest balance that must be refused.
    Profile::CoinAmount(cost() - 1);
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/Normal/buy");
    frames(1);
    EXPECT_EQ(toast(), "Not enough coin");
    EXPECT_EQ(Profile::CoinAmount(), cost() - 1);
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
    // Thirty frames, longer than a decline takes to finish, so a close tap that had been accepted
    // would have moved the phase to Lose by now.
    run(0.5);
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
    EXPECT_EQ(ads->placements.size(), 1U);
    EXPECT_TRUE(shown("ContinuePopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::PreLose);

    // Ending the advertisement calls the stored callback directly, so the revive is complete
    // without another frame.
    ads->end(true);
    expectRevived(g);
    // Booked as a booster's reward is: the event with the displayed level, the videos, the counter.
    EXPECT_EQ(json.events, std::vector<std::string>{
                               "ReviveAds {\"level\":" + std::to_string(Profile::LevelDisplay()) + "}"});
    EXPECT_EQ(Counter(AeSaveKey::AeTotalRVsWatched), 1);
    EXPECT_EQ(Profile::TotalRewardVideo(), videos + 1);
    ASSERT_FALSE(flow->attributes.empty());
    EXPECT_EQ(flow->attributes.back(), "TotalRewardVideo=" + std::to_string(videos + 1));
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
    // Here the callback is not run, so the reward flag has no effect and the pop-up must start
    // taking taps again without being told.
    ads->end(true, false);
    frames(1);
    // The close tap doubles as the proof: it leads to Lose only if taps are accepted again.
    press("ContinuePopup/close");
    run(0.3);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Lose);
}

TEST_F(ReviveTest, DecliningShrinksOnRealTimeWithoutTapsThenOpensTheFailedScreen) {
    Profile::CoinAmount(10'000);
    Scripts::Gameplay& g = offerRevive();
    press("ContinuePopup/close");
    // Six frames after the two of the tap, roughly 0.13 s in, which is partway through the shrink.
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

TEST_F(ReviveTest, WithTheOneHourPassTheOfferIsFreeAndShowsThePassesTimeLeft) {
    perks->free1Hour = true;
    // In seconds: 90,000 / 3,600 = 25 hours, shown as 1 day and 1 hour.
    perks->free1HourLeft = 90'000;
    Profile::CoinAmount(3);
    Scripts::Gameplay& g = offerRevive();
    EXPECT_FALSE(shown("ContinuePopup/Normal/buy"));
    EXPECT_TRUE(shown("ContinuePopup/TimeRemaining"));
    EXPECT_EQ(textOf("ContinuePopup/TimeRemaining/Text"), "<size='50'>1</size>d<size='50'>1</size>h");
    press("ContinuePopup/Purchased/free");
    expectRevived(g);
    EXPECT_EQ(Profile::CoinAmount(), 3);
}

TEST_F(ReviveTest, TheFailedScreensReplayAsksForItsInterstitialAndLoadsOnce) {
    level(GamePhase::Play).ChangeState(GamePhase::Lose);
    ASSERT_TRUE(shown("FailedPopup/Content"));
    run(0.3);
    // Taken once before the first tap, because centreOf fails for a part that is no longer laid
    // out and the first replay tap may take the screen away.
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
