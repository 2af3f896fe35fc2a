/*
 * Runs HTTP requests on a libcurl multi handle, with one heap-held Transfer per running request.
 * send checks a request, hands it to libcurl and files it in transfers_; pump drives the
 * transfers, and finish turns each ended one into a response in finished_. The next pump swaps
 * that list into delivering_ and runs the callbacks, so a failure inside send is reported by the
 * same route as a server's reply. Nothing here takes a lock, so calls on one client must not
 * overlap between threads.
 */
#include "platform/http.hpp"

#include "platform/plain_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <curl/curl.h>
#include <mutex>
#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {
namespace {

constexpr long maxRedirects = 5;

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) spdlog::error("libcurl could not start");
    });
}

CURLM* asMulti(void* multi) {
    return static_cast<CURLM*>(multi);
}

// The characters of an HTTP token (a method or a header name).
bool isToken(std::string_view text) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || extra.find(c) != std::string_view::npos;
    });
}

// Printable text with no line breaks, so that nothing a caller passes can add a line to the request.
bool isPlainLine(std::string_view text) {
    return std::ranges::none_of(text, [](char c) {
        // Without the cast, a signed char would make bytes from 0x80 up negative, hence below
        // 0x20, and UTF-8 text would be refused. Tab (0x09) passes, line feed (0x0A) does not.
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t') || u == 0x7F;
    });
}

// Why the request cannot be sent; empty when it can.
std::string refusal(const HttpRequest& r) {
    if (!startsWithIgnoringCase(r.url, "http://") && !startsWithIgnoringCase(r.url, "https://"))
        return "only http and https addresses are requested";
    if (!isPlainLine(r.url) || r.url.find(' ') != std::string::npos)
        return "the address holds blanks or controls";
    if (!isToken(r.method)) return "the method is not a token";
    for (const HttpHeader& h : r.headers)
        if (!isToken(h.name) || !isPlainLine(h.value)) return "a header is not one plain line";
    // libcurl reads zero as its default limit for connecting and as no limit for the whole
    // transfer, so zero is refused along with negative values.
    if (r.totalTimeout.count() <= 0 || r.connectTimeout.count() <= 0) return "a timeout is not positive";
    return {};
}

} // namespace

std::string_view memberName(HttpResult result) {
    static constexpr std::array<std::string_view, 4> names = {"Success", "ConnectionError", "ProtocolError",
                                                              "DataProcessingError"};
    // The names follow the order of HttpResult, so the two must change together.
    const auto i = static_cast<std::size_t>(result);
    return i < names.size() ? names[i] : "?";
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const HttpHeader& h : headers)
        if (equalsIgnoringCase(h.name, name)) return h.value;
    return std::nullopt;
}

// One running request with everything libcurl points into meanwhile: the body, the header list,
// the error buffer and the object itself as callback data. It must therefore stay at one address,
// behind its unique_ptr, until its handle has left the multi handle.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    HttpDone done;
    double started = 0;
    std::size_t received = 0;
    // Tells finish that a callback stopped the transfer on purpose; libcurl itself then reports
    // just a write error.
    bool overCap = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    // Counts received bytes against the cap; false once it is passed.
    bool take(std::size_t bytes) {
        // With a cap of 100, chunks of 60 and 40 pass and one more byte fails. The count is not
        // reset by a redirect, so the headers of earlier responses use up the cap too.
        received += bytes;
        if (received > request.maxResponseBytes) overCap = true;
        return !overCap;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (!t.take(bytes)) return 0;
        // libcurl hands over one whole header line at a time, line end included. "Content-Type:
        // text/html" is stored as "Content-Type" and "text/html"; the blank line after the headers
        // has no colon and is dropped.
        const std::string_view line = trimBlanks(std::string_view(data, bytes));
        if (line.starts_with("HTTP/")) {
            // A new response begins (after a redirect or an interim answer): only the last one counts.
            t.response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            t.response.headers.push_back({std::string(trimBlanks(line.substr(0, colon))),
                                          std::string(trimBlanks(line.substr(colon + 1)))});
        }
        return bytes;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (!t.take(bytes)) return 0;
        t.response.body.append(data, bytes);
        return bytes;
    }

    // Sets the handle up; false when libcurl refuses an option.
    bool configure(const CurlHttpOptions& options) {
        easy = curl_easy_init();
        if (!easy) return false;
        const bool https = startsWithIgnoringCase(request.url, "https://");
        for (const HttpHeader& h : request.headers) {
            // libcurl takes "Name;" as a header to send with an empty value, whereas "Name:" would
            // leave the header out.
            const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
            // On failure the append returns null and leaves the old list intact, so headerList is
            // replaced after the check and the destructor can still free what was built.
            curl_slist* grown = curl_slist_append(headerList, line.c_str());
            if (!grown) return false;
            headerList = grown;
        }
        bool ok = curl_easy_setopt(easy, CURLOPT_PRIVATE, this) == CURLE_OK;
        // After the first failure the remaining options are skipped. curl_easy_setopt is variadic,
        // so each value must already have the exact type its option expects: long, curl_off_t or a
        // pointer.
        const auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, maxRedirects);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) set(CURLOPT_CAINFO, options.caFile.c_str());
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        // The clock of `pump` normally ends a request first; this one holds when pumps stall.
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
        set(CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        set(CURLOPT_HEADERDATA, this);
        set(CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_ERRORBUFFER, errorText.data());
        if (headerList) set(CURLOPT_HTTPHEADER, headerList);
        // Setting post fields makes the request a POST, and CUSTOMREQUEST then replaces just the
        // verb; a PUT, or a GET with a body, goes this way. libcurl does not copy the body, which
        // stays in request for the life of the transfer. A body given with HEAD is not sent.
        if (request.method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET" || !request.body.empty()) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != "POST") set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        return ok;
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : options_(std::move(options)) {
    initialiseCurl();
    multi_ = curl_multi_init();
    if (!multi_) spdlog::error("libcurl could not make a transfer set; no request will be sent");
}

CurlHttpClient::~CurlHttpClient() {
    // Handles leave the multi handle before they are destroyed, and the multi handle goes last, as
    // libcurl requires. With a null multi_ the map is empty, since send adds nothing then.
    for (auto& [id, t] : transfers_)
        curl_multi_remove_handle(asMulti(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

double CurlHttpClient::now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

HttpRequestId CurlHttpClient::send(HttpRequest request, HttpDone done) {
    const HttpRequestId id = nextId_++;
    if (const std::string why = refusal(request); !why.empty()) {
        spdlog::warn("http: refused a request: {}", why);
        // Queued instead of called here, so done never runs before the caller has the id.
        report(id, HttpResponse{.result = HttpResult::ConnectionError, .error = why}, std::move(done));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    t->done = std::move(done);
    t->started = now();
    // configure has to create the handle before it can be added. On failure t is destroyed on
    // return and frees whatever configure had made.
    if (!multi_ || !t->configure(options_) || curl_multi_add_handle(asMulti(multi_), t->easy) != CURLM_OK) {
        report(
            id,
            HttpResponse{.result = HttpResult::ConnectionError, .error = "the request could not be set up"},
            std::move(t->done));
        return id;
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

// The request may be running, waiting to be reported or in the batch being delivered, so all three
// places are searched. An entry in delivering_ is blanked, not erased, because pump may be looping
// over that vector when a callback calls cancel.
void CurlHttpClient::cancel(HttpRequestId id) {
    if (const auto it = transfers_.find(id); it != transfers_.end()) {
        curl_multi_remove_handle(asMulti(multi_), it->second->easy);
        transfers_.erase(it);
    }
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
    // A completion of this pump that is still to come must not run either.
    for (Finished& f : delivering_)
        if (f.id == id) f.done = nullptr;
}

void CurlHttpClient::report(HttpRequestId id, HttpResponse response, HttpDone done) {
    finished_.push_back({id, std::move(response), std::move(done)});
}

void CurlHttpClient::finish(HttpRequestId id, Transfer& t, int curlCode) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response = std::move(t.response);
    response.status = status;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        response.result = status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
        if (status >= 400) response.error = "HTTP status " + std::to_string(status);
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::DataProcessingError;
        response.error =
            "the response is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    } else {
        response.result = HttpResult::ConnectionError;
        // pump passes the timeout code for its own deadline, when libcurl may have written nothing
        // to errorText. For other failures the buffer's detail is preferred to the general text
        // for the code.
        response.error = code == CURLE_OPERATION_TIMEDOUT ? std::string("timed out")
                         : t.errorText[0] != '\0'         ? std::string(t.errorText.data())
                                                          : std::string(curl_easy_strerror(code));
    }
    HttpDone done = std::move(t.done);
    curl_multi_remove_handle(asMulti(multi_), t.easy);
    transfers_.erase(id); // t is gone from here on
    report(id, std::move(response), std::move(done));
}

void CurlHttpClient::pump() {
    delivering_ = std::exchange(finished_, {});
    // Each done is moved out before the call, so a callback that cancels its own id does not
    // destroy the function being run.
    for (std::size_t i = 0; i < delivering_.size(); ++i)
        if (HttpDone done = std::exchange(delivering_[i].done, nullptr)) done(delivering_[i].response);
    delivering_.clear();
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is copied into the argument first, because msg is no longer valid once finish
        // removes the handle.
        if (t) finish(t->id, *t, msg->data.result);
    }
    const double at = now();
    // Collected first because finish erases from the map being walked. With a limit of 10000 ms
    // and a start at 100.0, a request is late from 110.0 on.
    std::vector<HttpRequestId> late;
    for (const auto& [id, t] : transfers_)
        if (at - t->started >= std::chrono::duration<double>(t->request.totalTimeout).count())
            late.push_back(id);
    for (const HttpRequestId id : late)
        finish(id, *transfers_.at(id), CURLE_OPERATION_TIMEDOUT);
}

void CurlHttpClient::waitForActivity(std::chrono::milliseconds limit) {
    // A queued report needs just another pump, so waiting would delay it.
    if (!multi_ || transfers_.empty() || !finished_.empty()) return;
    int events = 0;
    curl_multi_poll(asMulti(multi_), nullptr, 0, static_cast<int>(limit.count()), &events);
}

} // namespace kerb::platform
