// The loading screen's component types as its layout names them.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace kerb::services {

void registerHomeTypes(engine::LayoutRegistry& registry);

} // namespace kerb::services
