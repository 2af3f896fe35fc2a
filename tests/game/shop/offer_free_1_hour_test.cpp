// The one-hour pass: its offer under the remote switch, the level, server time, the pass and the spacing
// of offers, with the reset that each new offer makes; the pass's length in server time; its encrypted
// record under the pass phrase setting; the purchase that needs server time.
#include "offer_fixture.hpp"

#include "data/security.hpp"
#include "game/ui/message_manager.hpp"

namespace Game::Shop::testing {
namespace {

using kerb::data::Profile;

constexpr std::int64_t T0 = 1'709'647'629;

class SwitchOff final : public Gameplay::Scripts::RemoteValues {
  public:
    [[nodiscard]] std::int32_t GetIntValue(std::string_view key) const override {
        return key == "EnableFree1HourPack" ? 0 : RemoteValues::GetIntValue(key);
    }
};

class Free1HourTest : public OfferTest {
  protected:
    Free1HourTest() { frames(1); }
    fs::PopupFree1Hour& pass() { return offer<fs::PopupFree1Hour>(); }
    // The server clock moves on by `seconds` (the device clock with it).
    void later(std::int64_t seconds) {
        serverAt(*pass().ServerNow() + seconds);
        moveClock(seconds);
    }
    // The record as a later run reads it from the preferences.
    fs::PopupFree1Hour::PassRecord stored() {
        fs::PopupFree1Hour fresh(world);
        return fresh.Data();
    }
};

TEST_F(Free1HourTest, ActivatesFromLevel8WithTheSwitchOnAndServerTimeKnown) {
    winTo(8);
    EXPECT_EQ(pass().Record().State(), 0) << "no server time";
    serverAt(T0);
    winTo(7);
    EXPECT_EQ(pass().Record().State(), 0) << "winning level 6";
    Gameplay::Scripts::RemoteValues::Install(world, std::make_unique<SwitchOff>());
    winTo(30);
    EXPECT_EQ(pass().Record().State(), 0) << "switch off";
    Gameplay::Scripts::RemoteValues::Install(world, std::make_unique<Gameplay::Scripts::RemoteValues>());
    winTo(8);
    EXPECT_EQ(pass().Record().State(), 1);
    EXPECT_EQ(stored().ShowTime, T0);
    EXPECT_TRUE(pass().IsAvailable());
    moveClock(599);
    EXPECT_TRUE(pass().IsAvailable());
    moveClock(1);
    EXPECT_FALSE(pass().IsAvailable()) << "a 600 s window";
}

TEST_F(Free1HourTest, ReturnsOnlyAfterMoreThan28800SecondsOfServerTime) {
    serverAt(T0);
    winTo(9);
    const std::string first = pass().Record().Time();
    later(28800);
    winTo(10);
    EXPECT_EQ(pass().Record().Time(), first) << "28800 s are not enough";
    later(1);
    winTo(11);
    EXPECT_EQ(pass().Record().State(), 1);
    EXPECT_NE(pass().Record().Time(), first);
    EXPECT_EQ(stored().ShowTime, T0 + 28801);
}

TEST_F(Free1HourTest, WithThreeOffersAvailableTheResetStaysAndTheNextWinTriesAgain) {
    serverAt(T0);
    auto& a = fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, "A", std::nullopt));
    fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, "B", std::nullopt)).available = true;
    fs::IPopupPackManager::Of(world).Add(std::make_unique<FixedOffer>(world, "C", std::nullopt)).available = true;
    a.available = true;
    winTo(9);
    EXPECT_EQ(pass().Record().State(), 0);
    EXPECT_FALSE(typedStore.has(SaveKeyName(SaveKey::IsEnablePopupFree1Hour))) << "the reset deletes the keys";
    EXPECT_EQ(stored().ShowTime, 0);
    // The first parking offer joined at the same win; the whole car park bought ends it.
    a.available = false;
    Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased(true);
    winTo(9);
    EXPECT_EQ(pass().Record().State(), 1);
}

TEST_F(Free1HourTest, ThePassRunsFor3600SecondsOfServerTimeAndBlocksNewOffers) {
    serverAt(T0);
    level(GamePhase::Play);
    winTo(9);
    pass().OpenBox();
    opened();
    serverAt(T0); // bought at T0
    press("Free1HourBox/buy");
    answerSheet(true);
    EXPECT_TRUE(pass().IsPurchaseAndActivated());
    EXPECT_EQ(pass().GetTimeRemaining(), 3600);
    EXPECT_TRUE(Gameplay::Scripts::Perks::Of(world).IsFree1HourActive());
    EXPECT_TRUE(stored().IsPurchased) << "the record is on disk";
    EXPECT_EQ(stored().PurchaseTime, T0);
    EXPECT_FALSE(pass().IsAvailable());
    run(0.6);
    EXPECT_FALSE(popupOf(pass()).IsShown()) << "closes 0.5 s after the purchase";

    later(3600);
    EXPECT_TRUE(pass().IsPurchaseAndActivated());
    later(1);
    EXPECT_FALSE(pass().IsPurchaseAndActivated());
    EXPECT_EQ(pass().GetTimeRemaining(), -1) << "not clamped";
    // Server time lost: the pass answers no until it is read again; the record stays.
    timeServer->isGetTimeSuccess = false;
    EXPECT_FALSE(pass().IsPurchaseAndActivated());
    EXPECT_TRUE(stored().IsPurchased);

    // More than 28800 s after the offer a won level resets the record and makes a new offer.
    serverAt(T0 + 28801);
    winTo(12);
    EXPECT_FALSE(stored().IsPurchased);
    EXPECT_EQ(pass().Record().State(), 1);
}

TEST_F(Free1HourTest, BuyingWithoutServerTimeSendsNoRequestAndSaysSo) {
    serverAt(T0);
    level(GamePhase::Play);
    winTo(9);
    pass().OpenBox();
    opened();
    timeServer->isGetTimeSuccess = false;
    press("Free1HourBox/buy");
    frames(2);
    EXPECT_EQ(sheet(), nullptr) << "no request";
    auto* m = world.findFirst<Gameplay::Scripts::Ui::Message>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->message->text, "Some thing went wrong!");
    EXPECT_TRUE(timeServer->isRequesting || timeServer->isGetTimeSuccess) << "a new server-time request";
}

TEST_F(Free1HourTest, TheRecordIsEncryptedUnderThePassPhraseSettingAndAnUnreadableOneIsNew) {
    serverAt(T0);
    winTo(9);
    const std::string text = preferences.getString(fs::PopupFree1Hour::saveKey);
    EXPECT_EQ(kerb::data::Security::Decrypt(text, "hxw5830"),
              R"({"IsPurchased":false,"PurchaseTime":0,"ShowTime":)" + std::to_string(T0) + "}");
    preferences.setString(fs::PopupFree1Hour::saveKey, "not a record");
    EXPECT_EQ(stored().ShowTime, 0);
    preferences.setString(fs::PopupFree1Hour::saveKey, kerb::data::Security::Encrypt("{}", "another phrase"));
    EXPECT_FALSE(stored().IsPurchased);
}

TEST_F(Free1HourTest, ItsButtonWaitsForServerTime) {
    pass().Activate(2);
    level(GamePhase::Play);
    frames(2);
    EXPECT_FALSE(buttonOf(pass()).object().activeSelf()) << "no server time at the scene start";
    serverAt(T0);
    kerb::data::EventManager::Annouce(EventType::EnablePopupFree1Hour);
    frames(2);
    EXPECT_TRUE(buttonOf(pass()).object().activeSelf());
    EXPECT_EQ(buttonOf(pass()).timeTxt->text, "<size=45>10</size>:<size=45>00</size>");
}

} // namespace
} // namespace Game::Shop::testing
