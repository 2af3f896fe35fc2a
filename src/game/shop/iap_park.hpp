// The purchase button that every sale in the game goes through, in the coin shop and in every offer pop-up.
// It shows the product's store price and a crossed-out comparison price, sends one purchase request at a
// time to the platform's store (platform/store.hpp), and on a completed purchase grants the product:
// coins (with a coin flight while the button shows), the removal of advertisements with the end of the
// starter-pack offer, the end of the make-it-rain offer, and then what the particular product adds
// (`HandleBuySuccess`).
//
// A completed purchase is granted exactly once, and what it granted is handed to the disk before the
// completion returns (profile, typed store, preferences, key-value file). The stored part of the grant
// (coins, advertisements, ended offers, and the product's own grant from `ProductGrant`) does not depend on
// the button: it is made even when the button was destroyed while the store was asking, and only the
// button's own show (purchased look, flight, `HandleBuySuccess`) is left out then.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "framework/node.hpp"
#include "game/shop/shop_products.hpp"

#include <functional>
#include <optional>

namespace kerb::engine {
class Text;
class Image;
} // namespace kerb::engine

namespace Fennick2D::Scripts {

// The toast of every completed purchase, and how long it fades out.
inline constexpr std::string_view PurchaseCompletedText = "Buy package completed!";
inline constexpr float PurchaseCompletedSeconds = 1.5F;

// The number of coin icons a grant of `coins` flies: 1 below 1000, else coins div 1000, at most 20.
[[nodiscard]] int CoinIconCount(std::int32_t coins);

// The store-side grant of a completed purchase of `config`: coins added, advertisements removed with the
// starter-pack offer ended (for a product that removes them), the make-it-rain offer ended (for that
// product), their toasts, and every store written at once. Used by `IAPPark`; a caller with a product of its
// own calls it once per completed purchase.
void GrantPurchase(kerb::engine::World& world, const IAPTable& config);
// Hands every store of the run to the disk now: the profile, the typed store, the preferences and the
// key-value save file. Offers call it after writing purchase flags of their own.
void SavePurchaseNow(kerb::engine::World& world);

class IAPPark : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "IAPPark";

    // The product entry; none: the button does nothing.
    std::optional<IAPTable> config;
    kerb::engine::Handle<kerb::engine::Text> price;
    kerb::engine::Handle<kerb::engine::Text> priceFake;
    kerb::engine::Handle<kerb::engine::Text> coinTxt;        // optional
    kerb::engine::Handle<kerb::engine::Object> btnPurchased; // optional: the purchased look
    kerb::engine::Handle<kerb::engine::Image> icon;
    kerb::engine::Handle<kerb::engine::Object> iconSale;
    // True while a request runs, and for good once the purchased look shows.
    bool isClick = false;

    // Lets a subclass choose its `config` before the labels are filled; empty here.
    virtual void CheckPackConfig() {}
    // The click: one request at a time.
    virtual void BuyPark();
    // What the particular product stores on top of the base grant, taken when the request is sent and run
    // once on its completion whether or not the button still exists, so it must not reach the button.
    // None here.
    using Grant = std::function<void(kerb::engine::World&)>;
    [[nodiscard]] virtual Grant ProductGrant() const { return {}; }
    // What the button shows after the grant, while it still exists; empty here.
    virtual void HandleBuySuccess() {}
    // The coin flight of a grant: here from the button's icon to the coin shop's counter.
    virtual kerb::engine::Routine PlayEffectGetCoin(int count);

    // The button's start: coins label and prices (now, or once the store has loaded).
    void Init();
    void InitPrice();
    // The purchased look for a product that removes advertisements once they are removed.
    void ReloadBtn();
    void ActivePurchased();
    // The coins of a grant: the flight while the button shows, the coins at once.
    void GetCoin();

    void start() override;
    void onApplicationFocus(bool focused) override;

  protected:
    // The completion of a request: the grant on success (the base one, then `grant`), then the button free
    // again unless purchased.
    void OnPurchased(bool success, const Grant& grant);

  private:
    bool started_ = false;
};

// The coin shop's coin-pack button.
class IAPSimplePark : public IAPPark {
  public:
    static constexpr std::string_view ClassName = "IAPSimplePark";

    // Takes the entry and shows its icon on the button's image.
    void InitConfig(const IAPTable& entry);
    // The larger packs (Coin3 to Coin6) ask whether the coin-reduce offer starts.
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
