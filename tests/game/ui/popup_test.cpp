// The pop-up convention: opening only from Play, to Pause with game time stopped and the cover on, the
// pop-in on real time with its sound; closing back to the phase before, with no taps once closing has
// begun and the follow-up run once; the shrink on real time; the guard of the VIP booster's wait; the
// builder's errors naming the file, and the pictures it registers with the art cache.
#include "engine/draw/art_cache.hpp"
#include "engine/draw/text.hpp"
#include "engine/draw/window.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/sound_library.hpp"
#include "screen_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

class PopupTest : public ScreenTest {
  protected:
    PopupTest() : hud(buildHud()) { frames(1); }

    Popup& sample() {
        engine::Object& root = engine::Layout::load(KERB_SOURCE_DIR "/tests/game/ui/sample_popup.json",
                                                    engine::LayoutRegistry::of(world))
                                   .build(world, &engine::findPartObject(hud, PopupLayouts::Layer));
        return engine::findPart<Popup>(root, "");
    }
    [[nodiscard]] bool covered() const { return CanvasManager::Instance()->panel->activeSelf(); }
    [[nodiscard]] float timeScale() { return world.time().timeScale; }
    [[nodiscard]] bool soundPlaying(SoundClip clip) {
        const auto& sound = SoundLibrary::Instance()->audioLibrary.ClipOf(clip);
        return sound && audio.sounds().findSource(*sound).isPlaying();
    }

    engine::Object& hud;
};

TEST_F(PopupTest, OpensFromPlayToPauseAndPopsInOnRealTimeWithItsSound) {
    Scripts::Gameplay& gameplay = level(GamePhase::Play);
    Popup& popup = sample();
    const double gameTime = world.time().time;
    ASSERT_TRUE(popup.Open());

    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(covered());
    EXPECT_TRUE(popup.object().activeSelf());
    EXPECT_FLOAT_EQ(popup.GetScale(), 0.8F);
    EXPECT_TRUE(soundPlaying(SoundClip::Popup_apear));

    // Game time stands still, the pop-in does not.
    run(0.1);
    EXPECT_GT(popup.GetScale(), 0.8F);
    run(0.2);
    EXPECT_FLOAT_EQ(popup.GetScale(), 1.0F);
    EXPECT_EQ(world.time().time, gameTime);
}

TEST_F(PopupTest, OutsidePlayItDoesNotOpen) {
    for (const GamePhase phase :
         {GamePhase::Init, GamePhase::Pause, GamePhase::Win, GamePhase::PreLose, GamePhase::Lose}) {
        Scripts::Gameplay& gameplay = level(phase);
        Popup& popup = sample();
        EXPECT_FALSE(popup.Open()) << static_cast<int>(phase);
        EXPECT_EQ(gameplay.CurrentPhase(), phase);
        EXPECT_FALSE(popup.object().activeSelf());
        EXPECT_EQ(timeScale(), 1);
        EXPECT_FALSE(covered());
        gameplay.object().destroy();
        popup.object().destroy();
        frames(1);
    }
}

TEST_F(PopupTest, ClosingGivesTheLevelBackAndReturnsToThePhaseBefore) {
    Scripts::Gameplay& gameplay = level(GamePhase::Play);
    Popup& popup = sample();
    popup.Open();
    run(0.3);
    popup.Close();
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(covered());
    EXPECT_FALSE(popup.object().activeSelf());
    EXPECT_EQ(popup.enableCount, 1);

    // A booster pop-up goes back to Play, whatever the phase left last.
    popup.returnToPlay = true;
    popup.Open();
    gameplay.previousPhase = GamePhase::Init;
    popup.Close();
    EXPECT_EQ(gameplay.CurrentPhase(), GamePhase::Play);
}

TEST_F(PopupTest, OnceClosingItTakesNoTapsAndItsFollowUpRunsOnce) {
    level(GamePhase::Play);
    Popup& popup = sample();
    int claimed = 0;
    int dismissed = 0;
    popup.Bind("claim", [&] { popup.CloseThen([&] { ++claimed; }); });
    popup.Bind("close", [&] { popup.ShrinkThen([&] { ++dismissed; }); });
    popup.Open();
    run(0.3);
    const glm::vec2 claim = centreOf(engine::findPartObject(popup.object(), "claim"));
    const glm::vec2 close = centreOf(engine::findPartObject(popup.object(), "close"));
    tap(claim);
    tap(claim);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(popup.object().activeSelf());

    // The shrink runs on real time; meanwhile neither button acts, and its follow-up comes once.
    popup.Open();
    run(0.3);
    tap(close);
    EXPECT_TRUE(popup.IsClosing());
    const float shrinking = popup.GetScale();
    EXPECT_LT(shrinking, 1.0F);
    tap(claim);
    tap(close);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(dismissed, 0);
    run(0.25);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(popup.object().activeSelf());
    // The follow-up decides what comes next: game time and the cover stay as they were.
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(covered());
}

TEST_F(PopupTest, WhileTheVipBoosterWaitsAnOpenerIsRefusedWithAToast) {
    auto& controller = world.createObject("PlayerController").add<PlayerController>();
    EXPECT_TRUE(Popup::CheckInteractable());
    controller.uiInteractable = false;
    EXPECT_FALSE(Popup::CheckInteractable());
    frames(1);
    const auto& text = engine::findPart<engine::Text>(hud, "Message/Text");
    EXPECT_EQ(text.text, "Not available at this time");
    EXPECT_TRUE(engine::findPartObject(hud, "Message").activeSelf());
}

TEST_F(PopupTest, AMissingPartOrFileIsAnErrorNamingTheFile) {
    Popup& popup = sample();
    try {
        popup.Bind("nothing", [] {});
        FAIL() << "no error";
    } catch (const engine::LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("sample_popup.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos) << e.what();
    }
    try {
        PopupLayouts::Build(world, "no_such_popup");
        FAIL() << "no error";
    } catch (const engine::LayoutError& e) {
        EXPECT_NE(std::string(e.what()).find("layouts/popups/no_such_popup.json"), std::string::npos)
            << e.what();
    }
}

TEST_F(PopupTest, TheBuilderRegistersThePicturesALayoutGivesInPlace) {
    auto window = std::get<engine::draw::Window>(engine::draw::Window::offscreen({64, 64}));
    engine::draw::ArtCache art(window.renderer(), sourceAssets,
                               {.memoryBytes = 1U << 24U, .uploadBytesPerFrame = 1U << 22U, .workers = 1});
    engine::draw::TextCache text(window.renderer(), 1U << 22U);
    world.addSystem<engine::Graphics>(window.renderer(), art, text);
    // The booster pop-up's illustration names its file, not a kit sprite.
    engine::Object& popup = PopupLayouts::Build(world, "BoosterSort");
    const std::string file = engine::findPart<engine::Image>(popup, "Illustration").sprite->art;
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("kit"), std::string::npos) << file;
    EXPECT_NE(art.get(file, {32, 32}), nullptr) << file;
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
