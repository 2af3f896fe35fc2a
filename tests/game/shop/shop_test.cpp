// The coin shop and its purchase buttons through the local store's sheet: the counter opens the shop with
// a fresh count only in play; every pack and the ad removal bought and cancelled by taps on the sheet; one
// request at a time; the grant made once and on disk at once; the larger packs ask for the coin-reduce
// check; the ad removal ends the starter pack; a purchase completing after the button went still grants.
#include "game/ui/popup.hpp"
#include "shop_fixture.hpp"

namespace Game::Shop::testing {
namespace {

using kerb::data::Profile;

class CoinShopTest : public ShopTest {
  protected:
    CoinShopTest() { frames(2); }
    fs::ShopUIManager& shop() { return *fs::ShopUIManager::Instance(); }
    void openShop() {
        press("shop");
        frames(2);
        ASSERT_TRUE(shop().IsOpen());
    }
    void buyPack(std::string_view entry) {
        waitForTaps(pack(entry).object());
        tap(centreOf(pack(entry).object()));
        frames(1);
    }
};

TEST_F(CoinShopTest, TheCounterOpensTheShopInPlayWithAFreshCount) {
    level(GamePhase::Pause);
    press("shop");
    frames(2);
    EXPECT_FALSE(shop().IsOpen());

    Gameplay::Scripts::Gameplay::Instance()->currentPhase = GamePhase::Play;
    Profile::CoinAmount(1234);
    openShop();
    EXPECT_EQ(shop().box->transform().localScale, glm::vec3(1.0F)) << "the shop has no opening animation";
    EXPECT_EQ(textOf("ShopBox/CoinView/CoinText"), "1,234");
    EXPECT_EQ(Gameplay::Scripts::Gameplay::Instance()->CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(world.time().timeScale, 0);

    press("ShopBox/close");
    frames(2);
    EXPECT_FALSE(shop().IsOpen());
    EXPECT_EQ(Gameplay::Scripts::Gameplay::Instance()->CurrentPhase(), GamePhase::Play);
}

TEST_F(CoinShopTest, PacksShowTheirCoinsStorePricesAndComparisonPrices) {
    level();
    openShop();
    fs::IAPSimplePark& small = pack("Coin1");
    EXPECT_EQ(small.coinTxt->text, "500");
    EXPECT_EQ(small.price->text, "$0.99");
    // No comparison price: the price is centred and the comparison and badge hidden.
    EXPECT_FALSE(small.priceFake->object().activeSelf());
    EXPECT_FALSE(small.iconSale->activeSelf());
    fs::IAPSimplePark& large = pack("Coin3");
    EXPECT_EQ(large.priceFake->text, "$6.99");
    EXPECT_TRUE(large.iconSale->activeSelf());
    EXPECT_EQ(textOf("ShopBox/NoAds/buy/Price"), "$2.99");
}

TEST_F(CoinShopTest, EachPackBoughtThroughTheSheetGrantsItsCoinsOnceAndOnDisk) {
    level();
    openShop();
    Heard& coinReduce = listen(EventType::CheckShowCoinReduceEvent);
    const std::vector<std::pair<std::string_view, int>> packs = {{"Coin1", 500},   {"Coin2", 1200},
                                                                 {"Coin3", 3000},  {"Coin4", 6500},
                                                                 {"Coin5", 14000}, {"Coin6", 40000}};
    std::int32_t coins = 0;
    int reduceChecks = 0;
    for (const auto& [entry, amount] : packs) {
        buyPack(entry);
        ASSERT_NE(sheet(), nullptr) << entry;
        EXPECT_EQ(engine::findPart<engine::Text>(sheet()->object(), "Amount").text, pack(entry).price->text);
        answerSheet(true);
        coins += amount;
        EXPECT_EQ(Profile::CoinAmount(), coins) << entry;
        EXPECT_EQ(coinsOnDisk(), coins) << entry << ": the grant is written at once";
        EXPECT_EQ(sheet(), nullptr);
        EXPECT_FALSE(pack(entry).isClick) << entry << " is free again";
        frames(3);
        if (entry >= "Coin3") ++reduceChecks;
        EXPECT_EQ(coinReduce.count, reduceChecks) << entry;
    }
    EXPECT_EQ(textOf("Message/Text"), "");
    // The flights end with the shop's count on the new amount.
    run(2);
    EXPECT_EQ(textOf("ShopBox/CoinView/CoinText"), Gameplay::Scripts::Ui::FormatCoins(coins));
    EXPECT_EQ(Profile::CoinAmount(), coins) << "nothing granted twice";
}

TEST_F(CoinShopTest, EachPackCancelledOnTheSheetGrantsNothingAndFreesTheButton) {
    level();
    openShop();
    for (const std::string_view entry : {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Coin6"}) {
        buyPack(entry);
        answerSheet(false);
        EXPECT_EQ(Profile::CoinAmount(), 0) << entry;
        EXPECT_FALSE(pack(entry).isClick) << entry;
    }
    // A cancelled pack can be bought afterwards; the sheet, opening under the finger that pressed the pack,
    // takes no tap until its card has popped in.
    buyPack("Coin2");
    tapSheet(true);
    EXPECT_NE(sheet(), nullptr);
    EXPECT_EQ(Profile::CoinAmount(), 0);
    answerSheet(true);
    EXPECT_EQ(Profile::CoinAmount(), 1200);
}

TEST_F(CoinShopTest, TwoQuickTapsSendOneRequest) {
    level();
    openShop();
    buyPack("Coin1");
    fs::PurchaseSheetView* first = sheet();
    ASSERT_NE(first, nullptr);
    pack("Coin1").BuyPark(); // the second tap, under the sheet
    frames(1);
    EXPECT_EQ(world.findAll<fs::PurchaseSheetView>().size(), 1U);
    answerSheet(true);
    frames(5);
    EXPECT_EQ(Profile::CoinAmount(), 500);
}

TEST_F(CoinShopTest, AdRemovalIsOwnedOnDiskAndEndsTheRunningStarterPack) {
    level();
    starter().Activate();
    openShop();
    fs::OfferOpenButton& open = *world.findAll<fs::OfferOpenButton>(true).front();
    open.EnablePopup({});
    frames(2);
    ASSERT_TRUE(open.object().activeSelf());
    press("ShopBox/NoAds/buy");
    answerSheet(true);
    frames(3); // the disable event is delivered on a later frame

    EXPECT_TRUE(kerb::services::Advertisements::IsRemoveAds());
    EXPECT_EQ(kerb::platform::Preferences(fs, writer, folder.path()).getInt("RemoveAds"), 1)
        << "the removal is written at once";
    EXPECT_EQ(text(SaveKey::TimeEnablePopupStarterPack), "");
    EXPECT_FALSE(starter().IsAvailable());
    EXPECT_FALSE(open.object().activeSelf());
    EXPECT_TRUE(shown("ShopBox/NoAds/Owned"));
    EXPECT_TRUE(shop().IsOpen()) << "the shop stays open";
    EXPECT_EQ(textOf("Message/Text"), "Buy package completed!");
    // Owned: the button sends no more requests.
    press("ShopBox/NoAds/Owned");
    frames(1);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(CoinShopTest, APurchaseAnsweredAfterTheShopClosedAddsTheCoinsWithoutAFlight) {
    level();
    openShop();
    buyPack("Coin2");
    ASSERT_NE(sheet(), nullptr);
    shop().CloseBox();
    answerSheet(true);
    EXPECT_EQ(Profile::CoinAmount(), 1200);
    auto* pool = world.findSystem<engine::ObjectPool>();
    EXPECT_EQ(pool->size("CoinIcon"), 0U) << "no icon flew";
}

TEST_F(CoinShopTest, APurchaseWhoseButtonIsGoneIsStillGrantedOnce) {
    level();
    openShop();
    buyPack("Coin4");
    fs::PurchaseSheetView* s = sheet();
    ASSERT_NE(s, nullptr);
    // The shop goes (as in a scene load) while the sheet waits; the sheet stays on its own layer here.
    s->object().setParent(canvas);
    part("Shop").destroy();
    frames(1);
    answerSheet(true);
    EXPECT_EQ(Profile::CoinAmount(), 6500);
    EXPECT_EQ(coinsOnDisk(), 6500);
}

TEST_F(CoinShopTest, ASheetThatGoesUnansweredCancels) {
    level();
    openShop();
    buyPack("Coin1");
    ASSERT_NE(sheet(), nullptr);
    sheet()->object().destroy();
    frames(3);
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_FALSE(pack("Coin1").isClick);
    buyPack("Coin1");
    EXPECT_NE(sheet(), nullptr) << "the store takes a new purchase";
}

} // namespace
} // namespace Game::Shop::testing
