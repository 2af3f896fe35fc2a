// The floating coin text: its words, its timing on real time, and its return to the pool.
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/coin_text.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

// Plays a pooled coin text from Init through its fade to its return, then takes it out a second
// time. The fixture builds the world, adds the routine, tween and pool systems, and registers a
// prefab whose root display holds a handle to a child text. Time moves only when the test steps
// frames, so each check sits at a known frame count.
class CoinTextTest : public ::testing::Test {
  protected:
    CoinTextTest() {
        world.makeCurrent();
        world.addSystem<kerb::engine::RoutineRunner>(world);
        world.addSystem<kerb::engine::TweenSystem>(world);
        pool.add({"CoinTextEffect",
                  [](kerb::engine::World& w, kerb::engine::Object* parent) -> kerb::engine::Object& {
                      kerb::engine::Object& root = w.createObject("CoinTextEffect", parent);
                      kerb::engine::Object& text = w.createObject("Text", &root);
                      auto& t = text.add<kerb::engine::WorldText>();
                      root.add<CoinEffectDisplay>().coinText = t.handle<kerb::engine::WorldText>();
                      return root;
                  }});
    }
    void seconds(float s) {
        // Adding a half before the cast rounds to the nearest frame: 0.36 s gives 22.1, so 22
        // frames, where 21.6 alone would be cut to 21.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5F); ++i)
            world.frame(1.0F / 60);
    }
    kerb::engine::World world;
    // Declared after world because its initializer calls into it; swapping the two would use a
    // world not yet constructed.
    kerb::engine::ObjectPool& pool = world.addSystem<kerb::engine::ObjectPool>(world);
};

TEST_F(CoinTextTest, ShowsThePaymentAndGoesBackToThePoolAfterEightTenthsOfASecondOfRealTime) {
    kerb::engine::Object* made = pool.get("CoinTextEffect");
    ASSERT_NE(made, nullptr);
    auto* display = made->get<CoinEffectDisplay>();
    display->Init(25);
    EXPECT_EQ(display->coinText->text, "+25");
    kerb::engine::Object& text = display->coinText->object();

    // Game time stands still; the pop-up runs all the same.
    world.time().timeScale = 0;
    display->Activate();
    EXPECT_FALSE(text.activeSelf());
    EXPECT_FLOAT_EQ(text.transform().localScale.x, 1.5F);
    seconds(0.2F);
    EXPECT_TRUE(text.activeSelf());
    seconds(0.2F);
    EXPECT_FLOAT_EQ(text.transform().localScale.x, 1.0F);
    EXPECT_LT(display->coinText->color.a, 1.0F);
    // The steps so far make 12 + 12 + 22 = 46 frames, about 0.77 s, so the object must still be
    // out. Six more reach 52 frames, about 0.87 s, past the 0.8 s mark.
    seconds(0.36F);
    EXPECT_TRUE(made->activeSelf());
    seconds(0.1F);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(pool.freeCount("CoinTextEffect"), 1U);

    // Taken again, it comes out whole.
    kerb::engine::Object* again = pool.get("CoinTextEffect");
    EXPECT_EQ(again, made);
    again->get<CoinEffectDisplay>()->Activate();
    EXPECT_FLOAT_EQ(again->get<CoinEffectDisplay>()->coinText->color.a, 1.0F);
}

} // namespace
} // namespace Game::Gameplay::Scripts
