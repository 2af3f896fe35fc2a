// Taps on the car park through the real input path: what a tap reaches (obstacles swallow it, spaces are
// offered, the lowest interactable car goes), the cool-down and what stops it, and the phase taps act in.
#include "engine/collision/collider2d.hpp"
#include "engine/pool/object_pool.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/car_park_layers.hpp"

namespace Game::Gameplay::Scripts::testing {
namespace {

// Also records the unlock pop-ups that taps on closed spaces open.
struct TapFlow : RecordingFlow {
    // Records the call with the space's name instead of opening anything, so a test can match the
    // exact text, such as OpenParkingPopup(ParkingSpace4).
    void OpenParkingPopup(ParkingSpace& space) override {
        note("OpenParkingPopup(" + space.object().name() + ")");
    }
};

class InputTest : public CarParkTest {
  protected:
    // The plain pointer is stored before the move, because the local pointer is null afterwards.
    // The installed flow is owned elsewhere, and run->flow only observes it so that tests can read
    // its calls.
    InputTest() {
        auto flow = std::make_unique<TapFlow>();
        run->flow = flow.get();
        LevelFlow::Install(run->world, std::move(flow));
    }
    // Looks the instance up on each use, so no reference is kept across a restart. It is
    // dereferenced unchecked and therefore needs a controller to exist.
    [[nodiscard]] static PlayerController& pc() { return *PlayerController::Instance(); }
    // Takes the pool's size for TapScreen as the number of tap effects.
    [[nodiscard]] std::size_t tapEffects() { return gameplay().pooler->size("TapScreen"); }
};

TEST_F(InputTest, AnObstacleSwallowsTheTapAfterItsEffect) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -3}}}});
    kerb::engine::World& w = run->world;
    // The parent carries the position and the child the collider, which puts the board exactly
    // over the car at (0, -3).
    kerb::engine::Object& holder = w.createObject("Sign");
    holder.transform().localPosition = {0, -3, 0};
    kerb::engine::Object& sign = w.createObject("Board", &holder);
    sign.setTag("Obstacle");
    // The tag marks the board as an obstacle, while the layer puts it among the things a tap looks
    // for. The layer's index is looked up in the physics settings, not written as a number.
    sign.setLayer(CarParkLayers::Index(w.system<kerb::engine::Physics2D>().layers(), CarParkLayers::Tap));
    sign.add<kerb::engine::BoxCollider2D>(glm::vec2(0.5F));
    frames();
    tap(car(0));
    // The effect is shown although the car stays, so it comes before the obstacle ends the tap. A
    // swallowed tap leaves the cool-down at zero too.
    EXPECT_EQ(tapEffects(), 1U);
    EXPECT_FALSE(car(0).isMove);
    EXPECT_EQ(pc().touchTimer, 0);
}

TEST_F(InputTest, ATapOnAClosedSpaceOverACarOffersTheSpaceAndSendsTheCar) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {-0.75F, 5.9F}}}, .spaces = 2});
    // The ordinary spaces are named from ParkingSpace2 on, so index 2 is ParkingSpace4, closed
    // here because the level opens two.
    ASSERT_EQ(lot().parkingSpaces[2]->CurrentStatus(), ParkingSpaceStatus::Lock);
    tap(car(0));
    EXPECT_THAT(run->flow->calls, ::testing::Contains("OpenParkingPopup(ParkingSpace4)"));
    EXPECT_TRUE(car(0).isMove);
}

TEST_F(InputTest, TheLowestInteractableCarUnderTheFingerIsChosen) {
    // The first pass lets both cars go and expects the lower one; the second blocks the lower one
    // and expects the choice to pass to the upper.
    for (const bool lowerCanGo : {true, false}) {
        SCOPED_TRACE(lowerCanGo ? "both can go" : "the lower one cannot");
        restart();
        kerb::data::Profile::TutorialCompleted(true);
        // One above the other, the upper one's touch area reaching down over the lower one.
        load({.guests = {2, 2, 2, 2},
              .cars = {{.color = 1, .at = {0, 1}, .heading = Directions::Left},
                       {.color = 3, .at = {0, 0}, .heading = Directions::Left}}});
        CarControl& upper = car(0);
        CarControl& lower = car(1);
        // The upper car stands at y = 1, so an edge 0.7 below it lies at 0.3, under the tap at
        // 0.35. The finger is then on both cars.
        upper.touchArea->setPoints({{-0.75F, -0.7F}, {0.75F, -0.7F}, {0.75F, 0.7F}, {-0.75F, 0.7F}});
        lower.canInteract = lowerCanGo;
        tapWorld({0, 0.35F});
        EXPECT_EQ(lower.isMove, lowerCanGo);
        EXPECT_EQ(upper.isMove, !lowerCanGo);
    }
}

TEST_F(InputTest, ATapThatChoosesNoCarStartsNoCoolDown) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -3}}}});
    // Open ground with no car under it.
    tapWorld({3, -5});
    EXPECT_EQ(pc().touchTimer, 0);
    tap(car(0));
    EXPECT_TRUE(car(0).isMove);
    EXPECT_GT(pc().touchTimer, 0);
}

TEST_F(InputTest, TheCoolDownStandsStillWhileTimeIsStopped) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {-2, -3}}, {.color = 3, .at = {2, -3}}}});
    tap(car(0));
    run->world.time().timeScale = 0;
    // Read after time has stopped, so the exact comparison below holds only if nothing is taken
    // off during that second.
    const float left = pc().touchTimer;
    seconds(1);
    EXPECT_EQ(pc().touchTimer, left);
    // Part of the cool-down is still left, so the second car is refused even though real time has
    // passed.
    tap(car(1));
    EXPECT_FALSE(car(1).isMove);
    run->world.time().timeScale = 1;
    // Once time runs again, 0.3 s is enough to use up the rest of the cool-down.
    seconds(0.3F);
    tap(car(1));
    EXPECT_TRUE(car(1).isMove);
}

TEST_F(InputTest, TapsActOnlyInPlayWhoeverSwitchedTheInputOn) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -3}}}});
    gameplay().ChangeState(GamePhase::Pause);
    // As a garage's release does at its end.
    pc().canControl = true;
    tap(car(0));
    EXPECT_FALSE(car(0).isMove);
    gameplay().ChangeState(GamePhase::Play);
    tap(car(0));
    EXPECT_TRUE(car(0).isMove);
}

TEST_F(InputTest, ASimulatedClickNeedsOnlyTheInputSwitchAndStartsTheCoolDown) {
    load({.guests = {2, 2, 2, 2}, .cars = {{.color = 1, .at = {0, -3}}}});
    // A running cool-down that would block a real tap, and a value that shows later whether the
    // timer was restarted.
    pc().touchTimer = 5;
    // The simulated click takes screen pixels, so the car's world position goes through the main
    // camera first.
    const glm::vec2 pixel = kerb::engine::Camera::main(run->world)->worldToScreen(glm::vec3(0, -3, 0));
    pc().canControl = false;
    pc().SimulationClick(glm::vec3(pixel, 0));
    EXPECT_FALSE(car(0).isMove);
    pc().canControl = true;
    pc().SimulationClick(glm::vec3(pixel, 0));
    EXPECT_TRUE(car(0).isMove);
    // The timer now holds the full touchTime and not the 5 set above, so the click ignored the old
    // cool-down and began a new one.
    EXPECT_FLOAT_EQ(pc().touchTimer, pc().touchTime);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
