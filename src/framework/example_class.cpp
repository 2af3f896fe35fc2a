/*
 * Hands the renderer's own pixel readback to callers as an image.
 */
#include "framework/example_class.hpp"

namespace Drumlet::ExampleClass {

kerb::engine::draw::Image GetRTPixels(const kerb::engine::draw::Renderer& rt) {
    return rt.readPixels();
}

} // namespace Drumlet::ExampleClass
