// The toast service: one line of text over everything else, the game's standard way to tell the player that
// an action was refused or has finished. A toast fades in quickly and fades out over the caller's duration,
// on real time, so it shows while the game stands still; a new toast cuts off the one that shows.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"
#include "framework/singleton_component.hpp"

#include <string>
#include <string_view>

namespace kerb::engine {
class Image;
class Text;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts::Ui {

// The toast line. Its opacity (a group fader on its object) is the toast's visibility; it is switched off
// while no toast shows.
class Message final : public Vandrel::Node {
  public:
    static constexpr std::string_view AnimationName = "animate";

    kerb::engine::Handle<kerb::engine::Image> messageBackground;
    kerb::engine::Handle<kerb::engine::Text> message;

    // Shows `text`, fading in, then out over `duration` seconds of real time.
    void Show(const std::string& text, float duration);
};

class MessageManager final : public TovanCore::Base::SingletonComponent<MessageManager> {
  public:
    static constexpr std::string_view ClassName = "MessageManager";

    kerb::engine::Handle<Message> msg;

    void ShowMessage(const std::string& text, float duration);
};

} // namespace Game::Gameplay::Scripts::Ui
