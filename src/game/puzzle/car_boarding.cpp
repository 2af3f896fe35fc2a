// A parked car takes the guests the car park sends it, seats them as they arrive, and once every seat is
// taken counts them as rescued, frees its space, pays the player and drives off; the car that took the
// level's last guest wins the level when it has gone. A restored car gets its seated guests at once.
#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/car_stack_view.hpp"
#include "game/puzzle/coin_text.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"

#include <chrono>
#include <cmath>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;

namespace {

// The light pulse of a guest sitting down.
constexpr std::chrono::milliseconds kSeatPulse{15};

// (factor + 1) x seats in single precision, to the nearest integer with halves to the even one.
std::int32_t payment(float coinBooster, std::int32_t seats) {
    const float coins = (coinBooster + 1.0F) * static_cast<float>(seats);
    return static_cast<std::int32_t>(std::nearbyint(coins)); // the default rounding mode is to nearest even
}

kerb::engine::ObjectPool* poolOf(kerb::engine::World& world) {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->pooler ? gameplay->pooler : world.findSystem<kerb::engine::ObjectPool>();
}

void seat(Guest& guest, Object& seats, const std::vector<glm::vec2>& slots, std::size_t index) {
    guest.object().setParent(&seats, false);
    auto& t = guest.object().transform();
    t.localPosition = index < slots.size() ? glm::vec3(slots[index], 0) : glm::vec3(0.0F);
    t.localRotation = glm::quat(1, 0, 0, 0);
}

} // namespace

void CarControl::AddGuestToCar(Guest& guest) {
    currentGuest += 1;
    guest.MoveToCar(*this);
    Gameplay* gameplay = Gameplay::Instance();
    if (gameplay && gameplay->guest.empty()) {
        isLastCar = true;
        spdlog::info("Last Car");
    }
    if (currentGuest >= carSlot)
        if (ParkingLotManager* lot = ParkingLotManager::Instance()) lot->CarLeaveParking(*this);
}

void CarControl::GuestEnterCar(Guest& guest) {
    // At half volume: the clip's own, from the sound table.
    sound(SoundClip::Enter_car);
    if (auto* device = kerb::platform::LocalStores::Of(world()).device) device->vibrate(kSeatPulse);
    guests.push_back(guest.handle<Guest>());
    if (CarStackView* v = view()) {
        seat(guest, v->SeatParent(), slotPosition, guests.size() - 1);
        UpdateOrderSorting();
    }
    GuestEnterCarFeedback();
    if (static_cast<std::int32_t>(guests.size()) < carSlot) return;

    sound(SoundClip::Car_full);
    for (const auto& g : guests)
        if (Guest* seated = g.get()) {
            seated->Deactivate();
            seated->object().setParent(nullptr, false);
        }
    guests.clear();
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->StatisticalGuest(carInfo.carColor, carSlot);
    CarLeaveParking();
    if (isLastCar) {
        SavedPlayingLevel::CleanSaveData();
    } else if (ParkingLotManager* lot = ParkingLotManager::Instance()) {
        lot->CheckForSavePlayingLevel();
    }
}

void CarControl::GuestEnterCarFeedback() {
    auto& t = transform();
    tweens()
        .punch([&t] { return t.localScale; }, [&t](const glm::vec3& s) { t.localScale = s; }, glm::vec3(0.1F),
               0.1F, 1, 0.1F)
        .setOwner(activityWatch());
}

void CarControl::CarLeaveParking() {
    if (GameEvents* events = GameEvents::Instance()) events->OnGuestRescued(carInfo.carColor, carSlot);
    Scripts::ParkingSpace* space = parkingSpace.get();
    if (space) space->ChangeSpaceStatus(ParkingSpaceStatus::Empty);

    const Perks& perks = Perks::Of(world());
    const float booster = perks.CoinBooster();
    const std::int32_t coins = payment(booster, carSlot);
    if (GameModeManager::IsNormal()) kerb::data::Profile::AddCoins(coins);
    kerb::data::EventManager::Annouce(kerb::data::EventType::CoinAmountChanged);

    pathNodes.clear();
    const glm::vec3 here = transform().position();
    pathNodes.push_back(space ? space->transform().position() : here);
    if (space && space->entrance) pathNodes.push_back(space->entrance->transform().position());
    ParkingLotManager* lot = ParkingLotManager::Instance();
    if (lot && lot->parkingEntrance) pathNodes.push_back(lot->parkingEntrance->transform().position());

    playEffect(CoinEffectName, here);
    if (booster != 0 || perks.IsBoatIsBetterPurchased())
        if (kerb::engine::ObjectPool* pool = poolOf(world()))
            if (Object* text = pool->get("CoinTextEffect"))
                if (auto* display = text->get<CoinEffectDisplay>()) {
                    text->transform().setPosition(here);
                    display->Init(coins);
                    display->Activate();
                }

    EnableAnimator();
    movingExtra_ = true;
    auto leave = pathMove(pathNodes, false, kerb::engine::UpdateKind::Normal);
    leave.onStart([this] {
        if (carAnimation) carAnimation->SetBool("Phase2", false);
    });
    leave.onComplete([this] {
        movingExtra_ = false;
        if (isLastCar)
            if (Gameplay* gameplay = Gameplay::Instance()) gameplay->ChangeState(GamePhase::Win);
        canDeactivate = true;
        DisableAnimator();
    });
    kerb::engine::startRoutine(*this, waitAndDeactivate());
}

kerb::engine::Routine CarControl::waitAndDeactivate() {
    co_await kerb::engine::until([this] { return canDeactivate; });
    Deactivate();
}

void CarControl::SetGuestToCar(int qty) {
    // A count read from a damaged save may exceed the seats; a car holds no more than it seats.
    if (qty > carSlot) {
        spdlog::warn("{}: {} guests for {} seats; seating {}", object().name(), qty, carSlot, carSlot);
        qty = carSlot;
    }
    currentGuest = qty;
    kerb::engine::ObjectPool* pool = poolOf(world());
    CarStackView* v = view();
    for (int i = 0; i < qty && pool && v; ++i) {
        Object* o = pool->get(Guest::PoolName);
        Guest* guest = o ? o->get<Guest>() : nullptr;
        if (!guest) continue;
        guest->Activate();
        guests.push_back(guest->handle<Guest>());
        guest->SetColor(carInfo.carColor);
        seat(*guest, v->SeatParent(), slotPosition, static_cast<std::size_t>(i));
        guest->SetInCarState();
    }
    UpdateOrderSorting();
}

} // namespace Game::Gameplay::Scripts
