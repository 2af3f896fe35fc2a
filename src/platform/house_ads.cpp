/*
 * Draws placeholder advertisements from layout files and reports them to an AdListener as an ad
 * network would. A load puts a format and unit into a ready set after a delay, a full-screen show
 * takes it out again and builds a card, and the card's countdown and close button call back into
 * the network, which posts the reward and the hidden event. Listener calls go through the
 * completion queue, so none runs inside the request that caused it. The card and banner components
 * live in the world and can outlast the network, so their closures test a weak pointer before
 * touching it.
 */
#include "platform/house_ads.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/layout_art.hpp"
#include "engine/ui/rect_transform.hpp"

#include <cmath>
#include <spdlog/spdlog.h>

namespace kerb::platform {

namespace {

using engine::Object;

// The value indexes HouseAdCard::messages without a bounds check, so AdFormat must number its
// formats 0 to 3 in the order in which RegisterLayoutTypes fills that array: banner, interstitial,
// rewarded, app open.
std::size_t indexOf(AdFormat format) {
    return static_cast<std::size_t>(format);
}

// "{0}" in `text` replaced by the whole seconds left, rounded up.
std::string withSeconds(std::string text, double seconds) {
    // Rounding up keeps the count at 1 or more until time is really up: 4.2 seconds left reads "5"
    // and 0.1 reads "1". A negative time counts as 0.
    const std::string count = std::to_string(static_cast<long long>(std::ceil(std::max(seconds, 0.0))));
    // Replaces the first "{0}" only; a text without one is shown as it stands.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, count);
    return text;
}

// A layout may leave a part out; its handle is then empty and the text is dropped.
void setText(const engine::Handle<engine::TextGraphic>& part, std::string text) {
    if (part) part->text = std::move(text);
}

} // namespace

// Each setting is read with the member's own initial value as its fallback, so a default is
// changed in the struct alone.
HouseAdOptions HouseAdOptions::From(const Settings& settings) {
    HouseAdOptions o;
    o.fill = settings.get<bool>("houseAdsFill", o.fill);
    o.failToShow = settings.get<bool>("houseAdsFailToShow", o.failToShow);
    o.loadSeconds = settings.get<double>("houseAdsLoadSeconds", o.loadSeconds);
    o.interstitialSeconds = settings.get<double>("houseAdsInterstitialSeconds", o.interstitialSeconds);
    o.rewardedSeconds = settings.get<double>("houseAdsRewardedSeconds", o.rewardedSeconds);
    o.appOpenSeconds = settings.get<double>("houseAdsAppOpenSeconds", o.appOpenSeconds);
    o.bannerRefreshSeconds = settings.get<double>("houseAdsBannerRefreshSeconds", o.bannerRefreshSeconds);
    o.consentApplies = settings.get<bool>("houseAdsConsentApplies", o.consentApplies);
    o.networkName = settings.getString("houseAdsNetworkName", o.networkName);
    o.adapterClassName = settings.getString("houseAdsAdapterClassName", o.adapterClassName);
    return o;
}

// A banner has no length of its own and gets the interstitial's; showFullscreen, which asks for
// the length, is not reached for banners.
double HouseAdOptions::secondsOf(AdFormat format) const {
    switch (format) {
    case AdFormat::Rewarded:
        return rewardedSeconds;
    case AdFormat::AppOpen:
        return appOpenSeconds;
    case AdFormat::Interstitial:
    case AdFormat::Banner:
        break;
    }
    return interstitialSeconds;
}

// --- the card and the strip ---------------------------------------------------------------------------

void HouseAdCard::begin(AdFormat format, double seconds, std::function<void()> ranOut,
                        std::function<void()> closed) {
    format_ = format;
    remaining_ = std::max(seconds, 0.0);
    // Cleared so that update counts again if the same card is begun a second time.
    ranOut_ = false;
    onRanOut_ = std::move(ranOut);
    setText(message, messages[indexOf(format)]);
    if (close) close->onClick.listen(lifeWatch(), std::move(closed));
    show();
}

void HouseAdCard::update() {
    // Once time is up the card stays on screen with its final text, until it is closed.
    if (ranOut_) return;
    remaining_ -= world().time().unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 0;
        ranOut_ = true;
        show();
        // The member is emptied before the call, so the callback runs once for each begin, and it
        // can safely set a new one.
        if (onRanOut_) std::exchange(onRanOut_, {})();
        return;
    }
    show();
}

void HouseAdCard::show() {
    if (ranOut_) {
        setText(countdown, format_ == AdFormat::Rewarded ? rewardEarnedText : doneText);
        return;
    }
    setText(countdown,
            withSeconds(format_ == AdFormat::Rewarded ? rewardCountdownText : countdownText, remaining_));
}

void HouseBanner::begin(double period, std::function<void()> refreshed) {
    // At least one second, since a period of zero or less would refresh on every frame.
    period_ = std::max(period, 1.0);
    untilRefresh_ = period_;
    refreshed_ = std::move(refreshed);
}

void HouseBanner::update() {
    // Set again on every frame so that the strip's height follows a change of the screen's shape.
    if (auto* rect = object().get<engine::RectTransform>())
        rect->setAnchorMax({1.0F, static_cast<float>(bannerHeightFraction(screenAspect(world())))});
    untilRefresh_ -= world().time().unscaledDeltaTime;
    if (untilRefresh_ > 0) return;
    // Adding the period, not resetting to it, carries the overshoot over and avoids drift: with a
    // period of 30 and a frame that ends 0.02 late, the next wait is 29.98. A single update
    // refreshes at most once, however long the frame was.
    untilRefresh_ += period_;
    if (refreshed_) refreshed_();
}

// --- the network --------------------------------------------------------------------------------------

HouseAdNetwork::HouseAdNetwork(engine::World& world, std::filesystem::path assets, HouseAdOptions options)
    : world_(world), assets_(std::move(assets)), options_(std::move(options)), completions_(world) {
    // Has to come before the first build, which looks the layout's types up in this registry.
    RegisterLayoutTypes(engine::LayoutRegistry::of(world));
}

// The closures test whether `alive_` has expired, not the value it points to. The network holds
// the sole shared pointer, so they stop acting once the members are destroyed; keeping a shared
// copy elsewhere would defeat that check.
HouseAdNetwork::~HouseAdNetwork() {
    *alive_ = false;
}

void HouseAdNetwork::RegisterLayoutTypes(engine::LayoutRegistry& registry) {
    registry.add("HouseAdCard", [](Object& o, const engine::LayoutFields& f) {
        auto& card = o.add<HouseAdCard>();
        f.part<engine::TextGraphic>(
            "message", [&card](engine::TextGraphic& t) { card.message = t.handle<engine::TextGraphic>(); });
        f.part<engine::TextGraphic>("countdown", [&card](engine::TextGraphic& t) {
            card.countdown = t.handle<engine::TextGraphic>();
        });
        f.part<engine::UIButton>("close",
                                 [&card](engine::UIButton& b) { card.close = b.handle<engine::UIButton>(); });
        // In the order of AdFormat's values, which indexOf relies on.
        card.messages = {f.string("bannerText", {}), f.string("interstitialText", {}),
                         f.string("rewardedText", {}), f.string("appOpenText", {})};
        // Each of these texts falls back to the value the card already has when the layout does
        // not give one.
        card.countdownText = f.string("countdownText", card.countdownText);
        card.rewardCountdownText = f.string("rewardCountdownText", card.rewardCountdownText);
        card.rewardEarnedText = f.string("rewardEarnedText", card.rewardEarnedText);
        card.doneText = f.string("doneText", card.doneText);
    });
    registry.add("HouseBanner", [](Object& o, const engine::LayoutFields&) { o.add<HouseBanner>(); });
}

void HouseAdNetwork::setExtraParameter(std::string_view key, std::string_view value) {
    spdlog::debug("house cards: extra parameter {} = {}", key, value);
}

void HouseAdNetwork::initialize(std::string_view /*sdkKey*/, std::function<void()> ready) {
    completions_.post([this, ready = std::move(ready)] {
        initialized_ = true;
        if (ready) ready();
    });
}

void HouseAdNetwork::showMediationDebugger() {
    spdlog::info("house cards: one network, \"{}\", with nothing to debug", options_.networkName);
}

AdInfo HouseAdNetwork::info(AdFormat format, std::string_view adUnitId, std::string_view placement) const {
    AdInfo i;
    i.adUnitId = adUnitId;
    i.format = formatName(format);
    i.networkName = options_.networkName;
    i.placement = placement;
    i.waterfall = AdWaterfall{"house", {{options_.networkName, options_.adapterClassName, 0}}};
    return i;
}

void HouseAdNetwork::deliver(std::function<void(AdListener&)> callback) {
    // The listener is looked up on delivery, not when the event is posted, so a listener set in
    // between gets the event, and with none set it is dropped.
    completions_.post([this, callback = std::move(callback)] {
        if (listener_) callback(*listener_);
    });
}

// Callers must handle null. Only a LayoutError is caught here; another exception passes through to
// the caller.
Object* HouseAdNetwork::build(std::string_view layout) {
    const std::filesystem::path file = assets_ / layout;
    try {
        Object& root = engine::Layout::load(file, engine::LayoutRegistry::of(world_)).build(world_);
        root.keepAcrossLoads();
        engine::registerLayoutArt(world_, root);
        return &root;
    } catch (const engine::LayoutError& e) {
        spdlog::error("house cards: {}", e.what());
        return nullptr;
    }
}

// --- loading ------------------------------------------------------------------------------------------

void HouseAdNetwork::load(AdFormat format, std::string_view adUnitId) {
    if (!options_.fill) {
        // The unit is copied into a string because the caller's view may be gone when the delay
        // ends.
        completions_.postAfter(options_.loadSeconds, [this, format, unit = std::string(adUnitId)] {
            if (listener_)
                listener_->onAdLoadFailed(format, unit,
                                          {AdErrorCode::NoFill, "no house card to fill the request"});
        });
        return;
    }
    const AdInfo loaded = info(format, adUnitId);
    completions_.postAfter(options_.loadSeconds, [this, format, loaded] {
        // Marked ready before the listener hears of it, so that onAdLoaded can call show at once.
        // Loading the same format and unit twice still leaves one entry, good for one show.
        ready_.insert({format, loaded.adUnitId});
        if (listener_) listener_->onAdLoaded(format, loaded);
    });
}

bool HouseAdNetwork::isReady(AdFormat format, std::string_view adUnitId) const {
    return ready_.contains({format, std::string(adUnitId)});
}

// --- showing ------------------------------------------------------------------------------------------

void HouseAdNetwork::show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
    if (format == AdFormat::Banner)
        showBanner(adUnitId);
    else
        showFullscreen(format, adUnitId, placement);
}

void HouseAdNetwork::showFullscreen(AdFormat format, std::string_view adUnitId, std::string_view placement) {
    const AdInfo shown = info(format, adUnitId, placement);
    const auto fail = [&](AdErrorCode code, std::string message) {
        deliver([format, shown, error = AdError{code, std::move(message)}](AdListener& l) {
            l.onAdDisplayFailed(format, error, shown);
        });
    };
    // Tested before the ready entry is taken, so a show refused for this reason leaves the loaded
    // card available for later.
    if (card_) return fail(AdErrorCode::FullscreenAlreadyShowing, "a house card is on screen already");
    // Erasing is both the test and the use of the load. A show that fails further down has spent
    // it too: with `failToShow` set, the first show gives DisplayFailed and a second without a new
    // load gives NotReady.
    if (!ready_.erase({format, shown.adUnitId}))
        return fail(AdErrorCode::NotReady, "no house card is loaded");
    if (options_.failToShow) return fail(AdErrorCode::DisplayFailed, "house cards are set to fail to show");
    Object* root = build(fullscreenLayout);
    auto* card = root ? root->getInChildren<HouseAdCard>(true) : nullptr;
    if (!card) {
        if (root) root->destroy();
        return fail(AdErrorCode::DisplayFailed, "the house card's layout cannot be built");
    }
    card_ = card->handle<HouseAdCard>();
    const std::weak_ptr<bool> alive = alive_;
    card->begin(
        format, options_.secondsOf(format),
        [this, alive, format, shown] {
            // Only a rewarded card earns something by running out; for the other formats the end
            // of the countdown changes just the text.
            if (alive.expired() || format != AdFormat::Rewarded) return;
            deliver([format, shown](AdListener& l) { l.onAdReceivedReward(format, {"reward", 1}, shown); });
        },
        [this, alive, format, shown] {
            if (!alive.expired()) closeFullscreen(format, shown);
        });
    // The app goes to the background under the advertisement, then hears that it is on screen.
    completions_.post([this, format, shown] {
        world_.setApplicationPaused(true);
        if (listener_) listener_->onAdDisplayed(format, shown);
        // The listener is tested again because onAdDisplayed may have cleared it through
        // setListener.
        if (listener_) listener_->onAdRevenuePaid(format, shown);
    });
}

void HouseAdNetwork::closeFullscreen(AdFormat format, const AdInfo& shown) {
    // A second tap finds no card and does nothing, so the hidden event is not sent twice.
    if (!card_) return;
    Object* root = &card_->object();
    // The card component may sit deep inside its layout; destroying its object alone would leave
    // the rest of the layout on screen.
    while (root->parent())
        root = root->parent();
    root->destroy();
    card_.reset();
    world_.setApplicationPaused(false);
    deliver([format, shown](AdListener& l) { l.onAdHidden(format, shown); });
}

// Builds nothing: the colour is kept for the next showBanner, and a strip already on screen does
// not change.
void HouseAdNetwork::createBanner(std::string_view adUnitId, engine::Color background) {
    bannerUnit_ = adUnitId;
    bannerBackground_ = background;
}

void HouseAdNetwork::showBanner(std::string_view adUnitId) {
    // A banner needs no earlier load. With one already up, or with `fill` off, the request ends
    // here without a callback.
    if (banner_ || !options_.fill) return;
    Object* root = build(bannerLayout);
    if (!root) return;
    banner_ = root->handle();
    auto* strip = root->getInChildren<HouseBanner>(true);
    if (!strip) {
        spdlog::error("house cards: {} has no HouseBanner", bannerLayout);
        return;
    }
    if (bannerBackground_)
        if (auto* back = strip->object().get<engine::Image>()) back->color = *bannerBackground_;
    const AdInfo shown = info(AdFormat::Banner, adUnitId, "");
    const std::weak_ptr<bool> alive = alive_;
    strip->begin(options_.bannerRefreshSeconds, [this, alive, shown] {
        if (alive.expired()) return;
        deliver([shown](AdListener& l) {
            l.onAdLoaded(AdFormat::Banner, shown);
            l.onAdRevenuePaid(AdFormat::Banner, shown);
        });
    });
    // The first view pays at once, while the strip's own callback comes only after a full period.
    // With 30 seconds, revenue is reported at the start and then about every 30 seconds, each
    // later time after an onAdLoaded.
    deliver([shown](AdListener& l) { l.onAdRevenuePaid(AdFormat::Banner, shown); });
}

// The unit is ignored because there is at most one banner. Clearing the handle lets showBanner
// build a new strip.
void HouseAdNetwork::hideBanner(std::string_view /*adUnitId*/) {
    if (Object* root = banner_.get()) root->destroy();
    banner_.reset();
}

// --- consent ------------------------------------------------------------------------------------------

void HouseAdNetwork::showConsentDialog(std::function<void()> closed) {
    if (consent_) return;
    Object* root = build(consentLayout);
    if (!root) {
        // `closed` is still called when no dialog can be shown, here and for a missing close
        // button, so a caller waiting for it can go on.
        completions_.post(std::move(closed));
        return;
    }
    consent_ = root->handle();
    auto* button = engine::locatePart(*root, "close");
    auto* close = button ? button->get<engine::UIButton>() : nullptr;
    if (!close) {
        spdlog::error("house cards: {} has no close button", consentLayout);
        root->destroy();
        completions_.post(std::move(closed));
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    close->onClick.listen(root->lifeWatch(), [this, alive, closed = std::move(closed)] {
        if (alive.expired()) return;
        if (Object* dialog = consent_.get()) dialog->destroy();
        consent_.reset();
        completions_.post(closed);
    });
}

} // namespace kerb::platform
