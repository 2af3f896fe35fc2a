// The boosters on a real level with the play screen built: the price rule; the sort and the shuffle; each
// pop-up opened by its button or a tap on a locked space, paid with coins (refused when short), with a
// rewarded advertisement (buttons held still until it ends) or free while a pass runs; the VIP booster sold
// only while a car could be picked and only once, its wait refusing the other buttons and ending when no
// car is left; and the price labels following the coin-reduce switch.
#include "data/event_manager.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/guest.hpp"
#include "game/ui/booster_ads.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/booster_table.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/screen_flow.hpp"
#include "game/ui/special_function.hpp"
#include "json_events.hpp"
#include "platform/tap_button.hpp"
#include "services/level_analytics.hpp"
#include "services/outside_services.hpp"

#include <algorithm>
#include <map>

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using Scripts::testing::TestCar;
using Scripts::testing::TestLevel;
namespace services = kerb::services;

struct TestPerks : Perks {
    bool reduce = false;
    bool pass = false;
    std::int64_t passLeft = 0;
    bool vipForLife = false;
    [[nodiscard]] bool IsCoinReduce() const override { return reduce; }
    [[nodiscard]] bool IsFree1HourActive() const override { return pass; }
    [[nodiscard]] std::int64_t Free1HourTimeRemaining() const override { return passLeft; }
    [[nodiscard]] bool IsVipForLifePurchased() const override { return vipForLife; }
};

// Rewarded advertisements that end when the test says so.
struct TestAds : RewardedAds {
    std::vector<std::string> placements;
    Done pending;
    bool showing = false;
    bool ready = true;

    bool Show(std::string_view placement, Done done) override {
        placements.emplace_back(placement);
        if (!ready) return false;
        pending = std::move(done);
        showing = true;
        return true;
    }
    [[nodiscard]] bool IsShowing() const override { return showing; }
    void finish(bool rewarded) {
        showing = false;
        if (Done d = std::exchange(pending, {})) d(rewarded);
    }
};

// A small car of colour 1 (played into a space first), a clear 6-seat car of colour 2, and a car of colour
// 3 blocked by a car of colour 4 in front of it.
TestLevel boosterLevel() {
    TestLevel level;
    level.guests = {1, 3, 3, 1, 1, 3, 3, 2, 2, 2, 2, 2, 2, 1, 4, 4, 4, 4};
    level.cars = {TestCar{1, {-3, -2}}, TestCar{2, {0, -2}, Directions::Top, CarSize::Medium6Slots},
                  TestCar{4, {3, -1}}, TestCar{3, {3, -3}}};
    return level;
}

class BoosterTest : public Scripts::testing::CarParkTest {
  protected:
    BoosterTest() {
        auto p = std::make_unique<TestPerks>();
        perks = p.get();
        Perks::Install(run->world, std::move(p));
        auto a = std::make_unique<TestAds>();
        ads = a.get();
        RewardedAds::Install(run->world, std::move(a));
        services::OutsideServices::Of(run->world).jsonAnalytics = &json;
        // The screens' own flow: toasts on the play screen, the tap on a locked space to its pop-up.
        LevelFlow::Install(run->world, std::make_unique<ScreenFlow>());
    }

    // The level loaded as `load` does, with the play screen's types (and the kit) from the source tree.
    void start(const TestLevel& level = boosterLevel()) {
        writeLevel(1, level.text());
        prepare();
        registerScreenTypes(kerb::engine::LayoutRegistry::of(run->world));
        run->world.loadScene(std::string(GameplaySceneName));
        ASSERT_TRUE(until([this] { return phase() == GamePhase::Play; }, 10)) << "the level never started";
        frames(2);
        ASSERT_NE(boosters(), nullptr) << "the boosters were not built";
    }
    // Plays the first car into a space and lets its one guest board.
    void parkFirstCar() {
        tap(car(0));
        ASSERT_TRUE(
            until([] { return !lot().carInParking.empty() && lot().carInParking[0]->CurrentGuest() == 1; }));
        seconds(1);
    }

    static SpecialFunction* boosters() { return CanvasManager::Instance()->specialFunction.get(); }
    // Taps the visible button of that name as a player would; false when there is none.
    bool press(std::string_view name) {
        auto& w = run->world;
        return kerb::platform::testing::tapButton(w.system<kerb::engine::EventSystem>(),
                                                  w.system<kerb::engine::Input>(), name,
                                                  [this] { frames(); });
    }
    static std::string toast() {
        const auto& hud = CanvasManager::Instance()->object();
        return kerb::engine::findPartObject(hud, "Message").activeSelf()
                   ? kerb::engine::findPart<kerb::engine::Text>(hud, "Message/Text").text
                   : std::string();
    }
    static bool vipButtonShown() {
        return kerb::engine::findPartObject(CanvasManager::Instance()->object(), "vip").activeSelf();
    }
    static std::vector<int> queue() {
        std::vector<int> out;
        for (ObjectColor c : gameplay().guest)
            out.push_back(static_cast<int>(c));
        return out;
    }
    static std::map<std::pair<CarSize, ObjectColor>, int> colourCounts() {
        std::map<std::pair<CarSize, ObjectColor>, int> out;
        for (CarControl* c : mapCars())
            ++out[{c->SizeOfCar(), c->ColorOfCar()}];
        return out;
    }
    [[nodiscard]] float timeScale() { return run->world.time().timeScale; }

    TestPerks* perks = nullptr;
    TestAds* ads = nullptr;
    JsonEvents json;
};

TEST(BoosterPrice, ThirtyPercentOffRoundsHalvesToEven) {
    const std::vector<std::pair<int, int>> cases{{25, 18}, {15, 10}, {50, 35}, {0, 0}, {180, 126}, {5, 4}};
    for (const auto& [cost, reduced] : cases)
        EXPECT_EQ(ReducedCost(cost, 0.7F), reduced) << cost;
}

TEST_F(BoosterTest, TheTableHasARowForEveryFeatureAndTheLevelHoldsIt) {
    start();
    const BoosterTable& table = BoosterTable::Of(run->world);
    for (FeatureName f :
         {FeatureName::SortGuest, FeatureName::ShuffleCar, FeatureName::VipParking, FeatureName::Revive})
        EXPECT_GT(FeatureCost(table.specialFeatureConfig, f), 0) << memberName(f);
    EXPECT_EQ(gameplay().specialFeatureConfig.features.size(), 4U);
    const std::int32_t cost = FeatureCost(table.specialFeatureConfig, FeatureName::SortGuest);
    EXPECT_EQ(FeaturePrice(run->world, FeatureName::SortGuest), cost);
    perks->reduce = true;
    EXPECT_EQ(FeaturePrice(run->world, FeatureName::SortGuest), ReducedCost(cost, 0.7F));
}

TEST_F(BoosterTest, SortFillsTheParkedCarsFreeSeatsFirstThenTheClearCarsLosingNoGuest) {
    start();
    parkFirstCar();
    ASSERT_EQ(queue(), (std::vector<int>{3, 3, 1, 1, 3, 3, 2, 2, 2, 2, 2, 2, 1, 4, 4, 4, 4}));
    boosters()->guestNeedSort = 6;
    lot().canProcess = false;
    boosters()->SortGuest();
    // Three for the parked car's free seats, three of the clear 6-seat car; the blocked car of 3 gets none.
    EXPECT_EQ(queue(), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 4, 4, 4, 4}));
    // The queue shown follows the new order, and boarding goes on.
    const auto& shown = GuestManager::Instance()->guestList;
    for (std::size_t i = 0; i < shown.size() && i < queue().size(); ++i)
        if (shown[i]) {
            EXPECT_EQ(static_cast<int>(shown[i]->guestColor), queue()[i]) << i;
        }
    EXPECT_TRUE(lot().CanProcess());
}

TEST_F(BoosterTest, SortWithNothingToSortLeavesTheQueueAndStillLetsBoardingGoOn) {
    TestLevel level;
    level.guests = {1, 1, 1, 1, 2, 2, 2, 2};
    // The two cars face each other: neither way is clear.
    level.cars = {TestCar{1, {0, -2}, Directions::Right}, TestCar{2, {1.2F, -2}, Directions::Left}};
    start(level);
    const auto before = queue();
    lot().canProcess = false;
    boosters()->SortGuest();
    EXPECT_EQ(queue(), before);
    EXPECT_TRUE(boosters()->listGuestSorted.empty());
    EXPECT_TRUE(lot().CanProcess());
}

TEST_F(BoosterTest, ShuffleFlashesOnRealTimeThenDealsColoursWithinEachSizeSparingConeColours) {
    TestLevel level = boosterLevel();
    level.guests.insert(level.guests.end(), {5, 5, 5, 5, 6, 6, 6, 6, 6, 6});
    level.cars.push_back(TestCar{5, {-4, 0.5F}});
    level.cars.push_back(TestCar{6, {-1, 0.5F}, Directions::Top, CarSize::Medium6Slots});
    level.cones = kerb::platform::Json::array({{{"conePosition", {{"x", 4.5}, {"y", 1.5}, {"z", 0}}},
                                                {"coneColor", 4},
                                                {"coneType", 0},
                                                {"coneValue", 4}}});
    start(level);
    const auto counts = colourCounts();
    ASSERT_TRUE(lot().CheckIfColorInConeColor(static_cast<ObjectColor>(4)));
    CarControl* coneColoured = nullptr;
    for (CarControl* c : mapCars())
        if (c->ColorOfCar() == static_cast<ObjectColor>(4)) coneColoured = c;
    ASSERT_NE(coneColoured, nullptr);

    ASSERT_TRUE(press("shuffle"));
    Profile::CoinAmount(FeaturePrice(run->world, FeatureName::ShuffleCar));
    ASSERT_TRUE(press("buy"));
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_FALSE(boosters()->shuffleCarPopup->object().activeSelf());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(timeScale(), 0);
    // Five flashes of 0.25 s of real time while the level stands still, then the deal.
    seconds(1.1F);
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Pause);
    seconds(0.3F);
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(colourCounts(), counts);
    EXPECT_EQ(coneColoured->ColorOfCar(), static_cast<ObjectColor>(4));
    EXPECT_EQ(services::Counter(services::AeSaveKey::AeBoosterShuffle), 1);
}

TEST_F(BoosterTest, ABoosterBoughtWithTooFewCoinsIsRefusedAndWithExactlyThePriceLeavesNone) {
    start();
    parkFirstCar();
    ASSERT_TRUE(press("sort"));
    PopupBoosterFunction& sort = *boosters()->sortGuestPopup;
    ASSERT_TRUE(sort.IsOpen());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(timeScale(), 0);
    const std::int32_t price = FeaturePrice(run->world, FeatureName::SortGuest);
    ASSERT_GT(price, 0);
    Profile::CoinAmount(price - 1);
    const auto before = queue();
    ASSERT_TRUE(press("buy"));
    EXPECT_EQ(toast(), "Not enough coin");
    EXPECT_TRUE(sort.IsOpen());
    EXPECT_EQ(Profile::CoinAmount(), price - 1);
    EXPECT_EQ(queue(), before);

    Profile::CoinAmount(price);
    ASSERT_TRUE(press("buy"));
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_FALSE(sort.object().activeSelf());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(queue().front(), 1);
    EXPECT_EQ(services::Counter(services::AeSaveKey::AeBoosterSort), 1);
}

TEST_F(BoosterTest, SortAndShuffleRefuseWhenThereIsNoCarForThem) {
    start();
    parkFirstCar();
    // Only the parked car is left: it still takes guests, so the sort opens; nothing is there to shuffle.
    lot().carsInGame.clear();
    boosters()->OpenShufflePopup();
    EXPECT_EQ(toast(), "No car to shuffle");
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    boosters()->OpenSortPopup();
    EXPECT_TRUE(boosters()->sortGuestPopup->IsOpen());
    boosters()->ClosePopup();
    lot().carInParking.clear();
    boosters()->OpenSortPopup();
    EXPECT_EQ(toast(), "Can't sort guest");
    EXPECT_FALSE(boosters()->sortGuestPopup->IsOpen());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
}

TEST_F(BoosterTest, AnAdvertisementHoldsThePopupsButtonsUntilItsRewardArrives) {
    start();
    parkFirstCar();
    Profile::CoinAmount(10'000);
    ASSERT_TRUE(press("sort"));
    PopupBoosterFunction& sort = *boosters()->sortGuestPopup;
    ASSERT_TRUE(press("watch"));
    EXPECT_EQ(ads->placements, std::vector<std::string>{"sort_guest_function"});
    EXPECT_TRUE(sort.WaitingForAd());
    // Meanwhile neither close nor buy acts, and no second advertisement is asked for.
    ASSERT_TRUE(press("close"));
    ASSERT_TRUE(press("buy"));
    ASSERT_TRUE(press("watch"));
    EXPECT_TRUE(sort.IsOpen());
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
    EXPECT_EQ(ads->placements.size(), 1U);

    const int videos = Profile::TotalRewardVideo();
    ads->finish(true);
    EXPECT_FALSE(sort.object().activeSelf());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(queue().front(), 1);
    EXPECT_EQ(Profile::CoinAmount(), 10'000);
    EXPECT_EQ(Profile::TotalRewardVideo(), videos + 1);
    ASSERT_FALSE(json.events.empty());
    EXPECT_EQ(json.events.back(), "SortGuestAds {\"level\":" + std::to_string(Profile::LevelDisplay()) + "}");
    EXPECT_EQ(services::Counter(services::AeSaveKey::AeTotalRVsWatched), 1);
    EXPECT_EQ(services::Counter(services::AeSaveKey::AeBoosterSort), 1);
}

TEST_F(BoosterTest, AnAdvertisementWithoutRewardOrThatFailsToShowChangesNothingAndFreesTheButtons) {
    start();
    ASSERT_TRUE(press("shuffle"));
    PopupBoosterFunction& shuffle = *boosters()->shuffleCarPopup;
    const auto counts = colourCounts();
    ASSERT_TRUE(press("watch"));
    ads->finish(false);
    EXPECT_TRUE(shuffle.IsOpen());
    EXPECT_FALSE(shuffle.WaitingForAd());
    // One that never shows ends its wait without a call back.
    ASSERT_TRUE(press("watch"));
    ASSERT_TRUE(shuffle.WaitingForAd());
    ads->showing = false;
    ads->pending = {};
    frames();
    EXPECT_FALSE(shuffle.WaitingForAd());
    // None ready: nothing is awaited.
    ads->ready = false;
    ASSERT_TRUE(press("watch"));
    EXPECT_FALSE(shuffle.WaitingForAd());
    EXPECT_EQ(ads->placements.size(), 3U);
    EXPECT_EQ(colourCounts(), counts);
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Pause);
    ASSERT_TRUE(press("close"));
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    EXPECT_TRUE(json.events.empty());
}

TEST_F(BoosterTest, ALockedSpaceOpensByAdvertisementOrFreeWithThePass) {
    start();
    ASSERT_EQ(open(), 4);
    ParkingSpace& locked = *lot().parkingSpaces[4];
    tapWorld(glm::vec2(locked.transform().position()));
    PopupBoosterFunction& parking = *boosters()->parkingPopup;
    ASSERT_TRUE(parking.IsOpen());
    EXPECT_EQ(boosters()->parkingSpace.get(), &locked);
    EXPECT_FALSE(press("buy")) << "the extra space is not sold for coins";
    ASSERT_TRUE(press("watch"));
    EXPECT_EQ(ads->placements.back(), "unlock_parking_slot");
    ads->finish(true);
    EXPECT_EQ(locked.CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(lot().parkingSpaceOpened(), 5);
    EXPECT_FALSE(boosters()->parkingSpace);
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);
    ASSERT_FALSE(json.events.empty());
    EXPECT_TRUE(json.events.back().starts_with("OpenParking ")) << json.events.back();

    // With the pass the free look shows, and its button opens the next space.
    perks->pass = true;
    ParkingSpace& next = *lot().parkingSpaces[5];
    tapWorld(glm::vec2(next.transform().position()));
    ASSERT_TRUE(parking.IsOpen());
    EXPECT_TRUE(parking.purchased->activeSelf());
    EXPECT_FALSE(parking.normal->activeSelf());
    EXPECT_TRUE(parking.timeRemainingGroup->activeSelf());
    ASSERT_TRUE(press("free"));
    EXPECT_EQ(next.CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(lot().parkingSpaceOpened(), 6);
}

TEST_F(BoosterTest, APassThatEndsWhileOpenKeepsTheFreeLookUntilTheNextOpening) {
    start();
    perks->pass = true;
    ASSERT_TRUE(press("sort"));
    PopupBoosterFunction& sort = *boosters()->sortGuestPopup;
    EXPECT_TRUE(sort.purchased->activeSelf());
    perks->pass = false;
    frames(2);
    EXPECT_TRUE(sort.purchased->activeSelf());
    ASSERT_TRUE(press("close"));
    ASSERT_TRUE(press("sort"));
    EXPECT_TRUE(sort.normal->activeSelf());
    EXPECT_FALSE(sort.purchased->activeSelf());
    EXPECT_FALSE(sort.timeRemainingGroup->activeSelf());
}

TEST_F(BoosterTest, WhileThePassRunsEachPopupShowsItsTimeLeftFrameByFrame) {
    start();
    perks->pass = true;
    perks->passLeft = 3600;
    ASSERT_TRUE(press("shuffle"));
    PopupBoosterFunction& shuffle = *boosters()->shuffleCarPopup;
    ASSERT_TRUE(shuffle.timeRemainingGroup->activeInHierarchy());
    frames();
    EXPECT_EQ(shuffle.freeTimeRemaining->text, "<size='50'>1</size>h");
    perks->passLeft = 3599;
    frames();
    EXPECT_EQ(shuffle.freeTimeRemaining->text, "<size='50'>59</size>m<size='50'>59</size>s");
    // A pass that ends while the pop-up is open leaves the last time shown.
    perks->pass = false;
    perks->passLeft = -2;
    frames();
    EXPECT_EQ(shuffle.freeTimeRemaining->text, "<size='50'>59</size>m<size='50'>59</size>s");
}

TEST_F(BoosterTest, VipForLifeMakesTheVipSpaceFreeAndTheNextTappedCarFliesThere) {
    start();
    const auto x = [](std::string_view name) {
        return kerb::engine::findPart<kerb::engine::RectTransform>(CanvasManager::Instance()->object(), name)
            .anchoredPosition()
            .x;
    };
    const float sortX = x("sort"), shuffleX = x("shuffle"), vipX = x("vip");
    perks->vipForLife = true;
    ASSERT_TRUE(press("vip"));
    PopupBoosterFunction& vip = *boosters()->vipParkingPopup;
    EXPECT_TRUE(vip.purchased->activeSelf());
    ASSERT_TRUE(press("free"));
    ParkingSpace& space = *lot().vipParkingSpace;
    EXPECT_EQ(lot().parkingSpaces.front().get(), &space);
    EXPECT_EQ(space.CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(lot().parkingSpaceOpened(), 5);
    EXPECT_TRUE(PlayerController::Instance()->vipCarSelected);
    EXPECT_FALSE(PlayerController::Instance()->uiInteractable);
    EXPECT_FALSE(vipButtonShown());
    // The two buttons left close ranks about the row's centre, one step apart as before.
    EXPECT_FLOAT_EQ(x("sort") + x("shuffle"), sortX + vipX);
    EXPECT_FLOAT_EQ(x("shuffle") - x("sort"), shuffleX - sortX);

    // While it waits, the booster buttons are refused.
    ASSERT_TRUE(press("sort"));
    EXPECT_EQ(toast(), "Not available at this time");
    EXPECT_FALSE(boosters()->sortGuestPopup->IsOpen());

    // The blocked car of colour 3 flies to the VIP space all the same.
    CarControl& blocked = car(3);
    ASSERT_FALSE(blocked.CheckCanMove());
    tap(blocked);
    ASSERT_TRUE(until([&] { return blocked.inParkingSpace; }));
    EXPECT_EQ(blocked.ParkingSpace(), &space);
    EXPECT_TRUE(PlayerController::Instance()->uiInteractable);
    EXPECT_EQ(services::Counter(services::AeSaveKey::AeBoosterVipSlot), 1);
}

TEST_F(BoosterTest, TheVipBoosterIsNotSoldWithoutACarToPickNorOnceItsSpaceIsOpen) {
    TestLevel level;
    level.guests = {1, 1, 1, 1, 2, 2, 2, 2};
    level.cars = {TestCar{1, {-2, -2}}, TestCar{2, {2, -2}, Directions::Top, CarSize::Small4Slots, true}};
    start(level);
    CarControl& mystery = car(1);
    tap(car(0));
    // The mystery car's way is clear, so it showed its colour: hide it again.
    mystery.unlockMystery = false;
    boosters()->OpenVipParkingPopup();
    EXPECT_EQ(toast(), "Not available at this time");
    EXPECT_FALSE(boosters()->vipParkingPopup->IsOpen());
    EXPECT_EQ(gameplay().CurrentPhase(), GamePhase::Play);

    // A resumed level that used the VIP space opens it as the car park is restored: no second sale.
    mystery.unlockMystery = true;
    lot().UnlockVipParkingSpace();
    frames();
    EXPECT_FALSE(vipButtonShown());
    boosters()->OpenVipParkingPopup();
    EXPECT_FALSE(boosters()->vipParkingPopup->IsOpen());
}

TEST_F(BoosterTest, AVipWaitWithNoCarLeftToPickEnds) {
    start();
    Profile::CoinAmount(FeaturePrice(run->world, FeatureName::VipParking));
    ASSERT_TRUE(press("vip"));
    ASSERT_TRUE(press("buy"));
    EXPECT_EQ(Profile::CoinAmount(), 0);
    ASSERT_TRUE(PlayerController::Instance()->vipCarSelected);
    // Every car left hides its colour: none could be picked.
    for (CarControl* c : mapCars()) {
        c->carInfo.isMysteryCar = true;
        c->unlockMystery = false;
    }
    frames();
    EXPECT_FALSE(PlayerController::Instance()->vipCarSelected);
    EXPECT_TRUE(PlayerController::Instance()->uiInteractable);
    EXPECT_FALSE(lot().parkingCover && lot().parkingCover->activeSelf());
    // The opened space serves ordinary cars.
    EXPECT_EQ(lot().GetParkingSpace(), lot().vipParkingSpace.get());
}

TEST_F(BoosterTest, TheCoinReduceSwitchChangesAnOpenLabelAtOnceAndThePriceAtTheTap) {
    start();
    ASSERT_TRUE(press("vip"));
    ASSERT_TRUE(boosters()->vipParkingPopup->IsOpen());
    const auto& card = boosters()->vipParkingPopup->object();
    const std::int32_t cost =
        FeatureCost(BoosterTable::Of(run->world).specialFeatureConfig, FeatureName::VipParking);
    EXPECT_EQ(kerb::engine::findPart<kerb::engine::Text>(card, "PriceNormal").text, std::to_string(cost));
    EXPECT_TRUE(kerb::engine::findPartObject(card, "CoinNormal").activeSelf());
    perks->reduce = true;
    kerb::data::EventManager::Annouce(kerb::data::EventType::CoinReduceEvent);
    frames(2);
    EXPECT_TRUE(kerb::engine::findPartObject(card, "CoinReduce").activeSelf());
    EXPECT_FALSE(kerb::engine::findPartObject(card, "CoinNormal").activeSelf());
    const std::int32_t reduced = ReducedCost(cost, 0.7F);
    EXPECT_EQ(kerb::engine::findPart<kerb::engine::Text>(card, "PriceReduced").text, std::to_string(reduced));
    Profile::CoinAmount(reduced);
    ASSERT_TRUE(press("buy"));
    EXPECT_EQ(Profile::CoinAmount(), 0);
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
