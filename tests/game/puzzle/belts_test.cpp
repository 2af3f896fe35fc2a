// Conveyor belts: when they let cars out, how the cars ride to the end and come back, stopping and going on
// together, and the bookkeeping of a car that leaves for the car park.
#include "element_fixture.hpp"
#include "framework/log_capture.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/conveyor_belt_picture.hpp"
#include "game/puzzle/game_events.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

Json beltLevel(const Json& cars, float speedFactor = 1, float timeFactor = 1) {
    return {{"GuestColor", {1}},
            {"ConveyorBeltInfo",
             {{{"conveyorBeltPosition", position(0, -2)},
               {"cars", cars},
               {"conveyorSpeedFactor", speedFactor},
               {"conveyorTimeFactor", timeFactor}}}}};
}

struct Outs {
    int count = 0;
    void OnOut() { ++count; }
};

class BeltsTest : public ElementTest {
  protected:
    ConveyorBelt& placeBelt(const Json& level) {
        startLevel(level);
        lot = &makeCarPark();
        run->frames(1);
        if (lot->conveyors.empty() || !lot->conveyors.front())
            throw std::runtime_error("the car park placed no belt");
        return *lot->conveyors.front();
    }
    static CarControl& riding(ConveyorBelt& belt, std::size_t i) { return *belt.carInBelt.at(i); }

    ParkingLotManager* lot = nullptr;
};

TEST_F(BeltsTest, LetsTheFirstCarOutOneIntervalAfterItStartsAndThenEveryInterval) {
    // Two seconds times the level's factor of 1.5.
    ConveyorBelt& belt = placeBelt(beltLevel({car(1), car(2), car(3)}, 1, 1.5F));
    const std::vector<std::pair<float, std::size_t>> ridingAt = {
        {2.9F, 0}, {3.1F, 1}, {5.9F, 1}, {6.1F, 2}, {9.1F, 3}};
    float t = 0;
    for (const auto& [when, count] : ridingAt) {
        run->seconds(when - t);
        t = when;
        EXPECT_EQ(belt.carInBelt.size(), count) << "at " << when << " s";
    }
    EXPECT_TRUE(belt.cars().empty());
    EXPECT_EQ(belt.carInfoInBelt.front().carArea, CarArea::InConveyorBelt);
    EXPECT_EQ(belt.carInfoInBelt.front().carDirection, Directions::Top);
}

TEST_F(BeltsTest, ACarRidesToTheEndUntakenAndJoinsTheBackOfTheQueueToComeAgainAtOnce) {
    ConveyorBelt& belt = placeBelt(beltLevel(Json::array({car(4)}), 2, 0.5F));
    run->seconds(1.05F);
    ASSERT_EQ(belt.carInBelt.size(), 1U);
    const float startX = riding(belt, 0).transform().position().x;
    EXPECT_NEAR(startX, -4.8F, 0.15F);
    run->seconds(1);
    // Two units a second along the belt.
    EXPECT_NEAR(riding(belt, 0).transform().position().x - startX, 2.0F, 0.05F);

    // The path is 9.6 units long: at its end the car leaves the belt for the back of its queue, whose timer
    // has long run out, so it is let out again at once, at the start.
    run->seconds(3.4F);
    EXPECT_GT(riding(belt, 0).transform().position().x, 4.0F);
    EXPECT_TRUE(belt.cars().empty());
    run->seconds(0.5F);
    ASSERT_EQ(belt.carInBelt.size(), 1U);
    EXPECT_TRUE(belt.cars().empty());
    EXPECT_LT(riding(belt, 0).transform().position().x, -4.0F);
    EXPECT_EQ(riding(belt, 0).ColorOfCar(), ObjectColor::Orange);
    EXPECT_EQ(belt.cacheConveyorBeltInfo.cars.size(), 1U);
}

TEST_F(BeltsTest, StopsWithItsCarsAndPicturesAndGoesOnAtTheSameSpeedButNotUnderADrivingCar) {
    ConveyorBelt& belt = placeBelt(beltLevel({car(1), car(2), car(3)}, 1.5F));
    run->seconds(4.1F);
    ASSERT_EQ(belt.carInBelt.size(), 2U);
    RepeatingBelt& picture = *belt.belts.at(0);
    EXPECT_FLOAT_EQ(picture.Velocity(), 1.5F);

    lot->StopAllConveyorBelt();
    const float x0 = riding(belt, 0).transform().position().x;
    const float pictureX = picture.transform().localPosition.x;
    run->seconds(3);
    EXPECT_FLOAT_EQ(riding(belt, 0).transform().position().x, x0);
    EXPECT_FLOAT_EQ(picture.transform().localPosition.x, pictureX);
    EXPECT_FLOAT_EQ(picture.Velocity(), 0);
    EXPECT_EQ(belt.carInBelt.size(), 2U) << "the release timer stands still too";

    // The second car has set off for a space: going on leaves it to its own move.
    CarControl& driving = riding(belt, 1);
    driving.isMove = true;
    const float drivingX = driving.transform().position().x;
    lot->ContinueAllConveyorBelt();
    run->seconds(1);
    EXPECT_NEAR(riding(belt, 0).transform().position().x - x0, 1.5F, 0.1F);
    EXPECT_FLOAT_EQ(driving.transform().position().x, drivingX);
    EXPECT_FLOAT_EQ(picture.Velocity(), 1.5F);
    EXPECT_LE(std::abs(picture.transform().localPosition.x), picture.beltWidth + 1e-4F);
}

TEST_F(BeltsTest, ARidingCarKeepsItsPlaceWithItSoTheCarLetOutAfterItHasAClearWay) {
    // One car a second at one unit a second: the first has ridden a unit when the second comes out at the
    // start, well clear of it.
    ConveyorBelt& belt = placeBelt(beltLevel({car(1), car(2)}, 1, 0.5F));
    run->seconds(2.1F);
    ASSERT_EQ(belt.carInBelt.size(), 2U);
    CarControl& first = riding(belt, 0);
    CarControl& second = riding(belt, 1);
    ASSERT_GT(first.transform().position().x - second.transform().position().x, 0.95F);
    EXPECT_NEAR(first.subCollider->object().transform().position().x, first.transform().position().x, 1e-4F);
    EXPECT_TRUE(second.CheckCanMove());
    EXPECT_TRUE(first.CheckCanMove());
}

TEST_F(BeltsTest, ACarLeavingForTheCarParkTakesOneMatchingRecordFromWhatIsLeftToDeliver) {
    ConveyorBelt& belt = placeBelt(beltLevel({car(5), car(5), car(6)}, 1, 0.25F));
    Outs outs;
    GameEvents::Instance()->ConveyorOut.Subscribe(outs, &Outs::OnOut);
    run->seconds(1.1F);
    ASSERT_EQ(belt.carInBelt.size(), 2U);
    ASSERT_EQ(belt.cacheConveyorBeltInfo.cars.size(), 3U);

    CarControl& second = riding(belt, 1);
    belt.CarLeaveConveyorBelt(second);
    EXPECT_EQ(belt.carInBelt.size(), 1U);
    EXPECT_EQ(belt.carInfoInBelt.size(), 1U);
    EXPECT_NE(&riding(belt, 0), &second);
    ASSERT_EQ(belt.cacheConveyorBeltInfo.cars.size(), 2U);
    EXPECT_EQ(belt.cacheConveyorBeltInfo.cars[0].carColor, ObjectColor::Pink);
    EXPECT_EQ(belt.cacheConveyorBeltInfo.cars[1].carColor, ObjectColor::Red);
    EXPECT_EQ(outs.count, 1);

    // A car the belt does not carry changes nothing.
    kerb::test::LogCapture log;
    belt.CarLeaveConveyorBelt(second);
    EXPECT_TRUE(log.has("Something is wrong"));
    EXPECT_EQ(belt.carInBelt.size(), 1U);
    EXPECT_EQ(belt.cacheConveyorBeltInfo.cars.size(), 2U);
    EXPECT_EQ(outs.count, 1);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
