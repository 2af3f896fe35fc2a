// The local advertisement service: the callback order of each format on later frames, the card's countdown
// and its close button, the reward only for a card that ran out, the app paused under a card that outlives
// scene loads, no fill and failed shows by setting, the banner strip on three screen shapes and its
// refreshes, and the consent dialog.
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/house_ads.hpp"
#include "platform/tap_button.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerb::platform {
namespace {

constexpr float frameTime = 1.0F / 60.0F;

// Hears the callbacks as "<step> <format>" with the frame they came on.
class Recorder final : public AdListener {
  public:
    explicit Recorder(engine::World& w) : world(w) {}
    std::vector<std::string> heard;
    std::vector<std::uint64_t> frames;

    // The extra word differs by step: the network's name for a load, the error's name for a
    // failure, the placement for a hide. A test can so check which value reached the listener.
    void onAdLoaded(AdFormat f, const AdInfo& i) override { add("loaded", f, i.networkName); }
    void onAdLoadFailed(AdFormat f, std::string_view, const AdError& e) override {
        add("loadFailed", f, errorName(e.code));
    }
    void onAdDisplayed(AdFormat f, const AdInfo&) override { add("displayed", f); }
    void onAdDisplayFailed(AdFormat f, const AdError& e, const AdInfo&) override {
        add("displayFailed", f, errorName(e.code));
    }
    void onAdClicked(AdFormat f, const AdInfo&) override { add("clicked", f); }
    void onAdHidden(AdFormat f, const AdInfo& i) override { add("hidden", f, i.placement); }
    void onAdRevenuePaid(AdFormat f, const AdInfo&) override { add("revenue", f); }
    void onAdReceivedReward(AdFormat f, const AdReward&, const AdInfo&) override { add("reward", f); }

    // Empties the texts but leaves the frame numbers, so frames.back() still gives the frame of
    // the latest callback after a take.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

  private:
    void add(std::string_view step, AdFormat f, std::string_view extra = {}) {
        // For example, step "loaded", format name "INTER" and extra "House Cards" give "loaded
        // INTER House Cards"; without an extra no trailing space is left.
        std::string s = std::string(step) + " " + std::string(formatName(f));
        if (!extra.empty()) s += " " + std::string(extra);
        heard.push_back(s);
        frames.push_back(world.time().frameCount);
    }
    engine::World& world;
};

// Hears the app's pause.
class PauseProbe final : public engine::Component {
  public:
    std::vector<bool> pauses;
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class HouseAdsTest : public ::testing::Test {
  protected:
    // Takes options so that derived fixtures can change the service's behaviour, since TEST_F
    // itself has no way to pass arguments.
    explicit HouseAdsTest(HouseAdOptions options = {})
        : ads(world, KERB_SOURCE_DIR "/assets", std::move(options)) {
        world.makeCurrent();
        // The scene is empty; it gives the world something to load, here and again in the test
        // that loads a scene under a card.
        world.registerScene("Play", {.prepare = {}, .build = [](engine::World&, engine::Scene&) {}});
        world.loadScene("Play");
        frame();
        ads.setListener(&recorder);
        bool ready = false;
        // The callback writes to a local of this constructor, so it must run before the
        // constructor ends; the frame below sees to that.
        ads.initialize("key", [&] { ready = true; });
        EXPECT_FALSE(ready);
        frame();
        EXPECT_TRUE(ready && ads.isInitialized());
    }

    void frame() { world.frame(frameTime); }
    void seconds(double s) {
        // Rounds to whole frames. The float frame time is a little above 1/60, so 0.6 s divides to
        // just under 36, and cutting it off would run 35 frames.
        for (int i = 0; i < static_cast<int>(std::lround(s / frameTime)); ++i)
            frame();
    }
    void loadAndWait(AdFormat format, std::string_view unit) {
        ads.load(format, unit);
        // Longer than a load takes: the test without fill finds loads still open after 0.4 s and
        // answered by 0.6 s.
        seconds(0.6);
    }
    bool tap(std::string_view name) {
        // The tap runs frames of its own through the lambda, so time goes on during it.
        return testing::tapButton(events, input, name, [this] { frame(); });
    }
    [[nodiscard]] bool hasButton(std::string_view name) {
        for (const engine::ButtonSpot& spot : events.buttons())
            if (spot.name == name) return true;
        return false;
    }

    // The world comes first because the systems, the objects and the recorder all refer to it. The
    // service comes last, so it is destroyed while the world and its listener still exist.
    engine::World world{3, std::make_unique<engine::VirtualWallClock>(0)};
    engine::RoutineRunner& routines = world.addSystem<engine::RoutineRunner>(world);
    engine::Input& input = world.addSystem<engine::Input>(world);
    engine::EventSystem& events = world.addSystem<engine::EventSystem>(world);
    engine::Camera& camera = world.createObject("Camera").add<engine::Camera>();
    PauseProbe& probe = world.createObject("Probe").add<PauseProbe>();
    Recorder recorder{world};
    HouseAdNetwork ads;
};

TEST_F(HouseAdsTest, AnInterstitialLoadsShowsPausesTheAppAndClosesInOrderOnLaterFrames) {
    loadAndWait(AdFormat::Interstitial, "inter");
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"loaded INTER House Cards"}));
    ASSERT_TRUE(ads.isReady(AdFormat::Interstitial, "inter"));

    // Taken before the show, so that the callback's frame can be compared with the frame of the
    // call.
    const std::uint64_t shownOn = world.time().frameCount;
    ads.show(AdFormat::Interstitial, "inter", "next_level");
    EXPECT_TRUE(recorder.heard.empty()) << "nothing is heard inside the call";
    ASSERT_NE(ads.card(), nullptr);
    // The card is already up here, yet the unit is no longer ready: using up the advertisement
    // does not wait for a frame.
    EXPECT_FALSE(ads.isReady(AdFormat::Interstitial, "inter")) << "a shown advertisement is used up";
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"displayed INTER", "revenue INTER"}));
    EXPECT_GT(recorder.frames.back(), shownOn);
    // One entry, so the app was told of the pause once.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true}));
    EXPECT_TRUE(world.applicationPaused());

    seconds(6); // past the countdown: an interstitial stays until closed, and earns nothing
    EXPECT_TRUE(recorder.take().empty());
    ASSERT_TRUE(tap("close"));
    // The tap itself resumes the app, while the hidden callback is awaited on a further frame.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"hidden INTER next_level"}));
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_FALSE(hasButton("close"));
}

TEST_F(HouseAdsTest, ARewardedCardEarnsItsRewardOnlyWhenItsCountdownRunsOut) {
    loadAndWait(AdFormat::Rewarded, "rv");
    ads.show(AdFormat::Rewarded, "rv", "sort_guest_function");
    frame();
    // Drops loaded, displayed and revenue, so that the next non-empty take holds the reward alone.
    recorder.take();
    ASSERT_NE(ads.card(), nullptr);
    EXPECT_EQ(ads.card()->countdown->text, "Reward in 10");
    // With the frame above this makes 571 frames, about 9.52 s, just short of the ten seconds. The
    // next 0.6 s brings it to about 10.12 s, past the end.
    seconds(9.5);
    EXPECT_TRUE(recorder.take().empty());
    seconds(0.6);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"reward REWARDED"}));
    EXPECT_EQ(ads.card()->countdown->text, "Reward earned!");
    ASSERT_TRUE(tap("close"));
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"hidden REWARDED sort_guest_function"}));

    // Closed early: hidden, and no reward then or later.
    loadAndWait(AdFormat::Rewarded, "rv");
    // Drops the loaded line, so the list at the end starts with the show.
    recorder.take();
    ads.show(AdFormat::Rewarded, "rv", "continue_play_when_lose");
    seconds(3);
    ASSERT_TRUE(tap("close"));
    // 3 s and 12 s make 15 s since the show, well past the ten-second countdown, so a countdown
    // still running after the close would have paid by now.
    seconds(12);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"displayed REWARDED", "revenue REWARDED",
                                                         "hidden REWARDED continue_play_when_lose"}));
}

TEST_F(HouseAdsTest, TheCardCoversEverythingAndOutlivesASceneLoad) {
    loadAndWait(AdFormat::AppOpen, "open");
    ads.show(AdFormat::AppOpen, "open", "NA");
    frame();
    // Loads the scene that is already current, which replaces its objects; the card must not be
    // among them.
    world.loadScene("Play");
    frame();
    frame();
    ASSERT_NE(ads.card(), nullptr);
    const auto buttons = events.buttons();
    ASSERT_FALSE(buttons.empty());
    // The card's button comes first in the event system's list although other objects were made
    // before it.
    EXPECT_EQ(buttons.front().name, "close");
    // A second full-screen show while one is on screen fails.
    loadAndWait(AdFormat::Interstitial, "inter");
    // Drops the first card's callbacks and the loaded line of the interstitial. That one is ready,
    // so the failure below cannot come from a missing load.
    recorder.take();
    ads.show(AdFormat::Interstitial, "inter", "x");
    frame();
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"displayFailed INTER FULLSCREEN_AD_ALREADY_SHOWING"}));
    // The refused show left the first card in place, and it can still be closed.
    ASSERT_TRUE(tap("close"));
}

TEST_F(HouseAdsTest, ShowingWhatWasNotLoadedFails) {
    ads.show(AdFormat::Rewarded, "rv", "x");
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"displayFailed REWARDED NOT_READY"}));
    EXPECT_EQ(ads.card(), nullptr);
    // A show that fails must not pause the app, as no card would be there to resume it.
    EXPECT_FALSE(world.applicationPaused());
}

class HouseAdsUnfilledTest : public HouseAdsTest {
  protected:
    HouseAdsUnfilledTest() : HouseAdsTest(HouseAdOptions{.fill = false}) {}
};

TEST_F(HouseAdsUnfilledTest, NoFillFailsEveryLoadAfterTheLoadTime) {
    // The loads start together, and the failures are expected in this same order.
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        ads.load(f, "unit");
    // 24 frames pass without an answer; the 12 frames after them bring all four failures.
    seconds(0.4);
    EXPECT_TRUE(recorder.heard.empty());
    seconds(0.2);
    EXPECT_EQ(recorder.take(),
              (std::vector<std::string>{"loadFailed BANNER NO_FILL", "loadFailed INTER NO_FILL",
                                        "loadFailed REWARDED NO_FILL", "loadFailed APPOPEN NO_FILL"}));
    ads.createBanner("banner", {0, 0, 0, 1});
    // Showing a banner that never got an advertisement leaves nothing on screen, even a second
    // later.
    ads.show(AdFormat::Banner, "banner", "");
    seconds(1);
    EXPECT_EQ(ads.banner(), nullptr);
}

class HouseAdsFailingTest : public HouseAdsTest {
  protected:
    HouseAdsFailingTest() : HouseAdsTest(HouseAdOptions{.failToShow = true}) {}
};

TEST_F(HouseAdsFailingTest, AShowSetToFailReportsADisplayFailureAndCoversNothing) {
    loadAndWait(AdFormat::Rewarded, "rv");
    // Drops the loaded line: with this option the load still succeeds, and it is the show that
    // fails.
    recorder.take();
    ads.show(AdFormat::Rewarded, "rv", "x");
    frame();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"displayFailed REWARDED DISPLAY_FAILED"}));
    EXPECT_EQ(ads.card(), nullptr);
    // Empty, not a pause followed by a resume: the app was never paused.
    EXPECT_TRUE(probe.pauses.empty());
}

TEST_F(HouseAdsTest, TheBannerIsAStripAtTheBottomThatRefreshesWhileItShows) {
    struct Shape {
        int width, height;
        double fraction;
    };
    ads.createBanner("banner", {0, 0, 0, 1});
    loadAndWait(AdFormat::Banner, "banner");
    recorder.take();
    ads.show(AdFormat::Banner, "banner", "");
    frame();
    // A banner's show reports revenue without a displayed callback, unlike the full-screen
    // formats.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"revenue BANNER"}));
    ASSERT_NE(ads.banner(), nullptr);
    auto* strip = engine::locatePart(*ads.banner(), "Strip")->get<engine::RectTransform>();
    // The strip is 0.08 of the height from 9:16 (0.5625) upwards, so 1536x2048 with 0.75 keeps
    // 0.08. Narrower screens scale it down with the aspect: 1080x2340 is 0.4615, which gives 0.08
    // * 0.4615 / 0.5625 = 0.0656.
    for (const Shape s : {Shape{1080, 1920, 0.08}, Shape{1080, 2340, 0.08 * (1080.0 / 2340.0) / 0.5625},
                          Shape{1536, 2048, 0.08}}) {
        camera.setScreenSize({s.width, s.height});
        // The strip takes its new anchors during a frame, so they must not be read straight after
        // the size change.
        frame();
        EXPECT_NEAR(strip->anchorMin().y, 0.0, 1e-6);
        EXPECT_NEAR(strip->anchorMax().y, s.fraction, 1e-6) << s.width << "x" << s.height;
    }
    EXPECT_NEAR(bannerHeightFraction(1080.0 / 2340.0), 0.0656, 1e-4);

    // Long enough for exactly one refresh: a load and a second revenue.
    seconds(30);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"loaded BANNER House Cards", "revenue BANNER"}));
    ads.hideBanner("banner");
    // Longer than the refresh interval, so a refresh that went on after the hide would be heard.
    seconds(31);
    EXPECT_TRUE(recorder.take().empty());
    frame();
    EXPECT_EQ(ads.banner(), nullptr);
}

TEST_F(HouseAdsTest, TheConsentDialogClosesOnItsButton) {
    EXPECT_TRUE(ads.consentApplies());
    // The callback holds a reference to this local, so the test runs on until it has been called.
    bool closed = false;
    ads.showConsentDialog([&] { closed = true; });
    frame();
    ASSERT_NE(ads.consentDialog(), nullptr);
    ASSERT_TRUE(tap("close"));
    EXPECT_FALSE(closed) << "it hears the close on a later frame";
    frame();
    EXPECT_TRUE(closed);
    EXPECT_EQ(ads.consentDialog(), nullptr);
}

TEST(HouseAdOptionsTest, ComeFromTheSettings) {
    const Settings settings(Json{{"houseAdsFill", false},
                                 {"houseAdsFailToShow", true},
                                 {"houseAdsRewardedSeconds", 4},
                                 {"houseAdsConsentApplies", false}});
    const HouseAdOptions o = HouseAdOptions::From(settings);
    EXPECT_FALSE(o.fill);
    EXPECT_TRUE(o.failToShow);
    // The setting replaces the ten seconds that the rewarded card test counts down.
    EXPECT_EQ(o.secondsOf(AdFormat::Rewarded), 4);
    // No setting names this format, so it keeps its default.
    EXPECT_EQ(o.secondsOf(AdFormat::Interstitial), 5);
    EXPECT_FALSE(o.consentApplies);
}

} // namespace
} // namespace kerb::platform
