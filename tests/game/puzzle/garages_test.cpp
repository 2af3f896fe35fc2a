// Garages: when the next car rolls out (a clear exit, and the car let out last sent off or gone), the count
// and the light, and the tap input during a roll-out.
#include "element_fixture.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "framework/text.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/player_controller.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

Json garageLevel(const Json& cars, int heading = 0) {
    return {{"GuestColor", {1}},
            {"GarageInfo", {{{"garagePosition", position(0, -5)}, {"direction", heading}, {"cars", cars}}}}};
}

struct Outs {
    int count = 0;
    void OnOut() { ++count; }
};

class GaragesTest : public ElementTest {
  protected:
    Garage& placeGarage(const Json& cars, bool play = false) {
        gameplay = &startLevel(garageLevel(cars));
        if (play) gameplay->ChangeState(GamePhase::Play);
        outs = {};
        lot = &makeCarPark();
        events = GameEvents::Instance();
        events->GarageOut.Subscribe(outs, &Outs::OnOut);
        run->frames(1);
        if (lot->garages.empty() || !lot->garages.front())
            throw std::runtime_error("the car park placed no garage");
        return *lot->garages.front();
    }
    std::string count(Garage& g) { return g.carCount->object().get<kerb::engine::TextRenderer>()->text; }
    CarControl& released(Garage& g) { return *g.prevCar; }
    // The car drives away from the exit, as a tapped car with a clear way does.
    static void driveOff(CarControl& car) {
        car.isGoToParking = true;
        car.subCollider->setEnabled(false);
        car.transform().setPosition({4, 2, 0});
    }

    Gameplay* gameplay = nullptr;
    ParkingLotManager* lot = nullptr;
    GameEvents* events = nullptr;
    Outs outs;
};

TEST_F(GaragesTest, RollsTheFirstCarOutToItsExitWithTheCountAndTheNextCarsLight) {
    Garage& garage = placeGarage({car(1), car(6, 2)});
    run->seconds(0.5F);
    ASSERT_TRUE(garage.prevCar);
    CarControl& first = released(garage);
    EXPECT_EQ(first.ColorOfCar(), ObjectColor::Blue);
    EXPECT_EQ(first.CarDirection(), Directions::Top);
    EXPECT_TRUE(first.ignoreGarage);
    EXPECT_NEAR(first.transform().position().y, garage.entrance4Slot->transform().position().y, 1e-3);
    EXPECT_TRUE(first.polygonCollider->enabled());
    EXPECT_FALSE(garage.entrance4Slot->enabled());
    EXPECT_EQ(std::ranges::count(lot->carsInGame, first.handle<CarControl>()), 1);
    EXPECT_EQ(count(garage), "1");
    EXPECT_TRUE(garage.lightDisplay->object().activeSelf());
    EXPECT_EQ(garage.lightDisplay->sprite->art,
              gameplay->carConfig->GetGarageLight(ObjectColor::Red)->lightSprite->art);
    EXPECT_EQ(outs.count, 1);
    // Only a tapped car starts its engine with a sound; a rolled-out car is silent.
    EXPECT_EQ(std::ranges::count(calls(), "PlaySound(Car_run)"), 0);
}

TEST_F(GaragesTest, LetsTheNextCarOutOnlyWhenTheExitIsClearAndTheLastOneHasGoneOrSetOff) {
    struct Case {
        const char* name;
        bool away;       // the last car no longer stands in the exit
        bool setOff;     // it drives to a space
        bool leftTheLot; // it drove off and went back to the pool
        bool releases;
    };
    const std::vector<Case> cases = {
        {"standing in the exit", false, false, false, false},
        {"set off but still in the exit", false, true, false, false},
        {"moved away without setting off", true, false, false, false},
        {"set off and away", true, true, false, true},
        {"left the car park", true, true, true, true},
    };
    for (const Case& c : cases) {
        restart();
        Garage& garage = placeGarage({car(1), car(2)});
        run->seconds(0.5F);
        CarControl& first = released(garage);
        if (c.setOff) first.isGoToParking = true;
        if (c.away) {
            first.subCollider->setEnabled(false);
            first.transform().setPosition({4, 2, 0});
        }
        if (c.leftTheLot) first.Deactivate();
        run->seconds(0.5F);
        EXPECT_EQ(count(garage), c.releases ? "0" : "1") << c.name;
        EXPECT_EQ(outs.count, c.releases ? 2 : 1) << c.name;
    }
}

TEST_F(GaragesTest, TheLastReleaseLeavesTheCountAtZeroAndTheLightOff) {
    Garage& garage = placeGarage(Json::array({car(3)}));
    run->seconds(0.5F);
    EXPECT_EQ(count(garage), "0");
    EXPECT_FALSE(garage.lightDisplay->object().activeSelf());
    driveOff(released(garage));
    run->seconds(0.5F);
    EXPECT_EQ(outs.count, 1);
}

TEST_F(GaragesTest, ACarOnceLetOutCannotHoldTheGarageUpWhenItIsReusedElsewhere) {
    Garage& garage = placeGarage({car(1), car(2)});
    run->seconds(0.5F);
    CarControl& first = released(garage);
    // It sets off while still in the exit, so the garage waits for the exit to clear...
    first.isGoToParking = true;
    run->seconds(0.2F);
    EXPECT_EQ(count(garage), "1");
    // ...then leaves the car park, and before the garage looks again the pool hands the same car to
    // someone else, standing far away.
    first.Deactivate();
    CarInfo elsewhere;
    elsewhere.carColor = ObjectColor::Grey;
    elsewhere.carPosition = {4, 2, 0};
    first.object().setActive(true);
    first.SetCarInfo(elsewhere);
    first.Activate();
    run->seconds(0.5F);
    EXPECT_EQ(count(garage), "0");
    EXPECT_EQ(outs.count, 2);
}

TEST_F(GaragesTest, TapsAreOffDuringARollOutAndComeBackOnlyInPlay) {
    for (const bool pausedMeanwhile : {false, true}) {
        restart();
        Garage& garage = placeGarage(Json::array({car(1)}), true);
        PlayerController* taps = PlayerController::Instance();
        ASSERT_TRUE(garage.prevCar);
        EXPECT_FALSE(taps->canControl);
        if (pausedMeanwhile) gameplay->ChangeState(GamePhase::Pause);
        run->seconds(0.1F);
        EXPECT_FALSE(taps->canControl);
        run->seconds(0.3F);
        EXPECT_EQ(taps->canControl, !pausedMeanwhile) << (pausedMeanwhile ? "paused meanwhile" : "in play");
    }
}

TEST_F(GaragesTest, TapsComeBackOnlyWhenTheLastOfTwoOverlappingRollOutsEnds) {
    const Json level = {
        {"GuestColor", {1}},
        {"GarageInfo",
         {{{"garagePosition", position(-3, -5)}, {"direction", 0}, {"cars", {car(1), car(2)}}},
          {{"garagePosition", position(3, -5)}, {"direction", 0}, {"cars", {car(3), car(4)}}}}}};
    gameplay = &startLevel(level);
    gameplay->ChangeState(GamePhase::Play);
    lot = &makeCarPark();
    run->frames(1);
    ASSERT_EQ(lot->garages.size(), 2U);
    Garage& left = *lot->garages[0];
    Garage& right = *lot->garages[1];
    run->seconds(0.5F);
    PlayerController* taps = PlayerController::Instance();
    ASSERT_TRUE(taps->canControl);

    auto setOff = [](CarControl& c, float x) {
        c.isGoToParking = true;
        c.subCollider->setEnabled(false);
        c.transform().setPosition({x, 2, 0});
    };
    // The left garage's second car rolls out; the right one's starts while it is half way.
    setOff(released(left), -4);
    run->frames(2);
    EXPECT_FALSE(taps->canControl);
    run->seconds(0.15F);
    setOff(released(right), 4);
    run->frames(2);
    ASSERT_EQ(count(right), "0");
    // The left roll-out has ended, the right one has not: a tap now would catch its car half out.
    run->seconds(0.15F);
    EXPECT_EQ(count(left), "0");
    EXPECT_FALSE(taps->canControl);
    run->seconds(0.3F);
    EXPECT_TRUE(taps->canControl);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
