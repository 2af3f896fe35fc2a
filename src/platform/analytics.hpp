// The analytics services the game reports to, each behind a small interface: parameter events (named events
// with typed parameters, and user properties), JSON events (named events with a JSON body, numeric profile
// attributes and a send of what is buffered), attribution (install attribution, a device id, ad revenue),
// a social service that is told when the app is activated, and behaviour analytics. A real provider
// implements these; the local forms (local_analytics.hpp) write every call as a line of JSON. Calls are made
// on the main thread and never report back, except the completions named below, which arrive on a later
// frame.
#pragma once

#include "platform/json_io.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kerb::platform {

// A parameter's value: text, a 64-bit integer or a 64-bit float.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// "text", "int" or "float": how the value's type is written.
[[nodiscard]] std::string_view typeName(const AnalyticsValue& value);

class EventAnalytics {
  public:
    virtual ~EventAnalytics() = default;
    // Sends the parameters in the order given.
    virtual void logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
};

// One numeric attribute of the player's profile.
struct ProfileAttribute {
    std::string name;
    double value = 0;
};

class JsonEventAnalytics {
  public:
    virtual ~JsonEventAnalytics() = default;
    // Before anything else is sent. `firstActivationIsUpdate` false: a first activation is a new install.
    virtual void activate(std::string_view apiKey, bool firstActivationIsUpdate) = 0;
    // `json` is the event's body, a JSON object as text.
    virtual void reportEvent(std::string_view name, std::string_view json) = 0;
    virtual void reportProfile(std::span<const ProfileAttribute> attributes) = 0;
    // Sends the buffered events now rather than at the service's next interval.
    virtual void sendBufferedEvents() = 0;
    // Attribution that the attribution service found, passed on under that service's name.
    virtual void reportExternalAttribution(std::string_view source, const Json& attribution) = 0;
};

// Revenue of one shown advertisement.
struct AdRevenue {
    std::string source; // the mediation service's revenue-source name
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

struct AttributionStart {
    std::string appToken;
    bool sandbox = false; // a debug build reports to the test environment
    // Called on a later frame whenever the attribution of this install changes.
    std::function<void(const Json& attribution)> attributionChanged;
};

class Attribution {
  public:
    virtual ~Attribution() = default;
    virtual void start(AttributionStart start) = 0;
    // The service's id of this device, on a later frame.
    virtual void requestDeviceId(std::function<void(std::string id)> done) = 0;
    virtual void trackAdRevenue(const AdRevenue& revenue) = 0;
};

class Social {
  public:
    virtual ~Social() = default;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // `done` on a later frame, when the service has started or failed to; `hideGame` when the service covers
    // the game (false) and gives it back (true).
    virtual void initialize(std::function<void()> done, std::function<void(bool gameShown)> hideGame) = 0;
    // The app was started or brought back.
    virtual void activateApp() = 0;
};

class BehaviourAnalytics {
  public:
    virtual ~BehaviourAnalytics() = default;
    virtual void initialize() = 0;
};

} // namespace kerb::platform
