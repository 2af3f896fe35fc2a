// The JSON-event analytics as a list of "name body" lines, for the screens' tests.
#pragma once

#include "platform/analytics.hpp"

#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::Ui::testing {

struct JsonEvents : kerb::platform::JsonEventAnalytics {
    std::vector<std::string> events;
    void activate(std::string_view /*key*/, bool /*update*/) override {}
    void reportEvent(std::string_view name, std::string_view body) override {
        events.push_back(std::string(name) + " " + std::string(body));
    }
    void reportProfile(std::span<const kerb::platform::ProfileAttribute> /*attributes*/) override {}
    void sendBufferedEvents() override {}
    void reportExternalAttribution(std::string_view /*source*/, const kerb::platform::Json& /*a*/) override {}
};

} // namespace Game::Gameplay::Scripts::Ui::testing
