// The start of the attribution, social and behaviour-analytics services, with and without an attribution
// token; the attribution's device id and findings passed on; profile attributes sent at once; and the
// activation of the JSON-event service.
#include "ads_analytics_run.hpp"
#include "services/analytics_activator.hpp"
#include "services/analytics_manager.hpp"
#include "services/monitoring_events.hpp"
#include "services/user_report_manager.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using platform::Json;
using testing::AdsAnalyticsRun;
using testing::adsSettings;

// The attribution token is the one setting that varies between these tests. start() only builds
// the run; each test starts the services it needs, so the record holds nothing else.
class AnalyticsManagerTest : public ::testing::Test {
  protected:
    void start(std::string_view token) {
        run = std::make_unique<AdsAnalyticsRun>(folder.path(), fs,
                                                adsSettings({{"attributionAppToken", token}}));
    }
    // "sdk kind" of every line.
    [[nodiscard]] std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Json& line : run->lines())
            out.push_back(line["sdk"].get<std::string>() + " " + line["kind"].get<std::string>());
        return out;
    }

    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    std::unique_ptr<AdsAnalyticsRun> run;
};

// MonitoringEvents is started first, because the device id becomes a user property only when the
// analytics are already running.
TEST_F(AnalyticsManagerTest, StartsTheThreeServicesAndPassesOnWhatTheAttributionFinds) {
    start("local");
    MonitoringEvents::Initialize();
    AnalyticsManager::Instance()->Initialize();
    // The social service answers after the call that starts it, so activateApp needs these frames
    // to reach the record.
    run->frames(2);
    const auto k = kinds();
    const auto has = [&](std::string_view kind) { return std::find(k.begin(), k.end(), kind) != k.end(); };
    EXPECT_TRUE(has("attribution start"));
    EXPECT_TRUE(has("social initialize"));
    EXPECT_TRUE(has("social activateApp")) << "once the social service has started";
    EXPECT_TRUE(has("behaviour initialize"));
    EXPECT_TRUE(has("json externalAttribution"));
    EXPECT_NE(run->world().findObject("BehaviourAnalytics"), nullptr);
    EXPECT_NE(run->world().findObject("AnalyticsManager"), nullptr);

    // The device id is kept and, the analytics being started, set as a user property.
    const std::string id = MonitoringEvents::AttributionId();
    EXPECT_EQ(id.size(), 36U);
    Json property;
    // The name is read only on user property lines, since lines of other kinds need not have one.
    // The last match wins.
    for (const Json& line : run->lines())
        if (line["kind"] == "userProperty" && line["name"] == "attributionId") property = line;
    EXPECT_EQ(property["value"], id);
}

TEST_F(AnalyticsManagerTest, AnEmptyTokenLeavesTheAttributionOffButStartsTheOthers) {
    start("");
    AnalyticsManager::Instance()->Initialize();
    run->frames(2);
    const auto k = kinds();
    EXPECT_EQ(
        std::count_if(k.begin(), k.end(), [](const std::string& s) { return s.starts_with("attribution"); }),
        0);
    EXPECT_EQ(MonitoringEvents::AttributionId(), "");
    // The whole record in order: activateApp comes after the behaviour service's start, as it
    // waits for the social service's answer.
    EXPECT_EQ(k,
              (std::vector<std::string>{"social initialize", "behaviour initialize", "social activateApp"}));
}

// The argument says whether the game is visible: false stops the time, true sets the scale to 1.
TEST_F(AnalyticsManagerTest, TheSocialServiceHidingTheGameStopsItsTime) {
    start("");
    AnalyticsManager::Instance()->OnHideGame(false);
    EXPECT_EQ(run->world().time().timeScale, 0);
    AnalyticsManager::Instance()->OnHideGame(true);
    EXPECT_EQ(run->world().time().timeScale, 1);
}

// AnalyticsManager is not started, so the record holds exactly three lines: the activation, the
// attribute and the send.
TEST_F(AnalyticsManagerTest, AProfileAttributeIsSentAtOnceWithTheBufferedEvents) {
    start("");
    AnalyticsActivator::Activate();
    UserReportManager::Instance()->UpdateCustomAttributes(3, CustomAttributesKey::TotalRewardVideo);
    run->frames();
    const auto lines = run->lines();
    // An assertion rather than an expectation, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["kind"], "activate");
    EXPECT_EQ(lines[0]["firstActivationIsUpdate"], false);
    // The whole number 3 is written as 3.0: attribute values go out as floating point.
    EXPECT_EQ(lines[1]["attributes"].dump(), R"([{"name":"TotalRewardVideo","value":3.0}])");
    EXPECT_EQ(lines[2]["kind"], "send");
    EXPECT_EQ(customAttributesKeyNamed("EnableLose"), CustomAttributesKey::EnableLose);
    // An unknown name gives nullopt instead of some default key, so a caller can tell that it
    // matched nothing.
    EXPECT_EQ(customAttributesKeyNamed("Other"), std::nullopt);
}

} // namespace
} // namespace kerb::services
