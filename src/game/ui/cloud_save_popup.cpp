/*
 * Fills the cloud-save pop-up from a profile text and routes its two buttons, which start binds,
 * to the sync scene or to the callback that ShowPopup stored.
 */
#include "game/ui/cloud_save_popup.hpp"

#include "engine/core/world.hpp"
#include "game/ui/cloud_save_check.hpp"
#include "game/ui/popup.hpp"

#include <utility>

namespace Game::Gameplay::Scripts::Ui {

void SyncDataPopup::start() {
    if (Popup* popup = container.get()) {
        popup->Bind("confirm", [this] { OnSyncData(); });
        popup->Bind("close", [this] { OnCancelSyncData(); });
    }
}

bool SyncDataPopup::ShowPopup(std::string_view profileText, std::string_view time,
                              std::function<void()> cancel) {
    const std::optional<CloudPreview> preview = ReadCloudPreview(profileText);
    Popup* popup = container.get();
    // Both checks come before any change, so a false return leaves the labels and the earlier
    // callback as they were.
    if (!preview || !popup) return false;
    onCancelSync = std::move(cancel);
    if (Vandrel::Text* t = timeText.get()) t->SetValue(std::string(time));
    if (Vandrel::Text* t = levelText.get()) t->SetData(std::vector<int>{preview->levelDisplay});
    if (Vandrel::Text* t = coinText.get()) t->SetData(std::vector<int>{preview->coins});
    popup->Show();
    return true;
}

void SyncDataPopup::OnSyncData() {
    world().loadScene(std::string(SyncSceneName));
}

void SyncDataPopup::OnCancelSyncData() {
    Popup* popup = container.get();
    if (!popup || !popup->IsOpen()) return;
    // Hidden at once; the settings behind it keep the cover and the paused level.
    popup->Deactivate();
    // Runs a copy, so the callback may call ShowPopup and replace onCancelSync without destroying
    // the function that is still running.
    if (const std::function<void()> then = onCancelSync) then();
}

} // namespace Game::Gameplay::Scripts::Ui
