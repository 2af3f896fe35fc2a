// The level's colour lists: its distinct car colours, the permutation a completed game replays its levels
// with (kept for the replay of a failed level), and the queue of guest colours.
#include "data/profile.hpp"
#include "framework/enumerable_extensions.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/saved_playing_level.hpp"

#include <algorithm>
#include <set>

namespace Game::Gameplay::Scripts {

using kerb::data::Profile;

namespace {

void addDistinct(std::vector<ObjectColor>& list, const std::vector<CarInfo>& cars) {
    for (const CarInfo& car : cars)
        if (std::ranges::find(list, car.carColor) == list.end()) list.push_back(car.carColor);
}

// The index of `color` in `from`, read in `to`; `color` itself when either list lacks the place.
ObjectColor mapped(const std::vector<ObjectColor>& from, const std::vector<ObjectColor>& to,
                   ObjectColor color) {
    const auto it = std::ranges::find(from, color);
    if (it == from.end()) return color;
    const auto index = static_cast<std::size_t>(it - from.begin());
    return index < to.size() ? to[index] : color;
}

// The remap applies while a completed game replays its levels, and never to a resumed snapshot, whose
// colours were remapped when it was written.
bool remapping() {
    return Profile::GameCompleted() && !SavedPlayingLevel::HasSaveData();
}

} // namespace

void Gameplay::buildColorLists() {
    originColor.clear();
    addDistinct(originColor, cars);
    for (const GarageInfo& garage : garages)
        addDistinct(originColor, garage.cars);
    for (const ConveyorBeltInfo& belt : conveyors)
        addDistinct(originColor, belt.cars);

    if (!GameModeManager::IsNormal()) return;
    const auto remembered = Profile::GetListShuffleColor();
    // A failed level of a completed game is replayed in the same colours; a remembered list too short
    // for this level's colours cannot serve.
    if (Profile::GameCompleted() && Profile::FailLevel() && remembered.size() >= originColor.size()) {
        shuffleColor.assign(remembered.begin(), remembered.end());
    } else {
        Vandrel::EnumerableExtensions::Shuffle(shuffleColor);
        Profile::SetListShuffleColor(shuffleColor);
    }
    guest = ShuffleGuestList();
    totalColors = static_cast<std::int32_t>(std::set<ObjectColor>(guest.begin(), guest.end()).size());
}

std::vector<ObjectColor> Gameplay::ShuffleGuestList() const {
    const std::vector<ObjectColor>& listed = CurrentSaveData().LevelData.GuestList;
    if (!remapping()) return listed;
    std::vector<ObjectColor> out;
    out.reserve(listed.size());
    for (ObjectColor c : listed)
        out.push_back(GetColorAfterShuffle(c));
    return out;
}

ObjectColor Gameplay::GetColorAfterShuffle(ObjectColor origin) const {
    return remapping() ? mapped(originColor, shuffleColor, origin) : origin;
}

ObjectColor Gameplay::GetOriginalColor(ObjectColor shuffledColor) const {
    return remapping() ? mapped(shuffleColor, originColor, shuffledColor) : shuffledColor;
}

ObjectColor Gameplay::GetRandomColor() {
    if (shuffleColor.empty()) return ObjectColor::None;
    return shuffleColor[static_cast<std::size_t>(
        world().random().rangeExclusive(0, static_cast<int>(shuffleColor.size())))];
}

ColorRemap Gameplay::ColorAfterShuffle() const {
    return [this](ObjectColor c) { return GetColorAfterShuffle(c); };
}

std::vector<GarageInfo> Gameplay::GetGarageInfos() const {
    std::vector<GarageInfo> out;
    out.reserve(garages.size());
    const ColorRemap remap = ColorAfterShuffle();
    for (const GarageInfo& garage : garages)
        out.push_back(garage.GetGarageInfoAfterShuffle(remap));
    return out;
}

} // namespace Game::Gameplay::Scripts
