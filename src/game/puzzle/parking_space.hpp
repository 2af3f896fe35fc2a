// One parking space beside the car park: whether it is closed, open or taken, its closed, open and VIP
// looks, and the entrance point a car passes just before it drives in. A tap on a closed space offers to
// open it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/level/enum_names.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Game::Gameplay::Scripts {

// Lock: closed. Empty: open and free. Busy: reserved by a car on its way, or holding a car.
enum class ParkingSpaceStatus : std::int32_t { Lock, Empty, Busy };

template <> struct EnumNames<ParkingSpaceStatus> {
    static constexpr std::string_view type = "ParkingSpaceStatus";
    static constexpr std::array<std::string_view, 3> members = {"Lock", "Empty", "Busy"};
};

class ParkingSpace : public kerb::engine::Component {
  public:
    ParkingSpaceStatus currentStatus = ParkingSpaceStatus::Lock;
    kerb::engine::Handle<kerb::engine::Object> parkingLock;
    kerb::engine::Handle<kerb::engine::Object> parkingVip;
    kerb::engine::Handle<kerb::engine::Object> parkingOpen;
    // The point a car passes just before it enters the space, and just after it leaves it.
    kerb::engine::Handle<kerb::engine::Object> entrance;
    // Set on the VIP space only, until a car has used it.
    bool isVipParking = false;

    [[nodiscard]] ParkingSpaceStatus CurrentStatus() const { return currentStatus; }
    [[nodiscard]] bool IsVipParking() const { return isVipParking; }

    // Open, with the ordinary look.
    void UnlockParkingSpace();
    // Open, with the VIP look.
    void UnlockVipParkingSpace();
    // A car's change of status. The VIP space becomes an ordinary space by it, so it keeps its VIP look
    // only while the VIP car that the booster sent parks there.
    void ChangeSpaceStatus(ParkingSpaceStatus status);
    // The status alone; nothing in the game calls it.
    void ChangeVipSpaceStatus(ParkingSpaceStatus status);
    // A tap on the space: refused while the VIP booster waits for a car; a closed space offers to open.
    void OnClickParkingSpace();

    // Looks and entrance not given take the space's children "Lock", "Vip", "Open" and "Entrance".
    void awake() override;

  private:
    void showLook(bool lock, bool vip, bool open);
};

} // namespace Game::Gameplay::Scripts
