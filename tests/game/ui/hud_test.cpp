// The play screen's display and toasts: the toast's fade on real time and its replacement, the coin counter
// following the bus, the level label, the registry's start and test-tool switch, the top bar's buttons above
// the queue on tall, standard and wide screens with nothing overlapping, taps on the display kept from the
// car park, and the display and a pop-up drawn.
#include "data/event_manager.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/text.hpp"
#include "engine/draw/window.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "framework/button.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/ui_tuning.hpp"
#include "screen_fixture.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::data::Profile;

// Tests drive the display through its singletons, the profile and simulated taps, then read the
// result back from the object tree by part name. What the display takes up at its start, such as
// the level or the tutorial state, is written to the profile before hudNow builds it. After that
// the tests step frames and look again, since fades, counts and bus deliveries need frames to move
// on. Cases that set timeScale to 0 show that an effect runs on real time. HudDrawing reuses the
// same helpers, but renders into an offscreen window and judges single pixels.
class HudTest : public ScreenTest {
  protected:
    // The one frame lets the new display start before a test reads it. The reference is good only
    // until the test destroys the object, so loops that rebuild the display fetch a new one on
    // each pass.
    engine::Object& hudNow() {
        engine::Object& hud = buildHud();
        frames(1);
        return hud;
    }
    static std::string textOf(const engine::Object& hud, std::string_view part) {
        return engine::findPart<engine::Text>(hud, part).text;
    }
    // A hidden toast reads as 0, whatever alpha its group was left with. A result of 0 therefore
    // can't tell a hidden toast from one that is just starting to fade in; tests that need the
    // difference ask activeSelf.
    static float toastAlpha(const engine::Object& hud) {
        const engine::Object& toast = engine::findPartObject(hud, "Message");
        return toast.activeSelf() ? toast.get<engine::CanvasGroup>()->alpha : 0.0F;
    }
};

TEST(CoinFormat, GroupsThousandsWithCommas) {
    // The cases sit on the edges of grouping: 999 is the last value without a comma and 1000 the
    // first with one, the minus sign takes no place in a group, and 2147483647 is the largest
    // 32-bit signed value.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {1234567, "1,234,567"},
        {-1234, "-1,234"}, {2147483647, "2,147,483,647"}};
    for (const auto& [coins, shown] : cases)
        EXPECT_EQ(FormatCoins(coins), shown);
}

TEST_F(HudTest, AToastFadesInAndOutOnRealTimeWhileTheGameStandsStill) {
    engine::Object& hud = hudNow();
    // With game time stopped, a fade that ran on scaled time would never move: the loop below
    // would use up its 120 frames and leave goneAt at -1, which fails the last check.
    world.time().timeScale = 0;
    MessageManager::Instance()->ShowMessage("The parking space is full", 1.0F);
    EXPECT_EQ(textOf(hud, "Message/Text"), "The parking space is full");
    EXPECT_TRUE(engine::findPartObject(hud, "Message").activeSelf());

    float peak = 0;
    double peakAt = 0;
    double goneAt = -1;
    for (int frame = 1; frame <= 120 && goneAt < 0; ++frame) {
        frames(1);
        const float alpha = toastAlpha(hud);
        // The strict comparison keeps the first frame that reaches the highest alpha, so peakAt
        // marks the end of the fade in and not some later frame of the steady part.
        if (alpha > peak) {
            peak = alpha;
            peakAt = frame * frameTime;
        }
        if (!engine::findPartObject(hud, "Message").activeSelf()) goneAt = frame * frameTime;
    }
    EXPECT_FLOAT_EQ(peak, 1.0F);
    // A toast of 1.0 s is full at 0.35 s and gone at 0.35 + 1.0 = 1.35 s. Changes are seen only on
    // whole frames, hence the tolerance of one and a half frames.
    EXPECT_NEAR(peakAt, 0.35, 1.5 * frameTime);
    EXPECT_NEAR(goneAt, 1.35, 1.5 * frameTime);
}

TEST_F(HudTest, ASecondToastCutsTheFirstOff) {
    engine::Object& hud = hudNow();
    MessageManager::Instance()->ShowMessage("Not enough coin", 1.5F);
    run(0.1);
    // At 0.1 s the first toast is still inside its 0.35 s fade in, so the second one cuts it off
    // halfway.
    const float cutAt = toastAlpha(hud);
    EXPECT_LT(cutAt, 1.0F);
    MessageManager::Instance()->ShowMessage("No car to shuffle", 1.5F);
    // Read before any frame runs: the new toast starts its fade from 0 at once and doesn't carry
    // on from cutAt.
    EXPECT_EQ(toastAlpha(hud), 0.0F);
    EXPECT_EQ(textOf(hud, "Message/Text"), "No car to shuffle");
    // The first one's end never comes: the line still shows after its 1.85 s, and goes with the second's.
    run(0.35);
    EXPECT_FLOAT_EQ(toastAlpha(hud), 1.0F);
    // This brings the second toast to 0.35 + 1.45 = 1.8 s and the time since the first to 1.9 s.
    // The first would have ended at 1.85 s, so a leftover timer of its own would have hidden the
    // line by now. The next 0.1 s takes the second to 1.9 s, past its own end.
    run(1.45);
    EXPECT_TRUE(engine::findPartObject(hud, "Message").activeSelf());
    run(0.1);
    EXPECT_FALSE(engine::findPartObject(hud, "Message").activeSelf());
}

TEST_F(HudTest, TheLevelLabelAndTheCoinsShowTheProfile) {
    Profile::LevelDisplay(12);
    Profile::CoinAmount(1234567);
    engine::Object& hud = hudNow();
    EXPECT_EQ(textOf(hud, "LevelText"), "Level 12");
    EXPECT_EQ(textOf(hud, "CoinText"), "1,234,567");
}

TEST_F(HudTest, TheCoinsCountToEachChangeOnRealTime) {
    Profile::CoinAmount(100);
    engine::Object& hud = hudNow();
    world.time().timeScale = 0;

    // Spent in a pop-up while the game stands still: the bus delivers on a later frame, the count takes 0.3
    // s.
    Profile::CoinAmount(40);
    // No frame has run since the change, so the label must still hold the old amount.
    EXPECT_EQ(textOf(hud, "CoinText"), "100");
    frames(1);
    run(0.15);
    // Amounts under 1,000 carry no comma, so stoi reads the whole label. About half of the 0.3 s
    // count has passed, and the checks ask only for a value strictly between 40 and 100, not for
    // an exact one.
    const int halfway = std::stoi(textOf(hud, "CoinText"));
    EXPECT_LT(halfway, 100);
    EXPECT_GT(halfway, 40);
    run(0.2);
    EXPECT_EQ(textOf(hud, "CoinText"), "40");

    // A change during a count: the latest count decides.
    Profile::AddCoins(1000);
    // The test announces the two AddCoins changes itself. The second arrives about 0.1 s into the
    // first one's count, and the total is 40 + 1000 + 2000 = 3040. A first count that kept running
    // could leave the label at 1,040.
    EventManager::Annouce(EventType::CoinAmountChanged);
    frames(1);
    run(0.1);
    Profile::AddCoins(2000);
    EventManager::Annouce(EventType::CoinAmountChanged);
    frames(1);
    run(0.4);
    EXPECT_EQ(textOf(hud, "CoinText"), "3,040");
    EXPECT_EQ(GameplayUI::Instance()->currentCoin, 3040);
}

TEST_F(HudTest, TheCoinIconPulsesAndSettles) {
    engine::Object& hud = hudNow();
    engine::Object& icon = engine::findPartObject(hud, "CoinIcon");
    world.time().timeScale = 0;
    GameplayUI::Instance()->PlayAnimCoin();
    // The pulse lasts a few hundredths of a second: watch it on short frames.
    frames(1, 0.004F);
    EXPECT_GT(icon.transform().localScale.x, 1.0F);
    // Ten more frames of 0.004 s make 0.044 s in all, by which time the scale must be back at
    // exactly its resting size.
    frames(10, 0.004F);
    EXPECT_FLOAT_EQ(icon.transform().localScale.x, 1.0F);
}

TEST_F(HudTest, TheBoosterButtonsWaitForTheTutorialAndTheCoverFollowsTheCall) {
    for (const bool completed : {false, true}) {
        // Set before the display is built, because each pass checks what a fresh display makes of
        // the flag.
        Profile::TutorialCompleted(completed);
        engine::Object& hud = hudNow();
        EXPECT_EQ(engine::findPartObject(hud, "ButtonGroup").activeSelf(), completed);
        CanvasManager& canvasManager = *hud.get<CanvasManager>();
        canvasManager.PanelCover(true);
        EXPECT_TRUE(engine::findPartObject(hud, "Panel").activeSelf());
        canvasManager.PanelCover(false);
        EXPECT_FALSE(engine::findPartObject(hud, "Panel").activeSelf());
        // The old display is destroyed and given a frame before the next pass builds another, so
        // the two passes don't share one.
        hud.destroy();
        frames(1);
    }
}

// Remote values with the test tool switched on.
class TestToolOn final : public RemoteValues {
  public:
    // Only the test tool's key is overridden; every other key still gets the base class's answer.
    [[nodiscard]] std::int32_t GetIntValue(std::string_view key) const override {
        return key == RemoteDefaults::EnableTestTool ? 1 : RemoteValues::GetIntValue(key);
    }
};

TEST_F(HudTest, ClosingSettingsOftenEnoughOpensTheTestToolOnlyWhileTheRemoteSwitchIsOn) {
    const int closings = UiTuning::Of(world).testToolSettingsClosings;
    // The pass with the switch off has to come first: Install changes the world's values, and
    // nothing here puts the earlier ones back.
    for (const bool on : {false, true}) {
        if (on) RemoteValues::Install(world, std::make_unique<TestToolOn>());
        engine::Object& hud = hudNow();
        CanvasManager& canvasManager = *hud.get<CanvasManager>();
        engine::Object& tool = world.createObject("TestTool", &hud);
        tool.setActive(false);
        canvasManager.testTool = tool.handle();
        engine::Object& settingsObject = world.createObject("Settings", &hud);
        Popup& settingsPopup = settingsObject.add<Popup>();
        canvasManager.setting = settingsPopup.handle<Popup>();

        // The count is written straight into the pop-up in place of opening and closing it. One
        // short of the threshold must do nothing on either pass; three times the threshold opens
        // the tool only when the switch is on.
        settingsPopup.enableCount = closings - 1;
        frames(2);
        EXPECT_FALSE(tool.activeSelf());
        settingsPopup.enableCount = closings * 3;
        frames(2);
        EXPECT_EQ(tool.activeSelf(), on);
        EXPECT_EQ(canvasManager.activeTestTool, on);
        hud.destroy();
        frames(1);
    }
}

TEST_F(HudTest, TheTopBarButtonsAreNamedForTheTestToolAndSitAboveTheQueueOnEveryScreen) {
    engine::Object& hud = hudNow();
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1200, 1600}}) {
        // The same display is kept while the screen changes size, so this also covers a resize.
        // The frame after it comes before any position is read.
        camera->setScreenSize({width, height});
        frames(1);
        std::vector<std::string> reachable;
        for (const engine::ButtonSpot& spot : events.buttons())
            if (spot.reachable) reachable.push_back(spot.name);
        for (const char* name : {"settings", "replay"}) {
            EXPECT_NE(std::ranges::find(reachable, name), reachable.end())
                << name << " at " << width << "x" << height;
            // The pixel centre is turned into world units, because the queue lives in the world
            // and the buttons on the canvas. The limit is thus the same world height on all three
            // screens.
            const glm::vec2 pixel = centreOf(engine::findPartObject(hud, name));
            EXPECT_GT(camera->screenToWorld(pixel).y, 10.4F) << name << " at " << width << "x" << height;
        }
        // Nothing of the top bar overlaps, and all of it stays on the screen.
        std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
        for (const engine::CanvasLayer& layer : engine::layOutCanvases(world))
            for (const engine::CanvasNode& n : layer.nodes)
                for (const char* name : {"settings", "replay", "LevelText", "Coins"})
                    if (n.object->name() == name) {
                        // Two opposite corners are converted and then sorted with min and max, so
                        // first is the smaller corner and second the larger even if an axis runs
                        // the other way in pixels.
                        const glm::vec2 a = layer.fit.toPixel(n.toCanvasPoint({n.rect.x, n.rect.y}));
                        const glm::vec2 b = layer.fit.toPixel(
                            n.toCanvasPoint({n.rect.x + n.rect.width, n.rect.y + n.rect.height}));
                        boxes.emplace_back(glm::min(a, b), glm::max(a, b));
                    }
        // An assertion and not an expectation: with a part missing or found twice, the pair checks
        // below would compare the wrong set.
        ASSERT_EQ(boxes.size(), 4U);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].first.x, 0.0F);
            EXPECT_GE(boxes[i].first.y, 0.0F);
            EXPECT_LE(boxes[i].second.x, static_cast<float>(width));
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart if one ends before the other begins on either axis. Edges
                // that just touch count as apart: spans 0 to 100 and 100 to 200 pass. The indices
                // in the message follow the layout's order, not the list of names above.
                const bool apart =
                    boxes[i].second.x <= boxes[j].first.x || boxes[j].second.x <= boxes[i].first.x ||
                    boxes[i].second.y <= boxes[j].first.y || boxes[j].second.y <= boxes[i].first.y;
                EXPECT_TRUE(apart) << i << " and " << j << " overlap at " << width << "x" << height;
            }
        }
    }
}

TEST_F(HudTest, ATapOnTheDisplayNeverReachesTheCarPark) {
    world.addSystem<engine::Physics2D>(world);
    Profile::TutorialCompleted(true);
    level(GamePhase::Play);
    // The level's start made the controller.
    PlayerController& controller = *PlayerController::Instance();
    controller.touchTime = 0.5F;
    engine::Object& hud = hudNow();
    controller.canControl = true;
    int pressed = 0;
    engine::findPart<Vandrel::Button>(hud, "settings").pointerClick.listen([&] { ++pressed; });

    // A car right under the settings button.
    const glm::vec2 button = centreOf(engine::findPartObject(hud, "settings"));
    engine::Object& car = world.createObject("Car");
    car.add<CarControl>();
    // The car is put at the world point behind the button's pixel, so one tap lies over both and
    // only the display's claim on it decides who gets it.
    car.transform().localPosition = camera->screenToWorld(button);
    engine::Object& touch = world.createObject("TouchArea", &car);
    touch.add<engine::BoxCollider2D>(glm::vec2(3.0F));
    frames(1);

    tap(button);
    EXPECT_EQ(pressed, 1);
    // touchTimer is the sign that a car was chosen. This check has to come before the second tap,
    // which is meant to raise it.
    EXPECT_EQ(controller.touchTimer, 0.0F) << "the car under the button was chosen";

    // Where no part of the display lies, the same car is chosen.
    car.transform().localPosition = {0, 0, 0};
    frames(1);
    // This half gives the first its meaning: without it, a car that no tap could ever hit would
    // pass as well.
    tap(camera->worldToScreen({0, 0, 0}));
    EXPECT_GT(controller.touchTimer, 0.0F);
}

// Drawn headless on a tall, the standard and a wide screen: the display with a toast and the tutorial's
// hand, then a sample pop-up over it. The pictures are left in the temporary folder for a look.
class HudDrawing : public HudTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(HudDrawing, DrawsTheDisplayAndAPopUpOverIt) {
    const auto [width, height] = GetParam();
    // The window comes back in a variant; if it holds something other than a Window, std::get
    // throws and the test fails here.
    auto window = std::get<engine::draw::Window>(engine::draw::Window::offscreen({width, height}));
    engine::draw::Renderer& renderer = window.renderer();
    engine::draw::ArtCache art(renderer, sourceAssets,
                               {.memoryBytes = 1U << 26U, .uploadBytesPerFrame = 1U << 24U, .workers = 2});
    engine::draw::TextCache text(renderer, 1U << 25U);
    world.addSystem<engine::Graphics>(renderer, art, text);
    world.addSystem<engine::UIRenderer>(world, renderer, art, text).setWaitForArt(true);
    PopupLayouts::RegisterKit(world, engine::LayoutRegistry::of(world));
    camera->setScreenSize({width, height});

    Profile::LevelDisplay(24);
    Profile::CoinAmount(1240);
    engine::Object& hud = hudNow();
    engine::Object& hand = engine::findPartObject(hud, "Hand");
    hand.setActive(true);
    hand.transform().setPosition({-120, -300, 0});
    MessageManager::Instance()->ShowMessage("There's only one space left", 1.5F);
    // 0.4 s is past the toast's 0.35 s fade in and well before its end at 1.85 s, so it is drawn
    // at full strength. It is still up after the 0.3 s given to the pop-up later.
    run(0.4);
    const engine::draw::Color sky{0x5F, 0xC7, 0x73, 0xFF};
    // Only the draw phase runs, so taking a picture doesn't step the other phases. The clear wipes
    // the picture before, and savePng returning nullopt means the file was written.
    const auto shoot = [&](const std::string& what) -> engine::draw::Image {
        renderer.clear(sky);
        world.runPhaseNow(engine::Phase::Draw);
        engine::draw::Image frame = renderer.readPixels();
        const auto file =
            std::filesystem::temp_directory_path() /
            ("kerbside_" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        EXPECT_EQ(frame.savePng(file), std::nullopt);
        return frame;
    };
    const engine::draw::Image plain = shoot("hud");

    level(GamePhase::Play);
    Popup& popup =
        engine::findPart<Popup>(engine::Layout::load(KERB_SOURCE_DIR "/tests/game/ui/sample_popup.json",
                                                     engine::LayoutRegistry::of(world))
                                    .build(world, &engine::findPartObject(hud, PopupLayouts::Layer)),
                                "");
    popup.Open();
    run(0.3);
    const engine::draw::Image covered = shoot("popup");

    // The cover darkens the screen beside the card; the card's face is its cream.
    const auto at = [](const engine::draw::Image& image, int x, int y) {
        // The pixel is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
        // 0x5FC773 gives 0x5F, 0xC7 and 0x73. The casts drop the higher bits, and alpha is set to
        // opaque.
        const std::uint32_t p = image.pixel(x, y);
        return engine::draw::Color{static_cast<std::uint8_t>(p >> 16U), static_cast<std::uint8_t>(p >> 8U),
                                   static_cast<std::uint8_t>(p), 255};
    };
    const engine::draw::Color side = at(covered, 8, height / 2);
    // The same pixel is compared in both pictures. Where the clear colour shows through, its green
    // is 199, so the covered one must be below 99.
    EXPECT_LT(side.g, at(plain, 8, height / 2).g / 2) << "the cover";
    const float scale = engine::Canvas::fitFor(world, {1080, 1920}).scale;
    // The illustration's own centre would give the picture's colour, so the sample moves 300
    // canvas units to the left, onto the card's face. The scale turns those units into pixels for
    // the current screen.
    const glm::vec2 face =
        centreOf(engine::findPartObject(popup.object(), "Illustration")) - glm::vec2(300 * scale, 0);
    const engine::draw::Color cream = at(covered, static_cast<int>(face.x), static_cast<int>(face.y));
    EXPECT_GT(cream.r, 230);
    EXPECT_GT(cream.g, 210);
}

// The sizes are those of the top bar test: 16:9, the taller 20:9 and the wider 4:3, all upright.
INSTANTIATE_TEST_SUITE_P(Screens, HudDrawing,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1080, 2400},
                                           std::pair{1200, 1600}));

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
