/*
 * Sells and tracks a pass measured in server time, while the offer window itself stays with the
 * base class. Reads go through Data(), which fills the cached saveData_ on first need; changes are
 * made in that cache and then written out by SaveData() as encrypted JSON. CheckActivePopup()
 * wipes the old record, activates the offer and stamps ShowTime, and HandleBuySuccess() stamps the
 * purchase, tells the listeners and ends the offer. Where server time is missing, the pass counts
 * as not active and no new offer can start. The open button follows the same clock.
 */
#include "game/shop/offer_free_1_hour.hpp"

#include "data/data_services.hpp"
#include "data/profile.hpp"
#include "data/security.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/shop/offer_table.hpp"
#include "platform/json_io.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/settings.hpp"
#include "platform/typed_store.hpp"
#include "services/advertisements.hpp"
#include "services/get_time_server.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::SaveKeyName;
using kerb::platform::Json;

constexpr std::string_view NoServerTimeText = "Some thing went wrong!";
constexpr float NoServerTimeSeconds = 1.5F;

// Instance() is asked for only once HasInstance() has confirmed one, so callers get null instead
// and have to test for it.
kerb::services::GetTimeServer* timeServer() {
    return kerb::services::GetTimeServer::HasInstance() ? kerb::services::GetTimeServer::Instance() : nullptr;
}

// Nullopt stands for a missing settings store or a missing key. LoadData() turns that into a
// logged read failure, and SaveData() gives up without writing.
std::optional<std::string> passPhrase(kerb::engine::World& world) {
    const auto* settings = kerb::data::DataServices::Of(world).settings;
    if (!settings || !settings->has(PopupFree1Hour::PassPhraseSetting)) return std::nullopt;
    return settings->getString(PopupFree1Hour::PassPhraseSetting, {});
}

} // namespace

PopupFree1Hour::PopupFree1Hour(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupFree1Hour,
                         .timeKey = SaveKey::TimeEnablePopupFree1Hour,
                         .timeDuration = 600,
                         .enableEvent = EventType::EnablePopupFree1Hour,
                         .disableEvent = EventType::DisablePopupFree1Hour,
                         .check = OfferCheck::PopupFree1Hour,
                         .closeAfterGrantSeconds = 0.5}) {}

std::optional<std::int64_t> PopupFree1Hour::ServerNow() const {
    const auto* server = timeServer();
    return server ? server->ServerNow() : std::nullopt;
}

// --- the record -----------------------------------------------------------------------------------------

void PopupFree1Hour::LoadData() const {
    // A default record is put in place before anything can fail, so the early return for blank
    // text below still leaves Data() a value to dereference.
    saveData_.emplace();
    const auto* prefs = kerb::platform::LocalStores::Of(World()).preferences;
    const std::string text = prefs ? prefs->getString(saveKey) : std::string();
    // all_of is true for an empty range, so an absent preferences store and a blank text both mean
    // a new record, with no error logged. The unsigned char parameter keeps isspace defined for
    // bytes above 127.
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
    try {
        const auto phrase = passPhrase(World());
        if (!phrase) throw std::runtime_error("no pass phrase setting");
        const auto json = kerb::platform::parseJsonBounded(kerb::data::Security::Decrypt(text, *phrase));
        if (!json || !json->is_object()) throw std::runtime_error("the record is not a JSON object");
        saveData_->IsPurchased = json->value("IsPurchased", false);
        saveData_->PurchaseTime = json->value("PurchaseTime", std::int64_t{0});
        saveData_->ShowTime = json->value("ShowTime", std::int64_t{0});
    } catch (const std::exception& e) {
        spdlog::error("{}: the one-hour record cannot be read: {}", saveKey, e.what());
        // The fields are filled one after another, so a failure at a later one could leave the
        // earlier ones set. Starting over drops such a half-read record.
        saveData_.emplace();
    }
}

// The cache is mutable so that const callers such as IsBlocked() can trigger the first read too.
const PopupFree1Hour::PassRecord& PopupFree1Hour::Data() const {
    if (!saveData_) LoadData();
    return *saveData_;
}

void PopupFree1Hour::SaveData() {
    if (!saveData_) LoadData();
    auto* prefs = kerb::platform::LocalStores::Of(World()).preferences;
    const auto phrase = passPhrase(World());
    // Without a store or a phrase the stored text stays as it was, and the change lives only in
    // the cache.
    if (!prefs || !phrase) {
        spdlog::error("{}: the one-hour record cannot be stored (no preferences or pass phrase)", saveKey);
        return;
    }
    Json json = Json::object();
    json["IsPurchased"] = saveData_->IsPurchased;
    json["PurchaseTime"] = saveData_->PurchaseTime;
    json["ShowTime"] = saveData_->ShowTime;
    prefs->setString(saveKey, kerb::data::Security::Encrypt(kerb::platform::dumpCompact(json), *phrase));
    prefs->save();
}

void PopupFree1Hour::CleanData() {
    saveData_.emplace();
    SaveData();
    // CheckActivePopup() tests the offer's state right after this reset, so the two offer keys
    // have to go together with the record.
    if (auto* store = kerb::platform::LocalStores::Of(World()).typedStore) {
        store->erase(SaveKeyName(SaveKey::IsEnablePopupFree1Hour));
        store->erase(SaveKeyName(SaveKey::TimeEnablePopupFree1Hour));
    }
}

// --- the pass -------------------------------------------------------------------------------------------

bool PopupFree1Hour::IsPurchaseAndActivated() {
    const PassRecord& data = Data();
    const auto now = ServerNow();
    if (!data.IsPurchased || !now) return false;
    // The limit is inclusive. With 3600 active seconds and a purchase at 1000, the pass still runs
    // at 4600 and is over at 4601.
    return *now - data.PurchaseTime <= OfferTable::Of(World()).free1HourActiveSeconds;
}

std::int64_t PopupFree1Hour::GetTimeRemaining() {
    const PassRecord& data = Data();
    const auto now = ServerNow();
    if (!data.IsPurchased || !now) return 0;
    // The result is not clamped: bought at 1000 with 3600 seconds, it gives 2600 at 2000 and -400
    // at 5000.
    return data.PurchaseTime + OfferTable::Of(World()).free1HourActiveSeconds - *now;
}

bool PopupFree1Hour::CanCreateNewPack() {
    const auto now = ServerNow();
    if (!now) return false;
    // The interval must be exceeded, not just reached: with 28800 seconds and ShowTime 1000, 29800
    // is refused and 29801 passes. A new record has ShowTime 0, so any server time above 28800
    // passes.
    return *now - Data().ShowTime > OfferTable::Of(World()).free1HourShowAgainSeconds;
}

// The record is changed and saved before the event and the handlers run, so whoever reacts to them
// already finds the pass marked as bought.
void PopupFree1Hour::PurchaseSuccess() {
    if (!saveData_) LoadData();
    saveData_->IsPurchased = true;
    saveData_->PurchaseTime = ServerNow().value_or(0);
    SaveData();
    if (Game::Gameplay::Scripts::GameEvents::HasInstance())
        Game::Gameplay::Scripts::GameEvents::Instance()->OnFree1HourPurchased();
    // Dead owners are dropped first. The loop then walks a copy, so a handler may call
    // ListenPurchased() without disturbing the iteration, and the second alive() test skips an
    // owner that an earlier handler destroyed in the same round.
    std::erase_if(listeners_, [](const auto& l) { return !l.first.alive(); });
    for (const auto& [owner, handler] : std::vector(listeners_))
        if (owner.alive()) handler();
    if (auto* ads = kerb::services::Advertisements::Instance()) ads->HideBanner();
}

void PopupFree1Hour::ListenPurchased(kerb::engine::Watch owner, std::function<void()> handler) {
    listeners_.emplace_back(std::move(owner), std::move(handler));
}

// --- the offer ------------------------------------------------------------------------------------------

void PopupFree1Hour::CheckActivePopup() {
    const OfferTable& table = OfferTable::Of(World());
    if (Game::Gameplay::Scripts::RemoteValues::Of(World()).GetIntValue("EnableFree1HourPack") != 1) return;
    if (kerb::data::Profile::LevelDisplay() < table.free1HourFromLevel) return;
    const auto now = ServerNow();
    if (!now) return;
    if (!saveData_) LoadData();
    // This test and the next must come before CleanData(), which wipes the purchase and the
    // ShowTime they read.
    if (IsPurchaseAndActivated()) return;
    if (!CanCreateNewPack()) return;
    CleanData();
    // The reset stays when the cap refuses: the next won level tries again.
    if (IPopupPackManager::Of(World()).GetAvailablePackCount() > table.availableCap) return;
    if (Record().State() != 0) return;
    Activate();
    // Stamped only after an activation. A try refused by the cap leaves ShowTime at 0, so
    // CanCreateNewPack() does not impose a new wait on the next try.
    saveData_->ShowTime = *now;
    SaveData();
}

bool PopupFree1Hour::IsBlocked() const {
    // IsPurchased stays true after the hour has run out, so the offer remains blocked until
    // CleanData() prepares a new one.
    return Data().IsPurchased;
}

void PopupFree1Hour::CheckNeedAutoOpenPopup() {
    if (!ServerNow()) return;
    TimedOffer::CheckNeedAutoOpenPopup();
}

bool PopupFree1Hour::CanBuy() {
    // PurchaseTime is taken from server time, so a purchase is let through only when that time can
    // be read.
    if (ServerNow()) return true;
    if (auto* server = timeServer()) server->TryGetInternetTime();
    Game::Gameplay::Scripts::LevelFlow::Of(World()).ShowMessage(NoServerTimeText, NoServerTimeSeconds);
    return false;
}

void PopupFree1Hour::HandleBuySuccess() {
    PurchaseSuccess();
    EndByPurchase();
    ShowPurchaseCompleted(World());
}

// --- its open button ------------------------------------------------------------------------------------

void BtnOpenPopupFree1Hour::start() {
    OfferOpenButton::start();
    // A missing offer or one of another type gives null here and takes the same path as missing
    // server time.
    auto* pass = dynamic_cast<PopupFree1Hour*>(offer);
    if (pass && pass->ServerNow()) return;
    if (Game::Gameplay::Scripts::GameEvents::HasInstance())
        Game::Gameplay::Scripts::GameEvents::Instance()->TimeServerRequested.Subscribe(
            *this, &BtnOpenPopupFree1Hour::OnTimeRequested);
    HiddenBtn(false);
}

void BtnOpenPopupFree1Hour::OnTimeRequested() {
    if (offer) timeDuration = offer->TimeDuration();
    InitTime();
}

void BtnOpenPopupFree1Hour::update() {
    auto* pass = dynamic_cast<PopupFree1Hour*>(offer);
    // Without server time the base update is skipped, so the distance stands still and the button
    // cannot reach its end.
    if (!pass || !pass->ServerNow()) return;
    OfferOpenButton::update();
}

} // namespace Fennick2D::Scripts
