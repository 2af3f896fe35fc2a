// The local advertisement service: house cards and a banner that the game draws itself, built from the
// layouts under `layouts/ads/` in the assets folder. Nothing leaves the machine.
//
// A full-screen advertisement is a card over everything, on its own canvas kept across scene loads, with a
// countdown on real time and a close button named "close" that works from the start. While it shows the app
// is paused, as a phone pauses a game under a full-screen advertisement. A rewarded card whose countdown ran
// out has earned its reward; closed before that, it earns none. The banner is a strip across the bottom of
// the screen (see `bannerHeightFraction`) that refreshes on real time while it shows. The consent dialog is
// a small card with a close button.
//
// By the settings, loads can be left unfilled and shows made to fail, to try those paths. Every callback
// comes through the completion queue, on a later frame.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "platform/ad_network.hpp"
#include "platform/completion_queue.hpp"
#include "platform/settings.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kerb::platform {

struct HouseAdOptions {
    bool fill = true;         // "houseAdsFill": loads fill; false: every load fails with no fill
    bool failToShow = false;  // "houseAdsFailToShow": every full-screen show fails to display
    double loadSeconds = 0.5; // "houseAdsLoadSeconds": how long a load takes to fill or fail, real time
    // Length of each full-screen card, real seconds ("houseAdsInterstitialSeconds", ...).
    double interstitialSeconds = 5;
    double rewardedSeconds = 10;
    double appOpenSeconds = 3;
    double bannerRefreshSeconds = 30;                                 // "houseAdsBannerRefreshSeconds"
    bool consentApplies = true;                                       // "houseAdsConsentApplies"
    std::string networkName = "House Cards";                          // "houseAdsNetworkName"
    std::string adapterClassName = "house.adapters.HouseCardAdapter"; // "houseAdsAdapterClassName"

    static HouseAdOptions From(const Settings& settings);
    [[nodiscard]] double secondsOf(AdFormat format) const;
};

// The full-screen card: counts down on real time and hears its close button. Its texts are data of the
// layout; "{0}" in a countdown text is the whole seconds left.
class HouseAdCard : public engine::Component {
  public:
    engine::Handle<engine::TextGraphic> message;
    engine::Handle<engine::TextGraphic> countdown;
    engine::Handle<engine::UIButton> close;
    std::array<std::string, 4> messages;     // by format
    std::string countdownText = "{0}";       // while an interstitial or app-open card counts down
    std::string rewardCountdownText = "{0}"; // while a rewarded card counts down
    std::string rewardEarnedText;
    std::string doneText;

    // Starts the card: `ranOut` once the countdown reaches 0, `closed` when the close button is tapped.
    void begin(AdFormat format, double seconds, std::function<void()> ranOut, std::function<void()> closed);
    [[nodiscard]] double remaining() const { return remaining_; }

    void update() override;

  private:
    void show();

    AdFormat format_ = AdFormat::Interstitial;
    double remaining_ = 0;
    bool ranOut_ = false;
    std::function<void()> onRanOut_;
};

// The banner strip: refreshes every `period` real seconds while it shows.
class HouseBanner : public engine::Component {
  public:
    void begin(double period, std::function<void()> refreshed);
    void update() override;

  private:
    double period_ = 30;
    double untilRefresh_ = 30;
    std::function<void()> refreshed_;
};

class HouseAdNetwork final : public AdNetwork {
  public:
    static constexpr std::string_view fullscreenLayout = "layouts/ads/fullscreen.json";
    static constexpr std::string_view bannerLayout = "layouts/ads/banner.json";
    static constexpr std::string_view consentLayout = "layouts/ads/consent.json";

    HouseAdNetwork(engine::World& world, std::filesystem::path assets, HouseAdOptions options);
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;
    ~HouseAdNetwork() override;

    // Registers the layout type "HouseAdCard" (the network does it itself when made).
    static void RegisterLayoutTypes(engine::LayoutRegistry& registry);

    void setExtraParameter(std::string_view key, std::string_view value) override;
    void initialize(std::string_view sdkKey, std::function<void()> ready) override;
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    void setListener(AdListener* listener) override { listener_ = listener; }
    void showMediationDebugger() override;

    void createBanner(std::string_view adUnitId, engine::Color background) override;
    void hideBanner(std::string_view adUnitId) override;
    void load(AdFormat format, std::string_view adUnitId) override;
    [[nodiscard]] bool isReady(AdFormat format, std::string_view adUnitId) const override;
    void show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;

    [[nodiscard]] bool consentApplies() const override { return options_.consentApplies; }
    void showConsentDialog(std::function<void()> closed) override;

    // What is on screen, for tests and tools.
    [[nodiscard]] HouseAdCard* card() const { return card_.get(); }
    [[nodiscard]] engine::Object* banner() const { return banner_.get(); }
    [[nodiscard]] engine::Object* consentDialog() const { return consent_.get(); }

  private:
    using Key = std::pair<AdFormat, std::string>;

    [[nodiscard]] AdInfo info(AdFormat format, std::string_view adUnitId,
                              std::string_view placement = {}) const;
    // Builds a layout on the persistent scene, switched on; nothing (logged) when it cannot be built.
    engine::Object* build(std::string_view layout);
    void deliver(std::function<void(AdListener&)> callback);
    void showFullscreen(AdFormat format, std::string_view adUnitId, std::string_view placement);
    void closeFullscreen(AdFormat format, const AdInfo& shown);
    void showBanner(std::string_view adUnitId);

    engine::World& world_;
    std::filesystem::path assets_;
    HouseAdOptions options_;
    CompletionQueue completions_;
    AdListener* listener_ = nullptr;
    bool initialized_ = false;
    std::set<Key> ready_;
    std::optional<engine::Color> bannerBackground_;
    std::string bannerUnit_;
    engine::Handle<HouseAdCard> card_;
    engine::Handle<engine::Object> banner_;
    engine::Handle<engine::Object> consent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace kerb::platform
