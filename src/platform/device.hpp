// What the game asks of the device it runs on: a short vibration, the clipboard and opening a web or store
// link. The local form works through SDL: rumble on the first haptic device when there is one, the
// system clipboard, and the desktop's handler for links.
#pragma once

#include <SDL_haptic.h>
#include <chrono>
#include <string_view>

namespace kerb::platform {

class Device {
  public:
    virtual ~Device() = default;
    // The player's switch; while off, `vibrate` does nothing.
    virtual void setHapticsEnabled(bool enabled) = 0;
    virtual void vibrate(std::chrono::milliseconds duration) = 0;
    virtual bool setClipboardText(std::string_view text) = 0;
    // Opens only http, https and market links; anything else opens nothing and gives false.
    virtual bool openLink(std::string_view url) = 0;
};

// True for an http or https link with a host, or a market link, made only of printable characters.
bool isOpenableLink(std::string_view url);

class SdlDevice final : public Device {
  public:
    // `rumbleStrength` from 0 to 1 (a setting).
    explicit SdlDevice(float rumbleStrength);
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;
    ~SdlDevice() override;

    void setHapticsEnabled(bool enabled) override { hapticsEnabled_ = enabled; }
    void vibrate(std::chrono::milliseconds duration) override;
    bool setClipboardText(std::string_view text) override;
    bool openLink(std::string_view url) override;

  private:
    float rumbleStrength_;
    bool hapticsEnabled_ = true;
    bool hapticSubsystem_ = false;
    SDL_Haptic* haptic_ = nullptr;
};

} // namespace kerb::platform
