// The state machine on a virtual clock: transitions on bools and triggers,
// exit times, blends, events, and what disabling and swapping controllers keep.
#include "anim_fixture.hpp"
#include "engine/anim/animator.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace kerb::engine::testing {
namespace {

class AnimatorTest : public AnimTest {
  protected:
    AnimatorTest() {
        animator.setController(library.controller("Guest"));
        animator.onEvent = [this](const anim::ClipEvent& e) { events.push_back(e.name); };
    }
    Animator& animator = root.add<Animator>();
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ABoolMovesBetweenStatesAndTheWayBackBlends) {
    frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    animator.SetBool("Move", true);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_FALSE(animator.isInTransition());
    frames(6); // a tenth of a second into walking
    const glm::vec3 walking = arm.transform().localPosition;
    EXPECT_NEAR(walking.y, 0.8F, 1e-4F);

    animator.SetBool("Move", false);
    frames(1);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_TRUE(animator.isInTransition());
    frames(5); // part way through the 0.2 s blend from the walk (at y 1.6 by now) to the idle (y 0)
    EXPECT_TRUE(animator.isInTransition());
    EXPECT_NEAR(arm.transform().localPosition.y, 1.6F * (1 - 5.0F / 12), 1e-3F);
    frames(8);
    EXPECT_FALSE(animator.isInTransition());
    EXPECT_FLOAT_EQ(arm.transform().localPosition.y, 0);
}

TEST_F(AnimatorTest, ATriggerIsTakenOnceAndTheStateLeavesAtItsExitTime) {
    frames(1);
    animator.SetTrigger("Wave");
    frames(1);
    EXPECT_EQ(animator.currentState(), "Wave");
    frames(30);
    EXPECT_EQ(animator.currentState(), "Wave"); // the trigger was used up: no second start
    EXPECT_LT(animator.normalizedTime(), 1);
    frames(31);
    EXPECT_EQ(animator.currentState(), "Idle");
    frames(60);
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_THAT(events, ::testing::ElementsAre("a", "b", "end"));
}

TEST_F(AnimatorTest, EventsFireOnceEachInOrderWhateverTheStepSize) {
    animator.Play("Wave");
    animator.step(0.3F);
    animator.step(5.0F); // far past the end in one step
    animator.step(5.0F);
    EXPECT_THAT(events, ::testing::ElementsAre("a", "b", "end"));
    EXPECT_EQ(animator.currentState(), "Idle");
    // The wave's last pose was shown as it left for the idle, which does not turn the arm.
    EXPECT_FLOAT_EQ(arm.transform().localEulerAngles().z, 90);
}

TEST_F(AnimatorTest, UnknownParametersAndStatesChangeNothing) {
    frames(1);
    animator.SetBool("Speed", true); // a float, not a bool
    animator.SetBool("Nothing", true);
    animator.Play("Nowhere");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5F);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndForgetsItsStateUnlessToldToKeepIt) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping its state" : "starting over");
        animator.keepStateOnDisable = keep;
        animator.Play("Idle");
        animator.SetBool("Move", true);
        frames(10);
        ASSERT_EQ(animator.currentState(), "Walk");
        animator.setEnabled(false);
        const glm::vec3 held = arm.transform().localPosition;
        EXPECT_GT(held.y, 0);
        frames(20);
        EXPECT_EQ(arm.transform().localPosition, held);

        animator.setEnabled(true);
        EXPECT_EQ(animator.GetBool("Move"), keep);
        frames(1);
        EXPECT_EQ(animator.currentState(), keep ? "Walk" : "Idle");
    }
}

TEST_F(AnimatorTest, WritingDefaultsOnDisablePutsThePartsBackAtRest) {
    arm.transform().localPosition = {7, 8, 0};
    animator.writeDefaultsOnDisable = true;
    animator.SetBool("Move", true);
    frames(10);
    ASSERT_NE(arm.transform().localPosition, glm::vec3(7, 8, 0));
    animator.setEnabled(false);
    EXPECT_EQ(arm.transform().localPosition, glm::vec3(7, 8, 0));
}

TEST_F(AnimatorTest, SwappingControllersKeepsMatchingParametersAndTheStatePlaying) {
    animator.SetBool("Move", true);
    animator.SetFloat("Speed", 2);
    frames(10);
    const double into = animator.normalizedTime();
    auto other = anim::AnimationLibrary::parse(guestDocument, "other.json").controller("Guest");
    animator.setController(other);
    EXPECT_TRUE(animator.GetBool("Move"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_DOUBLE_EQ(animator.normalizedTime(), into);
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    world.time().timeScale = 0;
    animator.SetBool("Move", true);
    frames(10);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_EQ(animator.normalizedTime(), 0);
    animator.unscaled = true;
    frames(6);
    EXPECT_NEAR(animator.normalizedTime(), 0.2, 1e-4);
}

} // namespace
} // namespace kerb::engine::testing
