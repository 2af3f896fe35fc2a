/*
 * Passes the level's requests for toasts, tutorial steps and sounds on to the interface services.
 * A toast without a message manager is logged with its text, while a missing tutorial is passed
 * over silently.
 */
#include "game/ui/screen_flow.hpp"

#include "game/ui/message_manager.hpp"
#include "game/ui/sound_library.hpp"
#include "game/ui/tutorial.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

void ScreenFlow::ShowMessage(std::string_view text, float seconds) {
    if (MessageManager::HasInstance()) {
        MessageManager::Instance()->ShowMessage(std::string(text), seconds);
        return;
    }
    spdlog::warn("no toast service for \"{}\"", text);
}

void ScreenFlow::TutorialGetHandPosition() {
    if (Tutorial::HasInstance()) Tutorial::Instance()->GetHandPosition();
}

void ScreenFlow::PlaySound(SoundClip clip, glm::vec3 position, float volume) {
    // The Ui qualifier is needed: the bare name would find this method and call it without end.
    Ui::PlaySound(clip, position, volume);
}

} // namespace Game::Gameplay::Scripts::Ui
