/*
 * Gives the game vibration, the clipboard and link opening through SDL. Vibration is optional: if
 * any step of the constructor's set-up fails, `haptic_` stays null and `vibrate` does nothing.
 * Links pass `isOpenableLink` before they reach the desktop.
 */
#include "platform/device.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <spdlog/spdlog.h>
#include <string>

namespace kerb::platform {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

bool isOpenableLink(std::string_view url) {
    // A link is handed to the desktop as one argument, never to a shell; printable ASCII only keeps
    // spaces, control characters and look-alike characters out of it.
    if (!std::ranges::all_of(url, [](char c) { return c > ' ' && c < 0x7f; })) return false;
    for (const std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme)) return url.size() > scheme.size() && url[scheme.size()] != '/';
    return startsWithNoCase(url, "market:") && url.size() > std::string_view("market:").size();
}

SdlDevice::SdlDevice(float rumbleStrength) : rumbleStrength_(std::clamp(rumbleStrength, 0.0F, 1.0F)) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    // Set only after the subsystem started, so the destructor quits it exactly when this object
    // began it, even if no device was opened.
    hapticSubsystem_ = true;
    if (SDL_NumHaptics() < 1) return;
    haptic_ = SDL_HapticOpen(0);
    if (haptic_ && (SDL_HapticRumbleSupported(haptic_) != SDL_TRUE || SDL_HapticRumbleInit(haptic_) != 0)) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
    }
}

SdlDevice::~SdlDevice() {
    // The device is closed before its subsystem shuts down.
    if (haptic_) SDL_HapticClose(haptic_);
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlDevice::vibrate(std::chrono::milliseconds duration) {
    // A negative duration would turn into a huge unsigned one in the cast below.
    if (!hapticsEnabled_ || !haptic_ || duration.count() <= 0) return;
    SDL_HapticRumblePlay(haptic_, rumbleStrength_, static_cast<Uint32>(duration.count()));
}

bool SdlDevice::setClipboardText(std::string_view text) {
    // SDL needs NUL-terminated text, which a string_view does not promise, hence the copy.
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

bool SdlDevice::openLink(std::string_view url) {
    if (!isOpenableLink(url)) return false;
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        spdlog::warn("could not open a link: {}", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace kerb::platform
