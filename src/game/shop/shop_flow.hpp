// The shop's and the offers' side of the puzzle's upward calls: which offer a won level activates. It
// extends the live events' flow; the app's flow extends it in turn with the services.
#pragma once

#include "game/liveops/live_ops_flow.hpp"

namespace Game::Shop {

class ShopFlow : public LiveOps::LiveOpsFlow {
  public:
    ShopFlow();
};

} // namespace Game::Shop
