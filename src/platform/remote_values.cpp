/*
 * Keeps three sets of texts: the defaults, the values in force, and fetched values that wait for
 * activation. A fetch, from the file or over HTTP, ends in `fetched`, which records the outcome
 * and sets the values aside. Only `activate` puts them in force and submits them for writing, so
 * lookups do not change between the two steps. The constructor reads that written file back at the
 * next start. Callers hear results through the completion queue, not inside their own call.
 */
#include "platform/remote_values.hpp"

#include "platform/json_io.hpp"

#include <array>
#include <charconv>
#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {
namespace {

constexpr long throttledStatus = 429;

// Seconds of a "Retry-After" header given in seconds; 0 otherwise.
std::int64_t retryAfterSeconds(const HttpResponse& response) {
    const auto text = response.header("Retry-After");
    std::int64_t seconds = 0;
    // The header may also carry an HTTP date, which starts with a day name; no number is found
    // there and the result is 0. "120" gives 120.
    if (!text || std::from_chars(text->data(), text->data() + text->size(), seconds).ec != std::errc())
        return 0;
    // A minus sign parses too, so "-5" arrives here as -5 and becomes 0; the end of the throttling
    // can then not lie before the present.
    return std::max<std::int64_t>(seconds, 0);
}

} // namespace

std::string_view memberName(DependencyStatus status) {
    // The position is the enumerator's numeric value: UnavailableMissing is 3 and gives names[3].
    // A new enumerator needs its name at the same position; a value beyond the table gives "?".
    static constexpr std::array<std::string_view, 8> names = {"Available",
                                                              "UnavailableDisabled",
                                                              "UnavailableInvalid",
                                                              "UnavailableMissing",
                                                              "UnavailablePermission",
                                                              "UnavailableUpdating",
                                                              "UnavailableUpdaterequired",
                                                              "UnavailableOther"};
    const auto i = static_cast<std::size_t>(status);
    return i < names.size() ? names[i] : "?";
}

std::optional<RemoteTexts> parseRemoteValues(std::string_view text) {
    const auto json = parseJsonBounded(text);
    if (!json || !json->is_object()) return std::nullopt;
    RemoteTexts values;
    // Strings lose their quotes and everything else becomes compact JSON: {"a":"x","b":2,"c":true}
    // gives the texts x, 2 and true. An empty object gives an empty map, which is a result and not
    // a failure.
    for (const auto& [key, value] : json->items())
        values[key] = value.is_string() ? value.get<std::string>() : dumpCompact(value);
    return values;
}

LocalRemoteValues::LocalRemoteValues(engine::World& world, FileSystem& fs, DurableWriter& writer,
                                     std::filesystem::path dataFolder, HttpClient* http, Options options)
    : world_(world), fs_(fs), writer_(writer), dataFolder_(std::move(dataFolder)), http_(http),
      options_(std::move(options)), completions_(world) {
    std::error_code error;
    const auto path = dataFolder_ / activeFileName;
    const auto text = fs_.readFile(path, error);
    // No file means that nothing has been activated yet, so there is nothing to log or to keep
    // aside.
    if (!text && error == std::errc::no_such_file_or_directory) return;
    if (!text) {
        // Kept aside like damaged text, so that the next activation can write the file in its place.
        spdlog::warn("remote values: cannot read {}: {}; it is kept as .damaged and the defaults hold",
                     path.string(), error.message());
    } else if (auto values = parseRemoteValues(*text)) {
        active_ = std::move(*values);
        return;
    } else {
        spdlog::warn("remote values: {} is damaged; it is kept as .damaged and the defaults hold",
                     path.string());
    }
    // Reached only for an unreadable or damaged file. If it cannot be kept, that is logged and
    // construction still completes, with no activated values.
    if (auto kept = keepDamaged(fs_, path))
        spdlog::error("could not keep {}: {}", path.string(), kept.message());
}

LocalRemoteValues::~LocalRemoteValues() {
    // The response callback captures `this`, so a request still under way has to be cancelled
    // before the object goes.
    if (request_ && http_) http_->cancel(*request_);
}

void LocalRemoteValues::checkDependencies(std::function<void(DependencyStatus)> done) {
    completions_.post([done = std::move(done)] { done(DependencyStatus::Available); });
}

void LocalRemoteValues::createInstance(std::string_view appName, const RemoteServiceOptions& /*options*/) {
    // The local service has no project; the instance name only shows in the log.
    spdlog::debug("remote values: local instance \"{}\"", appName);
}

void LocalRemoteValues::setDefaults(RemoteTexts defaults, std::function<void()> done) {
    defaults_ = std::move(defaults);
    completions_.post(std::move(done));
}

void LocalRemoteValues::fetch(std::function<void(FetchOutcome)> done) {
    // Only an HTTP request can be under way here; a file fetch has recorded its result before
    // `fetch` returns.
    if (request_) {
        spdlog::warn("remote values: a fetch is already under way");
        return;
    }
    info_.status = LastFetchStatus::Pending;
    if (options_.url.empty())
        fetchFile(std::move(done));
    else
        fetchAddress(std::move(done));
}

void LocalRemoteValues::fetchFile(std::function<void(FetchOutcome)> done) {
    const auto path = dataFolder_ / localFileName;
    std::error_code error;
    const auto text = fs_.readFile(path, error);
    if (!text) {
        if (error == std::errc::no_such_file_or_directory) {
            // A missing file counts as a successful fetch of no values. Activating that empty set
            // clears the values activated earlier, and the defaults show through again.
            fetched(RemoteTexts{}, FetchFailureReason::Invalid, std::move(done));
            return;
        }
        spdlog::warn("remote values: cannot read {}: {}", path.string(), error.message());
        fetched(std::nullopt, FetchFailureReason::Error, std::move(done));
        return;
    }
    auto values = parseRemoteValues(*text);
    if (!values) spdlog::warn("remote values: {} is not a JSON object; nothing is fetched", path.string());
    fetched(std::move(values), FetchFailureReason::Error, std::move(done));
}

void LocalRemoteValues::fetchAddress(std::function<void(FetchOutcome)> done) {
    if (!http_) {
        spdlog::error("remote values: an address is set but there is no HTTP client");
        fetched(std::nullopt, FetchFailureReason::Error, std::move(done));
        return;
    }
    HttpRequest request{.url = options_.url,
                        .headers = {{"Accept", "application/json"}},
                        .totalTimeout = options_.timeout,
                        .maxResponseBytes = options_.maxBytes};
    request_ = http_->send(std::move(request), [this, done = std::move(done)](const HttpResponse& r) {
        // Cleared before the outcome is looked at, so that on every path below a new fetch is
        // accepted and the destructor has no finished request to cancel.
        request_.reset();
        // Tested ahead of the general result, so that throttling gets its own reason and end time.
        // With "Retry-After: 120" the end is the present time plus 120000 milliseconds; without a
        // usable header it is the present time. The end is only reported through `info`; `fetch`
        // does not wait for it.
        if (r.status == throttledStatus) {
            info_.throttledEndUnixMillis = world_.wallClock().nowUnixMillis() + retryAfterSeconds(r) * 1000;
            fetched(std::nullopt, FetchFailureReason::Throttled, done);
            return;
        }
        if (r.result != HttpResult::Success) {
            spdlog::warn("remote values: the fetch failed: {} {}", memberName(r.result), r.error);
            fetched(std::nullopt, FetchFailureReason::Error, done);
            return;
        }
        auto values = parseRemoteValues(r.body);
        if (!values) spdlog::warn("remote values: the answer is not a JSON object; nothing is fetched");
        fetched(std::move(values), FetchFailureReason::Error, done);
    });
}

void LocalRemoteValues::fetched(std::optional<RemoteTexts> values, FetchFailureReason reason,
                                std::function<void(FetchOutcome)> done) {
    // Taken before `values` is moved from, since the posted callback needs it too. An empty map
    // still counts as success.
    const bool ok = values.has_value();
    info_.status = ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
    // After a success the reason goes back to Invalid, so it has a meaning only while the status
    // is Failure.
    info_.failureReason = ok ? FetchFailureReason::Invalid : reason;
    // A failure leaves the time of the last good fetch and any values still waiting from it as
    // they were, so those can yet be activated.
    if (ok) {
        info_.fetchTimeUnixMillis = world_.wallClock().nowUnixMillis();
        fetched_ = std::move(values);
    }
    completions_.post(
        [done = std::move(done), ok] { done(ok ? FetchOutcome::Completed : FetchOutcome::Faulted); });
}

void LocalRemoteValues::activate(std::function<void(bool activated)> done) {
    const bool waiting = fetched_.has_value();
    if (waiting) {
        active_ = std::move(*fetched_);
        // An optional that was moved from still holds a value. Without the reset the next
        // `activate` would report true again and replace the active values with the moved-from
        // map.
        fetched_.reset();
        Json object = Json::object();
        // Every text is written as a JSON string, even one that was fetched as a number: 2 is
        // stored as "2". `parseRemoteValues` takes strings as they stand, so the next start reads
        // back the same texts.
        for (const auto& [key, text] : active_)
            object[key] = text;
        writer_.submit(dataFolder_ / activeFileName, dumpCompact(object));
    }
    completions_.post([done = std::move(done), waiting] { done(waiting); });
}

std::optional<std::string> LocalRemoteValues::value(std::string_view key) const {
    // An activated value hides the default even when its text is empty.
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    if (const auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

} // namespace kerb::platform
