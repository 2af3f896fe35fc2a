// Reads what a renderer has drawn into a new picture. The engine draws into
// one target, the renderer's frame, so that is the render texture read here.
#pragma once

#include "engine/draw/image.hpp"
#include "engine/draw/renderer.hpp"

namespace Drumlet::ExampleClass {

// A picture of the renderer's size holding its pixels; empty when they cannot be read.
[[nodiscard]] kerb::engine::draw::Image GetRTPixels(const kerb::engine::draw::Renderer& rt);

} // namespace Drumlet::ExampleClass
