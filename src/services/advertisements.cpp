/*
 * Drives the advertisement service from start to close. `Initialize` loads the settings and starts
 * the service, whose answer sets this component as listener and begins the first loads. The show
 * methods record a placement, a time stamp and the showing flag; the service's callbacks later
 * read these to report, reload and restore the game. Interstitials also pass through
 * `canShowInterstitial`, which a display or a close clears and the cooldown sets again. Whether
 * the start is over is kept per world, so that it can be asked without an instance.
 */
#include "services/advertisements.hpp"

#include "data/profile.hpp"
#include "framework/component_extensions.hpp"
#include "services/ads_flow.hpp"
#include "services/outside_services.hpp"
#include "services/remote_config_manager.hpp"
#include "services/service_stores.hpp"
#include "services/user_report_manager.hpp"

#include <cmath>
#include <spdlog/spdlog.h>

namespace kerb::services {

namespace {

using platform::AdFormat;

// Lives with the world and not with the component, which lets the static queries and
// `RewardCloseEvent` reach it without an instance.
struct AdStatics {
    bool mediationInit = false;
    bool startSettled = false; // ready, unable to start, or past the start's time limit
    RewardCloseEvent lastRewardClose;
    Vandrel::StaticEvent<const RewardCloseEvent&> rewardClose;
};

AdStatics& statics() {
    static AdStatics none; // no world: nothing is kept
    engine::World* world = engine::World::current();
    return world ? world->statics<AdStatics>() : none;
}

std::int32_t remoteInt(RemoteConfigKey key) {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    // Without a manager a timer reads as 0, which means no wait at all for the rules built on it.
    return remote ? remote->GetIntValue(key) : 0;
}

platform::AdNetwork* network() {
    OutsideServices* services = OutsideServices::Current();
    return services ? services->adNetwork : nullptr;
}

AdType typeOf(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return AdType::BANNERS;
    case AdFormat::Interstitial:
        return AdType::INTERSTITIAL;
    case AdFormat::Rewarded:
        return AdType::REWARDED_VIDEO;
    case AdFormat::AppOpen:
        // Leaves the switch for the return at the end, so a value outside the listed formats also
        // gives a result.
        break;
    }
    return AdType::APP_OPEN;
}

// Asks the service to load one and reports the request.
void request(AdType type, std::string_view adUnitId) {
    if (platform::AdNetwork* n = network()) n->load(toFormat(type), adUnitId);
    MonitoringEvents::LogAdRequest(type);
}

// A true result also proves that a network is plugged in. The show methods rely on this when they
// use `network()` without a check.
bool ready(AdType type, std::string_view adUnitId) {
    platform::AdNetwork* n = network();
    return n && n->isReady(toFormat(type), adUnitId);
}

void logLoaded(AdType type, const platform::AdInfo& info) {
    MonitoringEvents::LogAdIsReady(type, info.networkName, true);
    MonitoringEvents::LogAdLoadedResponseInfo(type, info.waterfall);
}

void logLoadFailed(AdType type) {
    MonitoringEvents::LogAdIsReady(type, "NA", false);
}

} // namespace

// --- settings and small records -------------------------------------------------------------------------

std::optional<AdSettings> AdSettings::Load() {
    const platform::Settings* settings = stores::Settings();
    // The presence of the SDK key decides whether advertisements are configured at all. Once it is
    // there, a missing unit id becomes an empty text and a missing switch keeps the default of its
    // field.
    if (!settings || !settings->has("adsSdkKey")) return std::nullopt;
    AdSettings s;
    s.enableMediationAppOpenAds = settings->get<bool>("adsEnableAppOpen", s.enableMediationAppOpenAds);
    s.mediationAppOpenAdsUnitIdAndroid = settings->getString("adsAppOpenUnitId", "");
    s.mediationSdkKeyAndroid = settings->getString("adsSdkKey", "");
    s.bannerUnitIdAndroid = settings->getString("adsBannerUnitId", "");
    s.interstitialUnitIdAndroid = settings->getString("adsInterstitialUnitId", "");
    s.rewardedUnitIdAndroid = settings->getString("adsRewardedUnitId", "");
    s.enableAdRevenueReport = settings->get<bool>("adsEnableRevenueReport", s.enableAdRevenueReport);
    s.showMediationDebugger = settings->get<bool>("adsShowMediationDebugger", s.showMediationDebugger);
    s.testDeviceHashedId = settings->getString("adsTestDeviceHashedId", "");
    s.revenueSourceName = settings->getString("adsRevenueSourceName", "");
    return s;
}

void AppOpenAdManager::LoadAd() const {
    request(AdType::APP_OPEN, AppOpenAdUnitId);
}

bool AppOpenAdManager::IsAdReady() const {
    return ready(AdType::APP_OPEN, AppOpenAdUnitId);
}

void AppOpenAdManager::ShowAd() const {
    // Asks again even when the caller has just checked, so a call with nothing loaded does
    // nothing.
    if (!IsAdReady()) return;
    if (platform::AdNetwork* n = network()) n->show(AdFormat::AppOpen, AppOpenAdUnitId, "NA");
}

void RewardCloseEvent::Trigger(std::string_view data) {
    AdStatics& s = statics();
    // Stored before the event is raised, so a listener that calls `e()` sees the close it is being
    // told about.
    s.lastRewardClose = RewardCloseEvent{std::string(data)};
    s.rewardClose.Raise(s.lastRewardClose);
}

const RewardCloseEvent& RewardCloseEvent::e() {
    return statics().lastRewardClose;
}

Vandrel::StaticEvent<const RewardCloseEvent&>& RewardCloseEvent::Broadcaster() {
    return statics().rewardClose;
}

// --- start ----------------------------------------------------------------------------------------------

void Advertisements::awake() {
    CheckInstance();
    // `CheckInstance` may have destroyed this component, and a destroyed one must not be kept
    // alive.
    if (!destroyed()) KeepAlive();
}

void Advertisements::onDestroy() {
    // A component that never went through `Initialize` leaves the listener alone, so its end
    // cannot unhook the one that is in use.
    if (platform::AdNetwork* n = network(); n && initialized_) n->setListener(nullptr);
}

bool Advertisements::IsMediationInit() {
    return statics().mediationInit;
}

bool Advertisements::IsStartSettled() {
    return statics().startSettled;
}

// Bounds how long the start can hold up the game. It marks the start as settled but does not
// cancel the service: an answer after the limit still runs `OnSdkReady` and turns advertisements
// on. `mediationInit` therefore tells whether the service works, and `startSettled` only that
// waiting is over.
engine::Routine Advertisements::GiveUpAfter(double seconds) {
    co_await engine::realtime(seconds);
    if (statics().mediationInit) co_return;
    spdlog::warn("the advertisement service has not answered in {} s; the game goes on without it", seconds);
    statics().startSettled = true;
}

void Advertisements::Initialize(std::function<void()> onInitializeEvent) {
    // A second call has no effect, and its handler is not registered either.
    if (initialized_) return;
    if (onInitializeEvent) initializeEvent.listen(std::move(onInitializeEvent));
    initialized_ = true;
    adSettings = AdSettings::Load();
    if (!adSettings) {
        spdlog::error("Not properly configured");
        // Failure settles the start as well; whoever waits on `IsStartSettled` would otherwise
        // wait forever, since no time limit has been started yet.
        statics().startSettled = true;
        return;
    }
    InitMediationSdk();
}

void Advertisements::InitMediationSdk() {
    MediationSdkKey = adSettings->mediationSdkKeyAndroid;
    BannerAdUnitId = adSettings->bannerUnitIdAndroid;
    InterstitialAdUnitId = adSettings->interstitialUnitIdAndroid;
    RewardedAdUnitId = adSettings->rewardedUnitIdAndroid;
    AppOpenAdUnitId = adSettings->mediationAppOpenAdsUnitIdAndroid;
    platform::AdNetwork* n = network();
    if (!n) {
        spdlog::error("no advertisement service is plugged in; advertisements stay off");
        statics().startSettled = true;
        return;
    }
    // Started before the service is asked, so the limit covers the whole wait. With the default
    // setting it is 10 seconds of real time.
    engine::startRoutine(*this, GiveUpAfter(stores::Setting<double>("serviceStartLimitSeconds", 10)));
    if (adSettings->showMediationDebugger)
        n->setExtraParameter("google_test_device_hashed_id", adSettings->testDeviceHashedId);
    // The service may answer after this component is gone. The callback holds a bare `this`, so it
    // tests the watch before touching it.
    const engine::Watch alive = lifeWatch();
    n->initialize(MediationSdkKey, [this, alive] {
        if (alive) OnSdkReady();
    });
}

void Advertisements::OnSdkReady() {
    // The listeners run before the flags at the end are set, so on a first start `IsMediationInit`
    // still gives false inside them.
    initializeEvent.invoke();
    spdlog::info("Advertisement SDK initialized");
    platform::AdNetwork* n = network();
    if (adSettings->showMediationDebugger) n->showMediationDebugger();
    // Set before the banner is created and anything is loaded, so that the results of those
    // requests reach the callbacks below.
    n->setListener(this);
    n->createBanner(BannerAdUnitId, engine::Color{0, 0, 0, 1});
    engine::startRoutine(*this, FirstLoad());
    if (adSettings->enableMediationAppOpenAds) {
        // The app-open manager exists only when the settings allow it. Other methods take its
        // absence to mean that app-open cards are off.
        appOpenAdManager.emplace(AppOpenAdUnitId);
        appOpenAdManager->LoadAd();
        engine::startRoutine(*this, WaitForAppOpen());
    }
    statics().mediationInit = true;
    statics().startSettled = true;
}

engine::Routine Advertisements::FirstLoad() {
    co_await engine::seconds(1);
    LoadBanner();
    // Removing advertisements stops the interstitial here but not the rewarded one, which the
    // player asks for. `canShowInterstitial` opens without a cooldown this first time.
    if (CanShowAds()) {
        LoadInterstitial();
        canShowInterstitial = true;
    }
    LoadRewardedAd();
}

// --- loading --------------------------------------------------------------------------------------------

void Advertisements::LoadInterstitial() {
    request(AdType::INTERSTITIAL, InterstitialAdUnitId);
}
void Advertisements::LoadRewardedAd() {
    request(AdType::REWARDED_VIDEO, RewardedAdUnitId);
}
void Advertisements::LoadBanner() {
    request(AdType::BANNERS, BannerAdUnitId);
}
bool Advertisements::IsInterstitialReady() const {
    return ready(AdType::INTERSTITIAL, InterstitialAdUnitId);
}
bool Advertisements::IsRewardedVideoReady() const {
    return ready(AdType::REWARDED_VIDEO, RewardedAdUnitId);
}

// Takes the load method as a member pointer so that interstitial and rewarded retries share one
// delay. A retry that fails comes back through `onAdLoadFailed` and is scheduled again, so the
// attempts go on until one succeeds.
void Advertisements::LoadLater(void (Advertisements::*load)()) {
    // Real time: a retry of the service has nothing to do with the game's clock, which stands still under
    // every pop-up that waits for an advertisement.
    Vandrel::ComponentExtensions::DoAfterSecondsRealtime(*this, static_cast<float>(reloadSeconds),
                                                         [this, load] { (this->*load)(); });
}

// --- the interstitial rule and the cooldown -------------------------------------------------------------

double Advertisements::Now() const {
    // Unscaled, because a rewarded video sets the time scale to 0 and its display time must still
    // be measured.
    return world().time().unscaledTime;
}

std::int32_t Advertisements::SecondsSince(double stamp) const {
    // The fraction is cut off, not rounded: a stamp of 10.0 read at 14.9 gives 4.
    return static_cast<std::int32_t>(Now() - stamp);
}

float Advertisements::InterstitialTimer() {
    // Read anew for every cooldown, so a changed remote value applies from the next one. The field
    // is shared with `ShowInterstitial`, which puts the start timer in it.
    interstitialTimer = static_cast<float>(remoteInt(RemoteConfigKey::interstitialTimer));
    return interstitialTimer;
}

void Advertisements::ShowInterstitial(std::string_view placement) {
    // This is the grace time after the start, not the cooldown between two interstitials. With a
    // remote value of 60, a call at 45 seconds returns and a call at 60 goes on to the other
    // checks.
    interstitialTimer = static_cast<float>(remoteInt(RemoteConfigKey::interstitialStartTimer));
    if (Now() < interstitialTimer) return;
    // The flag is false from a display until the cooldown ends, which keeps interstitials apart.
    if (IsRemoveAds() || !canShowInterstitial) return;
    if (!IsInterstitialReady()) {
        spdlog::info("Ad not ready");
        return;
    }
    interstitialPlacement = placement;
    isShowingAd_ = true;
    // `onAdHidden` subtracts this stamp to report how long the interstitial was on screen.
    _interstitialShownTimeStamp = Now();
    network()->show(AdFormat::Interstitial, InterstitialAdUnitId, placement);
    AdsFlow::Of(world()).CheckStarterPack();
    data::Profile::TotalInterstitialVideo(data::Profile::TotalInterstitialVideo() + 1);
    if (UserReportManager* report = UserReportManager::Instance())
        report->UpdateCustomAttributes(data::Profile::TotalInterstitialVideo(),
                                       CustomAttributesKey::TotalInterstitialVideo);
}

// Skips the start timer, the cooldown and the remove-ads flag; a caller that wants those rules
// must apply them itself. Readiness is the one condition here.
void Advertisements::ShowInterstitialCallBack(std::function<void()> onSucceedClose) {
    if (!IsInterstitialReady()) {
        spdlog::info("Ad not ready");
        return;
    }
    // Registered after the readiness check, so a refused call leaves no handler behind to fire at
    // the close of some later interstitial.
    if (onSucceedClose) onInterstitialClose.listen(std::move(onSucceedClose));
    isShowingAd_ = true;
    _interstitialShownTimeStamp = Now();
    network()->show(AdFormat::Interstitial, InterstitialAdUnitId, interstitialPlacement);
}

void Advertisements::StartCooldown() {
    // One cooldown at a time, always from its full length.
    cooldownRoutine.stop();
    cooldownRoutine = engine::startRoutine(*this, WaitForShowInterstitial());
}

engine::Routine Advertisements::WaitForShowInterstitial() {
    interstitialTimeCount = InterstitialTimer();
    spdlog::info("interstitial timer: {}", interstitialTimeCount);
    // Counts down by frame time. A timer of 3 with frames of 0.5 takes six frames; a timer of 0
    // skips the loop and opens the gate without waiting.
    while (interstitialTimeCount > 0) {
        interstitialTimeCount -= world().time().deltaTime;
        co_await engine::nextFrame();
    }
    canShowInterstitial = true;
}

// --- rewarded -------------------------------------------------------------------------------------------

void Advertisements::ShowRewardedAd(std::string_view placement, SucceedCallback succeed) {
    // When nothing is loaded, the player gets a message and `succeed` is dropped without a call.
    if (!IsRewardedVideoReady()) {
        AdsFlow::Of(world()).ShowMessage("Ads not ready yet.", 1.5F);
        spdlog::info("Ad not ready");
        return;
    }
    rewardedPlacement = placement;
    onSucceed = std::move(succeed);
    // Cleared for each show, so a reward earned in an earlier video cannot count for this one.
    isRewarded = false;
    isShowingAd_ = true;
    _rewardedVideoShownTimeStamp = Now();
    network()->show(AdFormat::Rewarded, RewardedAdUnitId, placement);
    // Remembered because the game may already be stopped by a pop-up. If the scale was 0, a close
    // without a reward has to give back 0 and not 1.
    rewardedTimeScale = world().time().timeScale;
    world().time().timeScale = 0;
}

// --- banner ---------------------------------------------------------------------------------------------

void Advertisements::ShowBanner() {
    // Repeated calls while the banner is up must not reset the reporting flag below, or one
    // showing would be counted several times.
    if (isBannerShowed) return;
    LoadBanner();
    if (platform::AdNetwork* n = network()) n->show(AdFormat::Banner, BannerAdUnitId, "");
    isBannerShowed = true;
    // Opens the count for this showing; the first revenue callback closes it again.
    _isBannerReportedAfterLastShow = false;
}

void Advertisements::HideBanner() {
    if (!isBannerShowed) return;
    if (platform::AdNetwork* n = network()) n->hideBanner(BannerAdUnitId);
    isBannerShowed = false;
}

// --- remove-ads flag ------------------------------------------------------------------------------------

void Advertisements::RemoveAds(bool remove) {
    if (!remove) {
        stores::SetInt(removeAds, 0);
        return;
    }
    // Stored before the event is raised, so a listener that asks `IsRemoveAds` already gets true.
    // Turning the flag off, above, raises no event and does not bring the banner back.
    stores::SetInt(removeAds, 1);
    HideBanner();
    AdsFlow::Of(world()).RaiseAdsRemoved();
}

bool Advertisements::IsRemoveAds() {
    return stores::HasKey(removeAds) && stores::GetInt(removeAds) == 1;
}

bool Advertisements::CanShowAds() {
    // A missing key means that advertisements were never removed, so it counts as allowed.
    return !stores::HasKey(removeAds) || stores::GetInt(removeAds) == 0;
}

// --- app-open -------------------------------------------------------------------------------------------

engine::Routine Advertisements::WaitForAppOpen() {
    // Gives the first app-open card five seconds to load after the service is ready. With frames
    // of 0.5 the window reaches 0 on the tenth pass and the routine ends, so a card that loads
    // later does not break into play; it waits for a resume.
    float window = 5;
    while (true) {
        if (appOpenAdManager->IsAdReady()) {
            _appOpenShownTimeStamp = Now();
            appOpenAdManager->ShowAd();
            co_return;
        }
        window -= world().time().deltaTime;
        if (window <= 0) co_return;
        co_await engine::nextFrame();
    }
}

void Advertisements::onApplicationPause(bool paused) {
    if (paused) {
        // Recorded on the way out, because by the time the game resumes the close callback may
        // already have cleared `isShowingAd_`. Without this copy, returning from an interstitial
        // or a rewarded video could bring up an app-open card.
        isPauseByAds = isShowingAd_;
        return;
    }
    if (isPauseByAds || !appOpenAdManager) return;
    // Stamped only for a card that shows: the resume that an app-open card's own closing brings (the next
    // one is not loaded yet) must not move the time its close reports.
    if (!appOpenAdManager->IsAdReady()) return;
    _appOpenShownTimeStamp = Now();
    appOpenAdManager->ShowAd();
}

// --- revenue --------------------------------------------------------------------------------------------

void Advertisements::RevenueReport(AdType type, const platform::AdInfo& info, std::string_view placement,
                                   bool reportShow) {
    // The attribution report depends on the settings and is made for every payment. `reportShow`
    // governs only the monitoring events that follow, so the two can differ in number.
    if (adSettings && adSettings->enableAdRevenueReport) {
        OutsideServices* services = OutsideServices::Current();
        if (services && services->attribution)
            services->attribution->trackAdRevenue({adSettings->revenueSourceName, info.revenue, "USD",
                                                   info.networkName, info.adUnitId, info.placement});
    }
    if (!reportShow) return;
    MonitoringEvents::LogAdShow(type, info.networkName, info.revenue, placement);
    MonitoringEvents::LogAdImpression(type, info);
}

// --- the service's callbacks ----------------------------------------------------------------------------

void Advertisements::onAdLoaded(AdFormat format, const platform::AdInfo& info) {
    // The service speaks in formats and the monitoring in types; each callback translates before
    // it reports.
    const AdType type = typeOf(format);
    logLoaded(type, info);
    switch (format) {
    case AdFormat::Interstitial:
        spdlog::info("Interstitial loaded");
        break;
    case AdFormat::Rewarded:
        spdlog::info("Rewarded ad loaded");
        spdlog::info("network name: {}", info.networkName);
        break;
    case AdFormat::Banner:
        spdlog::info("Banner ad loaded");
        break;
    case AdFormat::AppOpen:
        break;
    }
}

void Advertisements::onAdLoadFailed(AdFormat format, std::string_view /*adUnitId*/,
                                    const platform::AdError& error) {
    logLoadFailed(typeOf(format));
    const std::string_view code = platform::errorName(error.code);
    switch (format) {
    case AdFormat::Interstitial:
        spdlog::warn("Interstitial failed to load with error code: {}", code);
        // Waits for the shared delay and does not ask again at once, which would repeat without
        // pause while there is no connection.
        LoadLater(&Advertisements::LoadInterstitial);
        break;
    case AdFormat::Rewarded:
        spdlog::warn("Rewarded ad failed to load with error code: {}", code);
        LoadLater(&Advertisements::LoadRewardedAd);
        break;
    case AdFormat::Banner:
        // No retry: the next ShowBanner loads again.
        spdlog::warn("Banner ad failed to load with error code: {}", code);
        break;
    case AdFormat::AppOpen:
        if (appOpenAdManager) appOpenAdManager->LoadAd();
        break;
    }
}

void Advertisements::onAdDisplayed(AdFormat format, const platform::AdInfo& /*info*/) {
    if (format == AdFormat::Interstitial) {
        // Closes the gate as soon as the interstitial is on screen. The cooldown that opens it
        // again starts at the close, so the time spent watching does not count towards it.
        canShowInterstitial = false;
        spdlog::info("Interstitial displayed");
    } else if (format == AdFormat::Rewarded) {
        spdlog::info("Rewarded ad displayed");
    }
}

void Advertisements::onAdDisplayFailed(AdFormat format, const platform::AdError& error,
                                       const platform::AdInfo& /*info*/) {
    const std::string_view code = platform::errorName(error.code);
    if (format == AdFormat::Interstitial) {
        spdlog::warn("Interstitial failed to display with error code: {}", code);
        // Nothing was seen, so no cooldown is due, and another attempt may be made once the new
        // load is ready.
        canShowInterstitial = true;
        LoadInterstitial();
        // The close handlers are dropped without being called. Left in place, they would run at
        // the close of a later interstitial that they were not meant for.
        onInterstitialClose.clear();
        isShowingAd_ = false;
    } else if (format == AdFormat::Rewarded) {
        spdlog::warn("Rewarded ad failed to display with error code: {}", code);
        LoadRewardedAd();
        isShowingAd_ = false;
        // The pop-up that asked is still open: the game stays as still as it found it.
        world().time().timeScale = rewardedTimeScale;
    }
}

void Advertisements::onAdClicked(AdFormat format, const platform::AdInfo& /*info*/) {
    if (format == AdFormat::Rewarded)
        spdlog::info("Rewarded ad clicked");
    else if (format == AdFormat::Banner)
        spdlog::info("Banner ad clicked");
}

void Advertisements::onAdHidden(AdFormat format, const platform::AdInfo& info) {
    switch (format) {
    case AdFormat::Interstitial:
        MonitoringEvents::LogAdDisplayTime(AdType::INTERSTITIAL, info.networkName,
                                           SecondsSince(_interstitialShownTimeStamp), interstitialPlacement);
        spdlog::info("Interstitial dismissed");
        LoadInterstitial();
        // Must come before `StartCooldown`, whose routine sets the flag to true; with a timer of 0
        // it does so without waiting for a frame.
        canShowInterstitial = false;
        StartCooldown();
        isShowingAd_ = false;
        onInterstitialClose.invoke();
        // Each handler is good for one close, so the list is emptied after the call.
        onInterstitialClose.clear();
        break;
    case AdFormat::Rewarded: {
        MonitoringEvents::LogAdDisplayTime(AdType::REWARDED_VIDEO, info.networkName,
                                           SecondsSince(_rewardedVideoShownTimeStamp), rewardedPlacement);
        spdlog::info("Rewarded ad dismissed");
        // Without a reward the pop-up that asked stays open, and the game stays as still as it found it.
        world().time().timeScale = isRewarded ? 1.0F : rewardedTimeScale;
        // Called for both outcomes, with `isRewarded` telling them apart. The time scale is set
        // first, so a change that the callback makes to it stands. For a pop-up that had stopped
        // the game, the scale is 1 after a reward and 0 without one.
        if (onSucceed) onSucceed(isRewarded);
        LoadRewardedAd();
        isShowingAd_ = false;
        RewardCloseEvent::Trigger("");
        canShowInterstitial = false;
        // A rewarded video starts the interstitial cooldown too, and from its full length, so that
        // an interstitial does not follow directly on it.
        StartCooldown();
        break;
    }
    case AdFormat::AppOpen:
        MonitoringEvents::LogAdDisplayTime(AdType::APP_OPEN, info.networkName,
                                           SecondsSince(_appOpenShownTimeStamp), "NA");
        // The shown card is used up; the next one is loaded now to be ready for a later resume.
        if (appOpenAdManager) appOpenAdManager->LoadAd();
        break;
    case AdFormat::Banner:
        break;
    }
}

void Advertisements::onAdRevenuePaid(AdFormat format, const platform::AdInfo& info) {
    switch (format) {
    case AdFormat::Interstitial:
        spdlog::info("Interstitial revenue paid");
        RevenueReport(AdType::INTERSTITIAL, info, interstitialPlacement, true);
        break;
    case AdFormat::Rewarded:
        spdlog::info("Rewarded ad revenue paid");
        RevenueReport(AdType::REWARDED_VIDEO, info, rewardedPlacement, true);
        break;
    case AdFormat::Banner: {
        spdlog::info("Banner ad revenue paid");
        // A shown banner counts once per ShowBanner, however often it refreshes.
        const bool report = isBannerShowed && !_isBannerReportedAfterLastShow;
        // Revenue goes to attribution on every refresh, while the show is reported once. Three
        // payments during one showing give three attribution reports and one monitoring report.
        RevenueReport(AdType::BANNERS, info, "NA", report);
        if (report) _isBannerReportedAfterLastShow = true;
        break;
    }
    case AdFormat::AppOpen:
        RevenueReport(AdType::APP_OPEN, info, "NA", true);
        break;
    }
}

void Advertisements::onAdReceivedReward(AdFormat format, const platform::AdReward& /*reward*/,
                                        const platform::AdInfo& /*info*/) {
    if (format != AdFormat::Rewarded) return;
    spdlog::info("Rewarded ad received reward");
    // Only notes the reward. `onAdHidden` hands it to the caller, so the game does not act on it
    // while the video still covers the screen.
    isRewarded = true;
}

} // namespace kerb::services
