// The floating "+coins" text that pops up over a full car as it pays, when the coin booster runs or the
// boat offer was bought. It is pooled under "CoinTextEffect": the departing car takes one, places it,
// gives it the payment and activates it; it goes back to the pool by itself 0.8 s later.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

#include <cstdint>

namespace kerb::engine {
class WorldText;
}

namespace Game::Gameplay::Scripts {

class CoinEffectDisplay : public Vandrel::Node {
  public:
    kerb::engine::Handle<kerb::engine::WorldText> coinText;

    // Shows "+value".
    void Init(std::int32_t value);
    // Activates the node and plays the pop-up, on real time.
    void Activate() override;
};

} // namespace Game::Gameplay::Scripts
