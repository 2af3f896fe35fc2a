/*
 * Runs one reachability check per call and hands the verdict to that call's own callback; the
 * checks share no state, so several can run side by side.
 */
#include "services/internet_connection_check.hpp"

#include "engine/routine/routine_runner.hpp"
#include "platform/local_stores.hpp"
#include "services/https_check.hpp"
#include "services/network_providers.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

void InternetConnectionCheck::awake() {
    SingletonComponent::awake();
    // A component that the base awake left destroyed must not be kept.
    if (destroyed()) return;
    KeepAlive();
}

void InternetConnectionCheck::CheckInternet(Callback callback) {
    engine::startRoutine(*this, CheckInternetConnection(std::move(callback)));
}

engine::Routine InternetConnectionCheck::CheckInternetConnection(Callback callback) {
    const platform::Settings* settings = platform::LocalStores::Of(world()).settings;
    const auto address = HttpsAddress(settings, AddressSetting);
    bool connected = false;
    if (address && address->empty()) {
        co_await engine::nextFrame();
        connected = true;
    } else if (address) {
        std::optional<platform::HttpResponse> response;
        co_await GetAndWait(NetworkProviders::Of(world()).http, settings, *address, response);
        connected = response->result == platform::HttpResult::Success;
    } else {
        // A refused address counts as not connected, unlike an empty one; the wait keeps this
        // verdict off the caller's frame too.
        co_await engine::nextFrame();
    }
    spdlog::info(connected ? "Success" : "Error");
    if (callback) callback(connected);
}

} // namespace kerb::services
