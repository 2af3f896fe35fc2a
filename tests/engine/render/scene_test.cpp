/*
 * Builds one scene from sprites and texts and draws it on an upright and on a wide screen, saving
 * a PNG of each in the system's temporary directory. The base fixture's constructor fills the
 * world, a derived fixture picks the screen size, and shoot() runs the frame, saves it and checks
 * the counts. Pixel checks come after shoot(), because they read the frame it drew and draw none
 * themselves.
 */
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

#include <filesystem>

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

// A small scene of every kind of drawing, written as PNG for a person to look at.
class SceneTest : public WorldDrawTest {
  protected:
    explicit SceneTest(draw::Size size) : WorldDrawTest(size) {
        camera_.backgroundColor = {0.42F, 0.71F, 0.33F, 1};

        auto& road = addSprite("asphalt", {0, -2});
        // The art's native size is 1 x 1 unit, so a road of 12 x 3 repeats it 36 times.
        road.drawMode = SpriteDrawMode::Tiled;
        road.size = {12, 3};
        road.sortingOrder = -10;

        auto& lot = addSprite("panel", {0, 5});
        lot.sprite->border = {25, 25, 25, 25};
        lot.drawMode = SpriteDrawMode::Sliced;
        lot.size = {10, 4};
        lot.color = {0.9F, 0.9F, 1, 0.8F};
        lot.sortingOrder = -10;

        // Here x and y are the position and z is the turn in degrees, not a depth.
        const glm::vec3 cars[] = {{-3, -2, 0}, {0, -2, -28.264F}, {3, -1.5F, 90}, {-2, 5, 180}};
        for (const glm::vec3& c : cars) {
            auto& car = addSprite("car", {c.x, c.y}, {90, 140});
            car.transform().setLocalEulerAngles({0, 0, c.z});
            car.transform().localScale = {1.5F, 1.5F, 1};
            // A car lower on the screen draws over one higher up: y = -2 gives 5002 and y = 5
            // gives 4995. The cast drops the fraction, so y = -1.5 gives 5001.
            car.sortingOrder = static_cast<int>(5000 - c.y);
        }
        auto& mirrored = addSprite("car", {2.5F, 5}, {90, 140});
        mirrored.flipY = true;
        mirrored.color = {0.5F, 0.8F, 1, 1};

        for (const glm::vec2 t :
             {glm::vec2(-5.5F, 10), glm::vec2(5.5F, 10), glm::vec2(-5.8F, -9), glm::vec2(5, -9.5F)})
            addSprite("tree", t, {200, 200}).sortingOrder = 6000;
        for (const float x : {-4.5F, -3.8F, -3.1F})
            addSprite("cone", {x, 1}, {60, 80});

        auto& title = world_.createObject("title").add<WorldText>();
        title.transform().localPosition = {0, 9.5F, 0};
        title.text = "Kerb<color=#FFD23F>side</color>";
        title.fontSize = 1.4F;
        title.outlineWidth = 0.08F;
        title.outlineColor = {0.1F, 0.1F, 0.2F, 1};
        title.sortingOrder = 7000;

        auto& count = world_.createObject("count").add<TextMesh>();
        count.transform().localPosition = {3, -6, 0};
        count.transform().setLocalEulerAngles({0, 0, 15});
        count.text = "+25";
        count.fontSize = 1;
        count.color = {1, 0.85F, 0.2F, 1};
        count.outlineWidth = 0.06F;
        count.sortingOrder = 7000;
    }

    void shoot(const char* name) {
        world_.frame(1.0F / 60);
        const auto path = std::filesystem::temp_directory_path() / name;
        EXPECT_EQ(window_.renderer().savePng(path), std::nullopt);
        EXPECT_TRUE(std::filesystem::exists(path));
        // One road, one lot, four turned cars, a mirrored one, four trees and three cones make 14.
        // Adding a sprite to the scene, or moving one out of view, changes this number.
        EXPECT_EQ(renderer_.lastFrame().sprites, 14);
        EXPECT_EQ(renderer_.lastFrame().texts, 2);
    }
};

class PortraitScene : public SceneTest {
  protected:
    PortraitScene() : SceneTest({540, 960}) {}
};

class LandscapeScene : public SceneTest {
  protected:
    LandscapeScene() : SceneTest({960, 540}) {}
};

} // namespace

TEST_F(PortraitScene, DrawsToAPicture) {
    shoot("kerb-render-scene.png");
    // The point is half a unit above the bottom of the 24-unit view and below the lowest tree,
    // which ends at y = -10.5. The background's 0.42 x 255 gives 107.
    EXPECT_TRUE(near(pixelAt({0, -11.5F}), {107, 181, 84, 255}, 10)); // grass
}

TEST_F(LandscapeScene, DrawsToAPillarBoxedPicture) {
    // Set before shoot(), whose frame draws the bars. The 3:4 frame is 405 of the 960 pixels wide
    // and starts near x = 277, so pixel 10 is in the left bar.
    camera_.barColor = {0.1F, 0.12F, 0.1F, 1};
    shoot("kerb-render-scene-wide.png");
    EXPECT_TRUE(near(pixel(10, 270), {26, 31, 26, 255}));
}
