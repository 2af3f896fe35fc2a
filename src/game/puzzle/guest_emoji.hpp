// The little faces that guests show now and then ("EmojiHappy", "EmojiKiss" and "EmojiStarstruck" over a
// seated guest; "EmojiAngry", "EmojiMad" and "EmojiSleep" over a waiting one): a pooled particle effect of
// one face that pops up, rises a little and fades, then switches its object off, which hands it back to the
// pool.
#pragma once

#include "engine/core/component.hpp"

namespace Game::Gameplay::Scripts {

class EmojiEffect : public kerb::engine::Component {
  public:
    // Seconds the face shows.
    float lifetime = 1.2F;

    void onEnable() override;
};

} // namespace Game::Gameplay::Scripts
