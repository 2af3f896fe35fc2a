// The advertisements' calls upward, to the game above them: the toast, the starter-pack offer that an
// interstitial wakes, the game's event that advertisements were removed (and the one for a bought one-hour
// pass), whether the one-hour pass runs, and whether a pop-up is open over the screen. The app installs the
// game's form on the world, which raises and hears the removal on the game's event hub besides this layer's
// own channel. Until then there is no toast, no offer, no pass and no pop-up, and the removed-advertisements
// event reaches only the listeners of this layer.
#pragma once

#include "engine/core/life.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_event.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace kerb::services {

class AdsFlow {
  public:
    AdsFlow() = default;
    AdsFlow(const AdsFlow&) = delete;
    AdsFlow& operator=(const AdsFlow&) = delete;
    virtual ~AdsFlow() = default;

    [[nodiscard]] static AdsFlow& Of(engine::World& world);
    static void Install(engine::World& world, std::unique_ptr<AdsFlow> flow);

    // A toast that fades out over `seconds`; false when there is no toast service.
    virtual bool ShowMessage(std::string_view text, float seconds);
    // An interstitial was shown: the starter-pack offer decides whether to activate.
    virtual void CheckStarterPack();
    // Raises the game's event that advertisements were removed.
    virtual void RaiseAdsRemoved();
    // `handler` on each of the game's events that advertisements were removed, or that the one-hour pass
    // was bought, while `owner` lives.
    virtual void ListenAdsRemoved(engine::Watch owner, std::function<void()> handler);
    virtual void ListenFree1HourPurchased(engine::Watch owner, std::function<void()> handler);
    // The one-hour pass is bought and still running.
    [[nodiscard]] virtual bool IsFree1HourActive() const;
    // A pop-up is open over the screen's content (which must not move under it).
    [[nodiscard]] virtual bool IsPopupOpen() const;

  private:
    engine::UIEvent<> adsRemoved_;
};

} // namespace kerb::services
