// The settings pop-up: three switches (vibration, sound effects, background music), the privacy button for
// players in a consent region, the game-services sign-in, saving the player's data to the cloud slot and
// looking for a cloud copy to restore, and a hidden display of the player's game-services id, revealed by
// tapping the title a few times. The play screen's settings button opens it.
//
// The sound switches live in the preferences ("is_bg_music_enable", "is_music_enable"; on unless set to
// 0) and are saved at once; the vibration switch is the profile's. "is_sync_data_cloud" is 1 once a restore
// was done or the cloud held nothing, and the sync button then stays hidden. While a sign-in or a cloud load
// or save runs, the play screen's loading overlay blocks the screen.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "framework/singleton_component.hpp"

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace kerb::engine {
class Image;
class Text;
} // namespace kerb::engine
namespace Vandrel {
class Button;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;

class Setting final : public TovanCore::Base::SingletonComponent<Setting> {
  public:
    static constexpr std::string_view ClassName = "Setting";
    static constexpr std::string_view BackgroundMusicKey = "is_bg_music_enable";
    static constexpr std::string_view MusicKey = "is_music_enable";
    static constexpr std::string_view SyncDataKey = "is_sync_data_cloud";

    // The pop-up itself; its closings are counted (`enableCount`) for the test tool.
    kerb::engine::Handle<Popup> frame;
    kerb::engine::Handle<kerb::engine::Image> vibrationImage;
    kerb::engine::Handle<kerb::engine::Image> musicImage;
    kerb::engine::Handle<kerb::engine::Image> musicBackgroundImage;
    kerb::engine::Handle<Vandrel::Button> vibrationButton;
    kerb::engine::Handle<Vandrel::Button> musicButton;
    kerb::engine::Handle<Vandrel::Button> musicBackgroundButton;
    std::optional<kerb::engine::Sprite> buttonOn;
    std::optional<kerb::engine::Sprite> buttonOff;
    kerb::engine::Handle<kerb::engine::Object> privacySettingButton;
    kerb::engine::Handle<kerb::engine::Object> loginGroup;
    kerb::engine::Handle<kerb::engine::Object> loggedinGroup;
    kerb::engine::Handle<kerb::engine::Object> saveDataButton;
    kerb::engine::Handle<kerb::engine::Object> syncDataButton;
    kerb::engine::Handle<kerb::engine::Object> userIdContainer;
    kerb::engine::Handle<kerb::engine::Text> userIDText;
    // Taps on the title since the id was last revealed.
    int settingClickCount = 0;

    // --- the stored switches (of the current run's preferences)
    [[nodiscard]] static bool IsBackgroundMusicEnable();
    static void IsBackgroundMusicEnable(bool on);
    [[nodiscard]] static bool IsMusicEnable();
    static void IsMusicEnable(bool on);
    [[nodiscard]] static bool isSyncData();
    static void isSyncData(bool synced);

    // How often the pop-up was closed in this scene.
    [[nodiscard]] int enableCount() const;

    void OpenPopupSetting();
    void ClosePopupSetting();
    // The switches: each inverts its state and applies it.
    void VibrationSetting();
    void MusicSetting();
    void BackgroundMusicSetting();
    void OnTurnOnVibration();
    void OnTurnOffVibration();
    void OnUnmuteBackgroundMusic();
    void OnMuteBackgroundMusic();
    void OnUnmuteMusic();
    void OnMuteMusic();
    // Applies both stored sound states again.
    void OnUpdateSoundSettings();

    void ShowPrivacySettings();
    void LoginManually();
    void SaveDataToCloud();
    // The sync button: looks for a cloud copy.
    void SyncData();
    void CheckUserLogin();
    void CheckExistDataOnCloud();
    // Hidden: see-through and inert; shown: visible and usable.
    void HideFrame(bool hide);
    void OnSettingLabelClicked();
    void OnCopyUserId();

    // Binds the buttons, links itself into the play screen's registry and applies the stored states.
    void start() override;

  private:
    void LoadingOverlay(bool show);
    // Shows a toast at once; one still showing is cut off and replaced.
    void Toast(const char* text, float seconds);
    void SetFace(const kerb::engine::Handle<kerb::engine::Image>& image, bool on);
    // Shows or hides the sync button; the save button stands alone in the middle of their row without it.
    void ShowSyncButton(bool on);

    // The save button's place beside the sync button, as the layout has it.
    std::optional<glm::vec2> saveBesideSync_;
};

// The play screen's settings button: it opens the settings while the level is in play.
class SettingButton final : public kerb::engine::Component {
  public:
    kerb::engine::Handle<Vandrel::Button> settingButton;

    void OpenSettingPopup();
    // Binds `settingButton`, or else the play screen's top-bar button "settings".
    void start() override;
};

} // namespace Game::Gameplay::Scripts::Ui
