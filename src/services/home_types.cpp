/*
 * Lets a layout create the loading screen: the registered builder adds a Home to the object and
 * stores a handle to its fill image.
 */
#include "services/home_types.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "services/home.hpp"

namespace kerb::services {

void registerHomeTypes(engine::LayoutRegistry& registry) {
    registry.add("Home", [](engine::Object& o, const engine::LayoutFields& f) {
        auto& home = o.add<Home>();
        f.part<engine::Image>("fillLoadingImage", [&home](engine::Image& image) {
            home.fillLoadingImage = image.handle<engine::Image>();
        });
    });
}

} // namespace kerb::services
