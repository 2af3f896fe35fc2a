// Analytics events with typed parameters, as the local record writes them: every event of the catalogue
// with its exact name, parameter names, types and order ending in "timeSinceInstall"; the install time and
// first-run handling over two runs (0 seconds since install before the first run stored it); the network
// codes; the waterfall in chunks of ten; and a parameter of a type that cannot be sent.
#include "ads_analytics_run.hpp"
#include "framework/log_capture.hpp"
#include "services/monitoring_events.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using platform::Json;
using testing::AdsAnalyticsRun;
using testing::adsSettings;

// The run sits behind a pointer so that a test can end it and begin another on the same folder,
// which is how a second launch of the game is played.
class MonitoringEventsTest : public ::testing::Test {
  protected:
    MonitoringEventsTest() { start(); }
    void start() {
        // The old run must be gone before the new one opens the same folder. Assigning alone would
        // build the new run while the old one still lived.
        run.reset();
        run = std::make_unique<AdsAnalyticsRun>(folder.path(), fs, adsSettings());
    }
    // The event that `send` wrote, as "name:type=value, ...".
    std::string sent(const std::function<void()>& send, std::string_view name) {
        // Counting from here limits the check to what this call recorded, so an event of the same
        // name from an earlier call is not counted.
        const std::size_t before = run->lineCount();
        send();
        run->frames();
        const auto names = run->eventNames(before);
        // Exactly one event of that name may appear; none or a duplicate fails. The check does not
        // stop the test, and the parameters are still read from the last such event.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        return AdsAnalyticsRun::parameters(run->lastEvent(name));
    }
    // Moves the wall clock only and runs no frames, so nothing is recorded by the jump itself.
    void later(std::int64_t seconds) { run->run.wallClock->advanceMillis(seconds * 1000); }

    // The folder and the file system come before the run, which uses both, and therefore outlive
    // it.
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    std::unique_ptr<AdsAnalyticsRun> run;
};

TEST_F(MonitoringEventsTest, BeforeTheInstallTimeIsStoredEventsCarryZeroSecondsSinceInstall) {
    // The clock moves before anything is stored, so the 0 below means that no install time is
    // known, not that no time has passed.
    later(5000);
    EXPECT_EQ(MonitoringEvents::TimeSinceInstall(), 0);
    EXPECT_EQ(sent([] { MonitoringEvents::LogAdRequest(AdType::BANNERS); }, "adRequest"),
              "adType:text=BANNERS, timeSinceInstall:int=0");
    // Stores the present moment as the install time. The 5000 s before it do not count, and the
    // next 90 s give 90.
    MonitoringEvents::Initialize();
    later(90);
    run->frames(); // 16 ms more: still 90 whole seconds
    EXPECT_EQ(MonitoringEvents::TimeSinceInstall(), 90);
}

TEST_F(MonitoringEventsTest, EveryEventOfTheCatalogueHasItsExactParametersInOrder) {
    MonitoringEvents::Initialize();
    later(90);
    // Each catalogue event ends with this parameter, so the cases leave it out and the loop adds
    // it to the expected text.
    const std::string since = ", timeSinceInstall:int=90";
    struct Case {
        std::string_view name;
        std::function<void()> send;
        std::string parameters;
    };
    const std::vector<Case> cases = {
        {"adRequest", [] { MonitoringEvents::LogAdRequest(AdType::REWARDED_VIDEO); },
         "adType:text=REWARDED_VIDEO"},
        {"adShow", [] { MonitoringEvents::LogAdShow(AdType::INTERSTITIAL, "AdMob", 0.0125, "next_level"); },
         "adType:text=INTERSTITIAL, adProvider:text=local-admob, ilrd_publisher_revenue:float=0.0125, "
         "value:float=0.0125, currency:text=USD, location:text=next_level, inHouse:int=0, "
         "mediation_group_name:text=NA, mediation_instance_id:text=NA, mediation_ab_test:text=NA, "
         "mediation_ab_variant:text=NA"},
        {"adIsReady", [] { MonitoringEvents::LogAdIsReady(AdType::BANNERS, "NA", false); },
         "adType:text=BANNERS, adProvider:text=local-unknown, isReady:int=0"},
        {"adDisplayTime",
         [] { MonitoringEvents::LogAdDisplayTime(AdType::APP_OPEN, "House Cards", 7, "NA"); },
         "adType:text=APP_OPEN, adProvider:text=local-house, location:text=NA, adTime:int=7"},
        {"missionStarted",
         [] {
             // The values are given by position, so the order of the struct's fields is part of
             // what is checked. They differ from one another here, and two swapped fields would
             // change the text.
             MonitoringEvents::LogMissionStarted({12, 9, 3, 14, 40, 5, 4, 250, "Basement, Cones"});
         },
         "missionID:int=12, levelID:int=9, missionAttempt:int=3, totalBuses:int=14, totalCharacters:int=40, "
         "totalTiles:int=5, totalColors:int=4, coinBalance:int=250, featureInLevel:text=Basement, Cones"},
        {"missionCompleted",
         [] {
             // An empty feature list is still sent, as a parameter with an empty text; it is not
             // dropped.
             MonitoringEvents::LogMissionCompleted({12, 9, 250, 1, 2, 3, 4, 5, 6, ""});
         },
         "missionID:int=12, levelID:int=9, coinBalance:int=250, booster_sort:int=1, booster_shuffle:int=2, "
         "booster_vipSlot:int=3, revive:int=4, totalTiles_used:int=5, totalRVs_watched:int=6, "
         "featureInLevel:text="},
        {"missionFailed",
         [] {
             MonitoringEvents::LogMissionFailed({12, 9, 250, 7, 5, 30, 1, 2, 3, 4, 6});
         },
         "missionID:int=12, levelID:int=9, coinBalance:int=250, totalBuses_used:int=7, "
         "totalTiles_used:int=5, "
         "totalCharacters_used:int=30, booster_sort:int=1, booster_shuffle:int=2, booster_vipSlot:int=3, "
         "revive:int=4, totalRVs_watched:int=6"},
        {"missionRevive",
         [] {
             // The button's text stands between the booster counts and the advertisement count,
             // which makes it the eleventh parameter.
             MonitoringEvents::LogMissionRevive({12, 9, 1, 250, 7, 5, 30, 1, 2, 3, "Rv", 6});
         },
         "missionID:int=12, levelID:int=9, reviveAttempt:int=1, coinBalance:int=250, totalBuses_used:int=7, "
         "totalTiles_used:int=5, totalCharacters_used:int=30, booster_sort:int=1, booster_shuffle:int=2, "
         "booster_vipSlot:int=3, buttonClicked:text=Rv, totalRVs_watched:int=6"},
        {"LiveOps_Start",
         [] {
             MonitoringEvents::LogLiveOpsStart({12, 1, "Race", 4, "Ticket"});
         },
         "missionID:int=12, eventID:int=1, eventName:text=Race, totalMilestones:int=4, "
         "eventCurrency:text=Ticket"},
        {"LiveOps_Finish",
         [] {
             // passedMilestones (3) stands right after totalMilestones (4), and the leaderboard
             // position is the last value before the time since install.
             MonitoringEvents::LogLiveOpsFinish({12, 1, "Race", 4, 3, "Ticket", 600, 2});
         },
         "missionID:int=12, eventID:int=1, eventName:text=Race, totalMilestones:int=4, "
         "passedMilestones:int=3, "
         "eventCurrency:text=Ticket, timeToComplete:int=600, leaderboardPosition:int=2"},
        {"LiveOps_Milestone",
         [] {
             MonitoringEvents::LogLiveOpsMilestone({12, 1, "Race", 4, 2, "Ticket", 300});
         },
         "missionID:int=12, eventID:int=1, eventName:text=Race, totalMilestones:int=4, "
         "reachedMilestone:int=2, "
         "eventCurrency:text=Ticket, timeToComplete:int=300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sent(c.send, c.name), c.parameters + since);

    // The two impression events share their parameters but for the source.
    const std::size_t before = run->lineCount();
    platform::AdInfo ad{"rewarded", "REWARDED", "Liftoff Monetize", "x", 0.5, std::nullopt};
    // One call records both events, in the order checked next.
    MonitoringEvents::LogAdImpression(AdType::REWARDED_VIDEO, ad);
    run->frames();
    EXPECT_EQ(run->eventNames(before), (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));
    const std::string rest = ", ad_unit_name:text=rewarded, ad_format:text=REWARDED, value:float=0.5, "
                             "currency:text=USD" +
                             since;
    // This event carries the network's name as the advertisement reported it, while the custom one
    // below carries the code that MapAdNetwork gives for that name.
    EXPECT_EQ(AdsAnalyticsRun::parameters(run->lastEvent("ad_impression")),
              "ad_platform:text=House, ad_source:text=Liftoff Monetize" + rest);
    EXPECT_EQ(AdsAnalyticsRun::parameters(run->lastEvent("custom_ad_impression")),
              "ad_platform:text=House, ad_source:text=local-vungle" + rest);
}

TEST_F(MonitoringEventsTest, TheFirstRunStoresTheInstallTimeAndLaterRunsAreNotNewUsers) {
    // Gathers the user properties by name, a later line replacing an earlier one of the same name.
    // It looks at the run anew on each call, so after start() it reads the second run.
    const auto properties = [&] {
        std::map<std::string, std::string> out;
        for (const Json& line : run->lines())
            if (line["kind"] == "userProperty") out[line["name"]] = line["value"];
        return out;
    };
    // Must be asked before Initialize, which stores the install time.
    EXPECT_TRUE(MonitoringEvents::IsFirstRun());
    MonitoringEvents::Initialize();
    run->frames();
    EXPECT_EQ(AdsAnalyticsRun::parameters(run->lastEvent("game_started")),
              "first_open:int=1, appVersion:text=0.1, timeSinceInstall:int=0");
    // Not const, because looking up a name with [] may add it: a property that was never sent
    // reads as an empty text and fails the comparison.
    auto first = properties();
    EXPECT_EQ(first["newUser"], "1");
    EXPECT_EQ(first["mmp"], "1");
    // Here only the length is checked; the second run then has to send the very same text.
    EXPECT_EQ(first["attributionExternalId"].size(), 36U);
    EXPECT_FALSE(first.contains("attributionId"));
    // There are ten million ticks in a second, so the expected value is the seconds since the year
    // 1 times 10,000,000. The product needs 64 bits, hence the LL.
    const std::int64_t installed = MonitoringEvents::InstallTimeStamp();
    // Ticks of the local clock at 2024-03-05 14:07:09 UTC, counted from the year 1.
    EXPECT_EQ(installed, 63'845'244'429LL * 10'000'000);
    // Comes after Initialize, so this run has sent no attributionId. The value is stored, and the
    // next run's Initialize sends it.
    MonitoringEvents::AttributionId("device-1"); // reported later in this run by the attribution service

    // The new run's clock begins at the same start time as the first one's, so moving it by 3600 s
    // gives exactly 3600 s since install.
    start(); // the second run, an hour later
    later(3600);
    EXPECT_FALSE(MonitoringEvents::IsFirstRun());
    MonitoringEvents::Initialize();
    run->frames();
    // A second Initialize must leave the stored time alone; overwriting it would bring the time
    // since install back to 0.
    EXPECT_EQ(MonitoringEvents::InstallTimeStamp(), installed);
    EXPECT_EQ(AdsAnalyticsRun::parameters(run->lastEvent("game_started")),
              "first_open:int=0, appVersion:text=0.1, timeSinceInstall:int=3600");
    auto second = properties();
    EXPECT_EQ(second["newUser"], "0");
    EXPECT_EQ(second["attributionExternalId"], first["attributionExternalId"]);
    EXPECT_EQ(second["attributionId"], "device-1");
}

TEST_F(MonitoringEventsTest, NetworkNamesMapToProviderCodesInMapOrder) {
    // An empty name and a name that the map does not know both fall back to local-unknown, so each
    // advertisement event has a provider to send.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"AdMob", "local-admob"},
        {"", "local-unknown"},
        {"Liftoff Monetize", "local-vungle"},
        {"Google Ad Manager", "local-googleadmanager"},
        {"DT Exchange", "local-dtexchange"},
        {"Pangle", "local-tiktok"},
        {"House Cards", "local-house"},
        {"Some Other Network", "local-unknown"},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(MonitoringEvents::MapAdNetwork(name), code) << name;
    // The cases name only some of the networks; the count notices an entry added or lost among the
    // others.
    EXPECT_EQ(MonitoringEvents::AdNetworkMap().size(), 12U);
    // Only the part after the last dot is kept. The waterfall builds its parameter names from it,
    // so "house.adapters.A0" becomes A0 there.
    EXPECT_EQ(MonitoringEvents::AlignAdapterClassName("house.adapters.HouseCardAdapter"), "HouseCardAdapter");
}

TEST_F(MonitoringEventsTest, AWaterfallIsSentInChunksOfTenRankedOverTheUsableResponses) {
    platform::AdWaterfall waterfall;
    // Of the 25 responses 23 are usable, which makes chunks of 10, 10 and 3. Each latency is 10 +
    // i, so a value tells which response it came from.
    for (int i = 0; i < 25; ++i) {
        // Responses 3 and 7 are unusable: no network, or no adapter.
        std::optional<std::string> network = i == 3 ? std::nullopt : std::optional<std::string>("n");
        waterfall.responses.push_back(
            {network, i == 7 ? "" : "house.adapters.A" + std::to_string(i), 10 + i});
    }
    std::size_t before = run->lineCount();
    MonitoringEvents::LogAdLoadedResponseInfo(AdType::INTERSTITIAL, waterfall);
    run->frames();
    auto lines = run->lines();
    std::vector<std::string> chunks;
    for (std::size_t i = before; i < lines.size(); ++i)
        chunks.push_back(AdsAnalyticsRun::parameters(lines[i]));
    ASSERT_EQ(chunks.size(), 3U);
    EXPECT_EQ(lines[before]["name"], "adLoadedResponseInfo");
    // A parameter's name is the adapter and its rank, and the rank skips unusable responses:
    // response 3 is left out, so A4 gets rank 3. After response 7 the gap is two, and the ranks
    // run on from one chunk to the next: A24 ends with rank 22.
    EXPECT_TRUE(chunks[0].starts_with("A0_0:int=10, A1_1:int=11, A2_2:int=12, A4_3:int=14,")) << chunks[0];
    EXPECT_EQ(chunks[2], "A22_20:int=32, A23_21:int=33, A24_22:int=34, adType:text=INTERSTITIAL, "
                         "timeSinceInstall:int=0");
    // Eleven commas part twelve parameters: ten responses, adType and timeSinceInstall.
    EXPECT_EQ(std::count(chunks[1].begin(), chunks[1].end(), ','), 11);

    // No waterfall sends nothing; one with no usable response sends the bare event.
    before = run->lineCount();
    MonitoringEvents::LogAdLoadedResponseInfo(AdType::BANNERS, std::nullopt);
    // An absent waterfall and an empty one differ: of these two calls only this one records a
    // line.
    MonitoringEvents::LogAdLoadedResponseInfo(AdType::BANNERS, platform::AdWaterfall{});
    run->frames();
    lines = run->lines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(AdsAnalyticsRun::parameters(lines.back()), "adType:text=BANNERS, timeSinceInstall:int=0");
}

TEST_F(MonitoringEventsTest, ALogLineNamesTheEventAndAParameterOfAnotherTypeSendsNothing) {
    {
        // The capture lasts to the end of this block. The log line is written during the call, so
        // no frame is needed before reading it.
        test::LogCapture log;
        // Fields that are not named keep their zeros and are sent all the same, as reviveAttempt=0
        // shows.
        MonitoringEvents::LogMissionRevive({.missionId = 3, .levelId = 3, .buttonClicked = "Coins"});
        EXPECT_TRUE(log.has("log event: missionRevive (missionID=3, levelID=3, reviveAttempt=0,"))
            << log.text();
        EXPECT_TRUE(log.has("buttonClicked=Coins, totalRVs_watched=0, timeSinceInstall=0, )"));
    }
    // No frame has run since the revive event above, so its line is not in the record yet. It
    // falls after this count, which is why missionRevive heads the names expected below.
    const std::size_t before = run->lineCount();
    // The flag's type cannot be sent, and that drops the whole event: "odd" is missing from the
    // names below although its count alone would be valid.
    EXPECT_THROW(
        MonitoringEvents::Log("odd", {EventParameter::Make("count", 1), EventParameter::Make("flag", true)}),
        std::bad_cast);
    // Narrower number types are accepted and go out as the plain kinds, a 16-bit integer as int
    // and a float as float.
    MonitoringEvents::Log("kinds",
                          {EventParameter::Make("s", std::int16_t{2}), EventParameter::Make("f", 1.5F)});
    run->frames();
    EXPECT_EQ(run->eventNames(before), (std::vector<std::string>{"missionRevive", "kinds"}));
    // No timeSinceInstall here: Log sends just what it is given, and the catalogue's own calls add
    // that last parameter.
    EXPECT_EQ(AdsAnalyticsRun::parameters(run->lastEvent("kinds")), "s:int=2, f:float=1.5");
}

} // namespace
} // namespace kerb::services
