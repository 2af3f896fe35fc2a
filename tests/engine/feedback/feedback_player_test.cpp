// The feedback player on a virtual clock: steps in order after their delays,
// what stopping and playing again do to the steps to come and to the motions
// under way, and the effects that reach particles, sounds and the device.
#include "engine/audio/sound_manager.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kerb::engine {
namespace {

using namespace std::chrono_literals;
using feedback::Haptic;
using feedback::Step;

struct FeedbackTest : ::testing::Test {
    World world;
    TweenSystem& tweens = world.addSystem<TweenSystem>(world);
    audio::SoundManager sound{audio::Output::Silent};
    Object& counter = world.createObject("Counter");
    Object& icon = world.createObject("Icon", &counter);
    FeedbackPlayer& player = counter.add<FeedbackPlayer>();
    std::vector<int> buzzes;

    FeedbackTest() {
        auto& services = world.statics<feedback::Services>();
        services.sound = &sound;
        services.haptic = [this](std::chrono::milliseconds d) {
            buzzes.push_back(static_cast<int>(d.count()));
        };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0F / 60);
    }
};

TEST_F(FeedbackTest, StepsStartInOrderEachAfterItsDelay) {
    player.steps = {Step{0, Haptic{1ms}}, Step{0, feedback::SetActive{"Icon", false}},
                    Step{0.2F, Haptic{2ms}}, Step{0.3F, Haptic{3ms}}, Step{0, Haptic{4ms}}};
    player.PlayFeedbacks();
    EXPECT_EQ(buzzes, (std::vector<int>{1})); // what is due at once starts at once
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_TRUE(player.isPlaying());
    frames(10);
    EXPECT_EQ(buzzes, (std::vector<int>{1}));
    frames(3);
    EXPECT_EQ(buzzes, (std::vector<int>{1, 2}));
    frames(15);
    EXPECT_EQ(buzzes, (std::vector<int>{1, 2}));
    frames(4);
    EXPECT_EQ(buzzes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackTest, StopDropsTheStepsToComeAndEndsMotionsWhereTheyBegan) {
    icon.transform().localScale = glm::vec3(2);
    player.steps = {Step{0, feedback::ScalePunch{"Icon", glm::vec3(0.5F), 1}}, Step{0.5F, Haptic{9ms}}};
    player.PlayFeedbacks();
    frames(12);
    ASSERT_NE(icon.transform().localScale, glm::vec3(2));
    player.StopFeedbacks();
    EXPECT_EQ(icon.transform().localScale, glm::vec3(2));
    EXPECT_FALSE(player.isPlaying());
    frames(60);
    EXPECT_TRUE(buzzes.empty());
    EXPECT_EQ(icon.transform().localScale, glm::vec3(2));
}

TEST_F(FeedbackTest, PlayingAgainMidwayDoesNotLetMotionsDrift) {
    icon.transform().localPosition = {1, 1, 0};
    player.steps = {Step{0, feedback::PositionShake{"Icon", 0.5F, {}}},
                    Step{0, feedback::ScalePunch{"", glm::vec3(0.2F), 0.5F}}};
    for (int i = 0; i < 4; ++i) {
        player.PlayFeedbacks();
        frames(7);
    }
    frames(60);
    EXPECT_EQ(icon.transform().localPosition, glm::vec3(1, 1, 0));
    EXPECT_EQ(counter.transform().localScale, glm::vec3(1));
}

TEST_F(FeedbackTest, ParticlesAndSoundsAreStartedAndParticlesStopWithThePlayer) {
    auto& sparks = icon.add<ParticleSystem>();
    sparks.playOnEnable = false;
    sparks.settings.rate = 10;
    const audio::Clip ding = audio::Clip::fromSamples("ding", std::vector<float>(500, 0.0F), 1, 1000);
    player.steps = {Step{0, feedback::PlayParticles{"Icon"}}, Step{0, feedback::PlaySound{ding, 0.5F}}};
    player.PlayFeedbacks();
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_TRUE(sound.findSource(ding).isPlaying());
    EXPECT_FLOAT_EQ(sound.findSource(ding).volume(), 0.5F);
    player.StopFeedbacks();
    EXPECT_FALSE(sparks.isEmitting());
}

TEST_F(FeedbackTest, SwitchingThePlayerOffStopsItAndAMissingPartIsSkipped) {
    player.steps = {Step{0, feedback::SetActive{"Nowhere", false}}, Step{0.1F, Haptic{1ms}}};
    player.PlayFeedbacks();
    counter.setActive(false);
    frames(30);
    EXPECT_TRUE(buzzes.empty());
    player.PlayFeedbacks(); // switched off: nothing
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackTest, AnUnscaledPlayerGoesOnWhileTheGameIsPaused) {
    world.time().timeScale = 0;
    player.steps = {Step{0.1F, Haptic{1ms}}};
    player.PlayFeedbacks();
    frames(30);
    EXPECT_TRUE(buzzes.empty());
    player.unscaled = true;
    player.PlayFeedbacks();
    frames(10);
    EXPECT_EQ(buzzes, (std::vector<int>{1}));
}

} // namespace
} // namespace kerb::engine
