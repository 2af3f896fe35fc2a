// The advertisements on the house cards, driven frame by frame on the virtual clock: the start-up and first
// loads, the interstitial's start delay and cooldown, the steps and reports of each format in order, the
// rewarded advertisement's reward only when watched to the end and the time scale it leaves, no fill and
// failed shows by setting, the banner counted once per show, the remove-ads flag and the app-open rules.
#include "ads_analytics_run.hpp"
#include "framework/log_capture.hpp"
#include "services/ads_flow.hpp"
#include "services/advertisements.hpp"
#include "services/outside_services.hpp"
#include "services/user_report_manager.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using data::Profile;
using platform::Json;
using testing::AdsAnalyticsRun;
using testing::adsSettings;

// Hears what the advertisements ask of the game.
struct RecordingFlow final : AdsFlow {
    // Text and duration in one string, in call order, so a test compares both with a single
    // vector.
    std::vector<std::string> toasts;
    int starterChecks = 0;
    int removedRaised = 0;
    bool free1Hour = false;

    bool ShowMessage(std::string_view text, float seconds) override {
        // std::to_string writes six decimals, so 1.5 becomes "1.500000", and the first three
        // characters keep "1.5". A duration of ten seconds or more would lose its decimals.
        toasts.push_back(std::string(text) + " " + std::to_string(seconds).substr(0, 3));
        return true;
    }
    void CheckStarterPack() override { ++starterChecks; }
    void RaiseAdsRemoved() override { ++removedRaised; }
    [[nodiscard]] bool IsFree1HourActive() const override { return free1Hour; }
};

// Each test gets a folder, a file system and at most one run at a time. Tests that need a ready
// service call start(); those about a service that cannot start build the run themselves, because
// start() asserts that mediation came up.
class AdvertisementsTest : public ::testing::Test {
  protected:
    // A run whose advertisement service is ready and whose first loads have filled.
    void start(Json extra = Json::object(), bool waitForLoads = true) {
        // The old run has to end first: make_unique alone would build the new world on the same
        // folder while the old one is still alive.
        run.reset();
        run = std::make_unique<AdsAnalyticsRun>(folder.path(), fs, adsSettings(std::move(extra)));
        auto recording = std::make_unique<RecordingFlow>();
        // The raw pointer is taken before the move. Moving the unique_ptr leaves the object where
        // it is, so the pointer serves the test until the run is reset.
        flow = recording.get();
        AdsFlow::Install(run->world(), std::move(recording));
        run->fetchRemote();
        ads().Initialize([this] { ++readyCalls; });
        // At most 60 frames of 1/60 s, one second of virtual time; the assertion after it stops a
        // test whose service did not come up.
        for (int i = 0; i < 60 && !Advertisements::IsMediationInit(); ++i)
            run->frames();
        ASSERT_TRUE(Advertisements::IsMediationInit());
        // The first loads start after one second and a house card takes 0.5 s to load, so they
        // fill at about 1.5 s; the rest is margin.
        if (waitForLoads) run->seconds(1.6);
    }
    static Advertisements& ads() { return *Advertisements::Instance(); }
    // Says whether a full-screen card is up; the banner is asked for separately through banner().
    [[nodiscard]] bool cardShown() const { return run->local->adNetwork.card() != nullptr; }
    [[nodiscard]] double now() { return run->world().time().unscaledTime; }
    // Runs frames up to a moment counted from the world's start, not for a duration:
    // untilRealTime(120) after 5 s runs 115 s more, and nothing runs once the moment has passed.
    // Unscaled time keeps it moving at time scale 0. The 1e-9 absorbs the rounding of many added
    // frame times, which could otherwise cost one frame too many.
    void untilRealTime(double seconds) {
        while (now() + 1e-9 < seconds)
            run->frames();
    }
    [[nodiscard]] std::string parametersOf(std::string_view event) const {
        return AdsAnalyticsRun::parameters(run->lastEvent(event));
    }
    // The parameter events from line `from` on, each with its adType when it has one.
    [[nodiscard]] std::vector<std::string> steps(std::size_t from) const {
        // `from` is a lineCount() taken earlier, so the result holds just what was written since
        // then, and is empty when nothing was.
        std::vector<std::string> out;
        const auto lines = run->lines();
        for (std::size_t i = from; i < lines.size(); ++i) {
            // Other services write to the same record, such as profile and revenue lines; they are
            // left out here, and the tests that care look for them in lines().
            if (lines[i]["kind"] != "event" || lines[i]["sdk"] != "events") continue;
            std::string step = lines[i]["name"];
            // An event without adType keeps its bare name, which is why "ad_impression" stands
            // alone in the expected lists.
            for (const Json& p : lines[i]["parameters"])
                if (p["name"] == "adType") step += " " + p["value"].get<std::string>();
            out.push_back(step);
        }
        return out;
    }

    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    std::unique_ptr<AdsAnalyticsRun> run;
    RecordingFlow* flow = nullptr;
    int readyCalls = 0;
};

// Follows the first seconds in two slices of the record: the requests made once the one-second
// wait is over, then the answers that come 0.5 s later.
TEST_F(AdvertisementsTest, TheServiceStartsOnceAndLoadsTheBannerThenAnInterstitialThenARewardedOne) {
    start(Json::object(), false);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(Advertisements::IsStartSettled());
    // Adds ten rather than one, so a callback that ran again would show as 11 at the end and could
    // not pass for the first call.
    ads().Initialize([this] { readyCalls += 10; });
    const std::size_t before = run->lineCount();
    run->seconds(0.9);
    EXPECT_TRUE(steps(before).empty()) << "the first loads wait a second";
    EXPECT_FALSE(ads().canShowInterstitial);
    // Now 1.1 s after the service was ready: the requests are out, but their answers, due at about
    // 1.5 s, are not in yet.
    run->seconds(0.2);
    EXPECT_EQ(steps(before), (std::vector<std::string>{"adRequest BANNERS", "adRequest INTERSTITIAL",
                                                       "adRequest REWARDED_VIDEO"}));
    // This flag does not cover the start delay. It is true here after about a second, while the
    // interstitial test still gets no card at 119.5 s.
    EXPECT_TRUE(ads().canShowInterstitial);
    const std::size_t loaded = run->lineCount();
    run->seconds(0.5);
    EXPECT_EQ(steps(loaded),
              (std::vector<std::string>{"adIsReady BANNERS", "adLoadedResponseInfo BANNERS",
                                        "adIsReady INTERSTITIAL", "adLoadedResponseInfo INTERSTITIAL",
                                        "adIsReady REWARDED_VIDEO", "adLoadedResponseInfo REWARDED_VIDEO"}));
    // lastEvent() gives the newest event of that name, and the rewarded advertisement is the last
    // to load.
    EXPECT_EQ(parametersOf("adLoadedResponseInfo"),
              "HouseCardAdapter_0:int=0, adType:text=REWARDED_VIDEO, timeSinceInstall:int=0");
    EXPECT_EQ(
        parametersOf("adIsReady"),
        "adType:text=REWARDED_VIDEO, adProvider:text=local-house, isReady:int=1, timeSinceInstall:int=0");
    EXPECT_EQ(readyCalls, 1) << "a second Initialize does nothing";
}

// Built without start(), on settings that hold none of the advertisement keys. The game must not
// wait for a service that cannot come, so the start counts as settled before a single frame has
// run.
TEST_F(AdvertisementsTest, WithoutItsSettingsTheServiceNeverStartsAndTheGameGoesOnAtOnce) {
    run = std::make_unique<AdsAnalyticsRun>(folder.path(), fs, testing::testSettings());
    test::LogCapture log;
    ads().Initialize({});
    EXPECT_TRUE(Advertisements::IsStartSettled());
    // Long enough to pass the one-second wait of the first loads, so a request made by mistake
    // would be in the record.
    run->seconds(3);
    EXPECT_TRUE(log.has("error Not properly configured"));
    EXPECT_FALSE(Advertisements::IsMediationInit());
    EXPECT_TRUE(run->eventNames().empty());
}

// A service that takes every call and never answers.
struct SilentNetwork final : platform::AdNetwork {
    void setExtraParameter(std::string_view, std::string_view) override {}
    // Drops the callback, so whoever waits for the answer has to give up by its own clock.
    void initialize(std::string_view, std::function<void()>) override {}
    [[nodiscard]] bool isInitialized() const override { return false; }
    void setListener(platform::AdListener*) override {}
    void showMediationDebugger() override {}
    void createBanner(std::string_view, engine::Color) override {}
    void hideBanner(std::string_view) override {}
    void load(platform::AdFormat, std::string_view) override {}
    [[nodiscard]] bool isReady(platform::AdFormat, std::string_view) const override { return false; }
    void show(platform::AdFormat, std::string_view, std::string_view) override {}
    [[nodiscard]] bool consentApplies() const override { return false; }
    void showConsentDialog(std::function<void()>) override {}
};

// The two checks at 9.9 s and 10.1 s bracket the limit. Afterwards the start is settled but
// mediation is not initialized: the game goes on without advertisements.
TEST_F(AdvertisementsTest, AServiceThatNeverAnswersHoldsTheGameUpForTenSecondsAtMost) {
    run = std::make_unique<AdsAnalyticsRun>(folder.path(), fs, adsSettings());
    SilentNetwork silent;
    // Swapped in before Initialize, which is when the service is first asked to start.
    OutsideServices::Of(run->world()).adNetwork = &silent;
    ads().Initialize({});
    run->seconds(9.9);
    EXPECT_FALSE(Advertisements::IsStartSettled());
    run->seconds(0.2);
    EXPECT_TRUE(Advertisements::IsStartSettled());
    EXPECT_FALSE(Advertisements::IsMediationInit());
    // The world holds a pointer to `silent`, a local of this test, while `run` belongs to the
    // fixture and would outlive it. Ending the run here keeps the pointer valid for as long as the
    // world exists.
    run.reset();
}

// Two separate waits are checked: the start delay, measured in real time from the start, and the
// cooldown, measured in game time from the close.
TEST_F(AdvertisementsTest, AnInterstitialWaitsForTheStartDelayAndThenForTheCooldownAfterEachClose) {
    start();
    untilRealTime(119.5);
    ads().ShowInterstitial("next_level");
    run->frames();
    EXPECT_FALSE(cardShown()) << "not before 120 s from the start";
    untilRealTime(120);
    const std::size_t before = run->lineCount();
    ads().ShowInterstitial("next_level");
    // No frame has run since the call: the card is up as soon as ShowInterstitial returns.
    ASSERT_TRUE(cardShown());
    EXPECT_TRUE(ads().IsShowingAd());
    // One check for two calls: the refused attempt at 119.5 s did not ask for the starter pack.
    EXPECT_EQ(flow->starterChecks, 1);
    EXPECT_EQ(Profile::TotalInterstitialVideo(), 1);
    // The card runs for 5 s but is closed after 4, and the display time reported below is the 4 s
    // it was really up.
    run->seconds(4);
    ASSERT_TRUE(run->tap("close"));
    run->frames();
    EXPECT_FALSE(ads().IsShowingAd());
    EXPECT_FALSE(ads().canShowInterstitial);
    // Shown, paid, closed after 4 s, and the next one asked for.
    EXPECT_EQ(steps(before),
              (std::vector<std::string>{"adShow INTERSTITIAL", "ad_impression", "custom_ad_impression",
                                        "adDisplayTime INTERSTITIAL", "adRequest INTERSTITIAL"}));
    EXPECT_EQ(parametersOf("adDisplayTime"),
              "adType:text=INTERSTITIAL, adProvider:text=local-house, "
              "location:text=next_level, adTime:int=4, timeSinceInstall:int=0");
    const auto lines = run->lines();
    // The search starts at the line count taken before the show, so a profile line from the
    // start-up cannot be mistaken for this one.
    const auto profile = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
                                      [](const Json& l) { return l["kind"] == "profile"; });
    ASSERT_NE(profile, lines.end());
    EXPECT_EQ((*profile)["attributes"].dump(), R"([{"name":"TotalInterstitialVideo","value":1.0}])");

    // The cooldown counts game time: 30 s at time scale 0 do not count.
    const double closed = now();
    // Game time adds up to 60 + 59 = 119 s, one short of the cooldown, while 149 s of real time
    // pass. A cooldown on real time would have ended already and the card would show.
    run->seconds(60);
    run->world().time().timeScale = 0;
    run->seconds(30);
    run->world().time().timeScale = 1;
    run->seconds(59);
    ads().ShowInterstitial("next_level");
    EXPECT_FALSE(cardShown()) << "119 s of game time after the close";
    EXPECT_GT(now() - closed, 148.9);
    // Brings the game time since the close to 120.1 s.
    run->seconds(1.1);
    EXPECT_TRUE(ads().canShowInterstitial);
    ads().ShowInterstitial("replay_after_lose");
    EXPECT_TRUE(cardShown());
    ASSERT_TRUE(run->tap("close"));
}

// A cooldown that merely went on would end 120 s after the interstitial's close. The check at 160
// s finds it still running, and it ends only 120 s after the rewarded close.
TEST_F(AdvertisementsTest, ARewardedCloseRestartsARunningCooldownFromItsFullLength) {
    start();
    untilRealTime(120);
    ads().ShowInterstitial("next_level");
    ASSERT_TRUE(run->tap("close"));
    run->seconds(60);
    bool rewarded = false;
    ads().ShowRewardedAd("shuffle_car_function", [&](bool r) { rewarded = r; });
    // Just over the 10 s a rewarded card runs, so it counts as watched to the end.
    run->seconds(10.1);
    ASSERT_TRUE(run->tap("close"));
    run->frames();
    EXPECT_TRUE(rewarded);
    run->seconds(100);
    EXPECT_FALSE(ads().canShowInterstitial) << "160 s after the interstitial, 100 s after the rewarded one";
    run->seconds(20.1);
    EXPECT_TRUE(ads().canShowInterstitial);
}

// Checks the order: the reward is earned while the card is up, but the callback runs once, at the
// close. The time scale was 0 before the show and is 1 afterwards, unlike after an early close,
// which puts back what it found.
TEST_F(AdvertisementsTest, ARewardedAdWatchedToTheEndRewardsInOrderAndStartsTheGameAgain) {
    start();
    run->world().time().timeScale = 0; // the booster's pop-up is open
    std::vector<bool> results;
    const std::size_t before = run->lineCount();
    ads().ShowRewardedAd("sort_guest_function", [&](bool r) { results.push_back(r); });
    ASSERT_TRUE(cardShown());
    EXPECT_EQ(run->world().time().timeScale, 0);
    run->seconds(10.1);
    EXPECT_TRUE(ads().isRewarded);
    EXPECT_TRUE(results.empty()) << "the reward is reported when the advertisement closes";
    ASSERT_TRUE(run->tap("close"));
    run->frames();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(run->world().time().timeScale, 1);
    EXPECT_FALSE(ads().IsShowingAd());
    EXPECT_EQ(RewardCloseEvent::e().data, "");
    EXPECT_EQ(steps(before),
              (std::vector<std::string>{"adShow REWARDED_VIDEO", "ad_impression", "custom_ad_impression",
                                        "adDisplayTime REWARDED_VIDEO", "adRequest REWARDED_VIDEO"}));
    EXPECT_EQ(parametersOf("adDisplayTime"),
              "adType:text=REWARDED_VIDEO, adProvider:text=local-house, "
              "location:text=sort_guest_function, adTime:int=10, timeSinceInstall:int=0");
    // Index 5 holds the location: the placement name passed to the show here, and "NA" for a
    // banner.
    EXPECT_EQ(run->lastEvent("adShow")["parameters"][5]["value"], "sort_guest_function");
    // The revenue went to the attribution service too.
    const auto lines = run->lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Json& l) {
        return l["kind"] == "adRevenue" && l["placement"] == "sort_guest_function";
    }));
}

// Runs once from a stopped game and once from a running one. Both stand at 0 while the card is up,
// and each gets its own value back.
TEST_F(AdvertisementsTest, ARewardedAdClosedEarlyGivesNoRewardAndLeavesTheTimeScaleItFound) {
    start();
    for (const float found : {0.0F, 1.0F}) {
        run->world().time().timeScale = found;
        std::vector<bool> results;
        ads().ShowRewardedAd("continue_play_when_lose", [&](bool r) { results.push_back(r); });
        EXPECT_EQ(run->world().time().timeScale, 0);
        run->seconds(3);
        ASSERT_TRUE(run->tap("close"));
        // Ten more seconds pass the card's full length, so a reward that still came after the
        // early close would add a second result.
        run->seconds(10);
        EXPECT_EQ(results, (std::vector<bool>{false})) << found;
        EXPECT_EQ(run->world().time().timeScale, found) << "the pop-up that asked is still open";
        run->seconds(0.6); // the next one loads
    }
}

// Asked before the first loads have started. The twelve seconds that follow cover their arrival,
// which shows that the refused request is not remembered and played later.
TEST_F(AdvertisementsTest, WhenNoRewardedAdIsReadyAToastSaysSoAndTheCallbackIsNeverCalled) {
    start(Json::object(), false);
    bool called = false;
    ads().ShowRewardedAd("vip_parking_function", [&](bool) { called = true; });
    run->seconds(12);
    EXPECT_FALSE(called);
    EXPECT_FALSE(cardShown());
    EXPECT_EQ(flow->toasts, (std::vector<std::string>{"Ads not ready yet. 1.5"}));
}

TEST_F(AdvertisementsTest, UnfilledLoadsAreReportedAndTriedAgainAfterTenSecondsOfRealTime) {
    start({{"houseAdsFill", false}});
    run->world().time().timeScale = 0; // a pop-up stops the game: the retry still comes
    const std::size_t before = run->lineCount();
    // The loads went out at about 1.0 s and came back empty at 1.5 s, so the retry is due at 11.5
    // s. start() ended at 1.6 s, and 9.7 s more reach 11.3 s, just before it.
    run->seconds(9.7);
    EXPECT_TRUE(steps(before).empty());
    EXPECT_EQ(
        parametersOf("adIsReady"),
        "adType:text=REWARDED_VIDEO, adProvider:text=local-unknown, isReady:int=0, timeSinceInstall:int=0");
    // Now at about 11.7 s: the new requests are out, and their empty answers are not due before
    // 12.0 s, so the list holds requests alone.
    run->seconds(0.4);
    // The banner is not tried again; the next ShowBanner loads it.
    EXPECT_EQ(steps(before),
              (std::vector<std::string>{"adRequest INTERSTITIAL", "adRequest REWARDED_VIDEO"}));
    ads().ShowRewardedAd("unlock_parking_slot", [](bool) { FAIL(); });
    EXPECT_EQ(flow->toasts.size(), 1U);
}

TEST_F(AdvertisementsTest, AFailedShowLeavesTheGameAsItWasAndAsksForAnotherAdvertisement) {
    start({{"houseAdsFailToShow", true}});
    run->world().time().timeScale = 0;
    bool called = false;
    const std::size_t before = run->lineCount();
    ads().ShowRewardedAd("sort_guest_function", [&](bool) { called = true; });
    // The failure reaches the advertisements within these two frames; there is no card to close.
    run->frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads().IsShowingAd());
    EXPECT_EQ(run->world().time().timeScale, 0) << "the time scale it found, not 1";
    // Neither a show nor an impression is recorded, just the request for a replacement.
    EXPECT_EQ(steps(before), (std::vector<std::string>{"adRequest REWARDED_VIDEO"}));

    // Past the start delay, so the interstitial is really tried and fails in the service instead
    // of being held back.
    untilRealTime(120);
    run->world().time().timeScale = 1;
    int closes = 0;
    ads().onInterstitialClose.listen([&] { ++closes; });
    ads().ShowInterstitial("next_level");
    run->frames(2);
    EXPECT_FALSE(ads().IsShowingAd());
    EXPECT_TRUE(ads().canShowInterstitial) << "a failed show starts no cooldown";
    // The listener is gone although it was not called (`closes` is still 0 at the end), so it
    // cannot fire at the close of a later advertisement.
    EXPECT_EQ(ads().onInterstitialClose.size(), 0U);
    // Gives the replacement its 0.5 s to load, so the next call has an interstitial to fail with.
    run->seconds(1);
    ads().ShowInterstitialCallBack([&] { ++closes; });
    run->seconds(1);
    EXPECT_EQ(closes, 0);
}

// Loads and shows are counted apart: each refresh reports a new adIsReady, while adShow is written
// once until the banner is hidden and shown again.
TEST_F(AdvertisementsTest, ABannerIsCountedOncePerShowHoweverOftenItRefreshes) {
    start();
    ads().ShowBanner();
    ads().ShowBanner();
    run->seconds(0.6);
    ASSERT_NE(run->local->adNetwork.banner(), nullptr);
    run->seconds(91); // three refreshes
    auto names = run->eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "adShow"), 1);
    const Json shown = run->lastEvent("adShow")["parameters"];
    EXPECT_EQ(shown[0]["value"], "BANNERS");
    EXPECT_EQ(shown[1]["value"], "local-house");
    EXPECT_EQ(shown[5]["value"], "NA");
    // The two ShowBanner calls in a row add one load between them, which makes seven in all.
    EXPECT_EQ(std::count(names.begin(), names.end(), "adIsReady"), 3 + 1 + 3)
        << "the first loads, the show, the refreshes";

    ads().HideBanner();
    ads().ShowBanner();
    run->seconds(1);
    names = run->eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "adShow"), 2);
}

// The flag has to reach three places: the banner on screen, the game through RaiseAdsRemoved, and
// the preferences, so that it outlasts the run.
TEST_F(AdvertisementsTest, RemovedAdvertisementsHideTheBannerAndSkipEveryInterstitial) {
    start();
    EXPECT_TRUE(Advertisements::CanShowAds());
    ads().ShowBanner();
    run->seconds(1);
    ads().RemoveAds(true);
    run->frames();
    EXPECT_EQ(run->local->adNetwork.banner(), nullptr);
    EXPECT_EQ(flow->removedRaised, 1);
    EXPECT_TRUE(Advertisements::IsRemoveAds());
    EXPECT_FALSE(Advertisements::CanShowAds());
    EXPECT_EQ(run->run.preferences.getInt("RemoveAds"), 1);
    // Past the 120 s start delay, so the flag alone can be what keeps the card away.
    untilRealTime(130);
    ads().ShowInterstitial("next_level");
    EXPECT_FALSE(cardShown());
    // The interstitial is skipped before the starter pack is checked.
    EXPECT_EQ(flow->starterChecks, 0);

    ads().RemoveAds(false);
    EXPECT_FALSE(Advertisements::IsRemoveAds());
    EXPECT_TRUE(Advertisements::CanShowAds());
    // Still 1: the game is told when advertisements are removed, not when they are allowed again.
    EXPECT_EQ(flow->removedRaised, 1);
}

TEST_F(AdvertisementsTest, AppOpenAdvertisementsAreOffUnlessSwitchedOn) {
    start();
    for (const auto& step : steps(0))
        EXPECT_EQ(step.find("APP_OPEN"), std::string::npos) << step;
    // Leaving the app and coming back, the moment at which an app-open advertisement would show.
    run->world().setApplicationPaused(true);
    run->world().setApplicationPaused(false);
    run->frames();
    EXPECT_FALSE(cardShown());
    // With the setting off the manager is not created at all, so nothing could load or show one.
    EXPECT_FALSE(ads().appOpenAdManager.has_value());
}

TEST_F(AdvertisementsTest, SwitchedOnAnAppOpenAdShowsAtStartAndOnReturnButNotAfterAnotherAdvertisement) {
    start({{"adsEnableAppOpen", true}}, false);
    // The app-open advertisement does not share the one-second wait of the other formats: 0.6 s is
    // enough for its 0.5 s load.
    run->seconds(0.6);
    ASSERT_TRUE(cardShown()) << "the app-open advertisement came within its window";
    // Its close reports how long it was shown, though closing it brings the app back from the background.
    run->seconds(2);
    ASSERT_TRUE(run->tap("close"));
    run->frames(2);
    EXPECT_EQ(parametersOf("adDisplayTime"),
              "adType:text=APP_OPEN, adProvider:text=local-house, location:text=NA, adTime:int=2, "
              "timeSinceInstall:int=0");
    // Time for the next app-open advertisement to load, without which the return below would have
    // nothing to show.
    run->seconds(1);

    // Back from the background: shown again, removed advertisements or not.
    ads().RemoveAds(true);
    run->world().setApplicationPaused(true);
    run->world().setApplicationPaused(false);
    EXPECT_TRUE(cardShown());
    ASSERT_TRUE(run->tap("close"));
    run->seconds(1);

    // The pause that a rewarded advertisement brings shows none when it ends.
    ads().ShowRewardedAd("sort_guest_function", {});
    // Closed well before its 10 s are up: the mark set by the pause has to work whether or not a
    // reward was earned.
    run->seconds(2);
    EXPECT_TRUE(ads().isPauseByAds);
    ASSERT_TRUE(run->tap("close"));
    run->seconds(1);
    EXPECT_FALSE(cardShown());
}

} // namespace
} // namespace kerb::services
