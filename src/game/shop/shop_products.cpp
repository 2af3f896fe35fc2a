/*
 * Reads the product table's JSON into typed entries and answers lookups on it. `Of` reads the
 * asset on first use, passes its text to `Parse` and keeps the result in the world. `Parse` builds
 * the entries through `readEntry`, which resolves product names with `ShopProductFromName` and
 * icons through the layout registry. A rule broken on the way goes to `fail`, whose exception `Of`
 * catches and logs. `Find` and `Window` only read the kept table.
 */
#include "game/shop/shop_products.hpp"

#include "engine/render/graphics.hpp"
#include "engine/ui/layout.hpp"
#include "game/ui/asset_json.hpp"
#include "platform/json_io.hpp"

#include <array>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace {

// Must follow the order of `ShopProductNames`, because a name's index is the product's value:
// index 7 is "RemoveAds". A name left out still compiles: those after it shift down by one and the
// last slot is empty.
constexpr std::array<std::string_view, ShopProductCount> Names = {
    "StarterPark",      "Coin1",      "Coin2",          "Coin3",          "Coin4",
    "Coin5",            "Coin6",      "RemoveAds",      "MakeItRain",     "MakeItRainFake",
    "StarterPackFake",  "MoreParkingSlot", "MoreParkingSlot2", "FullParkingSlot1", "FullParkingSlot2",
    "BoatIsBetter",     "BoatIsBetterFake", "VipForLife", "VipForLifeFake", "Free1Hour",
    "HalloweenDeal",    "HalloweenDealFake",
};

} // namespace

std::string_view memberName(ShopProductNames product) {
    // A negative value becomes a very large unsigned one, so the single upper bound below rejects
    // it too.
    const auto i = static_cast<std::size_t>(product);
    return i < Names.size() ? Names[i] : std::string_view();
}

// The match is exact, including case: "Coin1" gives the product 1, "coin1" gives nothing.
std::optional<ShopProductNames> ShopProductFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<ShopProductNames>(i);
    return std::nullopt;
}

namespace Fennick2D::Scripts {

namespace {

using kerb::platform::Json;

// Never returns, which is why callers may dereference a value straight after checking it.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(std::string(ShopTable::File) + ": " + what);
}

ShopProductNames product(const Json& entry, std::string_view key, const std::string& where) {
    const auto name = kerb::platform::memberAs<std::string>(entry, key);
    if (!name) fail(where + " has no product \"" + std::string(key) + "\"");
    const auto p = ShopProductFromName(*name);
    if (!p) fail(where + ": \"" + *name + "\" is not a product");
    return *p;
}

IAPTable readEntry(const std::string& name, const Json& entry, kerb::engine::World& world) {
    if (!entry.is_object()) fail("entry \"" + name + "\" is not an object");
    IAPTable t;
    // The one required field. The others keep a default when absent.
    t.key = product(entry, "key", "entry \"" + name + "\"");
    t.isNoAds = entry.value("isNoAds", false);
    t.justBuyOneTime = entry.value("justBuyOneTime", false);
    t.coin = entry.value("coin", 0);
    t.fakeByPack = entry.value("fakeByPack", false);
    if (entry.contains("keyFakePack")) t.keyFakePack = product(entry, "keyFakePack", "entry \"" + name + "\"");
    t.keyFakePrice = entry.value("keyFakePrice", 0.0F);
    if (const auto icon = kerb::platform::memberAs<std::string>(entry, "icon")) {
        // The icon has to be registered before the table is parsed. One unknown name rejects the
        // whole table, not just this entry.
        const kerb::engine::Sprite* sprite = kerb::engine::LayoutRegistry::of(world).sprite(*icon);
        if (!sprite) fail("entry \"" + name + "\" names the sprite \"" + *icon + "\", which is not registered");
        t.icon = *sprite;
    }
    return t;
}

} // namespace

ShopTable ShopTable::Parse(std::string_view text, kerb::engine::World& world) {
    const std::optional<Json> json = kerb::platform::parseJsonBounded(text);
    if (!json || !json->is_object()) fail("is not a JSON object");
    ShopTable table;
    // `value` returns a copy, and `items()` only refers to it, so the copy needs a name to live
    // through the loop.
    const Json products = json->value("products", Json::object());
    for (const auto& [name, entry] : products.items())
        table.entries.emplace(name, readEntry(name, entry, world));
    // Read after the products, since each pack is checked against the entries already held. The
    // order of the array is kept as the display order.
    const Json packs = json->value("coinPacks", Json::array());
    for (const Json& pack : packs) {
        if (!pack.is_string() || !table.entries.contains(pack.get<std::string>()))
            fail("\"coinPacks\" names an entry that the table does not hold");
        table.coinPacks.push_back(pack.get<std::string>());
    }
    const Json windows = json->value("offerWindows", Json::object());
    for (const auto& [name, seconds] : windows.items()) {
        // 86400 passes; 0, -5 and 1.5 each reject the table.
        if (!seconds.is_number_integer() || seconds.get<std::int64_t>() <= 0)
            fail("the window of \"" + name + "\" is not a whole number of seconds above 0");
        table.offerWindows.emplace(name, seconds.get<std::int32_t>());
    }
    table.catalogueJson = kerb::platform::dumpCompact(json->value("catalogue", Json::object()));
    // Optional, field by field: a file that gives only "largeSpread" leaves `smallSpread` at 50
    // and the rest at their defaults.
    if (const auto flight = json->find("coinFlight"); flight != json->end() && flight->is_object()) {
        CoinFlightTuning& f = table.coinFlight;
        f.smallSpread = flight->value("smallSpread", f.smallSpread);
        f.largeSpread = flight->value("largeSpread", f.largeSpread);
        f.largeFrom = flight->value("largeFrom", f.largeFrom);
        f.popInSeconds = flight->value("popInSeconds", f.popInSeconds);
        f.moveDelay = flight->value("moveDelay", f.moveDelay);
        f.moveSeconds = flight->value("moveSeconds", f.moveSeconds);
        f.iconGap = flight->value("iconGap", f.iconGap);
        f.finalWait = flight->value("finalWait", f.finalWait);
    }
    return table;
}

ShopTable& ShopTable::Of(kerb::engine::World& world) {
    struct Slot {
        std::optional<ShopTable> table;
    };
    auto& slot = world.statics<Slot>();
    if (!slot.table) {
        // The empty table goes in before the file is read. If the file is missing or `Parse`
        // throws, it stays there, and later calls return it without reading again.
        slot.table.emplace();
        if (const std::optional<Json> json = Game::Gameplay::Scripts::Ui::ReadAssetJson(world, File)) {
            try {
                slot.table = Parse(kerb::platform::dumpCompact(*json), world);
            } catch (const std::runtime_error& e) {
                spdlog::error("{}", e.what());
            }
        }
    }
    return *slot.table;
}

// Null when the name is unknown. The pointer leads into the map, so it holds only while the entry
// stays there.
const IAPTable* ShopTable::Find(std::string_view name) const {
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

std::int32_t ShopTable::Window(std::string_view offer, std::int32_t fallback) const {
    const auto it = offerWindows.find(offer);
    return it == offerWindows.end() ? fallback : it->second;
}

} // namespace Fennick2D::Scripts
