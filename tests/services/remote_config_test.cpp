/*
 * Drives the remote configuration manager through whole runs of the services on a temporary folder
 * and checks which value its getters give: the remote one, the one activated in an earlier run, or
 * the shipped default. A test puts the remote values in remote.json or behind a loopback address,
 * calls start, lets frames carry the fetch and its activation, and then reads. A second run on the
 * same folder acts as a restart, so what the first one activated carries over unless the test
 * deletes it.
 */
#include "framework/log_capture.hpp"
#include "platform/loopback_server.hpp"
#include "platform/temp_folder.hpp"
#include "services/remote_config_manager.hpp"
#include "services/services_run.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using kerb::testing::Connection;
using kerb::testing::httpResponse;
using kerb::testing::LoopbackServer;
using platform::Json;
using platform::testing::readText;
using platform::testing::writeText;
using testing::ServicesRun;
using K = RemoteConfigKey;

// The shipped settings with test overrides.
Json shippedSettings(Json extra = Json::object()) {
    // A settings file that can't be read or parsed ends as an empty object here, so the failure
    // shows up later, as missing defaults in the tests.
    auto shipped = platform::parseJsonBounded(readText(KERB_SOURCE_DIR "/assets/settings.json").value_or(""));
    Json values = shipped.value_or(Json::object());
    for (const auto& [key, value] : extra.items())
        values[key] = value;
    // testSettings puts the test pass phrase in first and lays these values over it, so a key
    // present in both takes the value from here.
    return testing::testSettings(values);
}

// The folder belongs to the fixture and the runs to the test bodies, so the files outlast each run
// and a test can start again on them.
struct RemoteConfigTest : ::testing::Test {
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;

    // The run must exist before Initialize, because its constructor makes the world current and
    // installs the network services. No frame has passed on return, so the fetch is still open.
    std::unique_ptr<ServicesRun> start(Json settings = shippedSettings()) {
        auto r = std::make_unique<ServicesRun>(folder.path(), fs, std::move(settings));
        manager().Initialize();
        return r;
    }
    static RemoteConfigManager& manager() { return *RemoteConfigManager::Instance(); }
    // Runs until the fetched values are in force (the activation ends a frame after the fetch).
    static void settle(ServicesRun& r) {
        // A failed assertion leaves just this helper, and the calling test goes on. 600 frames of
        // 1/60 s are 10 s of game time.
        ASSERT_TRUE(r.framesUntil(RemoteConfigManager::isFetched, 600));
        r.frames(2);
    }
};

TEST_F(RemoteConfigTest, TheShippedDefaultsHoldWithoutRemoteValues) {
    const auto r = start();
    EXPECT_FALSE(RemoteConfigManager::isFetched());
    settle(*r);
    EXPECT_TRUE(RemoteConfigManager::isFetchSuccessfully());
    EXPECT_TRUE(manager().isServiceInitialized);
    EXPECT_EQ(manager().dependencyStatus, platform::DependencyStatus::Available);
    EXPECT_EQ(r->analyticsStarts, 1) << "the game-start analytics follow the defaults";
    EXPECT_EQ(manager().GetIntValue(K::EnableSavePlayingLevel), 1);
    EXPECT_EQ(manager().GetIntValue(K::EnableFree1HourPack), 1);
    EXPECT_EQ(manager().GetIntValue(K::EnableTestTool), 0);
    EXPECT_EQ(manager().GetIntValue(K::interstitialStartTimer), 120);
    EXPECT_EQ(manager().GetIntValue(K::interstitialTimer), 120);
    EXPECT_EQ(manager().GetIntValue(K::showBanner), 1);
    EXPECT_EQ(manager().GetStringValue(K::latestVersion), "");
    // Every key has a default in the shipped settings.
    const auto settings = RemoteConfigSettings::Load(r->settings);
    ASSERT_TRUE(settings);
    // This compares counts, not names: a key added to the list without a shipped default makes the
    // two differ.
    EXPECT_EQ(settings->configDatas.size(), allRemoteConfigKeys.size());
}

TEST_F(RemoteConfigTest, RemoteJsonValuesAreActivatedAndKeptForTheNextRunWhoseFetchFails) {
    writeText(folder / "remote.json", R"({"showBanner": 0, "bannerAspect": 0.75, "latestVersion": "1.2.10",
        "EnableTestTool": 2, "interstitialTimer": 4294967297, "unknownKey": "x"})");
    {
        // The inner scope ends this run before the next one starts on the same folder.
        const auto r = start();
        settle(*r);
        EXPECT_EQ(manager().GetIntValue(K::showBanner), 0);
        EXPECT_DOUBLE_EQ(manager().GetDoubleValue(K::bannerAspect), 0.75);
        EXPECT_EQ(manager().GetStringValue(K::latestVersion), "1.2.10");
        // The getter hands back the raw number; reading anything but 1 as off is left to whoever
        // asks.
        EXPECT_EQ(manager().GetIntValue(K::EnableTestTool), 2) << "2 is not 1: the switch is off";
        // 4294967297 is 2^32 + 1, so keeping the low 32 bits leaves 1.
        EXPECT_EQ(manager().GetIntValue(K::interstitialTimer), 1) << "the low 32 bits";
        EXPECT_EQ(manager().GetIntValue(K::interstitialStartTimer), 120) << "not remote: the default";
    }
    // The broken file makes the second fetch fail, so a showBanner of 0 can't come from it, nor
    // from the default, which is 1.
    writeText(folder / "remote.json", "{ not json");
    const auto r = start();
    ASSERT_TRUE(r->framesUntil(RemoteConfigManager::isFetched, 600));
    r->frames(2);
    EXPECT_FALSE(RemoteConfigManager::isFetchSuccessfully());
    EXPECT_EQ(manager().GetIntValue(K::showBanner), 0) << "the values activated last run are still in force";
    EXPECT_EQ(manager().GetStringValue(K::latestVersion), "1.2.10");
}

TEST_F(RemoteConfigTest, AValueThatIsNotOfItsTypeIsLoggedAndItsDefaultUsed) {
    writeText(
        folder / "remote.json",
        R"({"interstitialTimer": "soon", "bannerAspect": "wide", "showBanner": true, "EnableHalloween": 1.5})");
    const auto r = start();
    settle(*r);
    // Capturing starts after the fetch has settled, so the messages looked for below must come
    // from the getters themselves.
    const test::LogCapture log;
    EXPECT_EQ(manager().GetIntValue(K::interstitialTimer), 120);
    EXPECT_DOUBLE_EQ(manager().GetDoubleValue(K::bannerAspect), 0.6);
    EXPECT_EQ(manager().GetIntValue(K::showBanner), 1);
    // 1.5 is not cut down to 1; the key falls back to 0.
    EXPECT_EQ(manager().GetIntValue(K::EnableHalloween), 0);
    EXPECT_TRUE(log.has("interstitialTimer = \"soon\" is not an integer; its default 120 is used"))
        << log.text();
    EXPECT_TRUE(log.has("bannerAspect = \"wide\" is not a number")) << log.text();
}

TEST_F(RemoteConfigTest, AnAddressIsFetchedOverHttpAndAFailedFetchKeepsTheDefaults) {
    LoopbackServer good([](Connection& c) {
        c.readRequest();
        c.send(httpResponse(200, R"({"showBanner": "0", "errorLevels": "5, 7"})"));
    });
    {
        const auto r = start(shippedSettings({{"remoteConfigUrl", good.url("/values")}}));
        settle(*r);
        EXPECT_TRUE(RemoteConfigManager::isFetchSuccessfully());
        // The server sent the number as the string "0". It still reads as an integer, unlike
        // "soon" in the test above.
        EXPECT_EQ(manager().GetIntValue(K::showBanner), 0);
        EXPECT_EQ(manager().GetStringValue(K::errorLevels), "5, 7");
    }
    // The first run left its activated values in the folder. With them in place showBanner would
    // still be 0 below, and the run would not count as a first start.
    std::filesystem::remove(folder / "remote_active.json");
    LoopbackServer down([](Connection& c) {
        c.readRequest();
        c.send(httpResponse(503, "down"));
    });
    const auto r = start(shippedSettings({{"remoteConfigUrl", down.url("/values")}}));
    ASSERT_TRUE(r->framesUntil(RemoteConfigManager::isFetched, 600));
    EXPECT_FALSE(RemoteConfigManager::isFetchSuccessfully());
    EXPECT_EQ(manager().GetIntValue(K::showBanner), 1) << "no network on a first start: the default";
}

TEST_F(RemoteConfigTest, WithoutAnAnswerOrAConfigurationTheGameGoesOnAfterTheLimit) {
    LoopbackServer silent([](Connection& c) {
        c.readRequest();
        // Holds the connection open without a reply until the client drops it, looking every 20
        // ms, so the request neither fails nor finishes by itself.
        while (!c.clientGone(std::chrono::milliseconds(20))) {
        }
    });
    // The request's own timeout of 60 s lies well beyond the 10 s limit, so it can't be what ends
    // the wait. The second case has no defaults at all and must reach the same limit.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"a server that never answers",
         shippedSettings({{"remoteConfigUrl", silent.url()}, {"remoteConfigTimeoutSeconds", 60}})},
        {"no defaults in the settings", testing::testSettings()},
    };
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        const test::LogCapture log;
        const auto r = start(settings);
        // A condition that never holds makes framesUntil run all 540 frames, which is 9 s.
        r->framesUntil([] { return false; }, 9 * 60);
        EXPECT_FALSE(RemoteConfigManager::isFetched()) << "still waiting after 9 s";
        // Up to 120 more frames reach 11 s, so the limit at 10 s falls inside this window.
        ASSERT_TRUE(r->framesUntil(RemoteConfigManager::isFetched, 2 * 60)) << "given up by 10 s";
        EXPECT_FALSE(RemoteConfigManager::isFetchSuccessfully());
        EXPECT_TRUE(log.has("did not finish within 10 s")) << log.text();
    }
}

TEST_F(RemoteConfigTest, MissingDefaultsAreReportedAndNothingIsFetched) {
    // The value 1 differs from the 0 expected at the end, so a fetch that did happen would be
    // noticed.
    writeText(folder / "remote.json", R"({"showBanner": 1})");
    // Capturing begins before start, since the report may already be written during Initialize.
    const test::LogCapture log;
    const auto r = start(testing::testSettings());
    r->frames(60);
    EXPECT_TRUE(log.has("Not properly configured")) << log.text();
    EXPECT_FALSE(manager().isServiceInitialized);
    EXPECT_EQ(r->analyticsStarts, 0);
    EXPECT_EQ(manager().GetIntValue(K::showBanner), 0) << "no default, and remote.json is not fetched";
}

} // namespace
} // namespace kerb::services
