// What the shop, the timed offers and the in-level coin offers share about products: the store's products
// (`ShopProductNames`), the product entry that configures a purchase button (`IAPTable`), and the product
// table that holds those entries, read at start from "tables/shop.json" in the assets folder.
//
// A product's store identifier is its member name ("Coin1"). Prices are not the game's: every price shown is
// the text that the platform's store gives for the product. The offer states, start times and purchase flags
// are kept in the typed save store under `SaveKey` names (data/save_key.hpp).
#pragma once

#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The products of the platform's store, numbered from 0. Members ending in "Fake" are products whose store
// price serves as the crossed-out comparison price of another product.
enum class ShopProductNames : std::int32_t {
    StarterPark,
    Coin1,
    Coin2,
    Coin3,
    Coin4,
    Coin5,
    Coin6,
    RemoveAds,
    MakeItRain,
    MakeItRainFake,
    StarterPackFake,
    MoreParkingSlot,
    MoreParkingSlot2,
    FullParkingSlot1,
    FullParkingSlot2,
    BoatIsBetter,
    BoatIsBetterFake,
    VipForLife,
    VipForLifeFake,
    Free1Hour,
    HalloweenDeal,
    HalloweenDealFake,
};

inline constexpr std::int32_t ShopProductCount = 22;

// The member's name, which is also the product's store identifier; empty outside the enumeration.
[[nodiscard]] std::string_view memberName(ShopProductNames product);
[[nodiscard]] std::optional<ShopProductNames> ShopProductFromName(std::string_view name);

namespace Fennick2D::Scripts {

// One purchase button's product entry; read-only once loaded.
class IAPTable {
  public:
    ShopProductNames key = ShopProductNames::StarterPark;
    // The product removes advertisements (its grant also ends the starter-pack offer).
    bool isNoAds = false;
    // Marks a product that is bought once; nothing in the game reads it.
    bool justBuyOneTime = false;
    // Coins granted on purchase (0 or less: none).
    std::int32_t coin = 0;
    // The product whose store price is shown crossed out, when `fakeByPack`.
    ShopProductNames keyFakePack = ShopProductNames::StarterPark;
    // A fixed crossed-out price in dollars, used when `fakeByPack` is false and it is above 0.
    float keyFakePrice = 0;
    // The button's icon (the coin shop sets it on the buttons it builds).
    std::optional<kerb::engine::Sprite> icon;
    bool fakeByPack = false;

    [[nodiscard]] ShopProductNames Key() const { return key; }
    [[nodiscard]] bool IsNoAds() const { return isNoAds; }
    [[nodiscard]] bool JustBuyOneTime() const { return justBuyOneTime; }
    [[nodiscard]] std::int32_t Coin() const { return coin; }
    [[nodiscard]] ShopProductNames KeyPakePack() const { return keyFakePack; }
    [[nodiscard]] float KeyFakePrice() const { return keyFakePrice; }
    [[nodiscard]] const std::optional<kerb::engine::Sprite>& Icon() const { return icon; }
    [[nodiscard]] bool FakeByPack() const { return fakeByPack; }
};

// The measures of the coin flights (canvas pixels and real seconds).
struct CoinFlightTuning {
    // Icons start within this distance of the start point on x and y: `smallSpread` below `largeFrom`
    // icons, else `largeSpread`.
    int smallSpread = 50;
    int largeSpread = 100;
    int largeFrom = 5;
    double popInSeconds = 0.3;
    double moveDelay = 0.2;
    double moveSeconds = 0.8;
    // Between two icons; the final wait is `finalWait` minus this times the count.
    double iconGap = 0.02;
    double finalWait = 0.8;
};

// The product table: the entries by name ("Coin1", "StarterPack", "FullParkingSlot1"...), the coin shop's
// packs in display order, the offer windows and the local store's default catalogue. Layouts name an entry
// by its name ("config": "StarterPack"). The world holds one, loaded on first use; a missing or broken file
// is logged and leaves an empty table.
class ShopTable {
  public:
    static constexpr std::string_view File = "tables/shop.json";

    std::map<std::string, IAPTable, std::less<>> entries;
    // The coin shop's packs, by entry name, in display order.
    std::vector<std::string> coinPacks;
    // Offer windows in seconds by offer name ("PopupStarterPack": 86400).
    std::map<std::string, std::int32_t, std::less<>> offerWindows;
    // The local store's catalogue when the settings give none: {"Coin1": {"price": "$0.99"}, ...}.
    std::string catalogueJson;
    CoinFlightTuning coinFlight;

    [[nodiscard]] static ShopTable& Of(kerb::engine::World& world);
    // Parses a table; throws std::runtime_error naming what is wrong. Icons name sprites of the layout
    // registry ("kit.coin").
    [[nodiscard]] static ShopTable Parse(std::string_view text, kerb::engine::World& world);

    [[nodiscard]] const IAPTable* Find(std::string_view name) const;
    // The offer's window; `fallback` when the table has none.
    [[nodiscard]] std::int32_t Window(std::string_view offer, std::int32_t fallback) const;
};

} // namespace Fennick2D::Scripts
