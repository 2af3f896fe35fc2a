// The guest queue: the level's guests wait beside the parking spaces, front first. The full list of their
// colours is the level's (`Gameplay::guest`); the manager shows a guest for each of the first of them, up
// to the number of waiting places, walks them along the queue path to their places, hands the front guest
// to the car park when it boards, moves the others up and shows a new one at the back. It also starts
// play: once the level is built it fills the queue and switches the phase to Play. Now and then guests
// show little emoji effects.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/level_enums.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kerb::engine {
class Object;
class SplinePath;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class Guest;

class GuestManager : public TovanCore::Base::SingletonComponent<GuestManager> {
  public:
    static constexpr std::string_view ClassName = "GuestManager";

    // Not used.
    std::vector<ObjectColor> guestData;
    // The waiting places, front first; as many guests show at once as there are places.
    std::vector<kerb::engine::Handle<kerb::engine::Object>> waitingPosition;
    // The shown guests in queue order: guest i has the colour at index i of the level's guest list.
    std::vector<kerb::engine::Handle<Guest>> guestList;
    // The queue path; its last points are the waiting places in reverse order, the last the front.
    std::shared_ptr<const kerb::engine::SplinePath> splineComputer;
    // Where a new guest appears.
    kerb::engine::Handle<kerb::engine::Object> waitEntrance;
    // The scene objects the places and the path are read from when the manager is created: the children of
    // each, in order. Every point of the path carries a node.
    kerb::engine::Handle<kerb::engine::Object> waitingPlaces;
    kerb::engine::Handle<kerb::engine::Object> pathPoints;
    // Every active guest, waiting or seated: the emojis pick from them.
    std::vector<kerb::engine::Handle<Guest>> guestsInGame;
    // Bounds of the pause between two emoji bursts, in seconds.
    float minEmojiTime = 4;
    float maxEmojiTime = 8;
    float emojiTimer = 0;
    // Emojis still to show in the current burst.
    std::int32_t guestNeedShowEmoji = 0;
    // Index in guestsInGame of the guest that showed the last emoji.
    std::int32_t guestShowed = 0;
    kerb::engine::RoutineHandle emojiRoutine;

    void AddGuestInGame(Guest& guest);
    void RemoveGuestInGame(Guest& guest);
    [[nodiscard]] bool CanAddGuest() const;
    void AddGuest();
    [[nodiscard]] ObjectColor GetFirstGuestColor() const;
    // Takes the front guest off the queue (nothing when it is empty); the caller sends it to a car.
    Guest* GetFirstGuest();
    void RelocateAllGuest();
    // After the sort booster has reordered the level's guest list.
    void UpdateGuestColor();
    // Counts the emoji timer down by the frame's time; whether it had run out. Nothing calls it.
    bool CanShowEmoji();

    // The index of `guest` in guestList, or -1.
    [[nodiscard]] int IndexOf(const Guest& guest) const;

    void awake() override;
    void start() override;
    void update() override;

  private:
    kerb::engine::Routine StartLevel();
    kerb::engine::Routine ShowEmojis();
    void DrawEmojiTimer();
};

} // namespace Game::Gameplay::Scripts
