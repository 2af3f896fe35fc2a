// The advertisement service the game shows its advertisements through: four formats (a banner strip at the
// bottom of the screen, and full-screen interstitial, rewarded and app-open advertisements), each loaded and
// shown by ad unit, with a listener that hears what happens to them, and a consent check with its dialog.
// A real provider implements `AdNetwork`; the local form is `HouseAdNetwork` (house_ads.hpp).
//
// Every callback arrives on the main thread on a later frame than the call that caused it. For a full-screen
// advertisement the order is: loaded (or load failed); after a show, displayed and revenue paid (or display
// failed); a rewarded one that ran to its end, reward received; hidden when it closes. A shown banner is
// loaded and pays revenue again each time it refreshes.
#pragma once

#include "engine/core/world.hpp"
#include "engine/render/color.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// The service's own name of a format, as its advertisement records carry it.
[[nodiscard]] std::string_view formatName(AdFormat format);

// One answer of the waterfall that filled (or failed to fill) a load.
struct AdNetworkResponse {
    std::optional<std::string> mediatedNetwork; // none when no network was asked
    std::string adapterClassName;
    std::int64_t latencyMillis = 0;
};

struct AdWaterfall {
    std::string name;
    std::vector<AdNetworkResponse> responses;
};

// What the service tells about one advertisement.
struct AdInfo {
    std::string adUnitId;
    std::string format; // formatName
    std::string networkName;
    std::string placement;
    double revenue = 0; // in US dollars
    std::optional<AdWaterfall> waterfall;
};

enum class AdErrorCode {
    NoFill,
    NetworkError,
    NotReady,
    DisplayFailed,
    FullscreenAlreadyShowing,
    Unspecified
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// "NO_FILL", "NETWORK_ERROR", ...
[[nodiscard]] std::string_view errorName(AdErrorCode code);

struct AdReward {
    std::string label;
    int amount = 0;
};

class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void onAdLoaded(AdFormat format, const AdInfo& info) = 0;
    virtual void onAdLoadFailed(AdFormat format, std::string_view adUnitId, const AdError& error) = 0;
    virtual void onAdDisplayed(AdFormat format, const AdInfo& info) = 0;
    virtual void onAdDisplayFailed(AdFormat format, const AdError& error, const AdInfo& info) = 0;
    virtual void onAdClicked(AdFormat format, const AdInfo& info) = 0;
    virtual void onAdHidden(AdFormat format, const AdInfo& info) = 0;
    virtual void onAdRevenuePaid(AdFormat format, const AdInfo& info) = 0;
    virtual void onAdReceivedReward(AdFormat format, const AdReward& reward, const AdInfo& info) = 0;
};

// The banner's height as a fraction of the screen's height: 8 % on screens of 9:16 and wider, and on
// narrower ones the same height as a 9:16 screen of their width would give.
inline constexpr double bannerHeightShare = 0.08;
inline constexpr double bannerReferenceAspect = 0.5625;
[[nodiscard]] double bannerHeightFraction(double widthOverHeight);
// The screen's width over its height, from the main camera's screen (a 1080 x 1920 one without a camera).
[[nodiscard]] double screenAspect(const engine::World& world);

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // Extra start parameters, before `initialize`.
    virtual void setExtraParameter(std::string_view key, std::string_view value) = 0;
    // Starts the service; `ready` on a later frame.
    virtual void initialize(std::string_view sdkKey, std::function<void()> ready) = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    virtual void setListener(AdListener* listener) = 0;
    // The service's own screen for checking its set-up.
    virtual void showMediationDebugger() = 0;

    // The banner of an ad unit, placed at the bottom centre of the screen.
    virtual void createBanner(std::string_view adUnitId, engine::Color background) = 0;
    virtual void hideBanner(std::string_view adUnitId) = 0;

    // Any format.
    virtual void load(AdFormat format, std::string_view adUnitId) = 0;
    [[nodiscard]] virtual bool isReady(AdFormat format, std::string_view adUnitId) const = 0;
    // A full-screen advertisement covers the game until it is closed; a banner shows until hidden.
    virtual void show(AdFormat format, std::string_view adUnitId, std::string_view placement) = 0;

    // Whether the player's region asks for consent, and the dialog where the player gives or changes it;
    // `closed` on a later frame.
    [[nodiscard]] virtual bool consentApplies() const = 0;
    virtual void showConsentDialog(std::function<void()> closed) = 0;
};

} // namespace kerb::platform
