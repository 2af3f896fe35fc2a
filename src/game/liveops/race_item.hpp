// One row of the race pop-up: a racer's name ("You" for the player), the steps made and a car marker that
// drives along the row's track in proportion to the steps, on real time, so it moves while the game
// stands still. The marker starts at `trackStart` and reaches `trackStart + trackLength` at the finish;
// the drive takes steps / 30 seconds, at most one.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/node.hpp"
#include "framework/text.hpp"
#include "game/liveops/race_records.hpp"

namespace Game::LiveOps {

class RaceItem : public Vandrel::Node {
  public:
    kerb::engine::Handle<kerb::engine::Object> backgroundFakePlayer;
    kerb::engine::Handle<kerb::engine::Object> backgroundPlayer;
    kerb::engine::Handle<Vandrel::Text> nameText;
    // Its template holds "{0}" for the steps.
    kerb::engine::Handle<Vandrel::Text> levelText;
    kerb::engine::Handle<Vandrel::Node> car;
    // The marker's two looks below it, switched with the backgrounds (optional).
    kerb::engine::Handle<kerb::engine::Object> carPlayer;
    kerb::engine::Handle<kerb::engine::Object> carFakePlayer;
    // The marker's horizontal place at 0 steps and the distance to the finish, in the row's units.
    float trackStart = -60;
    float trackLength = 200;

    void SetData(const RacePlayerData& data);
};

} // namespace Game::LiveOps
