// The interface drawn headless: a pop-up made from a layout, saved as a PNG in
// the temporary folder for a look, and its pixels checked where the slicing,
// the fill, the dim panel and the masks decide them.
#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_renderer.hpp"

#include <filesystem>
#include <gtest/gtest.h>

// Text drawing goes through fontconfig, whose lasting allocations the
// sanitiser build is told about once per test program.
#include "engine/draw/leak_check.cpp" // NOLINT(bugprone-suspicious-include)

using namespace kerb::engine;

namespace {

double area(const std::vector<glm::vec2>& poly) {
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 b = poly[(i + 1) % poly.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    double area;       // of the unit square
    glm::vec2 inside;  // a point the fill covers
    glm::vec2 outside; // one it leaves
};

bool covers(const std::vector<std::vector<glm::vec2>>& polys, glm::vec2 p) {
    for (const auto& poly : polys) {
        // Inside a convex polygon: on the same side of every edge, either way round.
        int left = 0;
        int right = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const glm::vec2 a = poly[i];
            const glm::vec2 b = poly[(i + 1) % poly.size()];
            const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            left += side > 0 ? 1 : 0;
            right += side < 0 ? 1 : 0;
        }
        if (left == 0 || right == 0) return true;
    }
    return false;
}

} // namespace

TEST(RadialFill, CoversTheSweptPartOfTheSquare) {
    const std::vector<FillCase> cases{
        // From the bottom, clockwise: the lower left quarter first.
        {FillMethod::Radial360, 0, true, 0.25F, 0.25, {0.2F, 0.3F}, {0.8F, 0.3F}},
        {FillMethod::Radial360, 0, false, 0.25F, 0.25, {0.8F, 0.3F}, {0.2F, 0.3F}},
        {FillMethod::Radial360, 2, true, 0.75F, 0.75, {0.3F, 0.2F}, {0.3F, 0.8F}},
        // About the bottom left corner, clockwise from straight up.
        {FillMethod::Radial90, 0, true, 0.5F, 0.5, {0.2F, 0.8F}, {0.8F, 0.2F}},
        // About the bottom edge's middle, clockwise from the left.
        {FillMethod::Radial180, 0, true, 0.5F, 0.5, {0.2F, 0.5F}, {0.8F, 0.5F}},
        {FillMethod::Radial180, 1, false, 1.0F, 1.0, {0.9F, 0.9F}, {-1, -1}},
    };
    for (const FillCase& c : cases) {
        const auto polys = radialFill(c.method, c.origin, c.clockwise, c.amount);
        double total = 0;
        for (const auto& p : polys)
            total += area(p);
        EXPECT_NEAR(total, c.area, 1e-5) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_TRUE(covers(polys, c.inside)) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_FALSE(covers(polys, c.outside)) << static_cast<int>(c.method) << " " << c.origin;
    }
    EXPECT_TRUE(radialFill(FillMethod::Radial360, 0, true, 0).empty());
}

namespace {

constexpr const char* kPopup = R"({
  "name": "Popup",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Dim", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Image", "color": [0, 0, 0, 0.5] } ] },
    { "name": "Card", "rect": { "sizeDelta": [800, 1000] },
      "components": [ { "type": "Image", "imageType": "sliced",
                        "sprite": { "art": "card", "size": [200, 200], "border": [48, 48, 48, 48] } },
                      { "type": "RectMask" } ],
      "children": [
        { "name": "Title", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                     "anchoredPosition": [0, -40], "sizeDelta": [-60, 160] },
          "components": [ { "type": "Text", "text": "Well Parked!", "fontSize": 96, "color": "#FFFFFF",
                            "outlineColor": "#7E1A20", "outlineWidth": 10 } ] },
        { "name": "Field", "rect": { "anchoredPosition": [0, 250], "sizeDelta": [400, 70] },
          "components": [ { "type": "Image" },
                          { "type": "InputField", "text": "42", "textComponent": "Card/Field/Value",
                            "caretColor": "#000000", "caretWidth": 6, "caretBlinkRate": 0 } ],
          "children": [
            { "name": "Value", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0] },
              "components": [ { "type": "Text", "fontSize": 56, "color": "#2A4A7F", "alignment": "MiddleLeft" } ] } ] },
        { "name": "Timer", "rect": { "anchoredPosition": [0, 60], "sizeDelta": [300, 300] },
          "components": [ { "type": "Image", "imageType": "filled", "fillMethod": "radial360",
                            "fillOrigin": 2, "fillAmount": 0.75,
                            "sprite": { "art": "ring", "size": [100, 100] } } ] },
        { "name": "Peek", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [200, 200] },
          "components": [ { "type": "Image", "color": "#2A74DB" } ] },
        { "name": "next", "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                    "anchoredPosition": [0, 60], "sizeDelta": [480, 170] },
          "components": [ { "type": "Image", "imageType": "sliced",
                            "sprite": { "art": "button", "size": [160, 120], "border": [50, 50, 50, 50] } },
                          { "type": "UIButton" } ],
          "children": [
            { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              "components": [ { "type": "RichText", "text": "<b>Next</b>", "fontSize": 80 } ] } ] } ] } ] })";

constexpr draw::Color sky{126, 200, 240, 255};

draw::Color at(const draw::Image& frame, int x, int y) {
    const std::uint32_t p = frame.pixel(x, y);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p), 255};
}

::testing::AssertionResult near(draw::Color got, draw::Color want, int tolerance = 4) {
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure()
               << "rgb(" << int{got.r} << "," << int{got.g} << "," << int{got.b} << ") is not near rgb("
               << int{want.r} << "," << int{want.g} << "," << int{want.b} << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(UiDrawing, DrawsAPopUpFromItsLayout) {
    auto window = std::get<draw::Window>(draw::Window::offscreen({540, 960}));
    draw::Renderer& renderer = window.renderer();
    draw::ArtCache art(renderer, KERB_SOURCE_DIR "/assets",
                       {.memoryBytes = 1U << 24U, .uploadBytesPerFrame = 1U << 22U, .workers = 1});
    art.addSvg("card", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200">)"
                       R"(<rect width="200" height="200" rx="48" fill="#FFF3DC"/></svg>)");
    art.addSvg("button", R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="120">)"
                         R"(<rect width="160" height="120" rx="50" fill="#3CB44A"/></svg>)");
    art.addSvg("ring", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                       R"(<circle cx="50" cy="50" r="50" fill="#F24B3F"/></svg>)");
    draw::TextCache text(renderer, 1U << 24U);

    World world;
    world.createObject("Camera").add<Camera>().setScreenSize({540, 960});
    world.addSystem<UIRenderer>(world, renderer, art, text).setWaitForArt(true);
    Object& popup = Layout::parse(kPopup, "popup.json", LayoutRegistry::of(world)).build(world);
    findPart<InputField>(popup, "Field").activate();

    renderer.clear(sky);
    world.frame(1.0F / 60.0F);
    const draw::Image frame = renderer.readPixels();
    const auto path = std::filesystem::temp_directory_path() / "kerbside_ui_popup.png";
    ASSERT_EQ(frame.savePng(path), std::nullopt);

    // The layout is 1080 x 1920 on a 540 x 960 frame: half a pixel per unit.
    // The card spans x 70..470, y 230..730.
    const draw::Color dimmed{63, 100, 120, 255};
    const draw::Color card{0xFF, 0xF3, 0xDC, 255};
    EXPECT_TRUE(near(at(frame, 10, 10), dimmed));
    EXPECT_TRUE(near(at(frame, 270, 570), card));
    // Sliced: the corner keeps its 24-pixel radius, so 30 pixels along the top
    // edge is already card, while the corner itself is not.
    EXPECT_TRUE(near(at(frame, 70 + 30, 230 + 3), card));
    EXPECT_TRUE(near(at(frame, 71, 231), dimmed));
    // The timer's ring, filled three quarters clockwise from the top, leaves
    // its upper left quarter. Its centre is at (270, 450).
    const draw::Color ring{0xF2, 0x4B, 0x3F, 255};
    EXPECT_TRUE(near(at(frame, 270 + 30, 450 - 30), ring));
    EXPECT_TRUE(near(at(frame, 270 - 30, 450 + 30), ring));
    EXPECT_TRUE(near(at(frame, 270 - 30, 450 - 30), card));
    // The button spans x 150..390, y 615..700.
    EXPECT_TRUE(near(at(frame, 165, 657), {0x3C, 0xB4, 0x4A, 255}));
    // The blue square at the card's lower right corner is cut by the card's mask.
    EXPECT_TRUE(near(at(frame, 470 - 20, 730 - 20), {0x2A, 0x74, 0xDB, 255}));
    EXPECT_TRUE(near(at(frame, 470 + 20, 730 + 20), dimmed));
    // The title is white letters outlined in dark red across the card's top.
    int white = 0;
    int outline = 0;
    for (int y = 250; y < 310; ++y)
        for (int x = 100; x < 440; ++x) {
            const draw::Color c = at(frame, x, y);
            white += near(c, {255, 255, 255, 255}, 8) ? 1 : 0;
            outline += near(c, {0x7E, 0x1A, 0x20, 255}, 8) ? 1 : 0;
        }
    EXPECT_GT(white, 1500);
    EXPECT_GT(outline, 1500);
    // The focused field's caret stands just after "42", which starts at x 175.
    std::vector<int> caret;
    for (int x = 170; x < 372; ++x)
        if (near(at(frame, x, 355), {0, 0, 0, 255}, 30)) caret.push_back(x);
    ASSERT_FALSE(caret.empty());
    EXPECT_GT(caret.front(), 195);
    EXPECT_LT(caret.back(), 240);
    EXPECT_LE(caret.size(), 5U);
}

namespace {

constexpr const char* kLabel = R"({
  "name": "Hud", "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Label", "rect": { "sizeDelta": [800, 200] },
      "components": [ { "type": "Text", "text": "Level 1", "fontSize": 96, "color": "#FFFFFF" } ] } ] })";

// White pixels where the label sits, in the middle of a 540 x 960 frame.
int whiteInLabel(const draw::Image& frame) {
    int white = 0;
    for (int y = 430; y < 530; ++y)
        for (int x = 70; x < 470; ++x)
            white += near(at(frame, x, y), {255, 255, 255, 255}, 8) ? 1 : 0;
    return white;
}

} // namespace

TEST(UiDrawing, ANewTextIsMadeOffTheFrameAndTheLastOneShowsMeanwhile) {
    auto window = std::get<draw::Window>(draw::Window::offscreen({540, 960}));
    draw::Renderer& renderer = window.renderer();
    draw::ArtCache art(renderer, KERB_SOURCE_DIR "/assets",
                       {.memoryBytes = 1U << 24U, .uploadBytesPerFrame = 1U << 22U, .workers = 1});
    draw::TextCache text(renderer, 1U << 24U);
    World world;
    world.createObject("Camera").add<Camera>().setScreenSize({540, 960});
    world.addSystem<UIRenderer>(world, renderer, art, text);
    Object& hud = Layout::parse(kLabel, "hud.json", LayoutRegistry::of(world)).build(world);
    auto& label = findPart<Text>(hud, "Label");
    const auto drawn = [&] {
        renderer.clear(sky);
        world.frame(1.0F / 60.0F);
        return whiteInLabel(renderer.readPixels());
    };

    // The first frame asks for the text and shows nothing of it.
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(text.pending(), 1U);
    text.waitForWorkers();
    const int shown = drawn();
    EXPECT_GT(shown, 1500);
    // A changed text: the old picture stands until the new one is made.
    label.text = "Level 12";
    EXPECT_EQ(drawn(), shown);
    text.waitForWorkers();
    EXPECT_GT(drawn(), shown);
    // An emptied text shows nothing, and nothing of the old one when it is set again.
    label.text = "";
    EXPECT_EQ(drawn(), 0);
    label.text = "Level 3";
    EXPECT_EQ(drawn(), 0);
}
