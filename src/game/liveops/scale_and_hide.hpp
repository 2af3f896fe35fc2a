// A small element of a pop-up that pops in, stays two seconds and shrinks away, all on real time, closing
// the other such elements of the same pop-up as it shows (a hint bubble, for instance). A second show
// while it is visible does nothing. A layout may name a button whose tap shows it.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

#include <vector>

namespace Vandrel {
class Button;
}

namespace Game::LiveOps {

class ScaleAndHide : public Vandrel::Node {
  public:
    // The element that is shown and hidden.
    kerb::engine::Handle<Vandrel::Node> container;
    // The button whose tap shows it; none when something else calls `Show`.
    kerb::engine::Handle<Vandrel::Button> showOn;
    // Every such element under the same pop-up, collected at start.
    std::vector<kerb::engine::Handle<ScaleAndHide>> _scaleAndHides;

    // Collects the elements below the nearest ancestor that carries a pop-up.
    void start() override;
    void onDisable() override;
    void Show();
    // Stops the container's motion and hides it.
    void ForceDeActivate();
};

} // namespace Game::LiveOps
