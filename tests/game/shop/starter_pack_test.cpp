// The timed-offer pattern on the starter pack: the stored state and window, the activation after a shown
// interstitial under the cap of available offers, the automatic opening at the next scene start once play
// runs, the open button's countdown on real time and its label, the end of the window closing the shop,
// and the purchase through the sheet.
#include "shop_fixture.hpp"

#include "game/ui/popup.hpp"

#include <algorithm>

namespace Game::Shop::testing {
namespace {

using kerb::data::Profile;

// The two largest units are written and the rest is dropped: 97200 s is 86400 + 3 * 3600, so 1 d 3
// h, and 3661 s is 1 h 1 m with the last second left out. Under an hour the form changes to
// minutes and seconds with the seconds padded to two digits, so 247 s = 4 * 60 + 7 gives 4:07. The
// exact limits 86400 and 3600 belong to the larger form.
TEST(CountdownText, WritesDaysHoursMinutesAndSecondsAsTheButtonShowsThem) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {86400, "<size=45>1</size>d <size=45>0</size>h"}, {97200, "<size=45>1</size>d <size=45>3</size>h"},
        {3600, "<size=45>1</size>h <size=45>0</size>m"},  {3661, "<size=45>1</size>h <size=45>1</size>m"},
        {247, "<size=45>4</size>:<size=45>07</size>"},    {59, "<size=45>0</size>:<size=45>59</size>"},
        {5, "<size=45>0</size>:<size=45>05</size>"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(fs::CountdownText(seconds), text) << seconds;
}

// Takes the stored state as text and hands it to ShopTest, so a derived fixture can begin with an
// offer that an earlier run activated.
class StarterPackTest : public ShopTest {
  protected:
    explicit StarterPackTest(std::string_view store = {}) : ShopTest(store) {}
    // The lookup has to reach inactive objects, since tests read the button after it has hidden
    // itself. front() needs at least one match in the scene.
    fs::OfferOpenButton& openButton() { return *world.findAll<fs::OfferOpenButton>(true).front(); }
    fs::OfferPopup& popup() { return *world.findAll<fs::OfferPopup>(true).front(); }
    // The manager takes ownership of the offer; the returned reference lets a test switch
    // `available` afterwards and so fill or free places under the cap.
    FixedOffer& addFixed(std::string_view name) {
        return fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, name, std::nullopt));
    }
};

TEST_F(StarterPackTest, AFreshSaveHoldsNoOfferState) {
    frames(2);
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 0);
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), "");
    EXPECT_FALSE(starter().IsAvailable());
    // has() asks whether the key exists at all, which comparing a value with its default could not
    // tell.
    for (const SaveKey unused :
         {SaveKey::IsEnableCoinBooster, SaveKey::TimeEnableCoinBooster, SaveKey::LevelData})
        EXPECT_FALSE(typedStore.has(SaveKeyName(unused)));
    EXPECT_FALSE(openButton().object().activeSelf()) << "the open button hides itself at scene start";
}

TEST_F(StarterPackTest, AShownInterstitialActivatesItOnceUnderTheCap) {
    frames(1);
    FixedOffer& a = addFixed("A");
    FixedOffer& b = addFixed("B");
    FixedOffer& c = addFixed("C");
    a.available = b.available = c.available = true;
    kerb::services::AdsFlow::Of(world).CheckStarterPack();
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 0) << "three offers available: refused";

    // Two other offers stay available, so the starter pack takes the third place and the count
    // below becomes 3. With three already there it was refused.
    c.available = false;
    kerb::services::AdsFlow::Of(world).CheckStarterPack();
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 1);
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), fs::UtcNowText(world));
    EXPECT_TRUE(starter().IsAvailable());
    EXPECT_EQ(fs::IPopupPackManager::Of(world).GetAvailablePackCount(), 3);

    // A second interstitial changes nothing, and it never opens during this level.
    const std::string activated = text(SaveKey::TimeEnablePopupStarterPack);
    // The stored moment has a resolution of one second. Without this step a second activation
    // would write the same text, and the comparison below could not notice it.
    moveClock(60);
    level();
    kerb::services::AdsFlow::Of(world).CheckStarterPack();
    run(1);
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), activated);
    EXPECT_FALSE(popup().IsShown());
}

TEST_F(StarterPackTest, WithAdvertisementsRemovedItNeitherActivatesNorCounts) {
    frames(1);
    kerb::services::Advertisements::Instance()->RemoveAds(true);
    kerb::services::AdsFlow::Of(world).CheckStarterPack();
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 0);
    // Activate() is called directly, past the interstitial's check: even then the offer must not
    // become available once advertisements are removed.
    starter().Activate();
    EXPECT_FALSE(starter().IsAvailable());
}

TEST_F(StarterPackTest, TheWindowRunsUntilItsLastWholeSecond) {
    frames(1);
    starter().Activate();
    // One second short of the 86400 s window. The steps of 999 ms and 1 ms that follow go straight
    // to the virtual clock to reach the limit exactly: the elapsed time counts in whole seconds
    // and must stay below 86400.
    moveClock(86399);
    EXPECT_TRUE(starter().IsAvailable());
    dynamic_cast<engine::VirtualWallClock&>(world.wallClock()).advanceMillis(999);
    EXPECT_TRUE(starter().IsAvailable()) << "86399.999 s truncate to 86399";
    dynamic_cast<engine::VirtualWallClock&>(world.wallClock()).advanceMillis(1);
    EXPECT_FALSE(starter().IsAvailable());
    // A clock set back lengthens the window; a moment that does not parse ends it.
    moveClock(-100000);
    // The elapsed time is now 86400 - 100000 = -13600 s. A negative value is still below the
    // limit, so the offer that had just ended is available again.
    EXPECT_TRUE(starter().IsAvailable());
    typedStore.set(SaveKeyName(SaveKey::TimeEnablePopupStarterPack), std::string("not a date"));
    EXPECT_FALSE(starter().IsAvailable());
}

// The stored starter pack of a scene start, activated an hour earlier (the fixture's clock starts at
// 2024-03-05 14:07:09 UTC).
std::string activatedStore(int state) {
    // State 1 means activated and still to open by itself; state 2 means that opening is used up.
    // The moment is written month first and in UTC. One hour of the window is gone, which leaves
    // 86400 - 3600 = 82800 s.
    return R"({"IsEnablePopupStarterPack": )" + std::to_string(state) +
           R"(, "TimeEnablePopupStarterPack": "03/05/2024 13:07:09"})";
}

// The next load of the play scene after the activation.
class ActivatedStarterPackTest : public StarterPackTest {
  protected:
    ActivatedStarterPackTest() : StarterPackTest(activatedStore(1)) {}
};

TEST_F(ActivatedStarterPackTest, OpensByItselfOncePlayRunsAndShowsItsButton) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Init);
    // The state moves on at the scene start, before the pop-up has shown, so the automatic opening
    // is spent even if play never begins in this scene.
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 2);
    run(0.5);
    EXPECT_FALSE(popup().IsShown()) << "waits for play";
    gameplay.currentPhase = GamePhase::Play;
    frames(3);
    EXPECT_TRUE(popup().IsShown());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Pause);
    opened();
    EXPECT_TRUE(openButton().object().activeSelf());
    EXPECT_EQ(openButton().timeTxt->text, "<size=45>23</size>h <size=45>0</size>m");

    press("StarterBox/close");
    frames(2);
    EXPECT_FALSE(popup().IsShown());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
    // Its button opens it again, and the countdown runs on real time while the game is paused.
    press("BtnOpenPopupStarterPack");
    frames(2);
    EXPECT_TRUE(popup().IsShown());
    const std::int64_t before = openButton().distance;
    // The extra 0.1 s carries the run past the third whole second but well short of the fourth, so
    // exactly 3 is taken off.
    run(3.1);
    EXPECT_EQ(openButton().distance, before - 3);
}

// An offer's card grows from nothing to its full size over 0.3 s of real time, overshooting on the way.
TEST_F(ActivatedStarterPackTest, ItsCardGrowsInFromNothingWithAnOvershoot) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Init);
    frames(2);
    gameplay.currentPhase = GamePhase::Play;
    std::vector<float> scales;
    // Takes one scale per frame, beginning with the first frame on which the pop-up is shown;
    // frames before that add nothing. The limit of 30 frames ends the loop if it never opens.
    for (int i = 0; i < 30 && scales.size() < 24; ++i) {
        frames(1);
        if (popup().IsShown()) scales.push_back(popup().box->transform().localScale.x);
    }
    ASSERT_GE(scales.size(), 18U) << "the pop-up did not open";
    // The first sample is taken after a frame has run, when the growth may already have begun,
    // hence an upper bound and not an exact zero.
    EXPECT_LT(scales.front(), 0.4F) << "it starts from nothing";
    EXPECT_GT(*std::ranges::max_element(scales), 1.02F) << "it overshoots";
    EXPECT_FLOAT_EQ(scales[18], 1.0F) << "full size after 0.3 s";
    EXPECT_FLOAT_EQ(scales.back(), 1.0F);
}

TEST_F(ActivatedStarterPackTest, ItsPurchaseGrantsThePackRemovesAdvertisementsAndClosesIn2Seconds) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Play);
    frames(3);
    ASSERT_TRUE(popup().IsShown());
    opened();
    // Listening starts before both purchases, so the count of 1 further down also shows that the
    // cancelled one announced nothing.
    Heard& coinReduce = listen(EventType::CheckShowCoinReduceEvent);
    EXPECT_EQ(textOf("StarterBox/buy/Price"), "$3.99");
    EXPECT_EQ(textOf("StarterBox/PriceFake"), "$9.99");

    press("StarterBox/buy");
    answerSheet(false);
    EXPECT_EQ(Profile::CoinAmount(), 0) << "cancelled";
    EXPECT_TRUE(popup().IsShown());

    press("StarterBox/buy");
    answerSheet(true);
    EXPECT_EQ(Profile::CoinAmount(), 2500);
    EXPECT_EQ(coinsOnDisk(), 2500);
    EXPECT_TRUE(kerb::services::Advertisements::IsRemoveAds());
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), "");
    // A second store on the same folder reads the file, not the values held in memory. The default
    // "x" differs from the expected text, so a missing key fails here too.
    EXPECT_EQ(kerb::platform::TypedStore(fs, writer, folder.path())
                  .get<std::string>(SaveKeyName(SaveKey::TimeEnablePopupStarterPack), "x"),
              "")
        << "the ended offer is on disk at once";
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 2) << "the state stays: it never activates again";
    frames(3);
    EXPECT_EQ(coinReduce.count, 1);
    EXPECT_FALSE(openButton().object().activeSelf());
    EXPECT_TRUE(popup().IsShown()) << "the pop-up stays for its coin flight";
    // The closing delay of 2 s plus a small margin. Closing also returns the phase from Pause to
    // Play.
    run(2.1);
    EXPECT_FALSE(popup().IsShown());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
    // Another interstitial after the purchase must leave the time empty; a new moment there would
    // start the ended offer's window again.
    kerb::services::AdsFlow::Of(world).CheckStarterPack();
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), "");
}

// The scene start after the automatic opening: the window still has 82800 s to run, but only the
// button can open the pop-up.
class ShownStarterPackTest : public StarterPackTest {
  protected:
    ShownStarterPackTest() : StarterPackTest(activatedStore(2)) {}
};

TEST_F(ShownStarterPackTest, DoesNotOpenAgainButItsButtonCountsDown) {
    level(GamePhase::Play);
    frames(3);
    EXPECT_FALSE(popup().IsShown());
    EXPECT_TRUE(openButton().object().activeSelf());
    EXPECT_EQ(openButton().distance, 86400 - 3600);
}

TEST_F(ShownStarterPackTest, TheEndOfTheWindowHidesTheButtonAndClosesAnOpenShop) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Play);
    frames(3);
    press("shop");
    frames(2);
    ASSERT_TRUE(fs::ShopUIManager::Instance()->IsOpen());
    // Back from the background after the window ended: hidden on the next frame, the shop closed.
    moveClock(86400);
    // moveClock() puts the elapsed time at 3600 + 86400 = 90000 s, an hour past the end. The focus
    // call plays the return from the background, upon which the button has to notice this.
    openButton().onApplicationFocus(true);
    frames(2);
    EXPECT_FALSE(openButton().object().activeSelf());
    EXPECT_FALSE(fs::ShopUIManager::Instance()->IsOpen());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
}

// The counterpart of the test above: with no shop open, the end of the window has nothing to close
// and must not touch the phase or the time scale.
TEST_F(ShownStarterPackTest, TheEndOfTheWindowLeavesTheGameAloneWhenTheShopIsClosed) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Play);
    frames(3);
    moveClock(86400);
    openButton().onApplicationFocus(true);
    frames(2);
    EXPECT_FALSE(openButton().object().activeSelf());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(StarterPackTest, AWonLevelsCheckGoesToTheOfferThatAnswersIt) {
    frames(1);
    using Gameplay::Scripts::OfferCheck;
    const auto& offers = fs::IPopupPackManager::Of(world).popupPacks;
    for (OfferCheck check :
         {OfferCheck::PopupParkingLotPack, OfferCheck::PopupParkingLotUltimatePack,
          OfferCheck::PopupParkingLotPack2, OfferCheck::PopupMakeItRain, OfferCheck::PopupHalloweenDeal,
          OfferCheck::PopupFree1Hour, OfferCheck::PopupVipForLife}) {
        // Exactly one is required: with none a won level's check would wake no offer, and with two
        // it would wake both.
        const auto answering =
            std::ranges::count_if(offers, [check](const auto& o) { return o->Settings().check == check; });
        EXPECT_EQ(answering, 1) << memberName(check);
    }
    // With the next displayed level 11 both the make-it-rain and the first parking offer would activate; each
    // check wakes its own offer alone.
    Profile::LevelDisplay(11);
    auto& flow = Gameplay::Scripts::LevelFlow::Of(world);
    // Checked first while the parking offer's state is still 0, so an activation spilling over to
    // it would show at once.
    flow.CheckActivePopup(OfferCheck::PopupMakeItRain);
    EXPECT_EQ(state(SaveKey::IsEnablePopupMakeItRainPack), 1);
    EXPECT_EQ(state(SaveKey::IsEnablePopupParkingLotPack), 0);
    flow.CheckActivePopup(OfferCheck::PopupParkingLotPack);
    EXPECT_EQ(state(SaveKey::IsEnablePopupParkingLotPack), 1);
    EXPECT_EQ(state(SaveKey::IsEnablePopupStarterPack), 0) << "the starter pack answers no won level";
}

TEST_F(StarterPackTest, ThePerksAnswerFromTheStoredPurchases) {
    frames(1);
    // The same object answers before and after the saves below, so the perks must look at the
    // stored values on each call and keep no copy from the start.
    const auto& perks = Gameplay::Scripts::Perks::Of(world);
    EXPECT_FALSE(perks.IsVipForLifePurchased());
    EXPECT_FALSE(perks.IsBoatIsBetterPurchased());
    kerb::data::MyGameSave::Save("is_vip_for_life_purchased", true, true);
    kerb::data::MyGameSave::Save("is_boat_is_better_purchased", true, true);
    EXPECT_TRUE(perks.IsVipForLifePurchased());
    EXPECT_TRUE(perks.IsBoatIsBetterPurchased());
}

} // namespace
} // namespace Game::Shop::testing
