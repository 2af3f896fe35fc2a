/*
 * Fills one row from a racer's record: switches the looks for player or rival, writes name and
 * steps, and restarts the marker's drive from the track's start.
 */
#include "game/liveops/race_item.hpp"

#include <algorithm>

namespace Game::LiveOps {

void RaceItem::SetData(const RacePlayerData& data) {
    if (kerb::engine::Object* o = backgroundFakePlayer.get()) o->setActive(!data.IsReal);
    if (kerb::engine::Object* o = backgroundPlayer.get()) o->setActive(data.IsReal);
    if (kerb::engine::Object* o = carFakePlayer.get()) o->setActive(!data.IsReal);
    if (kerb::engine::Object* o = carPlayer.get()) o->setActive(data.IsReal);
    if (Vandrel::Text* name = nameText.get()) name->SetText(data.IsReal ? "You" : data.Name.value_or(""));
    // Steps beyond the finish are cut to it, so the marker cannot leave the track.
    const std::int32_t steps = std::min(data.LevelPassed, RaceLiveOpsData::Finish);
    if (Vandrel::Text* level = levelText.get()) level->SetData(std::vector<int>{steps});
    Vandrel::Node* marker = car.get();
    if (!marker) return;
    marker->StopTweens();
    // The reset must come before the position is read, as the target is measured from it. With the
    // default track, 15 of 30 steps drive 100 units in half a second, from -60 to 40.
    marker->SetPositionX(trackStart);
    const glm::vec3 p = marker->GetPosition();
    const double distance = static_cast<double>(steps) * trackLength / RaceLiveOpsData::Finish;
    const double seconds = static_cast<double>(steps) / RaceLiveOpsData::Finish;
    marker->Sequence({marker->Move(seconds, p.x + distance, p.y, p.z)}).setUnscaled(true);
}

} // namespace Game::LiveOps
