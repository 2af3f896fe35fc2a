// Requests over HTTP and HTTPS that never hold up a frame. `send` only queues the request; `pump`, once a
// frame in the Services phase, moves every transfer on without waiting and reports finished requests on the
// following frame. Whatever a server does (answer slowly, say nothing, send garbage, an error or a body that
// never ends) a request ends within its total timeout or its size cap, and certificates are checked for
// every https address.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

// How a request ended. A response with an error status (400 and above) is a ProtocolError; one that broke
// the size cap, a DataProcessingError; no usable response at all (no connection, a timeout, a refused
// certificate, a reply that is not HTTP), a ConnectionError.
enum class HttpResult { Success, ConnectionError, ProtocolError, DataProcessingError };
[[nodiscard]] std::string_view memberName(HttpResult result);

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    std::chrono::milliseconds connectTimeout{5000};
    // From `send` to the end of the response, redirects included.
    std::chrono::milliseconds totalTimeout{10000};
    // Headers and body together; a response that grows past it is ended.
    std::size_t maxResponseBytes = 1024 * 1024;
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long status = 0;
    // The headers of the final response, in the order received.
    std::vector<HttpHeader> headers;
    std::string body;
    // Why it failed, for the log; empty on success.
    std::string error;

    // The first header of that name, compared without regard to case.
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
};

using HttpRequestId = std::uint64_t;
using HttpDone = std::function<void(const HttpResponse&)>;

class HttpClient {
  public:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    virtual ~HttpClient() = default;

    // `done` is called exactly once, from a later `pump`, unless the request is cancelled first.
    virtual HttpRequestId send(HttpRequest request, HttpDone done) = 0;
    // Ends the request; its `done` is never called. Finished or unknown ids are ignored.
    virtual void cancel(HttpRequestId id) = 0;
    // Reports what ended before this frame, then moves the transfers on without waiting.
    virtual void pump() = 0;
};

struct CurlHttpOptions {
    // Seconds on the clock that the total timeouts run on; the app gives the world's real time. The
    // system's steady clock when empty.
    std::function<double()> clock;
    // Trusted certificates in place of the system's store (a test's own authority).
    std::filesystem::path caFile;
};

// The client on libcurl's multi interface: http and https only, redirects followed a few times and never
// from https to http, no content encodings, no signals.
class CurlHttpClient final : public HttpClient {
  public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    // Ends every transfer; no completion is called after this.
    ~CurlHttpClient() override;

    HttpRequestId send(HttpRequest request, HttpDone done) override;
    void cancel(HttpRequestId id) override;
    void pump() override;

    // Waits at most `limit` for network activity of the running transfers: for tools and tests that have
    // nothing else to do between frames. Returns at once when there is nothing to wait for.
    void waitForActivity(std::chrono::milliseconds limit);
    // Requests sent and not yet reported or cancelled.
    [[nodiscard]] std::size_t pending() const { return transfers_.size() + finished_.size(); }

  private:
    struct Transfer;
    struct Finished {
        HttpRequestId id;
        HttpResponse response;
        HttpDone done;
    };
    void finish(HttpRequestId id, Transfer& transfer, int curlCode);
    void report(HttpRequestId id, HttpResponse response, HttpDone done);
    [[nodiscard]] double now() const;

    CurlHttpOptions options_;
    void* multi_ = nullptr; // CURLM*
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<Finished> finished_;   // reported by the next pump
    std::vector<Finished> delivering_; // being reported by this pump
    HttpRequestId nextId_ = 1;
};

} // namespace kerb::platform
