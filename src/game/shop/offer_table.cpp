/*
 * Reads the offers' tuning from JSON into an `OfferTable` and keeps one table per world. The first
 * call of `Of` loads the file through `Parse`, which lays the file's values over the struct's
 * defaults; later calls return the kept table. `Parse` throws on a wrong shape or type, and `Of`
 * turns that into a log line and the default table.
 */
#include "game/shop/offer_table.hpp"

#include "game/puzzle/level_flow.hpp"
#include "game/shop/iap_park.hpp"
#include "game/ui/asset_json.hpp"
#include "platform/json_io.hpp"

#include <algorithm>
#include <optional>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Fennick2D::Scripts {

namespace {

using kerb::platform::Json;

// A missing key leaves `into` as it was, so the file may list just the values it changes. A JSON
// type error is rethrown as `std::runtime_error`, the type that `Of` catches.
template <class T> void read(const Json& json, std::string_view key, T& into) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    try {
        into = it->get<T>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string(OfferTable::File) + ": \"" + std::string(key) + "\" has the wrong type");
    }
}

} // namespace

OfferTable OfferTable::Parse(std::string_view text) {
    const std::optional<Json> json = kerb::platform::parseJsonBounded(text);
    if (!json || !json->is_object()) throw std::runtime_error(std::string(File) + ": not a JSON object");
    OfferTable t;
    read(*json, "availableCap", t.availableCap);
    read(*json, "makeItRainFromLevel", t.makeItRainFromLevel);
    read(*json, "parkingFromLevel", t.parkingFromLevel);
    read(*json, "parkingSkipLevels", t.parkingSkipLevels);
    read(*json, "parking2FromLevel", t.parking2FromLevel);
    read(*json, "parking2LevelsAfterFirst", t.parking2LevelsAfterFirst);
    read(*json, "parking2ReopenFirstAtLevel", t.parking2ReopenFirstAtLevel);
    read(*json, "fullParkingFromLevel", t.fullParkingFromLevel);
    read(*json, "fullParkingSkipLevels", t.fullParkingSkipLevels);
    read(*json, "free1HourFromLevel", t.free1HourFromLevel);
    read(*json, "free1HourShowAgainSeconds", t.free1HourShowAgainSeconds);
    read(*json, "free1HourActiveSeconds", t.free1HourActiveSeconds);
    read(*json, "halloweenTickets", t.halloweenTickets);
    read(*json, "coinBoosterLevel", t.coinBoosterLevel);
    // Without the list there are simply no coin offers. One wrongly typed field in an entry throws
    // out of the whole parse, so the values read before it are dropped too.
    if (const auto list = json->find("coinOffers"); list != json->end()) {
        if (!list->is_array()) throw std::runtime_error(std::string(File) + ": \"coinOffers\" is not a list");
        for (const Json& e : *list) {
            CoinOfferEntry entry;
            read(e, "key", entry.key);
            read(e, "totalTime", entry.totalTime);
            read(e, "popup", entry.popupLayout);
            read(e, "icon", entry.iconLayout);
            read(e, "ignoreTime", entry.ignoreTime);
            t.coinOffers.push_back(std::move(entry));
        }
    }
    return t;
}

const OfferTable& OfferTable::Of(kerb::engine::World& world) {
    struct Slot {
        std::optional<OfferTable> table;
    };
    auto& slot = world.statics<Slot>();
    if (!slot.table) {
        // Filled with the defaults before the file is read: the slot then counts as loaded, so a
        // broken file is tried and logged once, and the assignment below replaces the defaults
        // only when `Parse` returns.
        slot.table.emplace();
        if (const std::optional<Json> json = Game::Gameplay::Scripts::Ui::ReadAssetJson(world, File)) {
            try {
                slot.table = Parse(kerb::platform::dumpCompact(*json));
            } catch (const std::runtime_error& e) {
                spdlog::error("{}", e.what());
            }
        }
    }
    return *slot.table;
}

// With {10, 30}, level 30 is listed and level 11 is not; an empty list matches no level.
bool OfferTable::Listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

void ShowPurchaseCompleted(kerb::engine::World& world) {
    Game::Gameplay::Scripts::LevelFlow::Of(world).ShowMessage(PurchaseCompletedText, PurchaseCompletedSeconds);
}

} // namespace Fennick2D::Scripts
