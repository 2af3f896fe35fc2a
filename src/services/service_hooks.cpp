/*
 * Keeps one set of hooks per world, by default a set that merely logs its calls.
 */
#include "services/service_hooks.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {
namespace {

struct Installed {
    std::unique_ptr<ServiceHooks> hooks;
};

void note(std::string_view call) {
    spdlog::debug("service hooks: {} (nobody listens)", call);
}

} // namespace

ServiceHooks& ServiceHooks::Of(engine::World& world) {
    // Made on first use, so there is something to return even after a null was installed.
    auto& slot = world.statics<Installed>().hooks;
    if (!slot) slot = std::make_unique<ServiceHooks>();
    return *slot;
}

void ServiceHooks::Install(engine::World& world, std::unique_ptr<ServiceHooks> hooks) {
    // Destroys the hooks held before, so a reference from an earlier `Of` must not be kept across
    // this call.
    world.statics<Installed>().hooks = std::move(hooks);
}

void ServiceHooks::StartAnalytics() {
    note("StartAnalytics");
}
void ServiceHooks::TimeServerRequested() {
    note("TimeServerRequested");
}
std::optional<int> ServiceHooks::LevelCount() {
    note("LevelCount");
    return std::nullopt;
}

} // namespace kerb::services
