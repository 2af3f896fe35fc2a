/*
 * Carries out the part of a timed offer that the packs share. OfferRecord reads and writes the
 * stored state and moment; TimedOffer turns them, with the window fixed at construction, into
 * availability and the automatic opening, and hands anything visible to the attached pop-up, doing
 * nothing there when none is attached. IPopupPackManager owns the offers and searches or counts
 * them in the order they were added. Without a typed store, reads give 0 or empty text and writes
 * are dropped.
 */
#include "game/shop/timed_offer.hpp"

#include "data/event_manager.hpp"
#include "data/invariant_time.hpp"
#include "engine/routine/routine_runner.hpp"
#include "game/shop/offer_popup.hpp"
#include "game/shop/shop_products.hpp"
#include "platform/local_stores.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::SaveKeyName;
using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

kerb::platform::TypedStore* storeOf(kerb::engine::World& world) {
    return kerb::platform::LocalStores::Of(world).typedStore;
}

DateTime utcNow(kerb::engine::World& world) {
    return DateTime::FromUnixMillis(world.wallClock().nowUnixMillis(), DateTimeKind::Utc);
}

} // namespace

std::string UtcNowText(kerb::engine::World& world) {
    return kerb::data::InvariantText(utcNow(world));
}

// For 93784 seconds the remainder after one day is 7384, which gives 1d 2h; 7384 alone gives 2h
// 3m, and 184 gives 3:04, with the zero put in front of seconds up to 9. Smaller units are cut
// off, not rounded.
std::string CountdownText(std::int64_t distance) {
    const std::int64_t d = distance / 86400;
    const std::int64_t r = distance % 86400;
    const std::int64_t h = r / 3600;
    const std::int64_t m = (r % 3600) / 60;
    const std::int64_t s = r % 60;
    if (distance >= 86400) return fmt::format("<size=45>{}</size>d <size=45>{}</size>h", d, h);
    if (r >= 3600) return fmt::format("<size=45>{}</size>h <size=45>{}</size>m", h, m);
    return fmt::format("<size=45>{}</size>:<size=45>{}{}</size>", m, s <= 9 ? "0" : "", s);
}

// The test comes before the frame is added, so a gathered second comes off on the following call,
// and at most one per call however long the frame was. With `distance` 1, `gathered` 1.2 and a
// frame of 0.5, the call leaves 0 and 0.5 and returns Ticked; the next call returns Ended.
CountdownStep StepCountdown(std::int64_t& distance, float& gathered, float unscaledDelta) {
    if (distance <= 0) return CountdownStep::Ended;
    CountdownStep step = CountdownStep::Waiting;
    if (gathered >= 1) {
        gathered = 0;
        --distance;
        step = CountdownStep::Ticked;
    }
    gathered += unscaledDelta;
    return step;
}

// --- stored state ---------------------------------------------------------------------------------------

std::int32_t OfferRecord::State() const {
    const auto* store = storeOf(*world_);
    return store ? store->get<std::int32_t>(SaveKeyName(state_), 0) : 0;
}

void OfferRecord::SetState(std::int32_t state) {
    if (auto* store = storeOf(*world_)) store->set<std::int32_t>(SaveKeyName(state_), state);
}

std::string OfferRecord::Time() const {
    const auto* store = storeOf(*world_);
    return store ? store->get<std::string>(SaveKeyName(time_), std::string()) : std::string();
}

void OfferRecord::ClearTime() {
    if (auto* store = storeOf(*world_)) store->set(SaveKeyName(time_), std::string());
}

void OfferRecord::Activate(std::int32_t state) {
    SetState(state);
    if (auto* store = storeOf(*world_)) store->set(SaveKeyName(time_), UtcNowText(*world_));
}

std::optional<std::int64_t> OfferRecord::Elapsed(std::string_view owner) const {
    const std::string text = Time();
    if (text.empty()) return std::nullopt;
    const auto start = kerb::data::ParseInvariant(text, DateTimeKind::Utc);
    if (!start) {
        spdlog::error("{}: the activation time \"{}\" is not a date and time", owner, text);
        return std::nullopt;
    }
    // Integer division truncates toward zero, as the whole seconds of the elapsed span do.
    return (utcNow(*world_).Ticks() - start->Ticks()) / DateTime::TicksPerSecond;
}

// With a window of 86400, 86399 elapsed seconds leave 1 and the window still runs; 86400 leave 0
// and it is over. A clock set back gives a negative elapsed time, which counts as inside.
bool OfferRecord::InWindow(std::int32_t window, std::string_view owner) const {
    const auto elapsed = Elapsed(owner);
    return elapsed && window - *elapsed >= 1;
}

// --- one offer ------------------------------------------------------------------------------------------

TimedOffer::TimedOffer(kerb::engine::World& world, OfferSettings settings)
    : world_(&world), settings_(settings), record_(world, settings.stateKey, settings.timeKey),
      window_(ShopTable::Of(world).Window(settings.name, settings.timeDuration)) {}

bool TimedOffer::IsAvailable() {
    return !IsBlocked() && record_.InWindow(window_, settings_.name);
}

std::optional<std::int32_t> TimedOffer::ShownState(std::int32_t state) const {
    return state == 1 ? std::optional<std::int32_t>(2) : std::nullopt;
}

void TimedOffer::CheckNeedAutoOpenPopup() {
    if (IsBlocked() || !record_.HasTime()) return;
    const std::optional<std::int32_t> next = ShownState(record_.State());
    if (!next) return;
    // Stored before the wait starts, so with the base `ShownState` a second call finds 2 and
    // starts no second wait.
    record_.SetState(*next);
    WaitToGamePlay();
}

void TimedOffer::Activate(std::int32_t state) {
    record_.Activate(state);
    spdlog::info("{} activated (state {})", settings_.name, state);
}

// The moment is emptied before the announcement, so a listener that asks for availability already
// finds the offer over. The state stays as it was.
void TimedOffer::EndByPurchase() {
    record_.ClearTime();
    kerb::data::EventManager::Annouce(settings_.disableEvent);
}

bool TimedOffer::OpenBox() {
    OfferPopup* popup = Popup();
    return popup && popup->OpenBox();
}

void TimedOffer::CloseBox() {
    if (OfferPopup* popup = Popup()) popup->CloseBox();
}

void TimedOffer::WaitToGamePlay() {
    if (OfferPopup* popup = Popup()) kerb::engine::startRoutine(*popup, popup->WaitToGamePlay());
}

void TimedOffer::PlayAnimCoin(int count) {
    if (OfferPopup* popup = Popup()) kerb::engine::startRoutine(*popup, popup->PlayAnimCoinProcess(count));
}

void TimedOffer::CloseAfterGrant() {
    OfferPopup* popup = Popup();
    if (!popup) return;
    // The pop-up and the delay are parameters, not captures: a coroutine keeps its parameters in
    // its frame, while this temporary lambda is gone once the statement ends, and captures would
    // dangle after the wait.
    kerb::engine::startRoutine(*popup, [](OfferPopup& p, double seconds) -> kerb::engine::Routine {
        co_await kerb::engine::realtime(seconds);
        p.CloseBox();
    }(*popup, settings_.closeAfterGrantSeconds));
}

// --- the run's offers -----------------------------------------------------------------------------------

IPopupPackManager& IPopupPackManager::Of(kerb::engine::World& world) {
    return world.statics<IPopupPackManager>();
}

TimedOffer* IPopupPackManager::Find(std::string_view name) const {
    for (const auto& offer : popupPacks)
        if (offer->Name() == name) return offer.get();
    return nullptr;
}

TimedOffer* IPopupPackManager::Find(OfferCheck check) const {
    // An offer whose `check` is empty never equals a check, so it is passed over.
    for (const auto& offer : popupPacks)
        if (offer->Settings().check == check) return offer.get();
    return nullptr;
}

int IPopupPackManager::GetAvailablePackCount() {
    if (!logged_) {
        for (const auto& offer : popupPacks)
            spdlog::info("{} {}", offer->Name(), offer->IsAvailable() ? "True" : "False");
        logged_ = true;
    }
    int count = 0;
    for (const auto& offer : popupPacks)
        if (offer->IsAvailable()) ++count;
    return count;
}

} // namespace Fennick2D::Scripts
