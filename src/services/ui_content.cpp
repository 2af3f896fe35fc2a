/*
 * Decides whether the content makes room for a banner and moves its bottom anchor to match.
 * `StartRoutine` subscribes to the two purchase callbacks before it waits for the remote
 * configuration, so a purchase during the wait is not missed. Each change of `hasBanner` made here
 * is followed by `Refresh`, which sets the anchors at once or leaves them to one waiting routine
 * while a pop-up is open.
 */
#include "services/ui_content.hpp"

#include "data/profile.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/ad_network.hpp"
#include "services/ads_flow.hpp"
#include "services/advertisements.hpp"
#include "services/remote_config_manager.hpp"
#include "services/service_stores.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

bool UiContent::isBannerUser() {
    return stores::GetInt(BannerUserKey, 0) == 1;
}

void UiContent::isBannerUser(bool value) {
    stores::SetInt(BannerUserKey, value ? 1 : 0);
}

void UiContent::start() {
    engine::startRoutine(*this, StartRoutine());
}

engine::Routine UiContent::StartRoutine() {
    // Runs before the wait, so the level counts as it stands when the area starts.
    if (!isBannerUser() && data::Profile::LevelDisplay() <= 2) isBannerUser(true);
    AdsFlow& flow = AdsFlow::Of(world());
    flow.ListenAdsRemoved(lifeWatch(), [this] { OnRemoveAds(); });
    flow.ListenFree1HourPurchased(lifeWatch(), [this] { OnFree1HourPurchased(); });
    co_await engine::until([] { return RemoteConfigManager::isFetched(); });

    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (!remote) co_return;
    // Read after the wait, so that a removal bought meanwhile still counts.
    const bool removed = Advertisements::IsRemoveAds();
    const std::int32_t showBanner = remote->GetIntValue(RemoteConfigKey::showBanner);
    const double bannerAspect = remote->GetDoubleValue(RemoteConfigKey::bannerAspect);
    const double ratio = platform::screenAspect(world());
    spdlog::info("banner aspect {}, screen aspect {}", bannerAspect, ratio);
    if (showBanner != 1 || removed || !isBannerUser() || flow.IsFree1HourActive()) co_return;
    // Wide screens get no banner.
    if (ratio > bannerAspect) co_return;
    hasBanner = true;
    Refresh();
    if (isMaster)
        if (Advertisements* ads = Advertisements::Instance()) ads->ShowBanner();
}

void UiContent::Refresh() {
    if (!AdsFlow::Of(world()).IsPopupOpen()) {
        ApplyAnchors();
        return;
    }
    // One waiting routine is enough: it reads `hasBanner` only when it applies the anchors, so the
    // latest value wins.
    if (refreshWaits_) return;
    refreshWaits_ = true;
    engine::startRoutine(*this, RefreshOnceNoPopupIsOpen());
}

engine::Routine UiContent::RefreshOnceNoPopupIsOpen() {
    co_await engine::until([this] { return !AdsFlow::Of(world()).IsPopupOpen(); });
    refreshWaits_ = false;
    ApplyAnchors();
}

void UiContent::ApplyAnchors() {
    engine::Object* area = governsParent ? object().parent() : &object();
    auto* rect = area ? area->get<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // With a fraction of 0.1 the anchors run from 10% of the parent's height to its top; without a
    // banner they span all of it.
    const float bottom =
        hasBanner ? static_cast<float>(platform::bannerHeightFraction(platform::screenAspect(world())))
                  : 0.0F;
    rect->setAnchorMin({0.0F, bottom});
    rect->setAnchorMax({1.0F, 1.0F});
}

void UiContent::OnRemoveAds() {
    hasBanner = false;
    Refresh();
}

void UiContent::OnFree1HourPurchased() {
    hasBanner = false;
    Refresh();
}

void RegisterServiceLayoutTypes(engine::LayoutRegistry& registry) {
    registry.add("UiContent", [](engine::Object& o, const engine::LayoutFields& f) {
        auto& content = o.add<UiContent>();
        // A flag the layout leaves out keeps the member's initial value, passed here as the
        // default.
        content.isMaster = f.flag("isMaster", content.isMaster);
        content.governsParent = f.flag("governsParent", content.governsParent);
        f.partObject("fakeBanner",
                     [&content](engine::Object& banner) { content.fakeBanner = banner.handle(); });
    });
}

} // namespace kerb::services
