// What the network services tell the rest of the game, through the app: the analytics start-up once the
// remote defaults are in place, the news that a server time was just read, and the number of levels that
// the player data needs when it loads. Until the app installs its own, each call is logged at debug level
// and does nothing.
#pragma once

#include "engine/core/world.hpp"

#include <memory>
#include <optional>

namespace kerb::services {

class ServiceHooks {
  public:
    ServiceHooks() = default;
    ServiceHooks(const ServiceHooks&) = delete;
    ServiceHooks& operator=(const ServiceHooks&) = delete;
    virtual ~ServiceHooks() = default;

    // The installed hooks, else the default ones.
    [[nodiscard]] static ServiceHooks& Of(engine::World& world);
    static void Install(engine::World& world, std::unique_ptr<ServiceHooks> hooks);

    // The analytics start-up: user properties and the game-start event (once the remote defaults are in).
    virtual void StartAnalytics();
    // A server time has just been read: the game's event hub tells its listeners.
    virtual void TimeServerRequested();
    // The number of level files; none when unknown (the profile's level count then stays as it is).
    [[nodiscard]] virtual std::optional<int> LevelCount();
};

} // namespace kerb::services
