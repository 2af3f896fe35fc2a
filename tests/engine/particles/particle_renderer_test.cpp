// Particles on screen: drawn over the world's sprites, at their place, size
// and colour, and gone once they die.
#include "engine/particles/particle_renderer.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/render_fixture.hpp"

namespace kerb::engine::testing {
namespace {

class ParticleDrawTest : public WorldDrawTest {
  protected:
    ParticleRenderer& particles = world_.addSystem<ParticleRenderer>(
        world_, window_.renderer(), art_, ParticleRendererOptions{.waitForArt = true});
};

TEST_F(ParticleDrawTest, ParticlesAreDrawnOverTheWorldsSpritesUntilTheyDie) {
    addSprite("", {0, 0}).color = {0, 0, 1, 1};
    Object& effect = world_.createObject("Spark");
    effect.transform().localPosition = {0.5F, 0, 0};
    auto& spark = effect.add<ParticleSystem>();
    spark.settings.loop = false;
    spark.settings.bursts = {{0, 1}};
    spark.settings.speed = 0;
    spark.settings.size = 0.5F;
    spark.settings.lifetime = 0.5F;
    spark.settings.color = {1, 0, 0, 1};

    EXPECT_TRUE(near(frameAndRead({0.5F, 0}), red));
    EXPECT_TRUE(near(pixelAt({0.1F, 0}), blue)); // the particle spans a quarter of a unit either side
    EXPECT_EQ(particles.lastFrameParticles(), 1);
    for (int i = 0; i < 30; ++i)
        world_.frame(1.0F / 60);
    EXPECT_TRUE(near(frameAndRead({0.45F, 0}), blue));
    EXPECT_EQ(particles.lastFrameParticles(), 0);
}

TEST_F(ParticleDrawTest, ASpriteParticleShowsItsArtTurnedWithIt) {
    Object& effect = world_.createObject("Leaf");
    auto& leaf = effect.add<ParticleSystem>();
    Sprite art;
    art.name = art.art = "quadrants";
    leaf.sprite = art;
    leaf.settings.bursts = {{0, 1}};
    leaf.settings.speed = 0;
    leaf.settings.size = 4;
    leaf.settings.lifetime = 10;
    leaf.settings.rotation = 180;
    world_.frame(1.0F / 60);
    const draw::Color upperRight = pixelAt({1, 1});
    const draw::Color lowerLeft = pixelAt({-1, -1});
    leaf.Clear();
    leaf.settings.rotation = 0;
    leaf.Stop();
    leaf.Play();
    world_.frame(1.0F / 60);
    EXPECT_TRUE(near(pixelAt({-1, -1}), upperRight)); // turned half way round, corners swap
    EXPECT_TRUE(near(pixelAt({1, 1}), lowerLeft));
    EXPECT_FALSE(near(upperRight, lowerLeft));
}

} // namespace
} // namespace kerb::engine::testing
