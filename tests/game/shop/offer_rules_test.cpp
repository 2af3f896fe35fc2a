// The named timed offers' activation rules as a won level meets them, their windows and the way they hold
// one another back: make-it-rain from level 10 under the cap, the three parking offers in their chain,
// VIP for life after an unbought first parking offer, the dormant Halloween deal and boat offer.
#include "offer_fixture.hpp"

namespace Game::Shop::testing {
namespace {

using Gameplay::Scripts::ParkingLotManager;
using kerb::data::Profile;

// Time in these rules is the virtual wall clock. Ending one offer's window advances that clock and
// leaves the record alone, so another offer already running ages by the same amount; activate an
// offer after the jump if its window must still be open.
class OfferRulesTest : public OfferTest {
  protected:
    OfferRulesTest() { frames(1); }
    // The offer's window runs out (its stored moment moved back by its window).
    void endWindow(fs::TimedOffer& o) { moveClock(o.TimeDuration()); }
    // The offer shows itself, as at the next load of the play scene.
    void shown(fs::TimedOffer& o) { o.CheckNeedAutoOpenPopup(); }
};

TEST_F(OfferRulesTest, MakeItRainActivatesFromLevel10UnderTheCapOnceAndRunsHalfADay) {
    auto& rain = offer<fs::PopupMakeItRain>();
    // Both extra offers are built on make-it-rain's own state and time keys, but their check
    // merely counts calls and their availability is a plain flag. They fill places under the cap
    // while the state read below still comes from make-it-rain's rule.
    auto& a = fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, "A", std::nullopt));
    auto& b = fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, "B", std::nullopt));
    a.available = b.available = true;
    // The argument is the level reached, not the one won: 9 means level 8 was just won.
    winTo(9);
    EXPECT_EQ(rain.Record().State(), 0) << "winning level 8";
    ASSERT_TRUE(offer<fs::PopupParkingLotPack>().IsAvailable()) << "the first parking offer joined";
    winTo(10);
    // The three are A, B and the first parking offer. Dropping B leaves two, and the same level
    // then lets make-it-rain in as the third.
    EXPECT_EQ(rain.Record().State(), 0) << "three offers available";
    b.available = false;
    kerb::services::Advertisements::Instance()->RemoveAds(true);
    winTo(10);
    EXPECT_EQ(rain.Record().State(), 1) << "two available: it joins; removed advertisements play no part";
    EXPECT_TRUE(rain.IsAvailable());
    // Half a day is 43200 seconds. At 43199 the offer still stands and one second later it is
    // gone, so the end of the window is exclusive.
    moveClock(43199);
    EXPECT_TRUE(rain.IsAvailable());
    moveClock(1);
    EXPECT_FALSE(rain.IsAvailable());
    // The window is over but the state is still set, so level 20 must not stamp a new moment.
    const std::string moment = rain.Record().Time();
    winTo(20);
    EXPECT_EQ(rain.Record().Time(), moment) << "never again";
}

TEST_F(OfferRulesTest, TheFirstParkingOfferActivatesFromLevel5ButNot10Or30WithoutTheCap) {
    // Level 11 comes last to show that 10 and 30 are single excluded levels, not the end of a
    // range.
    const std::vector<std::pair<int, bool>> cases = {{4, false}, {5, true}, {10, false}, {30, false}, {11, true}};
    for (const auto& [next, activates] : cases) {
        // An erased state reads as 0, which lets the offer activate afresh for the next case in
        // the same store.
        typedStore.erase(SaveKeyName(SaveKey::IsEnablePopupParkingLotPack));
        // Three available offers are what held make-it-rain back; here they must make no
        // difference.
        for (const char* name : {"A", "B", "C"})
            fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, name, std::nullopt)).available =
                true;
        winTo(next);
        EXPECT_EQ(offer<fs::PopupParkingLotPack>().Record().State(), activates ? 1 : 0) << "next level " << next;
    }
}

TEST_F(OfferRulesTest, TheFirstParkingOfferCanOpenOnlyOnceShownAndInItsWindow) {
    auto& first = offer<fs::PopupParkingLotPack>();
    winTo(5);
    EXPECT_TRUE(first.IsActivated());
    EXPECT_TRUE(first.IsAvailable());
    // State 1 means activated but not yet shown: the offer already counts as available, yet its
    // pop-up may not be opened until showing moves it to state 2.
    EXPECT_FALSE(first.CheckCanOpenPopup()) << "state 1";
    shown(first);
    EXPECT_TRUE(first.CheckCanOpenPopup());
    endWindow(first);
    EXPECT_FALSE(first.CheckCanOpenPopup());
    EXPECT_FALSE(first.IsAvailable());
}

TEST_F(OfferRulesTest, TheWholeCarParkBoughtEndsEveryParkingOffer) {
    auto& first = offer<fs::PopupParkingLotPack>();
    first.Activate();
    ParkingLotManager::IsFullParkingLotPurchased(true);
    EXPECT_FALSE(first.IsAvailable());
    first.CheckNeedAutoOpenPopup();
    EXPECT_EQ(first.Record().State(), 1) << "does not open by itself";
    // Back to state 0 at level 12, which would otherwise activate the first offer, so the full
    // purchase alone has to hold it back.
    typedStore.erase(SaveKeyName(SaveKey::IsEnablePopupParkingLotPack));
    winTo(12);
    EXPECT_EQ(first.Record().State(), 0);
    EXPECT_EQ(offer<fs::PopupParkingLotUltimatePack>().Record().State(), 0);
}

TEST_F(OfferRulesTest, TheSecondParkingOfferWaitsFiveLevelsAfterTheFirstPurchaseFromLevel30) {
    auto& second = offer<fs::PopupParkingLotPack2>();
    winTo(40);
    EXPECT_EQ(second.Record().State(), 0) << "the first pack never bought";
    // Bought at 27, the wait ends at 32: 31 - 27 is 4, one short, and 32 - 27 is 5. Both levels
    // are past 30, so the distance decides.
    ParkingLotManager::IsParkingLotPurchased(true);
    ParkingLotManager::purchaseParkingLotAtLevel(27);
    winTo(31);
    EXPECT_EQ(second.Record().State(), 0) << "4 levels after";
    winTo(32);
    EXPECT_EQ(second.Record().State(), 1);

    typedStore.erase(SaveKeyName(SaveKey::IsEnablePopupParkingLotPack2));
    // Now the distance is ample, 29 - 12 = 17, and the level floor alone refuses.
    ParkingLotManager::purchaseParkingLotAtLevel(12);
    winTo(29);
    EXPECT_EQ(second.Record().State(), 0) << "below level 30";
}

TEST_F(OfferRulesTest, TheSecondParkingOfferWaitsWhileTheFirstOrTheFullOfferIsOnShow) {
    auto& second = offer<fs::PopupParkingLotPack2>();
    auto& full = offer<fs::PopupParkingLotUltimatePack>();
    ParkingLotManager::IsParkingLotPurchased(true);
    ParkingLotManager::purchaseParkingLotAtLevel(12);
    // Level 35 meets the second offer's other conditions, 23 levels after the purchase at 12, so
    // the outcome hangs on the full offer's state. The even states, 2 and 4, are the shown ones
    // and hold it back; 1 and 3 are activated but unshown and do not.
    for (const auto& [state, holds] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}, {4, true}}) {
        typedStore.erase(SaveKeyName(SaveKey::IsEnablePopupParkingLotPack2));
        full.Activate(state);
        winTo(35);
        EXPECT_EQ(second.Record().State(), holds ? 0 : 1) << "full-car-park offer in state " << state;
    }
}

TEST_F(OfferRulesTest, TheFullOfferFollowsTheFirstThenTheSecondParkingOffer) {
    auto& first = offer<fs::PopupParkingLotPack>();
    auto& second = offer<fs::PopupParkingLotPack2>();
    auto& full = offer<fs::PopupParkingLotUltimatePack>();
    // The full offer's state climbs through two rounds: 1 activated and 2 shown after the first
    // parking offer, then 3 activated and 4 shown after the second. Each activation waits until
    // the offer before it has been shown and its window has run out.
    winTo(5);
    EXPECT_EQ(full.Record().State(), 0) << "the first offer only activated";
    shown(first);
    winTo(6);
    EXPECT_EQ(full.Record().State(), 0) << "the first offer on show";
    endWindow(first);
    winTo(10);
    EXPECT_EQ(full.Record().State(), 0) << "never at level 10";
    winTo(11);
    EXPECT_EQ(full.Record().State(), 1);
    EXPECT_EQ(full.PackConfig(), fs::PopupParkingLotUltimatePack::Config2) << "the first space not bought";
    shown(full);
    EXPECT_EQ(full.Record().State(), 2);
    EXPECT_TRUE(full.CheckCanOpenPopup());
    endWindow(full);

    // The second one-space offer, shown and closed unbought, wakes the second activation.
    second.Activate(2);
    winTo(31);
    EXPECT_EQ(full.Record().State(), 2) << "the second offer on show";
    // The full offer's own window ended earlier, so what this changes is the second offer, and the
    // next win moves the state from 2 to 3.
    endWindow(second);
    winTo(32);
    EXPECT_EQ(full.Record().State(), 3);
    EXPECT_EQ(full.Record().Time(), fs::UtcNowText(world)) << "a new window";
    shown(full);
    EXPECT_EQ(full.Record().State(), 4);
    endWindow(full);
    winTo(33);
    EXPECT_EQ(full.Record().State(), 4) << "final";
}

TEST_F(OfferRulesTest, TheFullOfferSkipsItsSecondActivationWhenTheSecondSpaceWasBought) {
    auto& full = offer<fs::PopupParkingLotUltimatePack>();
    full.Activate(2);
    endWindow(full);
    offer<fs::PopupParkingLotPack2>().Activate(2);
    endWindow(full);
    ParkingLotManager::IsParkingLotPurchased(true);
    ParkingLotManager::IsParkingLot2Purchased(true);
    winTo(40);
    EXPECT_EQ(full.Record().State(), 2);
    // The pack sold depends on the first space: Config1 once it is owned, Config2 while it is not.
    EXPECT_EQ(full.PackConfig(), fs::PopupParkingLotUltimatePack::Config1) << "the first space bought";
}

TEST_F(OfferRulesTest, VipForLifeFollowsAFirstParkingOfferThatRanOutUnbought) {
    auto& first = offer<fs::PopupParkingLotPack>();
    auto& vip = offer<fs::PopupVipForLife>();
    winTo(4);
    EXPECT_EQ(vip.Record().State(), 0) << "the first parking offer never activated";
    // This win activates the first parking offer itself, so VIP for life sees it running and stays
    // at 0.
    winTo(5);
    EXPECT_EQ(vip.Record().State(), 0) << "the first parking offer runs";
    endWindow(first);
    winTo(6);
    EXPECT_EQ(vip.Record().State(), 1);
    EXPECT_TRUE(vip.IsAvailable());
    moveClock(172800);
    EXPECT_FALSE(vip.IsAvailable());

    // Bought: neither available nor opened again, whatever the keys say.
    vip.Activate(1);
    // The activation just above opened a fresh window, so the purchase flag alone must make the
    // offer unavailable and keep the automatic opening from moving state 1 to 2.
    fs::PopupVipForLife::IsPurchased(true);
    EXPECT_FALSE(vip.IsAvailable());
    vip.CheckNeedAutoOpenPopup();
    EXPECT_EQ(vip.Record().State(), 1);
    EXPECT_TRUE(Gameplay::Scripts::Perks::Of(world).IsVipForLifePurchased());
}

TEST_F(OfferRulesTest, VipForLifeNeverComesToAPlayerWhoBoughtTheFirstSpace) {
    // The same run-out first offer that brings VIP for life in the test above; the purchase is the
    // one difference.
    offer<fs::PopupParkingLotPack>().Activate();
    endWindow(offer<fs::PopupParkingLotPack>());
    ParkingLotManager::IsParkingLotPurchased(true);
    winTo(8);
    EXPECT_EQ(offer<fs::PopupVipForLife>().Record().State(), 0);
}

TEST_F(OfferRulesTest, TheHalloweenDealAndTheBoatOfferStayDormant) {
    for (int next = 2; next <= 50; ++next)
        winTo(next);
    // A missing state also reads as 0, so looking for the keys themselves proves that no win wrote
    // them.
    for (const SaveKey key : {SaveKey::IsEnablePopupHalloweenDeal, SaveKey::TimeEnablePopupHalloweenDeal,
                              SaveKey::IsEnablePopupBoatIsBetter, SaveKey::TimeEnablePopupBoatIsBetter})
        EXPECT_FALSE(typedStore.has(SaveKeyName(key))) << SaveKeyName(key);
    auto& boat = offer<fs::PopupBoatIsBetter>();
    boat.CheckActivePopup();
    EXPECT_EQ(boat.Record().State(), 0) << "Normal mode";
    boat.Activate();
    EXPECT_FALSE(boat.IsAvailable()) << "Normal mode, inside the window";
    auto& deal = offer<fs::PopupHalloweenDeal>();
    // Dormant means that no win activates the deal. Activated by hand it runs like other offers
    // and is over after 172800 seconds, two days.
    deal.Activate();
    EXPECT_TRUE(deal.IsAvailable());
    moveClock(172800);
    EXPECT_FALSE(deal.IsAvailable());
    // Cleaning removes both keys from the store instead of writing a zero state.
    deal.CleanData();
    EXPECT_FALSE(typedStore.has(SaveKeyName(SaveKey::IsEnablePopupHalloweenDeal)));
    EXPECT_FALSE(typedStore.has(SaveKeyName(SaveKey::TimeEnablePopupHalloweenDeal)));
    EXPECT_FALSE(fs::PopupBoatIsBetter::IsBoatIsBetterPurchased()) << "a missing flag reads false";
}

} // namespace
} // namespace Game::Shop::testing
