// The scene "SyncData": the short stop through which a cloud copy that the player accepted is written to the
// device. It restores the copy, reloads the player data, marks the cloud as synced, forgets the level in
// progress and loads the play scene again. A copy that the restore refuses changes nothing; the play scene
// then comes back as it was.
#pragma once

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

#include <string_view>

namespace kerb::engine {
class World;
class LayoutRegistry;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts::Ui {

class SyncDataScene final : public kerb::engine::Component {
  public:
    static constexpr std::string_view SceneName = "SyncData";
    static constexpr std::string_view LayoutFile = "layouts/sync_data.json";

    void start() override;

  private:
    kerb::engine::Routine Run();
};

// Registers the scene with the world (built from its layout under the assets of the level source).
void registerSyncDataScene(kerb::engine::World& world);

} // namespace Game::Gameplay::Scripts::Ui
