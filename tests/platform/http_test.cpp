/*
 * Drives CurlHttpClient against a scripted server on the loopback interface. The test's thread
 * sends a request and pumps the client frame by frame, while the server's thread runs the script
 * that answers, so whatever both touch needs a lock. The client's timeouts follow a virtual clock
 * that stands still unless a test moves it, which keeps them apart from the real time spent on
 * sockets. Each test then checks the one reported outcome: its result, status, body and error
 * text, and in some cases the number of frames.
 */
#include "platform/http.hpp"
#include "platform/loopback_server.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <mutex>

namespace kerb::platform {
namespace {

using kerb::testing::Connection;
using kerb::testing::httpResponse;
using kerb::testing::LoopbackServer;
using kerb::testing::TlsIdentity;
using namespace std::chrono_literals;

// A client on a virtual clock, and frames that pump it, waiting on its sockets in between.
struct HttpTest : ::testing::Test {
    // In seconds. Clients read it through a lambda that holds the fixture, so it can be moved
    // while a request is running.
    double clock = 0;
    testing::TempFolder folder;

    CurlHttpClient makeClient(std::filesystem::path caFile = {}) {
        return CurlHttpClient({.clock = [this] { return clock; }, .caFile = std::move(caFile)});
    }

    // What one request came to. The response stays empty when the frames ran out before a report.
    struct Outcome {
        std::optional<HttpResponse> response;
        int frames = 0;
        // Measured in real time, unlike the client's clock, because it is there to show a pump
        // that blocks.
        std::chrono::steady_clock::duration longestPump{};
    };

    // Sends the request and runs frames until it is reported; each frame moves the clock on by `step`.
    Outcome run(CurlHttpClient& client, HttpRequest request, double step = 0, int maxFrames = 3000) {
        Outcome out;
        client.send(std::move(request), [&](const HttpResponse& r) { out.response = r; });
        EXPECT_FALSE(out.response) << "reported inside send";
        while (!out.response && out.frames < maxFrames) {
            // The measurement spans the pump alone; the wait on the sockets further down is meant
            // to take time and is left out.
            const auto before = std::chrono::steady_clock::now();
            client.pump();
            out.longestPump = std::max(out.longestPump, std::chrono::steady_clock::now() - before);
            ++out.frames;
            client.waitForActivity(10ms);
            // Moves after the pump, so the first pump sees the time at which the request was sent.
            clock += step;
        }
        return out;
    }
};

TEST_F(HttpTest, SendsMethodHeadersAndBodyAndReportsTheResponseOnALaterFrame) {
    // The script runs on the server's thread, so the text it stores is guarded.
    std::mutex mutex;
    std::string seen;
    LoopbackServer server([&](Connection& c) {
        const std::string request = c.readRequest();
        {
            const std::lock_guard lock(mutex);
            seen = request;
        }
        // Sent after the request has been stored, so the text is complete by the time the test
        // hears of the response.
        c.send(httpResponse(201, "made", "X-Answer: yes\r\n"));
    });
    CurlHttpClient client = makeClient();
    const Outcome out = run(client, {.method = "PUT",
                                     .url = server.url("/thing?a=1"),
                                     .headers = {{"X-Kerb", "one two"}},
                                     .body = "payload"});

    ASSERT_TRUE(out.response);
    EXPECT_EQ(out.response->result, HttpResult::Success);
    EXPECT_EQ(out.response->status, 201);
    EXPECT_EQ(out.response->body, "made");
    // Asked in lower case although the server sent "X-Answer": header names are compared without
    // regard to case.
    EXPECT_EQ(out.response->header("x-answer"), "yes");
    EXPECT_EQ(out.response->header("Missing"), std::nullopt);
    EXPECT_GE(out.frames, 2) << "a request cannot end in the frame that starts it";
    const std::lock_guard lock(mutex);
    // Checks the raw bytes: the request line first, the added header on a line of its own, and the
    // body straight after the blank line.
    EXPECT_TRUE(seen.starts_with("PUT /thing?a=1 HTTP/1.1\r\n")) << seen;
    EXPECT_NE(seen.find("\r\nX-Kerb: one two\r\n"), std::string::npos) << seen;
    EXPECT_TRUE(seen.ends_with("\r\n\r\npayload")) << seen;
    EXPECT_EQ(client.pending(), 0U);
}

TEST_F(HttpTest, HttpsAcceptsOnlyACertificateItTrusts) {
    const TlsIdentity trusted(folder / "trusted.pem");
    // A second valid identity that the server never shows. A client given this file trusts
    // someone, but not this server.
    const TlsIdentity stranger(folder / "stranger.pem");
    LoopbackServer server(
        [](Connection& c) {
            c.readRequest();
            c.send(httpResponse(200, "secret", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"));
        },
        &trusted);

    CurlHttpClient trusting = makeClient(trusted.certificateFile());
    const Outcome good = run(trusting, {.url = server.url()});
    ASSERT_TRUE(good.response);
    EXPECT_EQ(good.response->result, HttpResult::Success) << good.response->error;
    EXPECT_EQ(good.response->body, "secret");

    CurlHttpClient doubting = makeClient(stranger.certificateFile());
    const Outcome bad = run(doubting, {.url = server.url()});
    ASSERT_TRUE(bad.response);
    // The handshake fails before the script gets the connection, so the body is never sent to this
    // client.
    EXPECT_EQ(bad.response->result, HttpResult::ConnectionError);
    EXPECT_TRUE(bad.response->body.empty());
}

// One row of the table below. A status of 0 means that the status is not checked, while an empty
// body is really expected to be empty.
struct Misbehaviour {
    const char* name;
    LoopbackServer::Script script;
    HttpResult result;
    long status = 0;
    std::string body;
    double step = 0; // clock seconds per frame
};

TEST_F(HttpTest, EveryMisbehavingServerEndsTheRequestWithItsOwnResult) {
    // Declared before the table because one script holds a reference to it.
    const std::string whole = httpResponse(200, std::string(3000, 'w'));
    const std::vector<Misbehaviour> cases = {
        {"error status",
         [](Connection& c) {
             c.readRequest();
             // The body must be kept even though the status makes the result an error.
             c.send(httpResponse(503, "busy"));
         },
         HttpResult::ProtocolError, 503, "busy"},
        {"garbage instead of HTTP",
         [](Connection& c) {
             c.readRequest();
             c.send("\x01\x02 no status line at all\r\n\r\nxx");
         },
         HttpResult::ConnectionError},
        {"hangs up without a word", [](Connection& c) { c.readRequest(); }, HttpResult::ConnectionError},
        {"never answers",
         [](Connection& c) {
             // Holds the connection open in silence until the client leaves. The clock moves 1/60
             // s a frame, so the 2 s timeout is reached after about 120 frames.
             c.readRequest();
             while (!c.clientGone(20ms)) {
             }
         },
         HttpResult::ConnectionError, 0, "", 1.0 / 60},
        {"slow but whole",
         [&whole](Connection& c) {
             c.readRequest();
             // The response is 3059 bytes long, so it goes out in 31 pieces. The clock stands
             // still in this case, so slowness alone must not end the request.
             for (std::size_t at = 0; at < whole.size(); at += 100) {
                 if (!c.send(std::string_view(whole).substr(at, 100))) return;
                 // Serves as the pause between pieces; its answer is ignored because the next send
                 // notices a lost client.
                 c.clientGone(2ms);
             }
         },
         HttpResult::Success, 200, std::string(3000, 'w')},
        {"headers without end",
         [](Connection& c) {
             c.readRequest();
             c.send("HTTP/1.1 200 OK\r\n");
             // Each line has 210 bytes, so 79 of them exceed the 16 KiB limit passed below. The
             // loop ends when the client closes the connection and send fails.
             for (int i = 0; i < 100000 && c.send("X-More: " + std::string(200, 'h') + "\r\n"); ++i) {
             }
         },
         HttpResult::DataProcessingError, 200},
    };
    for (const Misbehaviour& m : cases) {
        SCOPED_TRACE(m.name);
        LoopbackServer server(m.script);
        CurlHttpClient client = makeClient();
        // An earlier case may have moved the clock, and the check at the end measures from zero.
        clock = 0;
        const Outcome out =
            run(client, {.url = server.url(), .totalTimeout = 2s, .maxResponseBytes = 16 * 1024}, m.step);
        ASSERT_TRUE(out.response);
        EXPECT_EQ(out.response->result, m.result) << out.response->error;
        if (m.status != 0) {
            EXPECT_EQ(out.response->status, m.status);
        }
        EXPECT_EQ(out.response->body, m.body);
        // An error text is there exactly when the result is not Success.
        EXPECT_EQ(out.response->error.empty(), m.result == HttpResult::Success) << out.response->error;
        if (m.step > 0) {
            EXPECT_GE(clock, 2.0) << "ended by the clock's timeout, not before";
        }
    }
}

TEST_F(HttpTest, AnEndlessBodyIsCutAtTheCapWhileEveryFrameGoesOn) {
    LoopbackServer server([](Connection& c) {
        c.readRequest();
        // No length is announced, so the client cannot refuse from the headers and has to count
        // the bytes as they come.
        c.send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
        const std::string chunk(512, 'e');
        // Up to 5,120,000 bytes, far above the cap of 65,536, so the end has to come from the
        // client.
        for (int i = 0; i < 10000 && c.send(chunk) && !c.clientGone(5ms); ++i) {
        }
    });
    CurlHttpClient client = makeClient();
    const Outcome out =
        run(client, {.url = server.url(), .totalTimeout = 60s, .maxResponseBytes = 64 * 1024});

    ASSERT_TRUE(out.response);
    EXPECT_EQ(out.response->result, HttpResult::DataProcessingError);
    EXPECT_LE(out.response->body.size(), 64U * 1024);
    EXPECT_GT(out.frames, 20) << "the body came over many frames";
    // A frame that waited for the body would take the whole trickle: 128 pieces, 5 ms apart at the least.
    EXPECT_LT(out.longestPump, 250ms);
}

TEST_F(HttpTest, ACancelledRequestIsNeverReportedAndItsConnectionCloses) {
    LoopbackServer server([](Connection& c) {
        c.readRequest();
        // Without a cancel the script would go on for about 5 s, longer than the 3 s waited below,
        // so the count can rise in time only if the client really closes.
        for (int i = 0; i < 500 && !c.clientGone(10ms); ++i) {
        }
    });
    CurlHttpClient client = makeClient();
    bool reported = false;
    const HttpRequestId id =
        client.send({.url = server.url()}, [&](const HttpResponse&) { reported = true; });
    // Gives the connection time to be made and the request to be sent, so that the cancel meets a
    // request in progress.
    for (int i = 0; i < 20; ++i) {
        client.pump();
        client.waitForActivity(5ms);
    }
    client.cancel(id);
    EXPECT_TRUE(server.waitServed(1, 3s)) << "the server saw the client go";
    // Further pumps give a late report its chance to show up.
    for (int i = 0; i < 5; ++i)
        client.pump();
    EXPECT_FALSE(reported);
    EXPECT_EQ(client.pending(), 0U);
}

TEST_F(HttpTest, ARequestThatCouldRewriteItselfIsRefusedWithoutConnecting) {
    LoopbackServer server([](Connection& c) {
        c.readRequest();
        c.send(httpResponse(200, "no"));
    });
    // In turn: a line break in a header value, a colon in a header name, a request line smuggled
    // into the method, a space in the URL, and two schemes other than HTTP.
    const std::vector<HttpRequest> requests = {
        {.url = server.url(), .headers = {{"X-A", "1\r\nX-Injected: 2"}}},
        {.url = server.url(), .headers = {{"X-A: 1", "2"}}},
        {.method = "GET / HTTP/1.0\r\nX:", .url = server.url()},
        {.url = server.url("/a b")},
        {.url = "file:///etc/passwd"},
        {.url = "gopher://127.0.0.1/"},
    };
    CurlHttpClient client = makeClient();
    for (const HttpRequest& r : requests) {
        SCOPED_TRACE(r.url + " " + r.method);
        const Outcome out = run(client, r);
        ASSERT_TRUE(out.response);
        EXPECT_EQ(out.response->result, HttpResult::ConnectionError);
        // A request that is really sent needs at least two frames, so one frame shows that it
        // never started.
        EXPECT_EQ(out.frames, 1) << "refused at once, reported on the next frame";
    }
    EXPECT_EQ(server.served(), 0);
}

} // namespace
} // namespace kerb::platform
