/*
 * Checks how the game learns the time and whether it is online: the parser for the HTTP Date
 * header, the time server with its retry and its local-time result, and the connectivity check.
 * Loopback servers play the remote side, and a ServicesRun supplies the virtual clock and the
 * frames on which answers arrive. A server that speaks TLS has to be made before the run, because
 * run passes on the certificate that identity has created by then.
 */
#include "platform/loopback_server.hpp"
#include "platform/temp_folder.hpp"
#include "services/get_time_server.hpp"
#include "services/internet_connection_check.hpp"
#include "services/services_run.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using kerb::testing::Connection;
using kerb::testing::httpResponse;
using kerb::testing::LoopbackServer;
using kerb::testing::TlsIdentity;
using platform::Json;
using testing::ServicesRun;
using testing::testSettings;

constexpr std::string_view standardExample = "Sun, 06 Nov 1994 08:49:37 GMT";
// The same moment as the text above, in Unix seconds.
constexpr std::int64_t standardExampleSeconds = 784111777;

TEST(DateHeader, ReadsOnlyTheStandardFormWithItsTrueWeekday) {
    EXPECT_EQ(ParseDateHeader(standardExample), standardExampleSeconds);
    EXPECT_EQ(ParseDateHeader("Thu, 29 Feb 2024 23:59:59 GMT"), 1709251199);
    // In turn: wrong weekday, one-digit day, lower-case month, a zone other than GMT, a day that
    // doesn't exist, hour 24, the older dashed form, a trailing space and nothing at all. 30
    // February would roll over to 1 March 2024, which was a Friday, so the weekday alone would not
    // give it away.
    for (const char* bad :
         {"Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT", "Sun, 06 nov 1994 08:49:37 GMT",
          "Sun, 06 Nov 1994 08:49:37 UTC", "Fri, 30 Feb 2024 10:00:00 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
          "Sunday, 06-Nov-94 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT ", ""}) {
        EXPECT_EQ(ParseDateHeader(bad), std::nullopt) << bad;
    }
}

struct ServerTimeTest : ::testing::Test {
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    std::unique_ptr<TlsIdentity> tls;

    // Made on first use and kept on the heap, so the pointer given to a server stays valid until
    // the fixture ends.
    const TlsIdentity& identity() {
        if (!tls) tls = std::make_unique<TlsIdentity>(folder / "server.pem");
        return *tls;
    }
    // Without an identity the certificate path stays empty. The stores live in a subfolder, apart
    // from the certificate files.
    std::unique_ptr<ServicesRun> run(Json settings, int utcOffset = 0) {
        return std::make_unique<ServicesRun>(folder.path() / "data", fs, testSettings(std::move(settings)),
                                             utcOffset,
                                             tls ? tls->certificateFile() : std::filesystem::path());
    }
    static GetTimeServer& timeServer() { return *GetTimeServer::Instance(); }
};

TEST_F(ServerTimeTest, WithNoAddressTheDeviceClockAnswersOnTheNextFrameAndRealTimeCountsOn) {
    const auto r = run({}, 3600);
    timeServer().TryGetInternetTime();
    timeServer().TryGetInternetTime();
    EXPECT_TRUE(timeServer().isRequesting);
    EXPECT_FALSE(timeServer().isGetTimeSuccess) << "no answer inside the call";
    r->frames(1);
    ASSERT_TRUE(timeServer().isGetTimeSuccess);
    EXPECT_FALSE(timeServer().isRequesting);
    EXPECT_EQ(r->timeReads, 1) << "two calls in one frame make one request";
    // unixTime holds local seconds, not UTC. The one frame moved the clock from 1709647629000 to
    // 1709647629016 ms, which divides down to 1709647629, and the offset makes it 1709651229.
    const std::int64_t deviceLocal = r->wallClock->nowUnixMillis() / 1000 + 3600;
    EXPECT_EQ(timeServer().unixTime, deviceLocal);

    // Two minutes later, with the game paused by a pop-up, server now has moved on by 120 s.
    r->world->time().timeScale = 0;
    // 7200 frames of 1/60 s make 120 s of real time, while the wall clock gains a whole 16 ms per
    // frame, 115.2 s in all. The 120 expected below therefore comes from the world's unscaled
    // time, not from reading the device clock again.
    r->frames(120 * 60);
    EXPECT_EQ(timeServer().ServerNow(), timeServer().unixTime + 120);
}

TEST_F(ServerTimeTest, TheDateHeaderOfAnHttpsAnswerGivesLocalServerSeconds) {
    LoopbackServer server(
        [](Connection& c) {
            c.readRequest();
            c.send(httpResponse(200, "<html/>", "Date: " + std::string(standardExample) + "\r\n"));
        },
        &identity());
    const auto r = run({{"timeServerUrl", server.url()}}, 7200);
    timeServer().TryGetInternetTime();
    ASSERT_TRUE(r->framesUntil([] { return timeServer().isGetTimeSuccess; }));
    // 784111777 + 7200 = 784118977.
    EXPECT_EQ(timeServer().unixTime, 784118977) << "the example date on a device at UTC+2";
    EXPECT_EQ(r->timeReads, 1);
    // framesUntil returns before running another frame once its condition holds, so the uptime is
    // still that of the frame that took the answer.
    EXPECT_FLOAT_EQ(timeServer().requestedTime, static_cast<float>(r->world->uptimeSeconds()));
}

TEST_F(ServerTimeTest, AFailedRequestIsAskedAgainASecondLaterUntilOneSucceeds) {
    std::atomic<int> asked{0};
    LoopbackServer server(
        [&](Connection& c) {
            c.readRequest();
            // The counter rises with each request, so just the first one gets the 503. The later
            // answer spells its header name in lower case, as HTTP allows.
            const bool fail = asked++ == 0;
            c.send(fail ? httpResponse(503, "busy")
                        : httpResponse(200, "", "date: Thu, 29 Feb 2024 23:59:59 GMT\r\n"));
        },
        &identity());
    const auto r = run({{"timeServerUrl", server.url()}});
    timeServer().TryGetInternetTime();
    // The counter rises before the 503 has even been sent, so the test also waits for the client
    // to finish with the request.
    ASSERT_TRUE(r->framesUntil([&] { return asked == 1 && !timeServer().isRequesting; }));
    EXPECT_FALSE(timeServer().isGetTimeSuccess);
    r->framesUntil([] { return false; }, 30); // half a second: too early for the second request
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(r->framesUntil([] { return timeServer().isGetTimeSuccess; }));
    EXPECT_EQ(timeServer().unixTime, 1709251199);
    EXPECT_EQ(asked, 2);
}

TEST_F(ServerTimeTest, AnUnreadableDateLeavesNoServerTimeAndIsNotAskedAgain) {
    LoopbackServer server(
        [](Connection& c) {
            c.readRequest();
            c.send(httpResponse(200, "", "Date: yesterday\r\n"));
        },
        &identity());
    const auto r = run({{"timeServerUrl", server.url()}});
    timeServer().TryGetInternetTime();
    // Requesting ends here without a success, so this flag alone doesn't tell that a time was
    // read.
    ASSERT_TRUE(r->framesUntil([] { return !timeServer().isRequesting; }));
    ASSERT_TRUE(server.waitServed(1, std::chrono::seconds(2)));
    // 180 frames are 3 s, well past the one second after which a failed request is repeated.
    r->framesUntil([] { return false; }, 180);
    EXPECT_FALSE(timeServer().isGetTimeSuccess);
    EXPECT_EQ(timeServer().ServerNow(), std::nullopt);
    EXPECT_FALSE(server.waitServed(2, std::chrono::milliseconds(200))) << "asked again";
    // The hook counts times that were read, not requests sent: one request was served and the
    // count is still 0.
    EXPECT_EQ(r->timeReads, 0);
}

TEST_F(ServerTimeTest, AnAddressThatIsNotHttpsIsNeverAsked) {
    LoopbackServer server([](Connection& c) {
        c.readRequest();
        c.send(httpResponse(200, "", "Date: " + std::string(standardExample) + "\r\n"));
    });
    // This server was made without an identity, so its address is plain HTTP.
    const auto r = run({{"timeServerUrl", server.url()}});
    timeServer().TryGetInternetTime();
    r->framesUntil([] { return false; }, 120);
    EXPECT_FALSE(timeServer().isGetTimeSuccess);
    EXPECT_EQ(server.served(), 0);
}

TEST_F(ServerTimeTest, TheConnectivityCheckSaysYesOnlyForAWholeHttpsAnswer) {
    // A second identity whose certificate is not the one run passes on, so a server using it must
    // be refused.
    const TlsIdentity stranger(folder / "stranger.pem");
    LoopbackServer fine(
        [](Connection& c) {
            c.readRequest();
            c.send(httpResponse(200, "ok"));
        },
        &identity());
    LoopbackServer failing(
        [](Connection& c) {
            c.readRequest();
            c.send(httpResponse(500, "no"));
        },
        &identity());
    LoopbackServer untrusted([](Connection& c) { c.readRequest(); }, &stranger);
    LoopbackServer plain([](Connection& c) {
        c.readRequest();
        c.send(httpResponse(200, "ok"));
    });
    // An empty address counts as connected, so a game set up without a check is not held to be
    // offline.
    const std::vector<std::pair<std::string, bool>> cases = {{"", true},
                                                             {fine.url(), true},
                                                             {failing.url(), false},
                                                             {untrusted.url(), false},
                                                             {plain.url(), false}};
    for (const auto& [address, connected] : cases) {
        SCOPED_TRACE(address);
        const auto r = run({{"connectivityCheckUrl", address}});
        std::optional<bool> verdict;
        InternetConnectionCheck::Instance()->CheckInternet([&](bool ok) { verdict = ok; });
        // This tests that the optional is empty, not that the answer is no; a verdict of false
        // would pass as well.
        EXPECT_FALSE(verdict) << "no verdict inside the call";
        ASSERT_TRUE(r->framesUntil([&] { return verdict.has_value(); }));
        EXPECT_EQ(*verdict, connected);
    }
}

} // namespace
} // namespace kerb::services
