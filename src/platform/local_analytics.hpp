// The local forms of the analytics services: each call becomes one line of the analytics record
// (analytics_log.hpp) with the service that heard it ("sdk"), what happened ("kind") and its content in
// order, such as
//   {"time":"…","sdk":"events","kind":"event","name":"adRequest",
//    "parameters":[{"name":"adType","type":"text","value":"BANNERS"},…]}
// Nothing leaves the machine. The completions (the device id, the social start) arrive on a later frame.
#pragma once

#include "platform/analytics.hpp"
#include "platform/analytics_log.hpp"
#include "platform/completion_queue.hpp"
#include "platform/preferences.hpp"

#include <string>
#include <string_view>

namespace kerb::platform {

class LocalEventAnalytics final : public EventAnalytics {
  public:
    explicit LocalEventAnalytics(AnalyticsLog& log) : log_(log) {}
    void logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void setUserProperty(std::string_view name, std::string_view value) override;

  private:
    AnalyticsLog& log_;
};

class LocalJsonEventAnalytics final : public JsonEventAnalytics {
  public:
    explicit LocalJsonEventAnalytics(AnalyticsLog& log) : log_(log) {}
    void activate(std::string_view apiKey, bool firstActivationIsUpdate) override;
    // The body is written as JSON when it parses, else as the text it is.
    void reportEvent(std::string_view name, std::string_view json) override;
    void reportProfile(std::span<const ProfileAttribute> attributes) override;
    void sendBufferedEvents() override;
    void reportExternalAttribution(std::string_view source, const Json& attribution) override;

  private:
    AnalyticsLog& log_;
};

// Its device id is made once and kept in the preferences under `deviceIdKey`.
class LocalAttribution final : public Attribution {
  public:
    static constexpr std::string_view deviceIdKey = "localAttributionDeviceId";

    LocalAttribution(engine::World& world, AnalyticsLog& log, Preferences& preferences)
        : log_(log), preferences_(preferences), completions_(world) {}
    void start(AttributionStart start) override;
    void requestDeviceId(std::function<void(std::string id)> done) override;
    void trackAdRevenue(const AdRevenue& revenue) override;

  private:
    AnalyticsLog& log_;
    Preferences& preferences_;
    CompletionQueue completions_;
    bool started_ = false;
};

class LocalSocial final : public Social {
  public:
    LocalSocial(engine::World& world, AnalyticsLog& log) : log_(log), completions_(world) {}
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void initialize(std::function<void()> done, std::function<void(bool gameShown)> hideGame) override;
    void activateApp() override;

  private:
    AnalyticsLog& log_;
    CompletionQueue completions_;
    bool initialized_ = false;
};

class LocalBehaviourAnalytics final : public BehaviourAnalytics {
  public:
    explicit LocalBehaviourAnalytics(AnalyticsLog& log) : log_(log) {}
    void initialize() override;

  private:
    AnalyticsLog& log_;
};

// A random UUID in its usual 36-character form (version 4).
[[nodiscard]] std::string randomUuid();

} // namespace kerb::platform
