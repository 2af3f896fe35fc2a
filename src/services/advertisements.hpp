// The game's one way to its advertisements: it starts the advertisement service, loads and shows the
// banner, interstitials, rewarded and app-open advertisements, keeps the remove-ads flag, holds interstitials
// back until a start delay after the app started and for a cooldown after every full-screen advertisement
// (both remote values), and reports every step to analytics and, when switched on, the revenue to the
// attribution service. Callers name a placement, which only analytics use.
//
// `Advertisements` makes itself on first use, on an object of its own kept across scene loads. Everything
// runs on the main thread: the service's callbacks arrive there on later frames, and the waits are routines
// of this component. The settings are read by `AdSettings::Load`; without "adsSdkKey" the manager logs
// "Not properly configured" and never starts the service. The start never holds the game up for long:
// `IsStartSettled` tells the loading screen that the service is ready, cannot start, or has not answered
// within the setting "serviceStartLimitSeconds" of real time (10 s); the game then goes on without
// advertisements until the service does answer.
#pragma once

#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/ui_event.hpp"
#include "framework/singleton_component.hpp"
#include "framework/static_event.hpp"
#include "platform/ad_network.hpp"
#include "services/monitoring_events.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::services {

// The advertisement settings, in the order the settings asset declares them. The fields without a setting
// are carried for other builds (another platform, a further network, a non-mediated app-open unit); nothing
// consults them, and the cooldown comes from the remote value `interstitialTimer`.
struct AdSettings {
    bool enableAppOpenAds = false;
    std::string appOpenAdsUnitIdAndroid;
    std::string appOpenAdsUnitIdiOS;
    bool enableMediationAppOpenAds = false;       // "adsEnableAppOpen"
    std::string mediationAppOpenAdsUnitIdAndroid; // "adsAppOpenUnitId"
    std::string mediationAppOpenAdsUnitIdIos;
    bool enableMediation = true;
    std::string mediationSdkKeyAndroid;    // "adsSdkKey"
    std::string bannerUnitIdAndroid;       // "adsBannerUnitId"
    std::string interstitialUnitIdAndroid; // "adsInterstitialUnitId"
    std::string rewardedUnitIdAndroid;     // "adsRewardedUnitId"
    std::string mediationSdkKeyiOS;
    std::string bannerUnitIdiOS;
    std::string interstitialUnitIdiOS;
    std::string rewardedUnitIdiOS;
    float interstitialTimer = 0;
    bool useExtraNetworkAds = false;
    bool enableAdRevenueReport = false; // "adsEnableRevenueReport"
    bool showMediationDebugger = false; // "adsShowMediationDebugger"
    // Build settings that the asset leaves to the build.
    std::string testDeviceHashedId; // "adsTestDeviceHashedId"
    std::string revenueSourceName;  // "adsRevenueSourceName"

    // None when the settings carry no "adsSdkKey".
    static std::optional<AdSettings> Load();
};

// The app-open ad unit and its three steps.
class AppOpenAdManager {
  public:
    explicit AppOpenAdManager(std::string adUnitId) : AppOpenAdUnitId(std::move(adUnitId)) {}
    std::string AppOpenAdUnitId;

    void LoadAd() const;
    [[nodiscard]] bool IsAdReady() const;
    // Shows one only when one is ready.
    void ShowAd() const;
};

// The names of the build switches of the advertisement side; nothing reads them while the game runs.
struct Constants {
    static constexpr std::string_view UseAtt = "USE_ATT";
    static constexpr std::string_view EnableAppOpenAds = "ENABLE_APP_OPEN_ADS";
    static constexpr std::string_view UseExtraNetworkAds = "USE_EXTRA_NETWORK_ADS";
    static constexpr std::string_view UseMediation = "USE_MEDIATION";
};

// Announced on the platform's typed broadcaster each time a rewarded advertisement closes.
struct RewardCloseEvent {
    std::string data;

    static void Trigger(std::string_view data);
    // The record last announced in this run.
    [[nodiscard]] static const RewardCloseEvent& e();
    [[nodiscard]] static Vandrel::StaticEvent<const RewardCloseEvent&>& Broadcaster();
};

class Advertisements final : public TovanCore::Base::SingletonComponent<Advertisements>,
                             private platform::AdListener {
  public:
    static constexpr std::string_view ClassName = "Advertisements";
    static constexpr std::string_view removeAds = "RemoveAds";
    // How long a failed interstitial or rewarded load waits before it tries again (real seconds).
    static constexpr double reloadSeconds = 10;

    using SucceedCallback = std::function<void(bool rewarded)>;

    // --- start ---------------------------------------------------------------------------------------------
    // Starts the service once; `onInitializeEvent` when it is ready. Later calls do nothing.
    void Initialize(std::function<void()> onInitializeEvent);
    // The service is ready.
    [[nodiscard]] static bool IsMediationInit();
    // The service is ready, or will not be soon: what the loading screen waits for.
    [[nodiscard]] static bool IsStartSettled();

    // --- showing -------------------------------------------------------------------------------------------
    void ShowInterstitial(std::string_view placement);
    // A ready interstitial with neither the start delay nor the count; `onSucceed` when it closes.
    void ShowInterstitialCallBack(std::function<void()> onSucceed);
    // `onSucceed` hears on close whether the reward was earned; it is never called when none is ready (a
    // toast says so) or the advertisement fails to show.
    void ShowRewardedAd(std::string_view placement, SucceedCallback onSucceed);
    void ShowBanner();
    void HideBanner();

    void RemoveAds(bool remove);
    [[nodiscard]] static bool IsRemoveAds();
    [[nodiscard]] static bool CanShowAds();
    [[nodiscard]] bool IsInterstitialReady() const;
    [[nodiscard]] bool IsRewardedVideoReady() const;
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadBanner();
    void DestroyReward() {}
    // The remote cooldown after a full-screen advertisement, seconds of game time; also kept in
    // `interstitialTimer`.
    float InterstitialTimer();

    [[nodiscard]] bool IsShowingAd() const { return isShowingAd_; }

    // --- state, as the rules name it -----------------------------------------------------------------------
    engine::UIEvent<> onInterstitialClose;
    engine::UIEvent<> initializeEvent;
    std::optional<AdSettings> adSettings;
    double _interstitialShownTimeStamp = 0;
    double _rewardedVideoShownTimeStamp = 0;
    double _appOpenShownTimeStamp = 0;
    bool _isBannerReportedAfterLastShow = true;
    float interstitialTimer = 0;
    bool isPauseByAds = false;
    std::optional<AppOpenAdManager> appOpenAdManager;
    std::string MediationSdkKey, InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId, AppOpenAdUnitId;
    std::string interstitialPlacement, rewardedPlacement;
    bool canShowInterstitial = false;
    float interstitialTimeCount = 0;
    engine::RoutineHandle cooldownRoutine;
    SucceedCallback onSucceed;
    bool isRewarded = false;
    bool isBannerShowed = false;
    // The time scale that a rewarded advertisement found when it was asked for.
    float rewardedTimeScale = 1;

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

  private:
    void InitMediationSdk();
    void OnSdkReady();
    engine::Routine FirstLoad();
    engine::Routine GiveUpAfter(double seconds);
    engine::Routine WaitForShowInterstitial();
    engine::Routine WaitForAppOpen();
    void StartCooldown();
    void LoadLater(void (Advertisements::*load)());
    void RevenueReport(AdType type, const platform::AdInfo& info, std::string_view placement,
                       bool reportShow);
    [[nodiscard]] double Now() const;
    [[nodiscard]] std::int32_t SecondsSince(double stamp) const;

    // The service's callbacks.
    void onAdLoaded(platform::AdFormat format, const platform::AdInfo& info) override;
    void onAdLoadFailed(platform::AdFormat format, std::string_view adUnitId,
                        const platform::AdError& error) override;
    void onAdDisplayed(platform::AdFormat format, const platform::AdInfo& info) override;
    void onAdDisplayFailed(platform::AdFormat format, const platform::AdError& error,
                           const platform::AdInfo& info) override;
    void onAdClicked(platform::AdFormat format, const platform::AdInfo& info) override;
    void onAdHidden(platform::AdFormat format, const platform::AdInfo& info) override;
    void onAdRevenuePaid(platform::AdFormat format, const platform::AdInfo& info) override;
    void onAdReceivedReward(platform::AdFormat format, const platform::AdReward& reward,
                            const platform::AdInfo& info) override;

    bool initialized_ = false;
    bool isShowingAd_ = false;
};

} // namespace kerb::services
