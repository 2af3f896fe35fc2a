// The rig runtime: parts built from the rig, tracks that queue and override,
// completions reported once a pass, and time that runs on while the game is paused.
#include "anim_fixture.hpp"
#include "engine/anim/part_animation.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace kerb::engine::testing {
namespace {

class PartAnimationTest : public AnimTest {
  protected:
    PartAnimationTest() {
        character.setRig(library.rig("Congrats"));
        character.onComplete = [this](int track, const anim::Clip& clip) {
            completed.push_back(std::to_string(track) + ":" + clip.name);
        };
    }
    Object& popup = world.createObject("Popup");
    PartAnimation& character = popup.add<PartAnimation>();
    std::vector<std::string> completed;

    Object& part(const char* name) { return *popup.findDescendant(name); }
};

TEST_F(PartAnimationTest, TheRigBuildsItsPartsWithPicturesAndOrders) {
    ASSERT_NE(popup.findDescendant("Head"), nullptr);
    EXPECT_EQ(part("Head").parent(), &part("Body"));
    EXPECT_EQ(part("Head").transform().localPosition, glm::vec3(0, 2, 0));
    EXPECT_EQ(sprites["Head"], "head");
    EXPECT_EQ(orders["Body"], 1);
    // Set again, it reuses the parts it made.
    character.setRig(library.rig("Congrats"));
    EXPECT_EQ(popup.children().size(), 1U);
}

TEST_F(PartAnimationTest, AQueuedLoopFollowsAndEachPassIsReportedOnce) {
    ASSERT_TRUE(character.SetAnimation(0, "appear", false));
    ASSERT_TRUE(character.AddAnimation(0, "idle", true));
    frames(15); // a quarter of a second: the body half grown
    EXPECT_NEAR(part("Body").transform().localScale.x, 0.5F, 1e-4F);
    EXPECT_EQ(character.current(0)->name, "appear");
    frames(16);
    EXPECT_EQ(character.current(0)->name, "idle");
    EXPECT_FLOAT_EQ(part("Body").transform().localScale.x, 1);
    frames(150); // 2.5 s more of idling
    EXPECT_THAT(completed, ::testing::ElementsAre("0:appear", "0:idle", "0:idle"));
    // The idle blinks half way through each pass, swapping the sprite once each time.
    EXPECT_EQ(spriteSwaps, 2 + 5);
}

TEST_F(PartAnimationTest, ALaterTrackOverridesAnEarlierOneOnTheSameProperty) {
    character.SetAnimation(0, "idle", true);
    character.SetAnimation(1, "nod", false);
    frames(10);
    EXPECT_FLOAT_EQ(part("Head").transform().localEulerAngles().z, 30);
    character.ClearTrack(1);
    frames(1);
    EXPECT_NEAR(part("Head").transform().localEulerAngles().z, 360 - 10 + 20 * 11.0F / 60, 1e-2F);
}

TEST_F(PartAnimationTest, ColourAndAlphaReachThePictureAlphaLast) {
    colors["Head"] = {0, 1, 0, 1};
    character.SetAnimation(0, "fade", false);
    frames(15);
    const glm::vec4 c = colors["Head"];
    EXPECT_EQ(glm::vec3(c), glm::vec3(1, 0, 0));
    EXPECT_NEAR(c.a, 0.75F, 1e-4F);
}

TEST_F(PartAnimationTest, UnknownAnimationsAreRefusedAndTimeCanRunUnscaled) {
    EXPECT_FALSE(character.SetAnimation(0, "dance", false));
    EXPECT_FALSE(character.AddAnimation(-1, "idle", true));
    EXPECT_EQ(character.current(0), nullptr);

    character.SetAnimation(0, "appear", false);
    world.time().timeScale = 0;
    frames(60);
    EXPECT_FLOAT_EQ(part("Body").transform().localScale.x, 0);
    character.unscaled = true;
    frames(60);
    EXPECT_THAT(completed, ::testing::ElementsAre("0:appear"));
}

} // namespace
} // namespace kerb::engine::testing
