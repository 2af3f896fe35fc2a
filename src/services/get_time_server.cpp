/*
 * Fetches a server date and turns it into a local time that the uptime clock carries forward.
 * TryGetInternetTime starts the GetInternetTime routine, which takes the device clock or the
 * response's date header, has ParseDateHeader check the header and hands UTC seconds to Read. Read
 * stores the time together with the uptime of that moment, and ServerNow needs that pair to work
 * out the present. isRequesting keeps a second request from starting beside a running one.
 */
#include "services/get_time_server.hpp"

#include "engine/routine/routine_runner.hpp"
#include "framework/component_extensions.hpp"
#include "framework/utilities.hpp"
#include "platform/local_stores.hpp"
#include "services/https_check.hpp"
#include "services/network_providers.hpp"
#include "services/service_hooks.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <spdlog/spdlog.h>

namespace kerb::services {
namespace {

using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

// Sunday comes first because the index is compared with the C encoding of the weekday, where
// Sunday is 0.
constexpr std::array<std::string_view, 7> dayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr double retryDefault = 1;

// The number in exactly `digits` digits at `at`; none otherwise.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

template <std::size_t N>
std::optional<int> indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> ParseDateHeader(std::string_view text) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT": 29 characters at fixed places.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    const auto weekday = indexOf(dayNames, text.substr(0, 3));
    const auto month = indexOf(monthNames, text.substr(8, 3));
    const auto day = digitsAt(text, 5, 2);
    const auto year = digitsAt(text, 12, 4);
    const auto hour = digitsAt(text, 17, 2);
    const auto minute = digitsAt(text, 20, 2);
    const auto second = digitsAt(text, 23, 2);
    if (!weekday || !month || !day || !year || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month + 1)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Must come before the conversion to days: the digit checks alone would let 31 Feb through.
    if (!date.ok()) return std::nullopt;
    const sys_days days(date);
    if (std::chrono::weekday(days).c_encoding() != static_cast<unsigned>(*weekday)) return std::nullopt;
    // Sun, 06 Nov 1994 08:49:37 GMT lies 9075 days after the start of 1970, so the result is 9075
    // * 86400 + 31777 = 784111777.
    return days.time_since_epoch().count() * 86400LL + *hour * 3600LL + *minute * 60LL + *second;
}

void GetTimeServer::awake() {
    SingletonComponent::awake();
    // The base awake can leave this component destroyed, and then it must not be kept across scene
    // loads.
    if (destroyed()) return;
    KeepAlive();
}

void GetTimeServer::TryGetInternetTime() {
    if (isRequesting) return;
    engine::startRoutine(*this, GetInternetTime());
}

std::optional<std::int64_t> GetTimeServer::ServerNow() const {
    if (!isGetTimeSuccess) return std::nullopt;
    // Counted on the uptime clock: the pass's hour goes on while the game is away or the machine sleeps.
    const double since = world().uptimeSeconds() - static_cast<double>(requestedTime);
    // Part seconds are dropped: with unixTime 1000 read at uptime 50, an uptime of 53.9 gives
    // 1003.
    return unixTime + static_cast<std::int64_t>(std::trunc(since));
}

void GetTimeServer::Read(std::int64_t utcSeconds) {
    const engine::WallClock& clock = world().wallClock();
    // The offset is asked for this very instant. At two hours ahead of UTC, 784111777 becomes
    // 784118977.
    const std::int64_t local = utcSeconds + clock.utcOffsetSeconds(utcSeconds);
    unixTime = Vandrel::Scripts::Utilities::TotalSeconds(
        DateTime::FromUnixMillis(local * 1000, DateTimeKind::Local));
    isGetTimeSuccess = true;
    requestedTime = static_cast<float>(world().uptimeSeconds());
    ServiceHooks::Of(world()).TimeServerRequested();
    spdlog::warn("unix time: {}", unixTime);
}

engine::Routine GetTimeServer::GetInternetTime() {
    // Every way out of the routine must clear this flag, or TryGetInternetTime would refuse to
    // start again.
    isRequesting = true;
    const platform::Settings* settings = platform::LocalStores::Of(world()).settings;
    const auto address = HttpsAddress(settings, AddressSetting);
    if (!address) {
        // A refused address ends the request without a retry and leaves a time read earlier in
        // force.
        isRequesting = false;
        co_return;
    }
    if (address->empty()) {
        // No time server: the device clock answers, as a server would, on a later frame.
        co_await engine::nextFrame();
        Read(world().wallClock().nowUnixMillis() / 1000);
        isRequesting = false;
        co_return;
    }
    std::optional<platform::HttpResponse> response;
    co_await GetAndWait(NetworkProviders::Of(world()).http, settings, *address, response);
    spdlog::warn("request time result: {}", memberName(response->result));
    if (response->result == platform::HttpResult::Success) {
        const std::string date = response->header("date").value_or("");
        spdlog::info("request date: {}", date);
        if (const auto seconds = ParseDateHeader(date)) {
            Read(*seconds);
        } else {
            spdlog::error("the server's date \"{}\" cannot be read", date);
            // An answer with a missing or unreadable date cancels an earlier success and is not
            // retried, so ServerNow gives none until a later request succeeds.
            isGetTimeSuccess = false;
        }
    } else {
        const double retry =
            settings ? settings->get<double>("timeServerRetrySeconds", retryDefault) : retryDefault;
        // A failed request leaves isGetTimeSuccess as it was, so an earlier time goes on counting.
        // If another request is under way when the delay ends, the delayed call does nothing.
        Vandrel::ComponentExtensions::DoAfterSeconds(*this, static_cast<float>(retry),
                                                     [this] { TryGetInternetTime(); });
    }
    isRequesting = false;
}

} // namespace kerb::services
