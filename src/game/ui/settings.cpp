/*
 * Runs the settings pop-up: the vibration and sound switches, sign-in, cloud saving and syncing,
 * the consent dialog and the player id. At start it binds the buttons and applies the stored
 * switches. A flip reads the stored state and calls the method for the opposite one, which stores
 * it, changes the picture and drives the device or the mixer, so the three stay in step. Sign-in
 * and cloud requests answer through callbacks that hold a handle to the component and look it up
 * again before using it, with the loading overlay raised meanwhile.
 */
#include "game/ui/settings.hpp"

#include "data/profile.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/cloud_save_check.hpp"
#include "game/ui/cloud_save_popup.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings_tuning.hpp"
#include "game/ui/sign_in.hpp"
#include "game/ui/sound_library.hpp"
#include "platform/local_stores.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/outside_services.hpp"

#include <spdlog/spdlog.h>
#include <string>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::audio::Track;
using kerb::services::CloudDataController;

// The stored switches are read without a component at hand, so the store comes from the current
// world. When this gives null, reads return their fallback and writes are dropped.
kerb::platform::Preferences* preferences() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? kerb::platform::LocalStores::Of(*world).preferences : nullptr;
}

// A switch of the preferences: on unless stored otherwise; a write is saved at once.
bool stored(std::string_view key, int fallback) {
    const kerb::platform::Preferences* p = preferences();
    // Only the number 1 counts as on. Without a store the fallback decides in the same way, 1 for
    // on and 0 for off.
    return (p ? p->getInt(key, fallback) : fallback) == 1;
}
void store(std::string_view key, bool on) {
    if (kerb::platform::Preferences* p = preferences()) {
        p->setInt(key, on ? 1 : 0);
        p->save();
    }
}

kerb::platform::Device* device(kerb::engine::World& world) {
    return kerb::platform::LocalStores::Of(world).device;
}

// Null when the world has no audio system; callers then still store the switch and change its
// picture.
kerb::engine::audio::SoundManager* sounds(kerb::engine::World& world) {
    auto* audio = world.findSystem<kerb::engine::AudioSystem>();
    return audio ? &audio->sounds() : nullptr;
}

void show(const kerb::engine::Handle<kerb::engine::Object>& part, bool on) {
    if (kerb::engine::Object* o = part.get()) o->setActive(on);
}

} // namespace

// --- stored switches ----------------------------------------------------------------------------------

bool Setting::IsBackgroundMusicEnable() {
    return stored(BackgroundMusicKey, 1);
}
void Setting::IsBackgroundMusicEnable(bool on) {
    store(BackgroundMusicKey, on);
}
bool Setting::IsMusicEnable() {
    return stored(MusicKey, 1);
}
void Setting::IsMusicEnable(bool on) {
    store(MusicKey, on);
}
bool Setting::isSyncData() {
    // Unlike the sound switches, this one is off until something is stored, so a new player still
    // has the sync button.
    return stored(SyncDataKey, 0);
}
void Setting::isSyncData(bool synced) {
    store(SyncDataKey, synced);
}

int Setting::enableCount() const {
    const Popup* popup = frame.get();
    return popup ? popup->enableCount : 0;
}

// --- start ----------------------------------------------------------------------------------------------

void Setting::start() {
    // When the event fires, the sound switches are read from the preferences again, so a change
    // stored elsewhere reaches the mixer and the pictures.
    if (GameEvents::HasInstance())
        GameEvents::Instance()->UpdateSoundSettings.Subscribe(*this, &Setting::OnUpdateSoundSettings);
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->setting = frame;
    // Three buttons are bound through their handles and the rest by part name. Without a frame
    // nothing is bound, but the stored switches are still applied below.
    if (Popup* popup = frame.get()) {
        if (Vandrel::Button* b = vibrationButton.get()) popup->Bind(*b, [this] { VibrationSetting(); });
        if (Vandrel::Button* b = musicButton.get()) popup->Bind(*b, [this] { MusicSetting(); });
        if (Vandrel::Button* b = musicBackgroundButton.get())
            popup->Bind(*b, [this] { BackgroundMusicSetting(); });
        popup->Bind("close", [this] { ClosePopupSetting(); });
        popup->Bind("privacy", [this] { ShowPrivacySettings(); });
        popup->Bind("login", [this] { LoginManually(); });
        popup->Bind("save", [this] { SaveDataToCloud(); });
        popup->Bind("sync", [this] { SyncData(); });
        popup->Bind("title", [this] { OnSettingLabelClicked(); });
        popup->Bind("copy", [this] { OnCopyUserId(); });
    }
    // The profile already holds this value, so writing it back changes nothing there; the call is
    // made for the picture and the device's haptics.
    if (kerb::data::Profile::VibrationSetting())
        OnTurnOnVibration();
    else
        OnTurnOffVibration();
    OnUpdateSoundSettings();
}

// --- the switches ---------------------------------------------------------------------------------------

void Setting::SetFace(const kerb::engine::Handle<kerb::engine::Image>& image, bool on) {
    if (kerb::engine::Image* i = image.get()) i->sprite = on ? buttonOn : buttonOff;
}

// Asks for no save itself, as start uses it to reapply the stored state; VibrationSetting requests
// the save after a flip.
void Setting::OnTurnOnVibration() {
    kerb::data::Profile::VibrationSetting(true);
    SetFace(vibrationImage, true);
    if (kerb::platform::Device* d = device(world())) d->setHapticsEnabled(true);
}

void Setting::OnTurnOffVibration() {
    kerb::data::Profile::VibrationSetting(false);
    SetFace(vibrationImage, false);
    if (kerb::platform::Device* d = device(world())) d->setHapticsEnabled(false);
}

void Setting::OnUnmuteBackgroundMusic() {
    IsBackgroundMusicEnable(true);
    SetFace(musicBackgroundImage, true);
    kerb::engine::audio::SoundManager* manager = sounds(world());
    // The switch is stored and its picture changed by now, so leaving early gives up only the
    // playback.
    if (!manager || !SoundLibrary::Instance()) return;
    // The music survives scene loads: it starts only when none plays.
    const auto& music = SoundLibrary::Instance()->audioLibrary.ClipOf(SoundClip::Background_music);
    // OnUpdateSoundSettings comes through here whenever music is on, and without the isPlaying
    // test each pass would start the track again.
    if (music && !manager->findSource(*music).isPlaying()) PlaySound(SoundClip::Background_music);
}

void Setting::OnMuteBackgroundMusic() {
    IsBackgroundMusicEnable(false);
    SetFace(musicBackgroundImage, false);
    // The track is stopped, not silenced, so unmuting has to start the clip anew. Effects are
    // muted by volume instead and need no restart.
    if (kerb::engine::audio::SoundManager* manager = sounds(world())) manager->stop(Track::Music);
}

void Setting::OnUnmuteMusic() {
    IsMusicEnable(true);
    SetFace(musicImage, true);
    if (kerb::engine::audio::SoundManager* manager = sounds(world())) manager->setVolume(Track::Effects, 1);
}

void Setting::OnMuteMusic() {
    IsMusicEnable(false);
    SetFace(musicImage, false);
    if (kerb::engine::audio::SoundManager* manager = sounds(world())) manager->setVolume(Track::Effects, 0);
}

void Setting::OnUpdateSoundSettings() {
    // Each branch writes back the value it has just read, so this can run repeatedly without
    // altering what is stored.
    if (IsBackgroundMusicEnable())
        OnUnmuteBackgroundMusic();
    else
        OnMuteBackgroundMusic();
    if (IsMusicEnable())
        OnUnmuteMusic();
    else
        OnMuteMusic();
}

void Setting::VibrationSetting() {
    // Two functions share this name: the one in Profile reads or writes the stored value, and this
    // one flips it.
    if (kerb::data::Profile::VibrationSetting())
        OnTurnOffVibration();
    else
        OnTurnOnVibration();
    // The profile does not mark itself for this switch; a flip must survive the player quitting.
    kerb::data::Profile::RequestSave();
}

// Flips the sound effects, not the music: the methods called here set the volume of
// Track::Effects, while BackgroundMusicSetting governs Track::Music.
void Setting::MusicSetting() {
    if (IsMusicEnable())
        OnMuteMusic();
    else
        OnUnmuteMusic();
}

void Setting::BackgroundMusicSetting() {
    if (IsBackgroundMusicEnable())
        OnMuteBackgroundMusic();
    else
        OnUnmuteBackgroundMusic();
}

// --- opening and closing --------------------------------------------------------------------------------

void Setting::OpenPopupSetting() {
    Popup* popup = frame.get();
    if (!popup) return;
    // During a level Open may refuse, and then nothing below is touched. Without a Gameplay, Show
    // is used, which gives no answer to test.
    if (Scripts::Gameplay::HasInstance()) {
        if (!popup->Open()) return;
    } else {
        popup->Show();
    }
    // Restores a frame that an earlier sync pop-up may have left hidden; it would otherwise open
    // transparent and ignore taps.
    HideFrame(false);
    const kerb::platform::AdNetwork* ads = kerb::services::OutsideServices::Of(world()).adNetwork;
    // Without an advertisement network, or where consent does not apply, the privacy button is
    // hidden.
    show(privacySettingButton, ads && ads->consentApplies());
    CheckUserLogin();
    // Only hiding is done here. While the data is not synced, both cloud buttons stay as they are.
    if (isSyncData()) ShowSyncButton(false);
}

void Setting::ClosePopupSetting() {
    if (Popup* popup = frame.get()) popup->Close();
}

// Hides the frame through a canvas group and not by deactivating it, so the pop-up stays open
// while taps pass through to whatever else is shown. A frame without a group gets one on first
// use.
void Setting::HideFrame(bool hide) {
    Popup* popup = frame.get();
    if (!popup) return;
    auto* group = popup->object().get<kerb::engine::CanvasGroup>();
    if (!group) group = &popup->object().add<kerb::engine::CanvasGroup>();
    group->alpha = hide ? 0.0F : 1.0F;
    group->interactable = !hide;
    group->blocksRaycasts = !hide;
}

// --- privacy and sign-in --------------------------------------------------------------------------------

void Setting::ShowPrivacySettings() {
    kerb::platform::AdNetwork* ads = kerb::services::OutsideServices::Of(world()).adNetwork;
    if (!ads) return;
    ads->showConsentDialog([] { spdlog::info("cmp shown successfully"); });
}

void Setting::CheckUserLogin() {
    const bool signedIn = SignIn::IsSignedIn(world());
    show(loggedinGroup, signedIn);
    show(loginGroup, !signedIn);
}

void Setting::LoginManually() {
    // The overlay stays up after a successful sign-in, because the cloud check that follows raises
    // it again and lowers it with its own answer. Any other result lowers it in the callback.
    LoadingOverlay(true);
    // The answer may come after the component is gone, so the callback holds a handle and stops
    // when it gives null.
    SignIn::Interactive(world(), [self = handle<Setting>()](SignInResult result) {
        Setting* s = self.get();
        if (!s) return;
        if (result == SignInResult::SignedIn) {
            // The cloud check's own toast, when its answer comes, replaces this one as any second toast does.
            s->Toast("Login Successful!", 1);
            s->CheckExistDataOnCloud();
        } else {
            s->LoadingOverlay(false);
            s->Toast("Login Failed!", 1);
        }
        // NotAuthenticated leaves the sign-in groups as they were; other results choose them
        // afresh.
        if (result != SignInResult::NotAuthenticated) s->CheckUserLogin();
    });
}

// --- the cloud ------------------------------------------------------------------------------------------

void Setting::SyncData() {
    CheckExistDataOnCloud();
}

void Setting::CheckExistDataOnCloud() {
    LoadingOverlay(true);
    CloudDataController::LoadCloudData(
        [self = handle<Setting>()](bool success, std::string_view data, std::string_view time) {
            Setting* s = self.get();
            if (!s) return;
            const CloudCheck check = ReadCloudAnswer(success, data);
            // Every case leaves the switch by break and so reaches the call that lowers the
            // overlay. Blank does nothing more, so the player sees no toast.
            switch (check.finding) {
            case CloudFinding::Blank:
                break;
            case CloudFinding::Copy:
                if (SyncDataPopup::HasInstance()) {
                    // The frame makes way before the sync pop-up is asked to show, and the
                    // callback passed to it brings the frame back. If ShowPopup refuses, the frame
                    // is restored here and the failure toast follows.
                    s->HideFrame(true);
                    if (SyncDataPopup::Instance()->ShowPopup(check.profileText, time, [self] {
                            if (Setting* again = self.get()) again->HideFrame(false);
                        }))
                        break;
                    s->HideFrame(false);
                }
                s->Toast("Something went wrong!", 1.5F);
                break;
            case CloudFinding::Error:
                s->Toast("Something went wrong!", 1.5F);
                break;
            case CloudFinding::Nothing:
                s->Toast("Nothing to sync!", 1.5F);
                // With nothing to bring over, the data counts as synced. Storing that keeps the
                // sync button hidden on later openings as well.
                isSyncData(true);
                s->ShowSyncButton(false);
                break;
            }
            s->LoadingOverlay(false);
        });
}

void Setting::SaveDataToCloud() {
    LoadingOverlay(true);
    CloudDataController::CommitData([self = handle<Setting>()](bool success) {
        Setting* s = self.get();
        if (!s) return;
        s->Toast(success ? "Save data successful!" : "Something went wrong! Save data failed!", 1.5F);
        // Lowered after success and failure alike, since the overlay would otherwise go on
        // covering the screen.
        s->LoadingOverlay(false);
    });
}

// --- the player id --------------------------------------------------------------------------------------

void Setting::OnSettingLabelClicked() {
    // Taps on the title add up, and closing the pop-up does not reset them. If userIdTaps is 5,
    // the first four return here, and the fifth shows the id and starts the count again from 0.
    if (++settingClickCount < SettingsTuning::Of(world()).userIdTaps) return;
    settingClickCount = 0;
    show(userIdContainer, true);
    if (kerb::engine::Text* text = userIDText.get()) {
        // The id is asked for at each reveal, so one from a sign-in made in the meantime is picked
        // up.
        const std::string id = SignIn::PlayerId(world());
        text->text = id.empty() ? "Not login!" : id;
    }
}

void Setting::OnCopyUserId() {
    if (kerb::engine::Text* text = userIDText.get())
        if (kerb::platform::Device* d = device(world())) d->setClipboardText(text->text);
    // The container is hidden whether or not anything was copied; seeing it again takes the full
    // number of taps.
    show(userIdContainer, false);
}

// --- helpers --------------------------------------------------------------------------------------------

void Setting::LoadingOverlay(bool show) {
    if (!CanvasManager::HasInstance()) return;
    if (kerb::engine::Object* overlay = CanvasManager::Instance()->loadingFullScreen.get())
        overlay->setActive(show);
}

void Setting::Toast(const char* text, float seconds) {
    if (MessageManager::HasInstance()) MessageManager::Instance()->ShowMessage(text, seconds);
}

void Setting::ShowSyncButton(bool on) {
    show(syncDataButton, on);
    kerb::engine::Object* save = saveDataButton.get();
    kerb::engine::Object* sync = syncDataButton.get();
    auto* saveRect = save ? save->get<kerb::engine::RectTransform>() : nullptr;
    const auto* syncRect = sync ? sync->get<kerb::engine::RectTransform>() : nullptr;
    // The sync button has been switched by now; a missing rectangle only leaves the save button
    // where it is.
    if (!saveRect || !syncRect) return;
    // The save button's place is remembered on the first call and later positions are worked out
    // from it, so hiding the sync button twice does not move the save button twice.
    if (!saveBesideSync_) saveBesideSync_ = saveRect->anchoredPosition();
    glm::vec2 place = *saveBesideSync_;
    // Alone, the save button stands midway between the two places. With save at x = -150 and sync
    // at x = 150 it moves to 0 and keeps its y; showing the sync button again returns it to -150.
    if (!on) place.x = (place.x + syncRect->anchoredPosition().x) / 2;
    saveRect->setAnchoredPosition(place);
}

// --- the play screen's button ---------------------------------------------------------------------------

void SettingButton::start() {
    // A button that was already linked is kept, and the canvas is searched by path only when there
    // is none.
    if (!settingButton && CanvasManager::HasInstance())
        if (kerb::engine::Object* part =
                kerb::engine::locatePart(CanvasManager::Instance()->object(), "TopBar/settings"))
            if (auto* button = part->get<Vandrel::Button>())
                settingButton = button->handle<Vandrel::Button>();
    if (Vandrel::Button* button = settingButton.get())
        button->pointerClick.listen(lifeWatch(), [this] { OpenSettingPopup(); });
    else
        spdlog::error("the settings button is missing: the settings cannot be opened");
}

void SettingButton::OpenSettingPopup() {
    if (!Popup::CheckInteractable()) return;
    // This button asks for a level in phase Play, so the branch of OpenPopupSetting for no
    // Gameplay is not reached from here.
    if (!Scripts::Gameplay::HasInstance() || Scripts::Gameplay::Instance()->CurrentPhase() != GamePhase::Play)
        return;
    if (Setting::HasInstance()) Setting::Instance()->OpenPopupSetting();
}

} // namespace Game::Gameplay::Scripts::Ui
