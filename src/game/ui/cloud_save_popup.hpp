// The cloud-save pop-up: the settings found a copy of the player's data in the cloud, and it shows when the
// copy was written and its displayed level and coins. Confirming loads the sync scene, which writes the copy
// to the device; cancelling closes it and gives the settings back. It opens over the settings, which have
// already stopped the game, so it changes neither the phase nor the time scale when it closes.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/singleton_component.hpp"
#include "framework/text.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace Game::Gameplay::Scripts::Ui {

class Popup;

class SyncDataPopup final : public TovanCore::Base::SingletonComponent<SyncDataPopup> {
  public:
    static constexpr std::string_view ClassName = "SyncDataPopup";
    static constexpr std::string_view SyncSceneName = "SyncData";

    kerb::engine::Handle<Popup> container;
    kerb::engine::Handle<Vandrel::Text> timeText;
    // Templates with "{0}".
    kerb::engine::Handle<Vandrel::Text> levelText;
    kerb::engine::Handle<Vandrel::Text> coinText;
    std::function<void()> onCancelSync;

    // Shows the copy's time, level and coins; false, showing nothing, when the encrypted profile text
    // cannot be read (it does not decrypt, or lacks "levelDisplay" or "nCoins").
    bool ShowPopup(std::string_view profileText, std::string_view time, std::function<void()> cancel);
    // The confirm button: the sync scene takes over.
    void OnSyncData();
    // The cancel button.
    void OnCancelSyncData();

    void start() override;
};

} // namespace Game::Gameplay::Scripts::Ui
