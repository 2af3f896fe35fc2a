#include "services/https_check.hpp"

#include "platform/plain_text.hpp"

#include <chrono>
#include <memory>
#include <spdlog/spdlog.h>

namespace kerb::services {
namespace {

constexpr double timeoutDefault = 10;
// Enough for the root page of a large site; only the headers are used.
constexpr std::size_t maxResponseBytes = 4 * 1024 * 1024;

// Cancels the request when the routine's frame goes before the response came.
struct CancelUnlessDone {
    platform::HttpClient* http;
    platform::HttpRequestId id;
    const std::optional<platform::HttpResponse>* response; // lives longer, in the same frame
    ~CancelUnlessDone() {
        if (!*response) http->cancel(id);
    }
};

} // namespace

std::optional<std::string> HttpsAddress(const platform::Settings* settings, std::string_view key) {
    std::string url = settings ? settings->getString(key, "") : std::string();
    if (url.empty() || platform::startsWithIgnoringCase(url, "https://")) return url;
    spdlog::error("the setting {} must be an https address; \"{}\" is not used", key, url);
    return std::nullopt;
}

engine::Routine GetAndWait(platform::HttpClient* http, const platform::Settings* settings, std::string url,
                           std::optional<platform::HttpResponse>& out) {
    if (!http) {
        out = platform::HttpResponse{.error = "there is no HTTP client"};
        co_return;
    }
    const double seconds =
        settings ? settings->get<double>("networkCheckTimeoutSeconds", timeoutDefault) : timeoutDefault;
    const auto total =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    auto response = std::make_shared<std::optional<platform::HttpResponse>>();
    const platform::HttpRequestId id =
        http->send({.url = std::move(url),
                    .connectTimeout = std::min(total, std::chrono::milliseconds(5000)),
                    .totalTimeout = total,
                    .maxResponseBytes = maxResponseBytes},
                   [response](const platform::HttpResponse& r) { *response = r; });
    const CancelUnlessDone guard{http, id, response.get()};
    // A raw pointer: a predicate that owns a shared pointer inside `co_await` is destroyed twice by GCC 12.
    co_await engine::until([got = response.get()] { return got->has_value(); });
    out = std::move(*response);
}

} // namespace kerb::services
