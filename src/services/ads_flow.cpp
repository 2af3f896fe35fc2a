/*
 * Keeps one upward channel per world and supplies the quiet default behaviour used until another
 * form is installed. The default still carries the removed-advertisements event from
 * `RaiseAdsRemoved` to its own listeners.
 */
#include "services/ads_flow.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

namespace {

struct Installed {
    std::unique_ptr<AdsFlow> flow;
};

} // namespace

// Creates the default on first use, so callers need no check for an empty slot.
AdsFlow& AdsFlow::Of(engine::World& world) {
    auto& slot = world.statics<Installed>().flow;
    if (!slot) slot = std::make_unique<AdsFlow>();
    return *slot;
}

void AdsFlow::Install(engine::World& world, std::unique_ptr<AdsFlow> flow) {
    // Replacing the form destroys the former one with its listeners, so a reference from an
    // earlier `Of` must not be used after this.
    world.statics<Installed>().flow = std::move(flow);
}

bool AdsFlow::ShowMessage(std::string_view text, float /*seconds*/) {
    spdlog::debug("ads flow: no toast service for \"{}\"", text);
    return false;
}
void AdsFlow::CheckStarterPack() {
    spdlog::debug("ads flow: no starter pack to wake");
}
void AdsFlow::RaiseAdsRemoved() {
    adsRemoved_.invoke();
}
void AdsFlow::ListenAdsRemoved(engine::Watch owner, std::function<void()> handler) {
    adsRemoved_.listen(std::move(owner), std::move(handler));
}
void AdsFlow::ListenFree1HourPurchased(engine::Watch /*owner*/, std::function<void()> /*handler*/) {}
bool AdsFlow::IsFree1HourActive() const {
    return false;
}
bool AdsFlow::IsPopupOpen() const {
    return false;
}

} // namespace kerb::services
