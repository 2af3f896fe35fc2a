/*
 * Starts, stores, restores and ends the coin perks. On `awake` the manager reads the offer table
 * and the encrypted record; on `start` it drops entries without time left and rebuilds the rest.
 * During play two bus events ask for new perks, and both lead to `InitNewEvent`, which writes the
 * entry, makes the views and saves. The countdown itself runs in the icon, which calls
 * `RemoveEventExpired` at its end. Besides the record, three plain values in the same store steer
 * the coin reduce: whether it was ever asked for, whether a start is pending, and when it last
 * started.
 */
#include "game/shop/offer_coin_packs.hpp"

#include "data/event_manager.hpp"
#include "data/invariant_time.hpp"
#include "data/profile.hpp"
#include "data/save_key.hpp"
#include "data/security.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/shop/offer_coin_pack_views.hpp"
#include "game/shop/offer_table.hpp"
#include "game/shop/timed_offer.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/popup_layouts.hpp"
#include "platform/json_io.hpp"
#include "platform/local_stores.hpp"
#include "platform/typed_store.hpp"

#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Fennick2D::Scripts {

namespace {

namespace gs = Game::Gameplay::Scripts;
using gs::SaveKey;
using gs::SaveKeyName;
using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::platform::Json;

// May be null, so each user tests it before reading or writing.
kerb::platform::TypedStore* store(kerb::engine::World& world) {
    return kerb::platform::LocalStores::Of(world).typedStore;
}

// A missing store and a missing value both read as 0, which the flags below take as "not set".
std::int32_t storedInt(kerb::engine::World& world, SaveKey key) {
    const auto* s = store(world);
    return s ? s->get<std::int32_t>(SaveKeyName(key), 0) : 0;
}

// Without a store the value is dropped silently.
void storeInt(kerb::engine::World& world, SaveKey key, std::int32_t value) {
    if (auto* s = store(world)) s->set<std::int32_t>(SaveKeyName(key), value);
}

bool inPlay() {
    return gs::Gameplay::HasInstance() && gs::Gameplay::Instance()->CurrentPhase() == gs::GamePhase::Play;
}

} // namespace

// These names are the member names in the saved record and are matched against the table's keys.
// Renaming one makes `GetDictFromString` skip perks saved under the old name.
std::string_view memberName(PopupPackKey key) {
    switch (key) {
    case PopupPackKey::None: return "None";
    case PopupPackKey::PopupCoinBooster: return "PopupCoinBooster";
    case PopupPackKey::PopupCoinReduce: return "PopupCoinReduce";
    }
    // Reached for a number outside the enum, such as one made by a cast.
    return {};
}

// A new enumerator has to join this list as well as `memberName`, or its table row and saved entry
// will not be recognised. "None" counts as a valid name here; `LoadConfig` turns it away itself.
std::optional<PopupPackKey> PopupPackKeyFromName(std::string_view name) {
    for (PopupPackKey k : {PopupPackKey::None, PopupPackKey::PopupCoinBooster, PopupPackKey::PopupCoinReduce})
        if (memberName(k) == name) return k;
    return std::nullopt;
}

// Both moments are taken as UTC, so their ticks subtract without a zone offset. The division drops
// the fraction: 90.9 seconds give 90.
std::optional<std::int64_t> SecondsSince(kerb::engine::World& world, std::string_view moment) {
    using Vandrel::Scripts::DateTime;
    const auto start = kerb::data::ParseInvariant(moment, Vandrel::Scripts::DateTimeKind::Utc);
    if (!start) {
        spdlog::error("the moment \"{}\" is not a date and time", moment);
        return std::nullopt;
    }
    const auto now = DateTime::FromUnixMillis(world.wallClock().nowUnixMillis(), Vandrel::Scripts::DateTimeKind::Utc);
    return (now.Ticks() - start->Ticks()) / DateTime::TicksPerSecond;
}

// --- the record -----------------------------------------------------------------------------------------

std::string PopupPackSaveData::GetJsonString(std::string_view passPhrase) const {
    // The status is stored as its number, so the order of `PopupPackStatus` is part of the saved
    // format.
    Json json = Json::object();
    for (const auto& [key, item] : ListPopupPack)
        json[std::string(memberName(key))] = Json{{"ActiveTime", item.ActiveTime},
                                                  {"PopupStatus", static_cast<std::int32_t>(item.PopupStatus)}};
    return kerb::data::Security::Encrypt(json.dump(2), passPhrase);
}

std::map<PopupPackKey, PopupPackSaveDataItem> PopupPackSaveData::GetDictFromString(std::string_view text,
                                                                                   std::string_view passPhrase) {
    // Failures here are left to the caller: `LoadSaveData` catches them and starts with an empty
    // record.
    const auto json = kerb::platform::parseJsonBounded(kerb::data::Security::Decrypt(text, passPhrase));
    if (!json || !json->is_object()) throw std::runtime_error("the coin offers' record is not a JSON object");
    std::map<PopupPackKey, PopupPackSaveDataItem> map;
    for (const auto& [name, value] : json->items()) {
        const auto key = PopupPackKeyFromName(name);
        if (!key || !value.is_object()) continue; // unknown members are ignored
        // An entry without a start gets an empty text and one without a status gets 0, which is
        // `Active`.
        PopupPackSaveDataItem item(value.value("ActiveTime", std::string()));
        item.ChangeStatus(static_cast<PopupPackStatus>(value.value("PopupStatus", 0)));
        map.insert_or_assign(*key, std::move(item));
    }
    return map;
}

// --- the manager ----------------------------------------------------------------------------------------

void PopupPackManager::awake() {
    // Table and record are both loaded here because `InitPackEvent`, run from `start`, compares
    // one with the other.
    SingletonComponent::awake();
    LoadConfig();
    LoadSaveData();
}

void PopupPackManager::LoadConfig() {
    ListPopupPackConfig.clear();
    const auto folder = Game::Gameplay::Scripts::Ui::AssetsOf(world()) / Game::Gameplay::Scripts::Ui::PopupLayouts::Folder;
    auto& registry = kerb::engine::LayoutRegistry::of(world());
    for (const CoinOfferEntry& entry : OfferTable::Of(world()).coinOffers) {
        const auto key = PopupPackKeyFromName(entry.key);
        // The second test is needed because "None" converts to a key without error. A bad row is
        // logged and skipped, so the other offers still load.
        if (!key || *key == PopupPackKey::None) {
            spdlog::error("{}: \"{}\" is not a coin offer", OfferTable::File, entry.key);
            continue;
        }
        // The first row of a perk wins.
        if (ListPopupPackConfig.contains(*key)) {
            spdlog::error("{}: the coin offer \"{}\" is listed twice", OfferTable::File, entry.key);
            continue;
        }
        PopupPackItem item;
        item.key = *key;
        item.totalTime = entry.totalTime;
        item.ignoreTime = entry.ignoreTime;
        // Templates are built once here; making a pop-up or icon later is just an instantiation.
        item.uiPrefab = kerb::engine::Layout::load(folder / (entry.popupLayout + ".json"), registry).prefab();
        item.iconPrefab = kerb::engine::Layout::load(folder / (entry.iconLayout + ".json"), registry).prefab();
        ListPopupPackConfig.emplace(*key, std::move(item));
    }
}

void PopupPackManager::LoadSaveData() {
    // A pending start belongs to the scene that decided it: one cut off by a scene load or a quit before
    // the phase Play must not block the starts after it.
    if (storedInt(world(), SaveKey::HasEnableCoinReduce) != 0) storeInt(world(), SaveKey::HasEnableCoinReduce, 0);
    std::string text;
    if (const auto* s = store(world())) text = s->get<std::string>(SaveKeyName(SaveKey::PopupPackEvent), std::string());
    // An empty text means that nothing has been stored yet, so it is no error and falls through to
    // the empty record below.
    if (!text.empty()) {
        try {
            const auto phrase = kerb::data::Profile::Passphase();
            if (!phrase) throw std::runtime_error("no pass phrase");
            // Assigned after the whole text has been read, so a failure halfway leaves no partial
            // map behind.
            CurrentSaveData.ListPopupPack = PopupPackSaveData::GetDictFromString(text, *phrase);
            return;
        } catch (const std::exception& e) {
            spdlog::error("the coin offers' record cannot be read, so it starts empty: {}", e.what());
        }
    }
    // Reached when there was no record or it could not be read; the empty map then replaces the
    // stored text. If the pass phrase is what was missing, `SaveData` stores nothing and the old
    // text stays.
    CurrentSaveData.ListPopupPack.clear();
    SaveData();
}

// The whole map is written each time, so call it after a change to `CurrentSaveData` that has to
// outlast the scene.
void PopupPackManager::SaveData() {
    const auto phrase = kerb::data::Profile::Passphase();
    auto* s = store(world());
    if (!phrase || !s) {
        spdlog::error("the coin offers' record cannot be stored (no store or pass phrase)");
        return;
    }
    s->set(SaveKeyName(SaveKey::PopupPackEvent), CurrentSaveData.GetJsonString(*phrase));
}

// Setting the same value again announces nothing. The flag changes before the announcement, so a
// listener that reads it back sees the new value.
void PopupPackManager::IsCoinReduce(bool value) {
    if (isCoinReduce_ == value) return;
    isCoinReduce_ = value;
    EventManager::Annouce(EventType::CoinReduceEvent);
}

void PopupPackManager::start() {
    InitPackEvent();
}

// Works in two passes: the first leaves just entries that have a table row and time left, which is
// why `at` in the second cannot fail. With a length of 1800, an entry 1799 seconds old stays and
// one of 1800 goes. The dropped entries leave the stored text at the next `SaveData`; until then
// each load drops them again.
void PopupPackManager::InitPackEvent() {
    auto& list = CurrentSaveData.ListPopupPack;
    for (auto it = list.begin(); it != list.end();) {
        const auto config = ListPopupPackConfig.find(it->first);
        const auto elapsed = SecondsSince(world(), it->second.ActiveTime);
        // An entry whose start cannot be read, or whose perk is not in the table, has no time left.
        if (config == ListPopupPackConfig.end() || !elapsed || *elapsed >= config->second.totalTime)
            it = list.erase(it);
        else
            ++it;
    }
    for (const auto& [key, item] : list) {
        spdlog::info("Init {}", memberName(key));
        // The perk's value is set before its views are made, so they appear with the effect
        // already on.
        if (key == PopupPackKey::PopupCoinBooster) ActivateCoinBooster();
        if (key == PopupPackKey::PopupCoinReduce) IsCoinReduce(true);
        const PopupPackItem& config = ListPopupPackConfig.at(key);
        AddNewEvent(key, config.uiPrefab, config.iconPrefab);
    }
}

void PopupPackManager::onEnable() {
    EventManager::Subscribe(EventType::CheckShowCoinBoosterEvent,
                            EventHandler(*this, &PopupPackManager::CheckShowCoinBoosterEvent));
    EventManager::Subscribe(EventType::CheckShowCoinReduceEvent,
                            EventHandler(*this, &PopupPackManager::CheckShowCoinReduceEvent));
}

// Each handler is built again from the same object and method as in `onEnable`; keep the two lists
// in step. With the bus already gone there is nothing to leave.
void PopupPackManager::onDisable() {
    if (!EventManager::HasInstance()) return;
    EventManager::Unsubscribe(EventType::CheckShowCoinBoosterEvent,
                              EventHandler(*this, &PopupPackManager::CheckShowCoinBoosterEvent));
    EventManager::Unsubscribe(EventType::CheckShowCoinReduceEvent,
                              EventHandler(*this, &PopupPackManager::CheckShowCoinReduceEvent));
}

// Passes three gates in turn: the pause since the last start, a perk still running, and a start
// still pending.
void PopupPackManager::CheckShowCoinReduceEvent(const std::any& /*data*/) {
    kerb::engine::World& w = world();
    std::string last;
    if (const auto* s = store(w)) last = s->get<std::string>(SaveKeyName(SaveKey::TimeEnableCoinReduce), std::string());
    // Until a coin reduce has been created (its start moment stored) the check is the first one, which needs
    // no pause; a first start that was cut off does not turn later checks into waits for a moment that
    // was never written.
    if (storedInt(w, SaveKey::IsEnableCoinReduce) == 0 || last.empty()) {
        storeInt(w, SaveKey::IsEnableCoinReduce, 1);
    } else {
        const auto elapsed = SecondsSince(w, last);
        const double pause = Game::Gameplay::Scripts::RemoteValues::Of(w).GetDoubleValue("coinReduceCountdown");
        // With a pause of 3600, a check after 3599 seconds ends here and one after 3600 goes on. A
        // stored moment that cannot be read does not hold the perk back.
        if (elapsed && static_cast<double>(*elapsed) < pause) return;
    }
    if (CurrentSaveData.ListPopupPack.contains(PopupPackKey::PopupCoinReduce)) return;
    if (storedInt(w, SaveKey::HasEnableCoinReduce) != 0) return;
    // Set before the routine begins, so another check made while it waits for Play starts no
    // second one. `InitNewEvent` clears it.
    storeInt(w, SaveKey::HasEnableCoinReduce, 1);
    kerb::engine::startRoutine(*this, DelayShowCoinReduce());
}

// Waits because the pop-up opens in phase Play alone. The flag is raised last, so listeners of its
// event find the entry and the icon in place.
kerb::engine::Routine PopupPackManager::DelayShowCoinReduce() {
    co_await kerb::engine::until(inPlay);
    spdlog::info("Create Coin Reduce");
    InitNewEvent(PopupPackKey::PopupCoinReduce);
    IsCoinReduce(true);
}

// The displayed level must equal the table's level exactly; higher levels do not count. Since an
// ended perk loses its entry, a later event at that level can start it again.
void PopupPackManager::CheckShowCoinBoosterEvent(const std::any& /*data*/) {
    if (kerb::data::Profile::LevelDisplay() != OfferTable::Of(world()).coinBoosterLevel) return;
    if (CurrentSaveData.ListPopupPack.contains(PopupPackKey::PopupCoinBooster)) return;
    spdlog::info("Create Coin Booster");
    InitNewEvent(PopupPackKey::PopupCoinBooster);
    ActivateCoinBooster();
}

// The entry comes first because the icon reads its start moment from there to set the countdown.
// For a perk already in the map this restarts the time. Callers pass one of the two perks; any
// other key ends in the exception below.
void PopupPackManager::InitNewEvent(PopupPackKey keyAdd) {
    CurrentSaveData.ListPopupPack.insert_or_assign(keyAdd, PopupPackSaveDataItem(UtcNowText(world())));
    if (const auto config = ListPopupPackConfig.find(keyAdd); config != ListPopupPackConfig.end())
        AddNewEvent(keyAdd, config->second.uiPrefab, config->second.iconPrefab);
    SaveData();
    if (BtnPopupPackManager::HasInstance()) {
        const auto& items = BtnPopupPackManager::Instance()->items;
        // Opens the pop-up as a tap on its icon would, so without an icon, or outside Play, the
        // perk runs with no pop-up shown.
        if (const auto icon = items.find(keyAdd); icon != items.end() && icon->second) icon->second->HandleClick();
    }
    if (keyAdd == PopupPackKey::PopupCoinReduce) {
        // Kept apart from the entry, which is erased when the perk ends, so the pause counts from
        // the start and not from the end. With a perk of 1800 seconds and a pause of 3600, the
        // next one can come 1800 seconds after the first is over.
        if (auto* s = store(world())) s->set(SaveKeyName(SaveKey::TimeEnableCoinReduce), UtcNowText(world()));
    } else if (keyAdd != PopupPackKey::PopupCoinBooster) {
        throw std::out_of_range("keyAdd");
    }
    // The start is complete, so the pending mark no longer blocks later checks.
    storeInt(world(), SaveKey::HasEnableCoinReduce, 0);
}

// The pop-up is made before the icon and no pointer to it is kept; `PopupCoinPack::Of` finds it by
// key. An empty template or a missing column leaves out that view alone, and the perk still runs.
void PopupPackManager::AddNewEvent(PopupPackKey key, const kerb::engine::Prefab& uiPrefab,
                                   const kerb::engine::Prefab& iconPrefab) {
    if (uiPrefab) uiPrefab.instantiate(world(), &object());
    if (BtnPopupPackManager::HasInstance()) BtnPopupPackManager::Instance()->AddNewBtn(key, iconPrefab);
}

// The effect is switched off even when the map has no entry for the perk. `TimeEnableCoinReduce`
// is left in the store, as the next check measures its pause from it.
void PopupPackManager::RemoveEventExpired(PopupPackKey keyRemove) {
    if (keyRemove == PopupPackKey::PopupCoinReduce) IsCoinReduce(false);
    if (keyRemove == PopupPackKey::PopupCoinBooster) DeactivateCoinBooster();
    auto& list = CurrentSaveData.ListPopupPack;
    if (const auto it = list.find(keyRemove); it != list.end()) {
        it->second.ChangeStatus(PopupPackStatus::Done);
        list.erase(it);
    }
    SaveData();
}

} // namespace Fennick2D::Scripts
