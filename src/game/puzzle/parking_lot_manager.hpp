// The car park of the level in play. At the start it opens the right number of parking spaces, builds the
// level's cars, garages, conveyor belts and cones from the lists the level holds, and restores the car park
// of a saved level. It keeps the cars on the map and the parked cars, reserves spaces, opens spaces for
// purchases, rewards, boosters and the revive, and holds the space packs' purchase flags. Every frame it
// boards the front guest into a parked car of its colour once per boarding interval; when nobody can board
// it checks for a lost level, and at quiet moments it saves the level in progress.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine_runner.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/level_enums.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kerb::engine {
class TextRenderer;
}

namespace Game::Gameplay::Scripts {

class CarControl;
class Cone;
class ConveyorBelt;
class Garage;
class ParkingSpace;

class ParkingLotManager : public TovanCore::Base::SingletonComponent<ParkingLotManager> {
  public:
    template <class T> using Handle = kerb::engine::Handle<T>;
    static constexpr std::string_view ClassName = "ParkingLotManager";

    // The ordinary spaces in their order; the VIP space is put at the front when it is opened.
    std::vector<Handle<ParkingSpace>> parkingSpaces;
    // Cars that have arrived in their spaces, in arrival order.
    std::vector<Handle<CarControl>> carInParking;
    // Cars on the map that have not yet arrived in a space.
    std::vector<Handle<CarControl>> carsInGame;
    std::vector<Handle<Garage>> garages;
    std::vector<Handle<ConveyorBelt>> conveyors;
    std::vector<Handle<Cone>> cones;
    // Not read.
    Handle<CarControl> carPrefab;
    Handle<kerb::engine::Object> carSpawner;
    // The car park's exit point: the last point of a leaving car's route.
    Handle<kerb::engine::Object> parkingEntrance;
    // Hidden until the VIP booster opens it.
    Handle<ParkingSpace> vipParkingSpace;
    // Shown over the car park while the VIP booster waits for a car.
    Handle<kerb::engine::Object> parkingCover;
    // The number of guests still to board.
    Handle<kerb::engine::TextRenderer> guestCountText;
    // The boarding interval, in seconds.
    float timeDelay = 0.25F;
    bool canProcess = false;
    // Open spaces, the VIP space included once opened.
    std::int32_t parkingSpaceInit = 0;
    float delayTimer = 0;
    std::vector<ObjectColor> coneColors;
    // The pending save of the level in progress.
    kerb::engine::RoutineHandle waitForSave;

    [[nodiscard]] const std::vector<Handle<CarControl>>& CarsInGame() const { return carsInGame; }
    [[nodiscard]] const std::vector<Handle<ConveyorBelt>>& ConveyorInGame() const { return conveyors; }
    [[nodiscard]] const std::vector<Handle<Cone>>& ConeInGame() const { return cones; }
    [[nodiscard]] const std::vector<Handle<CarControl>>& CarInParking() const { return carInParking; }
    [[nodiscard]] bool CanProcess() const { return canProcess; }
    [[nodiscard]] std::int32_t parkingSpaceOpened() const { return parkingSpaceInit; }

    // --- purchase flags, kept in the typed store; a setter given false does nothing ------------------------
    [[nodiscard]] static bool IsParkingLotPurchased();
    static void IsParkingLotPurchased(bool value);
    [[nodiscard]] static bool IsParkingLot2Purchased();
    static void IsParkingLot2Purchased(bool value);
    [[nodiscard]] static bool IsFullParkingLotPurchased();
    static void IsFullParkingLotPurchased(bool value);
    [[nodiscard]] static bool rescueLiveOpsRewardTaken();
    static void rescueLiveOpsRewardTaken(bool value);
    // The displayed level at which the one-space pack was bought; -1 when it was not.
    [[nodiscard]] static std::int32_t purchaseParkingLotAtLevel();
    static void purchaseParkingLotAtLevel(std::int32_t value);
    // The lose test group, drawn on first use: whether a full car park may end the level.
    [[nodiscard]] bool enableLose() const;

    // --- spaces --------------------------------------------------------------------------------------------
    // The first space of the list that is Empty, or none.
    [[nodiscard]] ParkingSpace* GetParkingSpace() const;
    // Whether a free space exists.
    [[nodiscard]] bool ParkingLotIsEmpty() const;
    void UnlockOneMoreParkingSpace();
    void UnlockFullParkingSpace();
    // Counts one more open space; the caller opens the tapped space itself.
    void UnlockParkingByAds();
    void UnlockVipParkingSpace();
    void ChangeParkingLotCoverStatus(bool status);
    void BuyParkingLot();
    void BuyParkingLot2();
    void BuyFullParkingLot();
    void TakeRescueLiveOpsReward();

    // --- cars and level elements
    // ----------------------------------------------------------------------------
    void AddMoreCarToGame(CarControl& car);
    void CheckMysteryCarInParking();
    void StopAllConveyorBelt();
    void ContinueAllConveyorBelt();
    [[nodiscard]] bool CheckIfColorInConeColor(ObjectColor color);
    void UpdateAllCar();

    // --- boarding, lose check and saves
    // ---------------------------------------------------------------------
    void CarEnterParking(CarControl& car);
    void CarLeaveParking(CarControl& car);
    void SendParkingMessage();
    void AddGuestToCar();
    void CheckGameLose();
    void ContinueProcess() { canProcess = true; }
    void CheckForSavePlayingLevel();
    bool DelayTimer();

    void start() override;
    void update() override;

  private:
    void InitParkingSpace();
    void GenerateCars();
    void GenerateGarages();
    void GenerateConveyorBelt();
    void GenerateCone();
    void InitParkingSavedData();
    void showGuestCount();
    [[nodiscard]] int parkedCount() const;
    [[nodiscard]] int spaceCount() const { return static_cast<int>(parkingSpaces.size()); }
};

} // namespace Game::Gameplay::Scripts
