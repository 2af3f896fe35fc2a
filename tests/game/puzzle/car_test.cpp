// Cars: the tap move to the first empty space round the road, the bump and straight roll-back of a blocked
// car, a blocked car that carries on or rolls back along the road, the way check against what the drive
// really hits, mystery cars, the VIP move and a pooled car that comes back as new.
#include "engine/collision/physics2d.hpp"
#include "engine/pool/object_pool.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/car_stack_view.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/game_events.hpp"

#include <algorithm>
#include <cmath>

namespace Game::Gameplay::Scripts::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class CarTest : public CarParkTest {
  protected:
    [[nodiscard]] int hits() const {
        return static_cast<int>(std::ranges::count(run->flow->calls, std::string("PlaySound(Car_hit)")));
    }
    [[nodiscard]] static glm::vec2 at(const CarControl& c) { return glm::vec2(c.transform().position()); }
    [[nodiscard]] static glm::vec2 spacePosition(int index) {
        return glm::vec2(lot().parkingSpaces.at(static_cast<std::size_t>(index))->transform().position());
    }
    [[nodiscard]] static bool parked(const CarControl& c) {
        return std::ranges::any_of(lot().CarInParking(), [&](const auto& h) { return h.get() == &c; });
    }
};

TEST_F(CarTest, ACarWithAClearWayDrivesRoundTheRoadIntoTheFirstEmptySpace) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -5}, .heading = Directions::Down}}});
    CarControl& c = car(0);
    ASSERT_TRUE(c.CheckCanMove());
    tap(c);
    EXPECT_TRUE(c.isGoToParking);
    EXPECT_EQ(c.ParkingSpace(), lot().parkingSpaces[0].get());
    EXPECT_EQ(statuses()[0], ParkingSpaceStatus::Busy);
    EXPECT_THAT(run->flow->calls, Contains("PlaySound(Car_run)"));
    // Down to the bottom edge, round the road by the right and up to the spaces.
    ASSERT_EQ(c.pathNodes.size(), 6U);
    EXPECT_NEAR(c.pathNodes[1].y, -7.55F, 1e-3F);
    EXPECT_NEAR(c.pathNodes[2].x, 6.0F, 1e-3F);
    EXPECT_NEAR(c.pathNodes[2].y, -8.2F, 1e-3F);
    EXPECT_NEAR(c.pathNodes[3].y, 3.6F, 1e-3F);

    ASSERT_TRUE(until([&] { return c.inParkingSpace; }));
    EXPECT_TRUE(parked(c));
    EXPECT_TRUE(mapCars().empty());
    EXPECT_LT(glm::distance(at(c), spacePosition(0)), 1e-3F);
    EXPECT_FALSE(c.polygonCollider->enabled());
    EXPECT_EQ(c.object().tag(), "Untagged");
    EXPECT_EQ(hits(), 0);
}

TEST_F(CarTest, ABlockedCarBumpsShakesWhatItHitAndRollsStraightBackAtTenUnitsASecond) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {0, -4}}, {.color = 3, .at = {0, 0}, .heading = Directions::Left}}});
    CarControl& blocked = car(0);
    CarControl& other = car(1);
    ASSERT_FALSE(blocked.CheckCanMove());
    tap(blocked);
    EXPECT_FALSE(blocked.isGoToParking);
    EXPECT_EQ(statuses()[0], ParkingSpaceStatus::Empty);

    ASSERT_TRUE(until([&] { return hits() == 1; }, 3));
    const glm::vec2 stopped = at(blocked);
    // It stopped where its front met the other car's side: 0.45 below it, with its own 0.7 in front.
    EXPECT_NEAR(stopped.y, -1.15F, 0.25F);
    EXPECT_FALSE(blocked.isMove);
    // The hit shows ahead of where the car stopped (seats / 10 ahead), before it rolled back this frame.
    const kerb::engine::Object* effect = run->world.findObject("EffectCollie");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().position().x, 0, 1e-4F);
    EXPECT_GT(effect->transform().position().y, stopped.y + 0.4F);
    EXPECT_LT(effect->transform().position().y, 0);
    // The car it hit shakes by a tenth of a unit and comes back.
    frames(4);
    EXPECT_GT(glm::distance(glm::vec2(other.CarDisplay()->position()), glm::vec2(-0.0F, 0.0F)), 0.01F);
    const float distance = glm::distance(stopped, glm::vec2(0, -4));
    int n = 0;
    for (; n < 600 && glm::distance(at(blocked), glm::vec2(0, -4)) > 1e-4F; ++n)
        frames();
    EXPECT_NEAR((n + 4) / 60.0F, distance / 10.0F, 2.0F / 60.0F);
    EXPECT_TRUE(blocked.canInteract);
    EXPECT_TRUE(blocked.arrowDisplay->object().activeSelf());
    EXPECT_LT(glm::distance(glm::vec2(other.CarDisplay()->position()), glm::vec2(0, 0)), 1e-4F);
    EXPECT_TRUE(mapCars().size() == 2);
}

// Cars in a row as levels place them: touching or within the contact hair of a neighbour blocks.
TEST_F(CarTest, ANeighbourTouchingTheSideBlocksAndTheDriveAgrees) {
    struct Case {
        float gap;
        bool blocked;
    };
    for (const Case k : {Case{0, true}, Case{0.0005F, true}, Case{0.003F, false}}) {
        SCOPED_TRACE("gap " + std::to_string(k.gap));
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        load({.guests = {2, 2, 2, 2},
              .cars = {{.color = 1, .at = {0, -3}}, {.color = 3, .at = {0.9F + k.gap, -3}}}});
        CarControl& c = car(0);
        EXPECT_EQ(c.CheckCanMove(), !k.blocked);
        tap(c);
        ASSERT_TRUE(until([&] { return c.inParkingSpace || (hits() > 0 && c.canInteract); }));
        EXPECT_EQ(hits() > 0, k.blocked);
        EXPECT_EQ(c.inParkingSpace, !k.blocked);
    }
}

TEST_F(CarTest, TheWayCheckAgreesWithWhatTheDriveHitsInSeededLots) {
    int clear = 0;
    int blocked = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kerb::engine::Random rng(seed);
        TestLevel level{.guests = {10, 10, 10, 10}};
        std::vector<glm::vec2> placed;
        while (level.cars.size() < 7) {
            const glm::vec2 p{rng.rangeFloat(-4.2F, 4.2F), rng.rangeFloat(-6.2F, 1.6F)};
            // Apart by more than a long car's length, so no two stand in each other.
            if (std::ranges::any_of(placed, [&](glm::vec2 q) { return glm::distance(p, q) < 2.9F; }))
                continue;
            placed.push_back(p);
            level.cars.push_back({.color = 1 + static_cast<int>(level.cars.size()),
                                  .at = p,
                                  .heading = static_cast<Directions>(rng.rangeInclusive(0, 7)),
                                  .size = static_cast<CarSize>(rng.rangeInclusive(0, 2))});
        }
        // And two cones, which only a blocked car bumps into.
        while (level.cones.size() < 2) {
            const glm::vec2 p{rng.rangeFloat(-4.5F, 4.5F), rng.rangeFloat(-6.8F, 2.2F)};
            if (std::ranges::any_of(placed, [&](glm::vec2 q) { return glm::distance(p, q) < 2.2F; }))
                continue;
            placed.push_back(p);
            level.cones.push_back({{"conePosition", {{"x", p.x}, {"y", p.y}, {"z", 0}}},
                                   {"coneColor", 9},
                                   {"coneType", rng.rangeInclusive(0, 1)},
                                   {"coneValue", 4}});
        }
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        load(level);
        ASSERT_EQ(lot().ConeInGame().size(), 2U);
        CarControl& c = car(static_cast<std::size_t>(rng.rangeInclusive(0, 6)));
        const bool way = c.CheckCanMove();
        (way ? clear : blocked) += 1;
        tap(c);
        ASSERT_TRUE(until([&] { return c.inParkingSpace || (hits() > 0 && c.canInteract); }, 30));
        EXPECT_EQ(hits() == 0, way);
        EXPECT_EQ(c.inParkingSpace, way);
    }
    EXPECT_GT(clear, 4);
    EXPECT_GT(blocked, 4);
}

TEST_F(CarTest, ABlockedCarWhoseObstacleLeftCarriesOnToAFreeSpaceAndRevealsMysteryCars) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {0, -6.5F}},
                   {.color = 3, .at = {0, 1.5F}, .heading = Directions::Left},
                   {.color = 4, .at = {3, -6.5F}, .heading = Directions::Left, .mystery = true}}});
    CarControl& blocked = car(0);
    CarControl& obstacle = car(1);
    CarControl& mystery = car(2);
    ASSERT_FALSE(blocked.CheckCanMove());
    // The mystery car's way runs through where the blocked car stands.
    ASSERT_TRUE(mystery.IsHiddenMystery());
    // The obstacle drives off before the blocked car reaches it.
    tap(blocked);
    seconds(0.2F);
    tap(obstacle);
    ASSERT_TRUE(obstacle.isGoToParking);
    ASSERT_TRUE(until([&] { return blocked.isGoToParking; }, 5));
    EXPECT_EQ(hits(), 0);
    EXPECT_TRUE(blocked.carAnimation->GetBool("Phase2"));
    EXPECT_FALSE(mystery.IsHiddenMystery());
    ASSERT_TRUE(until([&] { return blocked.inParkingSpace; }));
    EXPECT_EQ(blocked.ParkingSpace(), lot().parkingSpaces[1].get());
}

TEST_F(CarTest, ABlockedCarFindingNoSpaceRollsBackAlongTheRoadWithItsSizeMarkerAndArrow) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {0, 2}, .heading = Directions::Down},
                   {.color = 3, .at = {0, -6.5F}, .heading = Directions::Left},
                   {.color = 4, .at = {3, -3}, .heading = Directions::Right}},
          .spaces = 2,
          .scale = 0.8F});
    CarControl& blocked = car(0);
    CarControl& obstacle = car(1);
    CarControl& last = car(2);
    tap(blocked);
    seconds(0.2F);
    tap(obstacle);
    // On the road it drives at full size, without its place marker, while a space is still free.
    ASSERT_TRUE(until([&] { return blocked.transform().localScale.x == 1.0F; }, 2));
    EXPECT_FALSE(blocked.subCollider->object().activeSelf());
    seconds(0.25F);
    tap(last);
    ASSERT_TRUE(last.isGoToParking);
    ASSERT_TRUE(until([&] { return !blocked.isMove; }, 10));
    EXPECT_EQ(hits(), 0);
    EXPECT_FALSE(blocked.isGoToParking);
    EXPECT_LT(glm::distance(at(blocked), glm::vec2(0, 2)), 1e-3F);
    EXPECT_TRUE(blocked.canInteract);
    EXPECT_FALSE(blocked.onRoad);
    EXPECT_TRUE(blocked.subCollider->object().activeSelf());
    EXPECT_TRUE(blocked.subCollider->enabled());
    EXPECT_TRUE(blocked.arrowDisplay->object().activeSelf());
    EXPECT_FLOAT_EQ(blocked.transform().localScale.x, 0.8F);
    EXPECT_NEAR(blocked.transform().eulerAngles().z, 180.0F, 0.5F);
    // And it can go again.
    EXPECT_THAT(mapCars(), Contains(&blocked));
}

int discovered = 0;

TEST_F(CarTest, AMysteryCarStaysHiddenUntilARevealPassAndKeepsItsLookOnceRevealed) {
    discovered = 0;
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 4, .at = {0, -4}, .mystery = true},
                   {.color = 3, .at = {0, 0}, .heading = Directions::Left}}});
    GameEvents::Instance()->MysteryCarDiscovered.Subscribe(+[] { ++discovered; });
    CarControl& mystery = car(0);
    CarControl& blocker = car(1);
    EXPECT_TRUE(mystery.IsHiddenMystery());
    EXPECT_TRUE(mystery.mysteryCarDisplay->object().activeSelf());
    // A hidden mystery car cannot be tapped.
    tap(mystery);
    EXPECT_FALSE(mystery.isMove);
    EXPECT_EQ(mystery.canInteract, true);
    seconds(0.3F);

    tap(blocker);
    EXPECT_FALSE(mystery.IsHiddenMystery());
    EXPECT_FALSE(mystery.mysteryCarDisplay->object().activeSelf());
    EXPECT_EQ(discovered, 1);
    // A second pass finds it revealed: no second event.
    lot().CheckMysteryCarInParking();
    EXPECT_EQ(discovered, 1);
}

TEST_F(CarTest, TheVipBoosterSendsTheNextTappedCarThatIsNoHiddenMysteryToTheVipSpace) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {-2, -4}},
                   {.color = 4, .at = {2, -4}, .mystery = true},
                   {.color = 3, .at = {-2, -2}, .heading = Directions::Left}}});
    CarControl& c = car(0);
    CarControl& hidden = car(1);
    PlayerController& pc = *PlayerController::Instance();
    lot().UnlockVipParkingSpace();
    lot().ChangeParkingLotCoverStatus(true);
    pc.vipCarSelected = true;
    pc.uiInteractable = false;
    ParkingSpace& vip = *lot().vipParkingSpace;
    EXPECT_EQ(lot().parkingSpaces.front().get(), &vip);
    // The VIP space is held for the car the player picks.
    EXPECT_NE(lot().GetParkingSpace(), &vip);

    tap(hidden);
    EXPECT_TRUE(pc.vipCarSelected);
    EXPECT_FALSE(hidden.isGoToParking);

    seconds(0.3F);
    tap(c);
    EXPECT_FALSE(pc.vipCarSelected);
    EXPECT_FALSE(pc.canControl);
    EXPECT_EQ(vip.CurrentStatus(), ParkingSpaceStatus::Busy);
    ASSERT_TRUE(until([&] { return c.inParkingSpace; }, 3));
    EXPECT_TRUE(parked(c));
    EXPECT_LT(glm::distance(at(c), glm::vec2(vip.transform().position())), 1e-3F);
    EXPECT_TRUE(vip.IsVipParking());
    EXPECT_TRUE(vip.parkingVip->activeSelf());
    EXPECT_FALSE(lot().parkingCover->activeSelf());
    EXPECT_TRUE(pc.canControl);
    EXPECT_TRUE(pc.uiInteractable);
    EXPECT_FALSE(c.isMove);
}

TEST_F(CarTest, APooledCarComesBackAsNew) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -4}, .mystery = true}}});
    CarControl& c = car(0);
    c.SetTutorialTarget();
    c.isLastCar = true;
    c.DisableMainCollider();
    c.Deactivate();
    frames();
    auto* again = gameplay().pooler->get("Car")->get<CarControl>();
    ASSERT_EQ(again, &c);
    CarInfo info;
    info.carColor = ObjectColor::Red;
    info.carPosition = {2, -3, 0};
    again->SetCarInfo(info);
    again->Activate();
    frames();
    EXPECT_FALSE(again->isLastCar);
    EXPECT_FALSE(again->tutorialTarget);
    EXPECT_FALSE(again->IsHiddenMystery());
    EXPECT_FALSE(again->mysteryCarDisplay->object().activeSelf());
    EXPECT_TRUE(again->polygonCollider->enabled());
    EXPECT_TRUE(again->subCollider->enabled());
    EXPECT_TRUE(again->touchArea->enabled());
}

TEST_F(CarTest, ACarFacingStraightUpOrDownIsNotMirrored) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {-3, -4}},
                   {.color = 2, .at = {0, -4}, .heading = Directions::Down},
                   {.color = 3, .at = {3, -4}, .heading = Directions::TopRight}}});
    EXPECT_FALSE(car(0).carDisplay->flipX);
    EXPECT_FALSE(car(1).carDisplay->flipX);
    EXPECT_TRUE(car(2).carDisplay->flipX);
}

TEST_F(CarTest, OfTwoCarsWithinAUnitOfHeightTheLowerIsDrawnOverTheHigherWhicheverCameFirst) {
    // Their drawing orders, whole units of height, are the same; the lower car is set up first.
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {0, -3.9F}, .heading = Directions::Left},
                   {.color = 2, .at = {0.3F, -3.2F}, .heading = Directions::TopLeft}}});
    frames(1);
    const auto key = [](const CarControl& c) {
        const kerb::engine::SpriteRenderer& roof = *c.carDisplay;
        return std::pair(roof.sortingOrder, roof.sortingNearness);
    };
    EXPECT_EQ(key(car(0)).first, key(car(1)).first);
    EXPECT_GT(key(car(0)), key(car(1)));
}

// --- belts ---------------------------------------------------------------------------------------------

class BeltTest : public CarTest {
  protected:
    // A belt along y -1 from x -4.8 to 4.8, one car a unit per second, with the given cars on the map.
    void loadBelt(std::vector<TestCar> cars, int spaces = 4) {
        using kerb::platform::Json;
        TestLevel level{.guests = {2, 2, 2, 2}, .cars = std::move(cars), .spaces = spaces};
        level.belts.push_back({{"conveyorBeltPosition", {{"x", 0}, {"y", -1}, {"z", 0}}},
                               {"cars", Json::array({{{"carColor", 1}, {"carSize", 0}}})},
                               {"conveyorSpeedFactor", 1},
                               {"conveyorTimeFactor", 1}});
        load(level);
        ASSERT_EQ(lot().ConveyorInGame().size(), 1U);
    }
    [[nodiscard]] static ConveyorBelt& belt() { return *lot().ConveyorInGame().front(); }
    // The car riding the belt once it has come as far as `x`.
    CarControl* riding(float x) {
        CarControl* c = nullptr;
        until([&] {
            c = belt().CarsInBelt().empty() ? nullptr : belt().CarsInBelt().front().get();
            return c && c->transform().position().x >= x;
        });
        return c;
    }
};

TEST_F(BeltTest, ATappedBeltCarStopsTheBeltsAndTapsUntilItLeavesForTheRoad) {
    loadBelt({});
    CarControl* c = riding(-2);
    ASSERT_NE(c, nullptr);
    tap(*c);
    EXPECT_TRUE(belt().conveyorStop);
    EXPECT_FALSE(PlayerController::Instance()->canControl);
    // Belts going on meanwhile do not carry off a car that is driving.
    lot().ContinueAllConveyorBelt();
    EXPECT_FALSE(c->follower && c->follower->following());
    ASSERT_TRUE(until([&] { return belt().CarsInBelt().empty(); }, 5));
    EXPECT_FALSE(belt().conveyorStop);
    EXPECT_TRUE(PlayerController::Instance()->canControl);
    // Off its belt it is a car of the car park's until it arrives.
    EXPECT_THAT(mapCars(), Contains(c));
    ASSERT_TRUE(until([&] { return c->inParkingSpace; }));
    EXPECT_TRUE(parked(*c));
    EXPECT_TRUE(mapCars().empty());
}

TEST_F(BeltTest, ABlockedBeltCarRollsBackOntoItsBeltAndTheBeltsAndTapsGoOn) {
    // A long car across the belt's middle, above it.
    loadBelt({{.color = 3, .at = {0, 1.5F}, .heading = Directions::Left, .size = CarSize::Big10Slots}});
    CarControl* c = riding(-0.5F);
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->CheckCanMove());
    tap(*c);
    ASSERT_TRUE(until([&] { return hits() == 1 && c->canInteract; }, 3));
    EXPECT_FALSE(belt().conveyorStop);
    EXPECT_TRUE(PlayerController::Instance()->canControl);
    EXPECT_THAT(belt().CarsInBelt(), Contains(c->handle<CarControl>()));
    const float x = c->transform().position().x;
    seconds(0.5F);
    EXPECT_GT(c->transform().position().x, x + 0.3F);
}

TEST_F(BeltTest, ABeltCarThatReachesTheEndUntakenGoesBackToTheQueueAndItsObjectToThePool) {
    loadBelt({});
    CarControl* c = riding(-4.8F);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(until([&] { return !c->object().activeSelf(); }, 15));
    EXPECT_TRUE(belt().CarsInBelt().empty());
    EXPECT_EQ(belt().cars().size(), 1U);
    // It comes out again as the belt's next car.
    EXPECT_EQ(riding(-4.8F), c);
}

// --- garages -------------------------------------------------------------------------------------------

TEST_F(CarTest, AGarageStopsABlockedCarButNeverOneOnItsWayToAReservedSpace) {
    load({.guests = {2, 2, 2, 2},
          .cars = {{.color = 1, .at = {-2, -4}},
                   {.color = 3, .at = {2, -4}},
                   {.color = 4, .at = {2, 0}, .heading = Directions::Left}}});
    kerb::engine::Object& wall = run->world.createObject("GarageWall");
    wall.setTag("Garage");
    auto& collider = wall.add<kerb::engine::BoxCollider2D>(glm::vec2(0.5F));
    CarControl& clear = car(0);
    CarControl& blocked = car(1);
    tap(clear);
    ASSERT_TRUE(clear.isGoToParking);
    clear.onTriggerEnter(collider);
    EXPECT_TRUE(clear.isMove);
    EXPECT_EQ(hits(), 0);
    seconds(0.25F);
    tap(blocked);
    ASSERT_FALSE(blocked.isGoToParking);
    blocked.onTriggerEnter(collider);
    EXPECT_FALSE(blocked.isMove);
    EXPECT_EQ(hits(), 1);
    EXPECT_TRUE(until([&] { return clear.inParkingSpace; }));
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
