/*
 * Works out the coin price of a revive and runs the rewarded advertisement that can stand in for
 * it. BindAction lets a button act only while waiting_ is clear; WatchAd sets that flag, and the
 * advertisement's callback or update clears it. The life in request_ tells the current request
 * from earlier ones, so a callback of a request that was given up is ignored.
 */
#include "game/ui/revive_popup.hpp"

#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/ui/win_tuning.hpp"
#include "platform/json_io.hpp"
#include "services/advertisements.hpp"
#include "services/level_analytics.hpp"
#include "services/outside_services.hpp"

#include <cmath>
#include <spdlog/spdlog.h>
#include <utility>

namespace Game::Gameplay::Scripts::Ui {

namespace {

void show(const kerb::engine::Handle<kerb::engine::Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

} // namespace

std::int32_t ReviveCost(kerb::engine::World& /*world*/) {
    const FeatureInfo* row =
        Scripts::Gameplay::HasInstance()
            ? Scripts::Gameplay::Instance()->specialFeatureConfig.GetSpecialFeature(FeatureName::Revive)
            : nullptr;
    if (!row) {
        spdlog::error("the cost table has no row for Revive");
        return 0;
    }
    return row->cost;
}

std::int32_t RevivePrice(kerb::engine::World& world) {
    const std::int32_t cost = ReviveCost(world);
    if (!Perks::Of(world).IsCoinReduce()) return cost;
    // Single precision, as the labels show it; nearbyint rounds halves to the even integer.
    const float reduced = static_cast<float>(cost) * ResultsTuning::Of(world).coinReduceFactor;
    return static_cast<std::int32_t>(std::nearbyint(reduced));
}

bool ReviveAds::Show(std::string_view placement, Done done) {
    kerb::services::Advertisements* ads = kerb::services::Advertisements::Instance();
    if (!ads) return false;
    ads->ShowRewardedAd(placement, std::move(done));
    // The answer comes from what is on the screen straight after asking, not from the callback,
    // which may run much later.
    return ads->IsShowingAd();
}

bool ReviveAds::IsShowing() const {
    return kerb::services::Advertisements::HasInstance() &&
           kerb::services::Advertisements::Instance()->IsShowingAd();
}

void ReviveRewardBookkeeping(kerb::engine::World& world, std::string_view eventName) {
    using kerb::data::Profile;
    kerb::services::ReportJsonEvent(eventName, kerb::platform::Json{{"level", Profile::LevelDisplay()}});
    Profile::TotalRewardVideo(Profile::TotalRewardVideo() + 1);
    // The total is read again after being raised, so a profile that stood at 4 reports 5.
    LevelFlow::Of(world).UpdateCustomAttributes("TotalRewardVideo", Profile::TotalRewardVideo());
    kerb::services::AddToCounter(kerb::services::AeSaveKey::AeTotalRVsWatched);
}

void ContinuePopupFunction::BindAction(std::string_view part, std::function<void()> action) {
    Bind(part, [this, action = std::move(action)] {
        // The flag is read when the button is tapped, not when it is bound.
        if (!waiting_) action();
    });
}

bool ContinuePopupFunction::WatchAd(std::string_view placement, std::function<void()> onReward) {
    if (waiting_ || !IsOpen()) return false;
    request_.renew();
    // Both watches are copied into the callback and tested there before a member is touched: the
    // first ends with the request, the second with this component.
    const kerb::engine::Watch request = request_.watch();
    const kerb::engine::Watch owner = lifeWatch();
    // The flag is set before asking: a service that answered at once would find it set and clear it.
    waiting_ = true;
    const bool shown = ReviveAds::Of(world()).Show(
        placement, [this, request, owner, onReward = std::move(onReward)](bool rewarded) {
            if (!request.alive() || !owner.alive()) return;
            waiting_ = false;
            if (rewarded && IsOpen() && onReward) onReward();
        });
    // If the callback already ran and began a newer request, this watch has ended and the flag
    // belongs to the newer one, so it is left alone.
    if (!shown && request.alive()) waiting_ = false;
    return shown;
}

void ContinuePopupFunction::onEnable() {
    Popup::onEnable();
    const bool free = Perks::Of(world()).IsFree1HourActive();
    // One reading of the pass decides all three parts, so the paid and free buttons never show
    // together after opening.
    show(normal, !free);
    show(purchased, free);
    show(timeRemainingGroup, free);
}

void ContinuePopupFunction::update() {
    // A callback that ran has cleared the flag, so this catches a wait with no advertisement left
    // on the screen.
    if (waiting_ && !ReviveAds::Of(world()).IsShowing()) {
        waiting_ = false;
        request_.end();
    }
}

} // namespace Game::Gameplay::Scripts::Ui
