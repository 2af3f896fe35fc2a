// The shop's and the offers' side of the upward calls. `ShopFlow` extends the live events' flow with the
// offers a won level may activate: each `OfferCheck` goes to the registered offer that answers it
// (game/shop/timed_offer.hpp). `ShopPerks` answers what the player owns from the stored purchases and
// offers. `ShopAdsFlow` lets a shown interstitial wake the starter pack. `InstallShop` puts all of them,
// the offers and the purchase store with its sheet on the world.
#pragma once

#include "game/liveops/live_ops_flow.hpp"
#include "game/puzzle/level_flow.hpp"
#include "services/ads_flow.hpp"

namespace kerb::engine {
class World;
}

namespace Game::Shop {

class ShopFlow : public LiveOps::LiveOpsFlow {
  public:
    ShopFlow();
    void CheckActivePopup(Gameplay::Scripts::OfferCheck offer) override;
};

class ShopPerks : public Gameplay::Scripts::Perks {
  public:
    explicit ShopPerks(kerb::engine::World& world) : world_(world) {}
    [[nodiscard]] float CoinBooster() const override;
    [[nodiscard]] bool IsCoinReduce() const override;
    [[nodiscard]] bool IsBoatIsBetterPurchased() const override;
    [[nodiscard]] bool IsFree1HourActive() const override;
    [[nodiscard]] std::int64_t Free1HourTimeRemaining() const override;
    [[nodiscard]] bool IsVipForLifePurchased() const override;

  private:
    kerb::engine::World& world_;
};

class ShopAdsFlow : public kerb::services::AdsFlow {
  public:
    explicit ShopAdsFlow(kerb::engine::World& world) : world_(world) {}
    bool ShowMessage(std::string_view text, float seconds) override;
    void CheckStarterPack() override;
    // This layer's channel and the game event hub's `RemoveAd`; listeners hear the hub's.
    void RaiseAdsRemoved() override;
    void ListenAdsRemoved(kerb::engine::Watch owner, std::function<void()> handler) override;
    void ListenFree1HourPurchased(kerb::engine::Watch owner, std::function<void()> handler) override;
    [[nodiscard]] bool IsFree1HourActive() const override;
    // The play screen's dim panel, or the update pop-ups' own, is showing.
    [[nodiscard]] bool IsPopupOpen() const override;

  private:
    kerb::engine::World& world_;
};

// The offers, the perks, the advertisements' calls and the purchase store (the local one, its sheet drawn
// by the game), on the world, and the restore of what the store says the player owns
// (game/shop/store_restore.hpp). Called once per run, before the first scene.
void InstallShop(kerb::engine::World& world);

} // namespace Game::Shop
