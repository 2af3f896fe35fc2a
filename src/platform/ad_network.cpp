/*
 * Names the format and error enums as text through tables indexed by enum value, so each table
 * must keep its enum's order, and sizes the banner from the screen's shape.
 */
#include "platform/ad_network.hpp"

#include "engine/render/camera.hpp"

#include <array>

namespace kerb::platform {

std::string_view formatName(AdFormat format) {
    constexpr std::array<std::string_view, 4> names = {"BANNER", "INTER", "REWARDED", "APPOPEN"};
    return names[static_cast<std::size_t>(format)];
}

std::string_view errorName(AdErrorCode code) {
    constexpr std::array<std::string_view, 6> names = {
        "NO_FILL",    "NETWORK_ERROR", "NOT_READY", "DISPLAY_FAILED", "FULLSCREEN_AD_ALREADY_SHOWING",
        "UNSPECIFIED"};
    return names[static_cast<std::size_t>(code)];
}

double bannerHeightFraction(double widthOverHeight) {
    if (widthOverHeight >= bannerReferenceAspect) return bannerHeightShare;
    // A 1080 x 2400 screen has aspect 0.45, so 0.08 * 0.45 / 0.5625 = 0.064, or 153.6 pixels, the
    // same as 0.08 of 1920.
    return bannerHeightShare * widthOverHeight / bannerReferenceAspect;
}

double screenAspect(const engine::World& world) {
    engine::draw::Size screen{1080, 1920};
    if (const engine::Camera* camera = engine::Camera::main(world)) screen = camera->screenSize();
    // Avoids dividing by zero; an aspect of 0 also gives a banner fraction of 0.
    if (screen.height <= 0) return 0;
    return static_cast<double>(screen.width) / static_cast<double>(screen.height);
}

} // namespace kerb::platform
