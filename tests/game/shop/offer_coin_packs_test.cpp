// The in-level coin offers: the coin reduce's first start once play runs, the pause between starts, one
// start pending at a time (and not for good when its scene is left before play), the perk's icon counting
// down and ending it, the record kept across scene loads and dropped when it expired or cannot be read,
// and the values the game reads through its perks.
#include "data/security.hpp"
#include "engine/anim/part_animation.hpp"
#include "game/ui/popup.hpp"
#include "offer_fixture.hpp"

namespace Game::Shop::testing {
namespace {

using fs::PopupPackKey;
using kerb::data::Profile;

class CoinOffersTest : public OfferTest {
  protected:
    explicit CoinOffersTest(std::string_view store = {}) : OfferTest(store) {}
    fs::PopupPackManager& manager() { return *fs::PopupPackManager::Instance(); }
    fs::BtnPopupPackManager& column() { return *fs::BtnPopupPackManager::Instance(); }
    const auto& perks() { return Gameplay::Scripts::Perks::Of(world); }
    void check() {
        kerb::data::EventManager::Annouce(EventType::CheckShowCoinReduceEvent);
        frames(2);
    }
    // The stored map, as the next scene reads it.
    std::map<PopupPackKey, fs::PopupPackSaveDataItem> stored() {
        return fs::PopupPackSaveData::GetDictFromString(text(SaveKey::PopupPackEvent), "a phrase for tests");
    }
};

TEST_F(CoinOffersTest, TheFirstCheckStartsACoinReduceOncePlayRunsAndItsIconEndsIt) {
    Gameplay::Scripts::Gameplay& gameplay = level(GamePhase::Init);
    buildCoinOffers();
    frames(2);
    EXPECT_TRUE(typedStore.has(SaveKeyName(SaveKey::PopupPackEvent))) << "an empty record is stored at once";
    check();
    EXPECT_EQ(state(SaveKey::IsEnableCoinReduce), 1);
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 1) << "pending";
    EXPECT_FALSE(perks().IsCoinReduce());
    Heard& changed = listen(EventType::CoinReduceEvent);

    gameplay.currentPhase = GamePhase::Play;
    frames(3);
    EXPECT_TRUE(perks().IsCoinReduce());
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 0);
    EXPECT_EQ(text(SaveKey::TimeEnableCoinReduce), fs::UtcNowText(world));
    EXPECT_EQ(stored().count(PopupPackKey::PopupCoinReduce), 1U);
    auto* popup = fs::PopupCoinPack::Of(world, PopupPackKey::PopupCoinReduce);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown()) << "its pop-up opens";
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Pause);
    // Its buttons take a tap only once the card's punch has landed.
    tap(centreOf(part("CoinReduceBox/confirm")));
    EXPECT_TRUE(popup->IsShown());
    run(0.4);
    tap(centreOf(part("CoinReduceBox/confirm")));
    frames(2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);

    ASSERT_EQ(column().icons.size(), 1U);
    fs::BtnOpenPopupPack& icon = *column().icons.front();
    EXPECT_EQ(icon.timeTxt->text, "<size=45>30</size>:<size=45>00</size>");
    check();
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 0) << "a check while it runs changes nothing";

    // The icon counts down on real time and ends the perk: it leaves the column's lists.
    icon.distance = 2;
    run(2.2);
    frames(2);
    EXPECT_FALSE(perks().IsCoinReduce());
    EXPECT_EQ(changed.count, 2);
    EXPECT_TRUE(column().icons.empty());
    EXPECT_TRUE(column().items.empty());
    EXPECT_EQ(fs::PopupCoinPack::Of(world, PopupPackKey::PopupCoinReduce), nullptr);
    EXPECT_TRUE(stored().empty());

    // The pause is counted from the start: before it ends a check does nothing, after it one starts.
    moveClock(86399);
    check();
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 0);
    moveClock(1);
    check();
    frames(2);
    EXPECT_TRUE(perks().IsCoinReduce());
}

TEST_F(CoinOffersTest, AStartCutOffBeforePlayDoesNotBlockTheNextScene) {
    level(GamePhase::Init);
    buildCoinOffers();
    frames(2);
    check();
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 1);
    check();
    // The scene goes before play: the next scene's manager starts afresh.
    for (auto* m : world.findAll<fs::PopupPackManager>(true))
        m->object().destroy();
    frames(1);
    buildCoinOffers();
    frames(2);
    EXPECT_EQ(state(SaveKey::HasEnableCoinReduce), 0);
    check();
    Gameplay::Scripts::Gameplay::Instance()->currentPhase = GamePhase::Play;
    frames(3);
    EXPECT_TRUE(perks().IsCoinReduce()) << "the first start still needs no pause";
}

// A coin reduce started 10 minutes before the scene start, and one that cannot be read.
std::string recordStore(std::string_view moment) {
    const std::string json =
        std::string(R"({"PopupCoinReduce": {"ActiveTime": ")") + std::string(moment) +
        R"(", "PopupStatus": 0}, "PopupCoinBooster": {"ActiveTime": "not a date", "PopupStatus": 0}})";
    return kerb::platform::Json{{"PopupPackEvent", kerb::data::Security::Encrypt(json, "a phrase for tests")},
                                {"IsEnableCoinReduce", 1},
                                {"TimeEnableCoinReduce", std::string(moment)}}
        .dump();
}

class RunningCoinReduceTest : public CoinOffersTest {
  protected:
    RunningCoinReduceTest() : CoinOffersTest(recordStore("03/05/2024 13:57:09")) {}
};

TEST_F(RunningCoinReduceTest, ASceneLoadKeepsItWithItsTimeLeftWithoutOpeningItsPopup) {
    level(GamePhase::Play);
    buildCoinOffers();
    frames(3);
    EXPECT_TRUE(perks().IsCoinReduce());
    EXPECT_EQ(perks().CoinBooster(), 0) << "the unreadable booster entry counts as expired";
    EXPECT_EQ(manager().CurrentSaveData.ListPopupPack.count(PopupPackKey::PopupCoinBooster), 0U);
    ASSERT_EQ(column().icons.size(), 1U);
    EXPECT_EQ(column().icons.front()->distance, 1800 - 600);
    EXPECT_FALSE(fs::PopupCoinPack::Of(world, PopupPackKey::PopupCoinReduce)->IsShown());
    // Its icon opens it in play.
    press("OfferButtons/CoinOfferIcons/IconCoinReduce");
    frames(2);
    EXPECT_TRUE(fs::PopupCoinPack::Of(world, PopupPackKey::PopupCoinReduce)->IsShown());
}

class EndedCoinReduceTest : public CoinOffersTest {
  protected:
    EndedCoinReduceTest() : CoinOffersTest(recordStore("03/05/2024 13:00:00")) {}
};

TEST_F(EndedCoinReduceTest, OneThatEndedWhileTheGameWasClosedIsDropped) {
    level(GamePhase::Play);
    buildCoinOffers();
    frames(3);
    EXPECT_FALSE(perks().IsCoinReduce());
    EXPECT_TRUE(column().icons.empty());
    EXPECT_TRUE(manager().CurrentSaveData.ListPopupPack.empty());
}

TEST_F(CoinOffersTest, TheCoinBoosterStartsOnlyAtLevel2AndDoublesTheFactor) {
    level(GamePhase::Play);
    buildCoinOffers();
    frames(2);
    Profile::LevelDisplay(3);
    kerb::data::EventManager::Annouce(EventType::CheckShowCoinBoosterEvent);
    frames(2);
    EXPECT_EQ(perks().CoinBooster(), 0);
    Profile::LevelDisplay(2);
    kerb::data::EventManager::Annouce(EventType::CheckShowCoinBoosterEvent);
    frames(2);
    EXPECT_EQ(perks().CoinBooster(), 1);
    auto* popup = fs::PopupCoinPack::Of(world, PopupPackKey::PopupCoinBooster);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Gameplay::Scripts::Gameplay::Instance()->CurrentPhase(), GamePhase::Play) << "no phase change";
    // Its picture plays "run" once on track 0 with "idle" looping on track 1, and the card lands at full
    // size with a small punch, as the coin reduce's does.
    const auto* booster = dynamic_cast<fs::PopupCoinBooster*>(popup);
    ASSERT_TRUE(booster && booster->skeletonAnimation);
    const engine::PartAnimation& animation = *booster->skeletonAnimation;
    ASSERT_TRUE(animation.current(0) && animation.current(1));
    EXPECT_EQ(animation.current(0)->name, "run");
    EXPECT_EQ(animation.current(1)->name, "idle");
    EXPECT_NEAR(popup->box->transform().localScale.x, 1.0F, 0.03F);
    run(2);
    ASSERT_TRUE(animation.current(1));
    EXPECT_EQ(animation.current(1)->name, "idle") << "idle loops on";
    press("CoinBoosterBox/close");
    frames(2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(world.time().timeScale, 1);
}

} // namespace
} // namespace Game::Shop::testing
