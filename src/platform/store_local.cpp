/*
 * Reads the catalogue once, at construction, and runs each accepted purchase through the sheet,
 * whose reply comes back to `Answer`. There a lasting product is recorded as owned and the result
 * is posted to the queue. `waiting_` spans the time from showing the sheet to its reply, so only
 * one purchase is open at a time.
 */
#include "platform/store_local.hpp"

#include "platform/json_io.hpp"

#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {

namespace {

// The catalogue from its JSON object; entries that are not objects with a price text are logged and left
// out.
std::map<std::string, StoreProduct, std::less<>> readCatalogue(const Json& object) {
    std::map<std::string, StoreProduct, std::less<>> products;
    if (!object.is_object()) {
        spdlog::error("store: the catalogue is not a JSON object");
        return products;
    }
    for (const auto& [id, entry] : object.items()) {
        const auto price = entry.is_object() ? memberAs<std::string>(entry, "price") : std::nullopt;
        if (!price) {
            spdlog::error("store: catalogue entry \"{}\" has no price text", id);
            continue;
        }
        // A price is enough: "gems": {"price": "$0.99"} gets the title "gems" and counts as
        // consumable, so buying it is not recorded as ownership.
        products[id] = {id, memberAs<std::string>(entry, "title").value_or(id), *price,
                        memberAs<bool>(entry, "consumable").value_or(true)};
    }
    return products;
}

Json catalogueJson(const Settings& settings, std::string_view fallback) {
    const std::string text = settings.getString(LocalStore::catalogueSetting, {});
    if (!text.empty()) {
        // Only text that does not parse falls back to the default. Valid JSON that is not an
        // object is still returned, and `readCatalogue` then logs it and gives an empty catalogue.
        if (auto parsed = parseJsonBounded(text)) return *parsed;
        spdlog::error("store: the setting \"{}\" is not JSON; the default catalogue is used",
                      LocalStore::catalogueSetting);
    }
    return parseJsonBounded(fallback).value_or(Json::object());
}

} // namespace

LocalStore::LocalStore(engine::World& world, const Settings& settings, std::string_view defaultCatalogue,
                       FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder)
    : queue_(world), catalogue_(readCatalogue(catalogueJson(settings, defaultCatalogue))),
      owned_(fs, writer, dataFolder / ownedFileName) {
    // The catalogue is already filled, but until this runs `PriceText` is empty and purchases
    // fail.
    queue_.post([this] { loaded_ = true; });
}

void LocalStore::WhenLoaded(LoadedDone done) {
    // Posted after the load itself, so it always hears a loaded list.
    queue_.post([done = std::move(done)] { done(true); });
}

std::string LocalStore::PriceText(std::string_view productId) const {
    if (!loaded_) return {};
    const auto it = catalogue_.find(productId);
    return it == catalogue_.end() ? std::string() : it->second.price;
}

void LocalStore::Purchase(std::string_view productId, PurchaseDone done) {
    std::string id(productId);
    const auto it = catalogue_.find(id);
    // What is owned for good is not sold again, as a real store refuses it.
    const bool owned = it != catalogue_.end() && !it->second.consumable && owned_.get<bool>(id).value_or(false);
    // Refusals leave `waiting_` alone, so a failed attempt does not disturb the purchase that is
    // open. The log names the first reason that applies, in the order below.
    if (it == catalogue_.end() || !loaded_ || !sheet_ || waiting_ || owned) {
        spdlog::warn("store: purchase of \"{}\" fails ({})", id,
                     it == catalogue_.end() ? "unknown product"
                     : !loaded_             ? "not loaded"
                     : !sheet_              ? "no sheet"
                     : waiting_             ? "another purchase waits"
                                            : "already owned");
        queue_.post([id, done = std::move(done)] { done(PurchaseStatus::Failed, id); });
        return;
    }
    // Must come before `Present`: a sheet that answers inside the call has `Answer` clear the
    // flag, and setting it afterwards would make later purchases fail as if one were still
    // waiting.
    waiting_ = true;
    // The answer may come at once or frames later; it is delivered on a later frame either way.
    sheet_->Present(it->second, [this, id, done = std::move(done)](bool buy) mutable {
        Answer(std::move(id), buy, std::move(done));
    });
}

void LocalStore::Answer(std::string id, bool buy, PurchaseDone done) {
    // Lowered before the result is posted, so the game can start another purchase from its
    // callback.
    waiting_ = false;
    const auto it = catalogue_.find(id);
    if (buy && it != catalogue_.end() && !it->second.consumable) {
        // Recorded and saved ahead of the posted success, so a `Restore` made from the callback
        // already includes the product.
        owned_.set(id, true);
        owned_.save();
    }
    queue_.post([id = std::move(id), buy, done = std::move(done)] {
        done(buy ? PurchaseStatus::Success : PurchaseStatus::Cancelled, id);
    });
}

void LocalStore::Restore(RestoreDone done) {
    std::vector<std::string> ids;
    // Walks the catalogue and not the ownership record, so a product that is owned but no longer
    // listed is left out. The identifiers come in sorted order and are gathered now, not when the
    // callback runs.
    for (const auto& [id, product] : catalogue_)
        if (!product.consumable && owned_.get<bool>(id).value_or(false)) ids.push_back(id);
    queue_.post([ids = std::move(ids), done = std::move(done)]() mutable { done(std::move(ids)); });
}

} // namespace kerb::platform
