// A small display piece of the rescue event's screens: an animated picture with a stand-in image that is
// hidden as soon as it starts (the stand-in only shows the picture's place while the screen is laid out).
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

namespace kerb::engine {
class Image;
class PartAnimation;
} // namespace kerb::engine

namespace Game::LiveOps {

class FailRescueGui : public Vandrel::Node {
  public:
    kerb::engine::Handle<kerb::engine::PartAnimation> _skeletonGraphic;
    kerb::engine::Handle<kerb::engine::Image> hiddenImage;

    void start() override;
};

} // namespace Game::LiveOps
