// The car park: its build from a level and the spaces it opens, boarding in parking order with the
// payment of a full car and its departure, the lose check, the car park's toasts, and the restore of a
// saved car park with the direct parking of its cars.
#include "data/profile.hpp"
#include "game/level/level_json.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/car_park_view.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/saved_playing_level.hpp"

#include <algorithm>
#include <cmath>

namespace Game::Gameplay::Scripts::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// What the player owns, as the test sets it.
struct TestPerks : Perks {
    float booster = 0;
    [[nodiscard]] float CoinBooster() const override { return booster; }
};

class CarParkFlowTest : public CarParkTest {
  protected:
    [[nodiscard]] int said(const std::string& call) const {
        return static_cast<int>(std::ranges::count(run->flow->calls, call));
    }
    [[nodiscard]] static bool parked(const CarControl& c) {
        return std::ranges::any_of(lot().CarInParking(), [&](const auto& h) { return h.get() == &c; });
    }
    // Taps each car in turn, a cool-down apart, and runs until all are in their spaces.
    void park(const std::vector<CarControl*>& cars) {
        for (CarControl* c : cars) {
            tap(*c);
            ASSERT_TRUE(c->isGoToParking);
            seconds(0.25F);
        }
        ASSERT_TRUE(until(
            [&] { return std::ranges::all_of(cars, [](CarControl* c) { return c->inParkingSpace; }); }));
    }
    // A row of cars at the bottom of the lot, all facing down, one per colour given.
    static std::vector<TestCar> row(const std::vector<int>& colors) {
        std::vector<TestCar> out;
        for (std::size_t i = 0; i < colors.size(); ++i)
            out.push_back({.color = colors[i],
                           .at = {-4.5F + 1.25F * static_cast<float>(i), -6.5F},
                           .heading = Directions::Down});
        return out;
    }
};

TEST_F(CarParkFlowTest, OpensTheLevelsSpacesAndOneMoreForEachPackBought) {
    struct Case {
        std::vector<std::string> bought;
        int open;
    };
    // Seven ordinary spaces beside the VIP one.
    const std::vector<Case> cases = {
        {{}, 4},
        {{"IsParkingLotPurchased"}, 5},
        {{"IsParkingLotPurchased", "IsParkingLot2Purchased"}, 6},
        {{"IsParkingLotPurchased", "IsParkingLot2Purchased", "rescueLiveOpsRewardTaken"}, 7},
        {{"IsFullParkingLotPurchased"}, 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.open) + " open");
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        for (const std::string& flag : k.bought)
            run->typedStore.set<bool>(flag, true);
        load({.guests = {2, 2, 2, 2}, .cars = row({1})});
        EXPECT_EQ(open(), k.open);
        EXPECT_EQ(lot().parkingSpaceInit, k.open);
        // The VIP space stays closed and out of the row until the booster opens it.
        EXPECT_EQ(lot().parkingSpaces.size(), 7U);
    }
    // Every space open: one more changes nothing.
    lot().UnlockOneMoreParkingSpace();
    EXPECT_EQ(lot().parkingSpaceInit, 7);
    EXPECT_EQ(open(), 7);
}

TEST_F(CarParkFlowTest, BuildsConesOfAPositiveValueOnly) {
    using kerb::platform::Json;
    TestLevel level{.guests = {2, 2, 2, 2}, .cars = row({1})};
    for (const int value : {0, 3, -1})
        level.cones.push_back({{"conePosition", {{"x", 2}, {"y", -2}, {"z", 0}}},
                               {"coneColor", 2},
                               {"coneType", 0},
                               {"coneValue", value}});
    load(level);
    EXPECT_EQ(lot().ConeInGame().size(), 1U);
    EXPECT_TRUE(lot().CheckIfColorInConeColor(ObjectColor::Cyan));
    EXPECT_FALSE(lot().CheckIfColorInConeColor(ObjectColor::Blue));
}

TEST_F(CarParkFlowTest, GuestsBoardTheEarlierParkedCarFirstAndAFullCarPaysFreesItsSpaceAndLeaves) {
    load({.guests = {1, 1, 1, 1, 1, 1, 1, 1}, .cars = row({1, 1})});
    CarControl& first = car(0);
    CarControl& second = car(1);
    const int coins = kerb::data::Profile::CoinAmount();
    int rescued = 0;
    static int* counter = nullptr;
    counter = &rescued;
    GameEvents::Instance()->GuestRescued.Subscribe(+[](ObjectColor, std::int32_t qty) { *counter += qty; });
    park({&first, &second});
    ASSERT_TRUE(until([&] { return first.currentGuest == 4; }));
    EXPECT_EQ(second.currentGuest, 0);
    // Full as soon as the last seat is given: out of the parked list, its space kept until it pays.
    EXPECT_FALSE(parked(first));
    Scripts::ParkingSpace* space = first.ParkingSpace();
    EXPECT_EQ(space->CurrentStatus(), ParkingSpaceStatus::Busy);
    ASSERT_TRUE(until([&] { return first.SeatedGuests() == 0 && first.canDeactivate; }));
    EXPECT_EQ(rescued, 4);
    EXPECT_EQ(kerb::data::Profile::CoinAmount(), coins + 4);
    EXPECT_EQ(space->CurrentStatus(), ParkingSpaceStatus::Empty);
    EXPECT_EQ(gameplay().GetGuestStatistical(ObjectColor::Blue), 4);
    frames(2);
    EXPECT_FALSE(first.object().activeSelf());

    // The second car takes the last guest: the level is won only once it has driven off.
    ASSERT_TRUE(until([&] { return second.currentGuest == 4; }));
    EXPECT_TRUE(second.IsLastCar());
    ASSERT_TRUE(until([&] { return second.guests.empty() && !second.IsMoving() && second.canDeactivate; }));
    EXPECT_EQ(phase(), GamePhase::Win);
    EXPECT_EQ(kerb::data::Profile::CoinAmount(), coins + 8);
    // Each guest sits down with the boarding sound at the clip's own volume; each full car sounds once.
    EXPECT_EQ(said("PlaySound(Enter_car)"), 8);
    EXPECT_EQ(said("PlaySound(Car_full)"), 2);
}

TEST_F(CarParkFlowTest, TheFirstGuestBoardsOnArrivalAndTheNextOnesABoardingIntervalOfStandingApart) {
    load({.guests = {1, 1, 1, 1, 2}, .cars = row({1})});
    CarControl& c = car(0);
    tap(c);
    ASSERT_TRUE(until([&] { return c.inParkingSpace; }));
    // The boarding step runs in the frame of the arrival: the front guest is on the way at once.
    EXPECT_EQ(c.currentGuest, 1);
    std::vector<int> at{0};
    for (int frame = 1; frame < 600 && c.currentGuest < 4; ++frame) {
        const int before = c.currentGuest;
        frames();
        if (c.currentGuest != before) at.push_back(frame);
    }
    ASSERT_EQ(at.size(), 4U);
    const int interval = static_cast<int>(lot().timeDelay * 60);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], interval - 1);
}

TEST_F(CarParkFlowTest, AFullCarPaysOnePlusTheBoosterTimesItsSeatsWithHalvesToEven) {
    struct Case {
        float booster;
        int paid;
    };
    for (const Case k : {Case{0, 4}, Case{1, 8}, Case{0.125F, 4}, Case{0.375F, 6}}) {
        SCOPED_TRACE("booster " + std::to_string(k.booster));
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        auto perks = std::make_unique<TestPerks>();
        perks->booster = k.booster;
        Perks::Install(run->world, std::move(perks));
        load({.guests = {1, 1, 1, 1, 2}, .cars = row({1})});
        const int coins = kerb::data::Profile::CoinAmount();
        park({&car(0)});
        ASSERT_TRUE(until([&] { return kerb::data::Profile::CoinAmount() != coins; }));
        EXPECT_EQ(kerb::data::Profile::CoinAmount() - coins, k.paid);
        // Coins fly from every full car; the amount floats over it only while the booster runs.
        EXPECT_EQ(gameplay().pooler->size("CoinEffect"), 1U);
        EXPECT_EQ(gameplay().pooler->size("CoinTextEffect"), k.booster != 0 ? 1U : 0U);
    }
}

TEST_F(CarParkFlowTest, AFullCarParkEndsTheLevelOnlyWhenNoSpaceIsLeftToOpen) {
    struct Case {
        int spaces;
        int testRemoveLose;
        GamePhase then;
    };
    for (const Case k :
         {Case{1, 0, GamePhase::PreLose}, Case{7, 0, GamePhase::Lose}, Case{7, 1, GamePhase::PreLose}}) {
        SCOPED_TRACE(std::to_string(k.spaces) + " spaces, remote switch " + std::to_string(k.testRemoveLose));
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        run->remote->values["TestRemoveLoseGame"] = std::to_string(k.testRemoveLose);
        run->preferences.setInt("_enable_lose", 0);
        std::vector<int> colors(static_cast<std::size_t>(k.spaces), 2);
        load({.guests = {1, 1, 1, 1}, .cars = row(colors), .spaces = k.spaces});
        park(mapCars());
        frames(2);
        EXPECT_EQ(phase(), k.then);
        EXPECT_FALSE(lot().CanProcess());
    }
}

TEST_F(CarParkFlowTest, BoardingStopsWithoutALoseWhileASpaceIsFreeAndTheNextArrivalRestartsIt) {
    load({.guests = {1, 1, 1, 1}, .cars = row({2, 1}), .spaces = 3});
    park({&car(0)});
    frames(2);
    EXPECT_FALSE(lot().CanProcess());
    EXPECT_EQ(phase(), GamePhase::Play);
    CarControl& blue = car(0);
    park({&blue});
    EXPECT_TRUE(until([&] { return blue.currentGuest == 1; }, 1));
}

TEST_F(CarParkFlowTest, TheCarParkSaysWhenOneSpaceIsLeftAndWhenATapFindsItFull) {
    // The big car keeps the four guests and stays, so nothing ends the level.
    TestLevel level{.guests = {1, 1, 1, 1}, .cars = row({1, 3, 4}), .spaces = 2};
    level.cars[0].size = CarSize::Big10Slots;
    load(level);
    CarControl& big = car(0);
    CarControl& other = car(1);
    CarControl& last = car(2);
    tap(big);
    seconds(0.25F);
    tap(other);
    seconds(0.25F);
    // Both spaces are reserved, neither holds a car yet: the tap does nothing and says nothing.
    tap(last);
    EXPECT_FALSE(last.isMove);
    EXPECT_EQ(said("ShowMessage(The parking space is full, 2)"), 0);
    ASSERT_TRUE(until([&] { return big.inParkingSpace && other.inParkingSpace; }));
    EXPECT_EQ(said("ShowMessage(There's only one space left, 1)"), 1);
    seconds(0.25F);
    tap(last);
    EXPECT_FALSE(last.isMove);
    EXPECT_EQ(said("ShowMessage(The parking space is full, 2)"), 1);
}

TEST_F(CarParkFlowTest, TapsOnSpacesAreRefusedWhileTheVipBoosterWaits) {
    load({.guests = {1, 1, 1, 1}, .cars = row({2})});
    PlayerController::Instance()->uiInteractable = false;
    for (const std::size_t index : {0U, 6U}) {
        tapWorld(glm::vec2(lot().parkingSpaces[index]->transform().position()));
        seconds(0.25F);
    }
    EXPECT_EQ(said("ShowMessage(Not available at this time, 1)"), 2);
}

TEST_F(CarParkFlowTest, TheTestToolSeesSpacesCarsAndParkedCarsInPixels) {
    load({.guests = {1, 1, 2, 2},
          .cars = {{.color = 1, .at = {-3, -6.5F}, .heading = Directions::Down},
                   {.color = 2, .at = {0, 0}, .mystery = true},
                   {.color = 3, .at = {0, 1.5F}, .heading = Directions::Left}},
          .spaces = 2});
    park({&car(0)});
    const CarParkView view = describeCarPark(run->world);
    ASSERT_EQ(view.spaces.size(), 7U);
    EXPECT_EQ(view.spaces[0].name, "ParkingSpace2");
    EXPECT_EQ(view.spaces[0].status, "Busy");
    EXPECT_EQ(view.spaces[2].status, "Lock");
    const glm::vec2 pixel = kerb::engine::Camera::main(run->world)->worldToScreen(glm::vec3(0, 1.5F, 0));
    ASSERT_EQ(view.cars.size(), 2U);
    EXPECT_TRUE(view.cars[0].hidden);
    EXPECT_FALSE(view.cars[0].clear);
    EXPECT_EQ(view.cars[1].color, 3);
    EXPECT_TRUE(view.cars[1].clear);
    EXPECT_FALSE(view.cars[1].moving);
    EXPECT_NEAR(view.cars[1].x, pixel.x, 0.5F);
    EXPECT_NEAR(view.cars[1].y, pixel.y, 0.5F);
    ASSERT_EQ(view.parked.size(), 1U);
    EXPECT_EQ(view.parked[0].seats, 4);
    EXPECT_EQ(view.parked[0].color, 1);
}

class RestoreTest : public CarParkFlowTest {
  protected:
    // Stores a snapshot of displayed level 1 with the given car park and a level still holding guests.
    void save(const ParkingSpaceData& spaces, int spaceInit) {
        LevelSaveData level;
        level.LevelData.ParkingSpaceInit = spaceInit;
        level.LevelData.GuestList = {ObjectColor::Blue, ObjectColor::Blue};
        PlayingLevelData record;
        record.levelDisplay = 1;
        record.levelSaveData = kerb::platform::TypedStore::compress(Scripts::writeLevel(level));
        record.parkingSpaceData =
            kerb::platform::TypedStore::compress(SavedPlayingLevel::WriteParkingSpaceData(spaces));
        run->preferences.setString(SavedPlayingLevel::Key, SavedPlayingLevel::Write(record));
    }
    static ParkingSpaceData spaces(std::vector<ParkingSpaceStatus> ordinary, ParkingSpaceStatus vip) {
        ordinary.resize(7, ParkingSpaceStatus::Lock);
        return {ordinary, vip, {}};
    }
};

TEST_F(RestoreTest, PutsParkedCarsBackInTheirSpacesWithTheirSeatedGuests) {
    using enum ParkingSpaceStatus;
    ParkingSpaceData data = spaces({Busy, Empty, Busy}, Lock);
    CarInfo small;
    small.carColor = ObjectColor::Blue;
    small.isMysteryCar = true;
    CarInfo medium = small;
    medium.carSize = CarSize::Medium6Slots;
    medium.carColor = ObjectColor::Cyan;
    data.parkingCarDatas = {{small, "ParkingSpace2", 2}, {medium, "ParkingSpace4", 0}};
    save(data, 3);
    load({});
    ASSERT_EQ(lot().CarInParking().size(), 2U);
    CarControl& blue = *lot().CarInParking()[0];
    EXPECT_EQ(blue.ParkingSpace(), lot().parkingSpaces[0].get());
    EXPECT_LT(glm::distance(blue.transform().position(), lot().parkingSpaces[0]->transform().position()),
              1e-4F);
    EXPECT_NEAR(blue.transform().eulerAngles().z, 28.264F, 1e-3F);
    EXPECT_TRUE(blue.inParkingSpace);
    EXPECT_FALSE(blue.IsHiddenMystery());
    EXPECT_FALSE(blue.polygonCollider->enabled());
    EXPECT_TRUE(blue.carAnimation->GetBool("Phase2"));
    EXPECT_EQ(blue.SeatedGuests(), 2);
    EXPECT_EQ(blue.currentGuest, 2);
    for (const auto& g : blue.guests)
        EXPECT_TRUE(g->isInCar);
    EXPECT_EQ(statuses()[2], Busy);
    // Boarding goes on at once: the two guests left fill the blue car.
    EXPECT_TRUE(until([&] { return blue.currentGuest == 4; }, 5));
}

TEST_F(RestoreTest, OpensTheSpacesItSavedOpenTheVipOneInOrdinaryLookAndCountsOneBoughtSince) {
    using enum ParkingSpaceStatus;
    save(spaces({Empty, Empty}, Empty), 2);
    run->typedStore.set<bool>("IsParkingLotPurchased", true);
    load({});
    ParkingSpace& vip = *lot().vipParkingSpace;
    ASSERT_EQ(lot().parkingSpaces.front().get(), &vip);
    EXPECT_EQ(vip.CurrentStatus(), Empty);
    EXPECT_TRUE(vip.parkingOpen->activeSelf());
    EXPECT_FALSE(vip.parkingVip->activeSelf());
    // Two saved open, one bought since the snapshot, and the VIP space.
    EXPECT_EQ(open(), 4);
    EXPECT_EQ(lot().parkingSpaceInit, 4);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
