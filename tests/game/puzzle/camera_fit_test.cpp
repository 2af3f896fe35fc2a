// The play camera's fit: wider views on screens taller than 9:16, the laid-out size otherwise.
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/puzzle/camera_fit.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

TEST(MatchWidthCameraTest, KeepsTheWholeWidthOnTallScreens) {
    struct Case {
        int width, height;
        float size;
    };
    // 9:16 gives exactly 12; 3:4 keeps what was laid out.
    for (const Case c :
         {Case{1080, 2400, 15}, Case{1080, 1920, 12}, Case{1536, 2048, 11}, Case{720, 1680, 15.75F}}) {
        kerb::engine::World world;
        world.makeCurrent();
        kerb::engine::Object& o = world.createObject("Main Camera");
        auto& camera = o.add<kerb::engine::Camera>();
        camera.orthographicSize = 11;
        camera.setScreenSize({c.width, c.height});
        o.add<MatchWidthCamera>();
        world.frame(1.0F / 60);
        EXPECT_FLOAT_EQ(camera.orthographicSize, c.size) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts
