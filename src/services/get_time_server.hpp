// Server time: the current time as a web server's "date" header tells it, so that timed purchases (the
// one-hour pass) do not hang on the device clock. `TryGetInternetTime` asks the https address of the setting
// `timeServerUrl`; a request that fails is asked again a second later (game time), until one succeeds. With
// no address set, the device clock answers, on the next frame. The object survives scene loads.
//
// Server now, as the readers compute it: `unixTime` plus the whole seconds of real time since
// `requestedTime`, counted on the world's uptime clock, which goes on while the game is away and while the
// machine sleeps; it means nothing while `isGetTimeSuccess` is false.
#pragma once

#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"
#include "platform/http.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kerb::services {

class GetTimeServer final : public TovanCore::Base::SingletonComponent<GetTimeServer> {
  public:
    static constexpr std::string_view ClassName = "GetTimeServer";
    static constexpr std::string_view AddressSetting = "timeServerUrl";

    bool isGetTimeSuccess = false;
    // Whole seconds since 1970 of the server's date taken as the device's local time, on the same base as
    // the device clock's local seconds.
    std::int64_t unixTime = 0;
    // Real seconds since the start of the run (the world's uptime seconds) when `unixTime` was read.
    float requestedTime = 0;
    bool isRequesting = false;

    // Starts the request unless one is under way.
    void TryGetInternetTime();
    engine::Routine GetInternetTime();
    // `unixTime` moved on by the real time since it was read; none while no server time is known.
    [[nodiscard]] std::optional<std::int64_t> ServerNow() const;

    void awake() override;

  private:
    // Takes a server date (UTC seconds) as the time read now.
    void Read(std::int64_t utcSeconds);
};

// The seconds since 1970 (UTC) of an HTTP date such as "Sun, 06 Nov 1994 08:49:37 GMT": English day and
// month names, a two-digit day, 24-hour time and the literal GMT, the day name agreeing with the date. None
// for any other text.
[[nodiscard]] std::optional<std::int64_t> ParseDateHeader(std::string_view text);

} // namespace kerb::services
