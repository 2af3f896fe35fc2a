// Particle systems on a virtual clock: how many particles live when, for
// bursts, rates and lifetimes; that a seed gives the same particles; and what
// Stop, Clear and switching off do.
#include "engine/core/world.hpp"
#include "engine/particles/particle_system.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace kerb::engine {
namespace {

struct ParticleTest : ::testing::Test {
    World world{7};
    Object& emitter = world.createObject("Effect");
    ParticleSystem& system = emitter.add<ParticleSystem>();

    void frames(int n, float dt = 1.0F / 60) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
};

TEST_F(ParticleTest, BurstsLiveTheirLifetimeAndARunThatDoesNotLoopEnds) {
    system.settings.loop = false;
    system.settings.duration = 1;
    system.settings.lifetime = 1;
    system.settings.bursts = {{0, 10}, {0.5F, 5}};
    struct Step {
        int frames;
        std::size_t alive;
        bool playing;
    };
    // Times are a few frames clear of each birth and death.
    for (const Step& s : {Step{24, 10, true}, Step{12, 15, true}, Step{30, 5, true}, Step{30, 0, false}}) {
        frames(s.frames);
        SCOPED_TRACE(::testing::Message() << "at frame " << world.time().frameCount);
        EXPECT_EQ(system.particleCount(), s.alive);
        EXPECT_EQ(system.isPlaying(), s.playing);
    }
}

TEST_F(ParticleTest, ALoopingSystemBurstsAgainEachRun) {
    system.settings.duration = 0.5F;
    system.settings.lifetime = 0.2F;
    system.settings.bursts = {{0.1F, 3}};
    int births = 0;
    std::size_t before = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (system.particleCount() > before) births += static_cast<int>(system.particleCount() - before);
        before = system.particleCount();
    }
    EXPECT_EQ(births, 4 * 3); // runs at 0, 0.5, 1 and 1.5 s
}

// Particles alive at each tenth of a second, for a steady rate whose births
// and deaths never fall on a tenth.
std::vector<std::size_t> countsAtTenths(float frameSeconds) {
    World world(3);
    auto& system = world.createObject("Rain").add<ParticleSystem>();
    system.settings.rate = 7;
    system.settings.lifetime = 0.33F;
    std::vector<std::size_t> counts;
    const int perTenth = static_cast<int>(std::lround(0.1F / frameSeconds));
    for (int tenth = 1; tenth < 10; ++tenth) {
        for (int i = 0; i < perTenth; ++i)
            world.frame(frameSeconds);
        counts.push_back(system.particleCount());
    }
    return counts;
}

TEST(ParticleRate, CountsAreTheSameAtAnyFrameRate) {
    const std::vector<std::size_t> at60 = countsAtTenths(1.0F / 60);
    // Born every seventh of a second from 0, each living a third of one.
    EXPECT_EQ(std::vector<std::size_t>(at60.begin(), at60.begin() + 4),
              (std::vector<std::size_t>{1, 2, 3, 2}));
    EXPECT_EQ(countsAtTenths(1.0F / 20), at60);
    EXPECT_EQ(countsAtTenths(1.0F / 100), at60);
}

// Where the particles of a spread-out burst are after half a second.
std::vector<glm::vec3> spray(std::uint64_t seed) {
    World world(seed);
    auto& system = world.createObject("Spray").add<ParticleSystem>();
    system.settings.bursts = {{0, 8}};
    system.settings.lifetime = Range(1, 2);
    system.settings.speed = Range(1, 3);
    system.settings.coneAngle = 45;
    system.settings.gravity = {0, -2, 0};
    for (int i = 0; i < 30; ++i)
        world.frame(1.0F / 60);
    std::vector<glm::vec3> out;
    for (const Particle& p : system.particles())
        out.push_back(p.position);
    return out;
}

TEST(ParticleSeed, TheSameSeedGivesTheSameParticles) {
    const auto a = spray(11);
    ASSERT_EQ(a.size(), 8U);
    EXPECT_EQ(spray(11), a);
    EXPECT_NE(spray(12), a);
    for (const glm::vec3& p : a) { // within the cone about straight up, pulled down by gravity
        EXPECT_LE(std::abs(p.x), p.y + 0.25F + 1e-4F);
        EXPECT_GT(p.y, 0);
    }
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    system.settings.rate = 30;
    system.settings.lifetime = 0.5F;
    frames(30);
    const std::size_t live = system.particleCount();
    ASSERT_GT(live, 10U);
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    frames(10);
    EXPECT_GT(system.particleCount(), 0U);
    EXPECT_LT(system.particleCount(), live);
    frames(25);
    EXPECT_EQ(system.particleCount(), 0U);

    system.Play();
    frames(10);
    ASSERT_GT(system.particleCount(), 0U);
    system.Clear();
    EXPECT_EQ(system.particleCount(), 0U);
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleTest, SwitchedOffItEmptiesAndSwitchedOnItPlaysAgain) {
    system.settings.bursts = {{0, 4}};
    system.settings.lifetime = 5;
    frames(2);
    EXPECT_EQ(system.particleCount(), 4U);
    system.Play(); // under way already: no second burst
    frames(2);
    EXPECT_EQ(system.particleCount(), 4U);
    emitter.setActive(false);
    EXPECT_EQ(system.particleCount(), 0U);
    EXPECT_FALSE(system.isPlaying());
    emitter.setActive(true);
    frames(1);
    EXPECT_EQ(system.particleCount(), 4U);

    system.playOnEnable = false;
    emitter.setActive(false);
    emitter.setActive(true);
    frames(1);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0U);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitterAndLocalOnesFollow) {
    system.settings.bursts = {{0, 1}};
    system.settings.speed = 0;
    system.settings.lifetime = 5;
    ParticleSystem& follower = emitter.add<ParticleSystem>();
    follower.settings = system.settings;
    follower.settings.worldSpace = false;
    frames(1);
    emitter.transform().localPosition = {3, 0, 0};
    frames(1);
    EXPECT_EQ(system.worldPosition(system.particles().at(0)), glm::vec3(0));
    EXPECT_EQ(follower.worldPosition(follower.particles().at(0)), glm::vec3(3, 0, 0));
}

TEST_F(ParticleTest, SizeAndColourFollowTheirCurvesOverLife) {
    system.settings.bursts = {{0, 1}};
    system.settings.lifetime = 2;
    system.settings.color = {1, 0.5F, 1, 1};
    system.settings.sizeOverLife = {{0, 0}, {0.5F, 2}, {1, 1}};
    system.settings.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    system.simulate(0.5F);
    const Particle& p = system.particles().at(0);
    EXPECT_FLOAT_EQ(system.currentSize(p), 1);
    EXPECT_FLOAT_EQ(system.currentColor(p).a, 0.75F);
    EXPECT_FLOAT_EQ(system.currentColor(p).g, 0.5F);
}

TEST_F(ParticleTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    system.settings.rate = 10;
    system.settings.lifetime = 10;
    world.time().timeScale = 0;
    frames(60);
    EXPECT_EQ(system.particleCount(), 1U); // the one due at the start
    system.settings.unscaled = true;
    frames(60);
    EXPECT_EQ(system.particleCount(), 11U);
}

} // namespace
} // namespace kerb::engine
