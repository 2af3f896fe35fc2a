// The in-app purchase store as the game sees it: whether the product list has loaded, the localized price
// text of a product, a purchase with its result, and a restore of what the player owns for good. Every
// callback comes on the main thread on a later frame, never inside the call that asked for it. Products are
// named by their store identifiers.
//
// The world holds the run's store (`Store::Of`); without one the game shows no prices and sells nothing.
// The local form, with no money involved, is in platform/store_local.hpp.
#pragma once

#include "engine/core/world.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

enum class PurchaseStatus { Success, Failed, Cancelled };

[[nodiscard]] std::string_view memberName(PurchaseStatus status);

class Store {
  public:
    using LoadedDone = std::function<void(bool success)>;
    using PurchaseDone = std::function<void(PurchaseStatus status, std::string_view productId)>;
    // The identifiers of the products that the player owns for good.
    using RestoreDone = std::function<void(std::vector<std::string> productIds)>;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    virtual ~Store() = default;

    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // `done` once the product list has loaded or failed to; on a later frame even when it already has.
    virtual void WhenLoaded(LoadedDone done) = 0;
    // The localized price text; empty for a product the store does not know or before it has loaded.
    [[nodiscard]] virtual std::string PriceText(std::string_view productId) const = 0;
    // Buys one product; `done` hears the result exactly once. An unknown product fails.
    virtual void Purchase(std::string_view productId, PurchaseDone done) = 0;
    virtual void Restore(RestoreDone done) = 0;

    // The world's store, or nothing.
    [[nodiscard]] static Store* Of(engine::World& world);
    static void Install(engine::World& world, std::unique_ptr<Store> store);
};

} // namespace kerb::platform
