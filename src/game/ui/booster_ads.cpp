/*
 * Links a pop-up's request for a rewarded advertisement to its result. Request asks through
 * RewardedAds and keeps `waiting_` set until the callback runs, the show fails or Poll sees that
 * nothing is on the screen. Life watches let a callback recognise that its request or its pop-up
 * has ended.
 */
#include "game/ui/booster_ads.hpp"

#include "data/profile.hpp"
#include "game/ui/popup.hpp"
#include "platform/json_io.hpp"
#include "services/advertisements.hpp"
#include "services/outside_services.hpp"

#include <utility>

namespace Game::Gameplay::Scripts::Ui {

using kerb::services::Advertisements;

bool RewardedAds::Show(std::string_view placement, Done done) {
    Advertisements* ads = Advertisements::Instance();
    if (!ads) return false;
    ads->ShowRewardedAd(placement, std::move(done));
    return ads->IsShowingAd();
}

bool RewardedAds::IsShowing() const {
    return Advertisements::HasInstance() && Advertisements::Instance()->IsShowingAd();
}

bool RewardedAdWait::Request(kerb::engine::World& world, Popup& popup, std::string_view placement,
                             std::function<void()> onReward) {
    if (waiting_ || !popup.IsOpen()) return false;
    request_.renew();
    const kerb::engine::Watch request = request_.watch();
    const kerb::engine::Watch owner = popup.lifeWatch();
    // The flag is set before asking: a service that answered at once would find it set and clear it.
    waiting_ = true;
    const bool shown = RewardedAds::Of(world).Show(
        placement, [this, request, owner, &popup, onReward = std::move(onReward)](bool rewarded) {
            // Both watches are tested before `waiting_` or the pop-up is touched. The flag is then
            // cleared ahead of `onReward`, so the reward's code may ask for another advertisement.
            if (!request.alive() || !owner.alive()) return;
            waiting_ = false;
            if (rewarded && popup.IsOpen() && onReward) onReward();
        });
    // A callback run inside Show may have renewed the request; the flag then belongs to the newer
    // one and stays.
    if (!shown && request.alive()) waiting_ = false;
    return shown;
}

void RewardedAdWait::Poll(kerb::engine::World& world) {
    if (waiting_ && !RewardedAds::Of(world).IsShowing()) {
        waiting_ = false;
        // Ends the request so that a late callback changes nothing.
        request_.end();
    }
}

void RewardBookkeeping(kerb::engine::World& world, std::string_view eventName) {
    using kerb::data::Profile;
    kerb::services::ReportJsonEvent(eventName, kerb::platform::Json{{"level", Profile::LevelDisplay()}});
    Profile::TotalRewardVideo(Profile::TotalRewardVideo() + 1);
    LevelFlow::Of(world).UpdateCustomAttributes("TotalRewardVideo", Profile::TotalRewardVideo());
}

} // namespace Game::Gameplay::Scripts::Ui
