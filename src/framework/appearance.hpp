// Small appearance components on the display node: an interface element that
// pops in whenever it is enabled, a panel that pops in from 70 % of its size a
// frame after it is enabled, and a full-screen background picture cropped to
// the screen's shape.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

namespace kerb::engine {
class RawImage;
}

namespace Plugins::Vandrel::Scripts {

// Scales from 0 to 1 on real time, with a slight overshoot, after `delayTime`.
class ButtonAppearance : public ::Vandrel::Node {
  public:
    float delayTime = 0;
    float animateTime = 0.3F;

    void onEnable() override;
};

} // namespace Plugins::Vandrel::Scripts

namespace Drumlet::Application::Screens {

// Scales from 0.7 to 1 in 0.25 s on real time, starting one frame after it is
// enabled, unless its object was switched off again meanwhile.
class Popup : public ::Vandrel::Node {
  public:
    void onEnable() override;
};

} // namespace Drumlet::Application::Screens

namespace Halvix::Application::Ui {

// Shows the middle of a picture laid out for `defaultWidth` x `defaultHeight`
// so that it fills a screen of another shape without stretching. Its enable
// step takes the place of the node's.
class RawBackground : public ::Vandrel::Node {
  public:
    kerb::engine::Handle<kerb::engine::RawImage> rawImage;
    float defaultWidth = 1080;
    float defaultHeight = 1920;

    void onEnable() override;
};

} // namespace Halvix::Application::Ui
