/*
 * Shows a toast as one named sequence of fades that ends by switching the line off. The manager
 * only passes the text on to its line, or logs it when there is no line.
 */
#include "game/ui/message_manager.hpp"

#include "engine/ui/text.hpp"
#include "game/ui/ui_tuning.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

void Message::Show(const std::string& text, float duration) {
    // A toast still showing is cut off, not finished.
    StopTween(AnimationName);
    if (kerb::engine::Text* line = message.get()) line->text = text;
    Activate();
    // A toast that was cut off may have left any opacity, so each one starts from 0.
    SetFade(0);
    // There is no pause between the fades. The easing keeps the text readable instead: with a
    // duration of 1.5, the opacity is still 0.75 after 0.75 seconds of fading out.
    Sequence({Fade(UiTuning::Of(world()).toastFadeInSeconds, 1).setEase(kerb::engine::Ease::OutQuad),
              Fade(duration, 0).setEase(kerb::engine::Ease::InQuad), Complete([this] { Deactivate(); }),
              Name(std::string(AnimationName))})
        .setUnscaled(true);
}

void MessageManager::ShowMessage(const std::string& text, float duration) {
    if (Message* line = msg.get()) {
        line->Show(text, duration);
        return;
    }
    spdlog::error("MessageManager: no toast line for \"{}\"", text);
}

} // namespace Game::Gameplay::Scripts::Ui
