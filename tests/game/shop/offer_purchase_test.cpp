// The named offers on the play screen: each opens by itself once play runs at the scene start after its
// activation, shows its open button with the countdown, and is bought through the purchase sheet by real
// taps: the offer's own grant, the ended window, the hidden button, the toast and the pop-up's close after
// its delay; a cancelled purchase grants nothing.
#include "game/ui/message_manager.hpp"
#include "offer_fixture.hpp"

#include <utility>

namespace Game::Shop::testing {
namespace {

using Gameplay::Scripts::ParkingLotManager;
using kerb::data::Profile;

// The toast line's text as the screen shows it.
std::string toastText(engine::World& world) {
    auto* m = world.findFirst<Gameplay::Scripts::Ui::Message>();
    return m && m->message ? m->message->text : std::string();
}

struct Sale {
    std::string_view offer;
    std::string_view box;
    // Real seconds from the grant to the pop-up's close; 0: the disable event closes it with the open button.
    double closeSeconds;
    std::function<bool(engine::World&)> granted;
};

class OfferPurchaseTest : public OfferTest {};

TEST_F(OfferPurchaseTest, EachOfferIsBoughtThroughTheSheetAndClosesAfterItsDelay) {
    const std::vector<Sale> sales = {
        {"PopupMakeItRain", "MakeItRainBox", 0,
         [](engine::World&) { return Profile::CoinAmount() == 10000; }},
        {"PopupVipForLife", "VipForLifeBox", 0,
         [](engine::World&) { return fs::PopupVipForLife::IsPurchased(); }},
        {"PopupParkingLotPack", "ParkingLotBox", 2,
         [](engine::World&) {
             return ParkingLotManager::IsParkingLotPurchased() &&
                    ParkingLotManager::purchaseParkingLotAtLevel() == 12;
         }},
        {"PopupParkingLotPack2", "ParkingLot2Box", 2,
         [](engine::World&) { return ParkingLotManager::IsParkingLot2Purchased(); }},
        {"PopupParkingLotUltimatePack", "FullParkingBox", 2,
         [](engine::World&) { return ParkingLotManager::IsFullParkingLotPurchased(); }},
        {"PopupHalloweenDeal", "HalloweenBox", 0.5,
         [](engine::World&) { return Profile::CoinAmount() == 5000; }},
    };
    Profile::LevelDisplay(12);
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Play);
    frames(2);
    for (const Sale& sale : sales) {
        SCOPED_TRACE(sale.offer);
        Profile::CoinAmount(0);
        fs::TimedOffer& o = *fs::IPopupPackManager::Of(world).Find(sale.offer);
        o.Activate(2);
        kerb::data::EventManager::Annouce(o.Settings().enableEvent);
        frames(2);
        ASSERT_TRUE(buttonOf(o).object().activeSelf());
        press(std::string(buttonOf(o).object().name()));
        opened();
        ASSERT_TRUE(popupOf(o).IsShown());

        press(std::string(sale.box) + "/buy");
        answerSheet(false);
        EXPECT_FALSE(sale.granted(world)) << "cancelled";
        EXPECT_TRUE(o.Record().HasTime());

        press(std::string(sale.box) + "/buy");
        answerSheet(true);
        EXPECT_TRUE(sale.granted(world));
        EXPECT_FALSE(o.Record().HasTime());
        EXPECT_EQ(kerb::platform::TypedStore(fs, writer, folder.path())
                      .get<std::string>(SaveKeyName(o.Settings().timeKey), "x"),
                  "")
            << "the ended offer is on disk at once";
        EXPECT_EQ(toastText(world), fs::PurchaseCompletedText);
        // The disable event hides the open button; the pop-up closes with it or after its delay, so that the
        // coin flight plays out.
        frames(2);
        EXPECT_FALSE(buttonOf(o).object().activeSelf());
        if (sale.closeSeconds > 0) {
            EXPECT_TRUE(popupOf(o).IsShown()) << "closed before its delay";
            run(sale.closeSeconds - 0.15);
            EXPECT_TRUE(popupOf(o).IsShown()) << "closed before its delay";
            run(0.2);
        }
        EXPECT_FALSE(popupOf(o).IsShown());
        EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
        EXPECT_FALSE(o.IsAvailable());
    }
}

// The scene goes while the sheet asks (the pop-up with its purchase button destroyed): the offer's own stored
// grant is still made, once, and a later run reads it from the disk.
TEST_F(OfferPurchaseTest, AnOffersOwnGrantIsMadeOnceWhenItsButtonWentWhileTheStoreAsked) {
    struct Stored {
        std::string_view offer;
        std::string_view box;
        std::function<bool()> onDisk;
    };
    const auto typedOnDisk = [this](SaveKey key) {
        return kerb::platform::TypedStore(fs, writer, folder.path()).get<bool>(SaveKeyName(key), false);
    };
    const auto savedOnDisk = [](std::string_view key) {
        kerb::data::MyGameSave::ForceLoadData();
        return kerb::data::MyGameSave::HasKey(key) && kerb::data::MyGameSave::Load<bool>(key);
    };
    const std::vector<Stored> cases = {
        {"PopupVipForLife", "VipForLifeBox", [&] { return savedOnDisk(fs::PopupVipForLife::PurchasedKey); }},
        {"PopupBoatIsBetter", "BoatBox", [&] { return savedOnDisk(fs::PopupBoatIsBetter::PurchasedKey); }},
        {"PopupParkingLotPack", "ParkingLotBox", [&] { return typedOnDisk(SaveKey::IsParkingLotPurchased); }},
        {"PopupFree1Hour", "Free1HourBox",
         [this] {
             // The pass's record as a later run reads it from the preferences on disk.
             kerb::platform::Preferences later(fs, writer, folder.path());
             auto& stores = kerb::platform::LocalStores::Of(world);
             kerb::platform::Preferences* running = std::exchange(stores.preferences, &later);
             const bool bought = fs::PopupFree1Hour(world).Data().IsPurchased;
             stores.preferences = running;
             return bought;
         }},
    };
    serverAt(1'700'000'000);
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Play);
    frames(2);
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.offer);
        // The previous pop-up went while it held the game paused, as a scene load leaves it.
        gameplay.currentPhase = GamePhase::Play;
        fs::TimedOffer& o = *fs::IPopupPackManager::Of(world).Find(c.offer);
        o.Activate(2);
        ASSERT_TRUE(o.OpenBox());
        opened();
        Heard& ended = listen(o.Settings().disableEvent);
        press(std::string(c.box) + "/buy");
        fs::PurchaseSheetView* s = sheet();
        ASSERT_NE(s, nullptr);
        s->object().setParent(canvas);
        popupOf(o).object().destroy();
        frames(1);
        answerSheet(true);
        EXPECT_TRUE(c.onDisk());
        EXPECT_FALSE(o.Record().HasTime());
        EXPECT_EQ(kerb::platform::TypedStore(fs, writer, folder.path())
                      .get<std::string>(SaveKeyName(o.Settings().timeKey), "x"),
                  "")
            << "the ended offer is on disk at once";
        frames(2);
        EXPECT_EQ(ended.count, 1) << "granted once";
        EXPECT_FALSE(o.IsAvailable());
    }
}

TEST_F(OfferPurchaseTest, TheFullOfferSellsTheLowerPriceOnceTheFirstSpaceWasBought) {
    ParkingLotManager::IsParkingLotPurchased(true);
    level(GamePhase::Play);
    auto& full = offer<fs::PopupParkingLotUltimatePack>();
    full.Activate(2);
    frames(2);
    ASSERT_TRUE(full.OpenBox());
    frames(2);
    EXPECT_EQ(textOf("FullParkingBox/buy/Price"), "$3.99");
}

// The scene start after the activation: the offer opens once the phase is Play.
class ActivatedOffersTest : public OfferTest {
  protected:
    ActivatedOffersTest()
        : OfferTest(
              R"({"IsEnablePopupMakeItRainPack": 1, "TimeEnablePopupMakeItRainPack": "03/05/2024 13:07:09",
                        "IsEnablePopupHalloweenDeal": 1, "TimeEnablePopupHalloweenDeal": "03/05/2024 13:07:09"})") {
    }
};

TEST_F(ActivatedOffersTest, TwoOffersDueInOneSceneOpenOneAfterTheOtherAndPlayResumes) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Init);
    auto& rain = offer<fs::PopupMakeItRain>();
    auto& deal = offer<fs::PopupHalloweenDeal>();
    EXPECT_EQ(rain.Record().State(), 2);
    EXPECT_EQ(deal.Record().State(), 2);
    run(0.5);
    EXPECT_FALSE(popupOf(rain).IsShown()) << "waits for play";
    gameplay.currentPhase = GamePhase::Play;
    frames(3);
    const int open = (popupOf(rain).IsShown() ? 1 : 0) + (popupOf(deal).IsShown() ? 1 : 0);
    EXPECT_EQ(open, 1) << "one at a time";
    fs::TimedOffer& first = popupOf(rain).IsShown() ? static_cast<fs::TimedOffer&>(rain) : deal;
    fs::TimedOffer& second = &first == &rain ? static_cast<fs::TimedOffer&>(deal) : rain;
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Pause);
    first.CloseBox();
    frames(3);
    EXPECT_TRUE(popupOf(second).IsShown()) << "the second opens once play is back";
    second.CloseBox();
    frames(3);
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_TRUE(buttonOf(rain).object().activeSelf());
    EXPECT_EQ(buttonOf(rain).timeTxt->text, "<size=45>11</size>h <size=45>0</size>m");
    EXPECT_TRUE(buttonOf(deal).object().activeSelf());
}

TEST_F(OfferPurchaseTest, TheBoatOffersButtonHidesInTheNormalModeAndItsPurchaseIsOnDiskAtOnce) {
    auto& boat = offer<fs::PopupBoatIsBetter>();
    boat.Activate(2);
    level(GamePhase::Play);
    frames(2);
    EXPECT_FALSE(buttonOf(boat).object().activeSelf());
    ASSERT_TRUE(boat.OpenBox());
    opened();
    press("BoatBox/buy");
    answerSheet(true);
    EXPECT_TRUE(fs::PopupBoatIsBetter::IsBoatIsBetterPurchased());
    kerb::data::MyGameSave::ForceLoadData();
    EXPECT_TRUE(kerb::data::MyGameSave::Load<bool>(fs::PopupBoatIsBetter::PurchasedKey))
        << "read back from the file";
    EXPECT_TRUE(Gameplay::Scripts::Perks::Of(world).IsBoatIsBetterPurchased());
}

} // namespace
} // namespace Game::Shop::testing
