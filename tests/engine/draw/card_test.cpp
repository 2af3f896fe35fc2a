// The sample card of the interface kit, drawn as the game draws a pop-up: art
// from the cache, a title on its ribbon and a line of body text. The picture
// is left in the temporary folder for a look at its edges and its type.
#include "draw_fixture.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/text.hpp"

#include <filesystem>

using namespace kerb::engine::draw;
using kerb::engine::draw::testing::channels;
using kerb::engine::draw::testing::near;

namespace {

constexpr Color sky{126, 200, 240, 255};
constexpr float scale = 0.5F; // a 540 x 960 frame on the 1080 x 1920 layout

// Draws a text with its box centred on a point of the frame.
void drawCentred(Renderer& renderer, const TextImage& text, Point centre) {
    const float left = centre.x - text.box.width * scale / 2 - text.box.x * scale;
    const float top = centre.y - text.box.height * scale / 2 - text.box.y * scale;
    renderer.draw(*text.texture, {left, top, static_cast<float>(text.texture->width()),
                                  static_cast<float>(text.texture->height())});
}

} // namespace

class CardTest : public kerb::engine::draw::testing::OffscreenTest {
  protected:
    CardTest() : OffscreenTest({540, 960}) {}
};

TEST_F(CardTest, DrawsTheSampleCardWithItsTitle) {
    ArtCache art(renderer(), KERB_SOURCE_DIR "/assets",
                 {.memoryBytes = 1U << 24U, .uploadBytesPerFrame = 1U << 20U, .workers = 1});
    art.addFile("card", "art/ui/test_card.svg");
    TextCache texts(renderer(), 1U << 24U);

    const Rect card{54, 200, 432, 486}; // the document's 640 x 720 at 0.675
    const TexturePtr face = art.get("card", {432, 486});
    ASSERT_TRUE(face);
    const TextImage title = texts.get("Well Parked!",
                                      {.size = 88,
                                       .fill = {255, 255, 255, 255},
                                       .outlineWidth = 9,
                                       .outline = {126, 26, 32, 255},
                                       .shadow = Shadow{{0, 6}, 3, {60, 10, 20, 140}}},
                                      scale);
    const TextImage body =
        texts.get("Every car found\nits <color=#F24B3F>space</color>.",
                  {.weight = Weight::ExtraBold, .size = 56, .fill = {42, 74, 127, 255}}, scale);
    ASSERT_TRUE(title.texture);
    ASSERT_TRUE(body.texture);

    renderer().clear(sky);
    renderer().draw(*face, card);
    drawCentred(renderer(), title, {270, card.y + 63});
    drawCentred(renderer(), body, {270, card.y + 258});
    const auto path = std::filesystem::temp_directory_path() / "kerbside_test_card.png";
    const Image saved = kerb::engine::draw::testing::saveAndReadBack(renderer(), path);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(near(saved.pixel(10, 10), sky, 0));
    EXPECT_TRUE(near(saved.pixel(120, 560), {255, 243, 220, 255}, 12)) << "the card's inner panel";
    EXPECT_TRUE(near(saved.pixel(87, 400), {75, 169, 243, 255}, 15))
        << "the card's blue rim, part way down its gradient";
    // The left tail's notch is a slanted edge against the sky: anti-aliased,
    // the row through it passes through colours between the two.
    const int row = static_cast<int>(card.y + 105 * 0.675F);
    int between = 0;
    for (int x = 50; x < 80; ++x) {
        const Color c = channels(saved.pixel(x, row));
        between += (c.r > sky.r + 10 && c.g < sky.g - 10 && c.g > 70) ? 1 : 0;
    }
    EXPECT_GE(between, 1);
}
