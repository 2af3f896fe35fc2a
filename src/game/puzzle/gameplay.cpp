// The level in play: creation, start, the phase machine with the win sequence, the moving-car registry and
// the count of guests that left. Level choice and the colour lists are in gameplay_level_choice.cpp and
// gameplay_colors.cpp.
#include "game/puzzle/gameplay.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/level/theme_manager.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"

#include <algorithm>
#include <exception>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::data::Profile;

namespace {

// Once-per-run state of the level in play.
struct GameplayRun {
    // Held in the world's statics, not in Gameplay, because a new Gameplay is made with every
    // level's scene.
    bool firstOpenSession = false;
};

void setTapInput(bool on) {
    // Without a player controller the request is dropped, not remembered.
    if (PlayerController* controller = PlayerController::Instance()) controller->canControl = on;
}

void logSubmit(bool success, std::string_view error) {
    if (success)
        spdlog::info("submit score success");
    else
        spdlog::info("submit score failed: {}", error);
}

} // namespace

bool Gameplay::firstOpenSession() {
    kerb::engine::World* world = kerb::engine::World::current();
    // Without a current world this reads as false, and the setter does nothing.
    return world && world->statics<GameplayRun>().firstOpenSession;
}

void Gameplay::firstOpenSession(bool value) {
    if (kerb::engine::World* world = kerb::engine::World::current())
        world->statics<GameplayRun>().firstOpenSession = value;
}

LevelFlow& Gameplay::flow() const {
    return LevelFlow::Of(world());
}

// --- creation and start -----------------------------------------------------------------------------------

void Gameplay::awake() {
    // 1-2: the level test group, drawn once and kept.
    try {
        if (kerb::platform::Preferences* prefs = kerb::platform::LocalStores::Of(world()).preferences) {
            // The draw happens only while the key is absent, so the group survives restarts. A
            // draw above 0.5 gives group 0; exactly 0.5 or less gives group 1.
            if (!prefs->hasKey(ConfigLevelTypeKey))
                prefs->setInt(ConfigLevelTypeKey, world().random().nextInclusive01() > 0.5 ? 0 : 1);
            configLevelType = prefs->getInt(ConfigLevelTypeKey, 0);
        }
        // Runs without a preferences store too, and then reports the default group 0.
        flow().UpdateCustomAttributes("ConfigLevelType", configLevelType);
        spdlog::info("config_level_type: {}", configLevelType);
    } catch (const std::exception& e) {
        spdlog::error("{}", e.what());
    }
    // 3: the instance.
    SingletonComponent::awake();
    // The base awake can leave this component destroyed; stopping here keeps it from loading a
    // level.
    if (destroyed()) return;
    if (!pooler) pooler = world().findSystem<kerb::engine::ObjectPool>();

    // 4-5: the saved level, then the level.
    SavedPlayingLevel::LoadSavedPlayingLevel();
    // Must come after the saved level is loaded, because LoadNormalLevel may resume it. In other
    // modes the lists below are filled from whatever currentSaveData_ already holds.
    if (GameModeManager::IsNormal()) LoadNormalLevel();

    // 6: the theme's tables; a scene without a theme keeper plays with empty ones.
    try {
        if (ThemeManager* themes = world().findFirst<ThemeManager>()) {
            const ThemeData& theme = themes->GetCurrentTheme();
            guestConfig = theme.GuestConfig;
            carConfig = theme.CarConfig;
        } else {
            spdlog::warn("the play scene has no theme keeper");
        }
    } catch (const std::exception& e) {
        spdlog::error("the current theme cannot be read: {}", e.what());
    }
    // Covers a missing theme keeper, an exception halfway through and a theme with a null table,
    // so later code can dereference both pointers.
    if (!guestConfig) guestConfig = std::make_shared<const GuestConfig>();
    if (!carConfig) carConfig = std::make_shared<const CarConfig>();

    // 7: the level's elements.
    const LevelSaveDataItem& data = currentSaveData_.LevelData;
    levelScaleFactor = data.LevelScaleFactor;
    // The lists are copied, so adding or removing entries during play leaves the level record as
    // it was read.
    cars = data.CarList;
    garages = data.GarageList;
    conveyors = data.ConveyorBeltList;
    cones = data.ConeList;

    // 8: the colour lists and the queue.
    buildColorLists();
}

void Gameplay::start() {
    world().time().timeScale = 1;
    // Taps stay off through Init; entering Play turns them on.
    setTapInput(false);

    const std::int32_t display = Profile::LevelDisplay();
    // Announced at displayed levels 10, 15, 20 and so on; level 5 is excluded by the first test.
    if (display > 9 && display % 5 == 0)
        kerb::data::EventManager::Annouce(kerb::data::EventType::CheckShowCoinReduceEvent);
    spdlog::info("LevelDisplay:{} / Level:{} / PassLevel:{}/ Max:{}", display, Profile::Level(),
                 Profile::HighestPassLevel(), Profile::MaxLevel());

    // At displayed level 1 the flag stays unset, so the submission can still happen at a later
    // level's start in the same run.
    if (!firstOpenSession() && display >= 2) {
        submitLevelDisplay();
        firstOpenSession(true);
    }
}

void Gameplay::submitLevelDisplay() {
    flow().SubmitScore(Profile::LevelDisplay(), logSubmit);
}

// --- phases
// -------------------------------------------------------------------------------------------------

void Gameplay::ChangeState(GamePhase phase) {
    if (phase == currentPhase) return;
    // A won or lost level stays so until the scene is loaded again.
    if (currentPhase == GamePhase::Win || currentPhase == GamePhase::Lose) return;

    // Exit actions run before entry actions, so the phase being entered has the last word on taps:
    // going from PreLose to Lose turns them on and then off again within this call.
    switch (currentPhase) {
    case GamePhase::Play:
        setTapInput(false);
        break;
    case GamePhase::Pause:
    case GamePhase::PreLose:
        setTapInput(true);
        break;
    default:
        break;
    }
    // Both fields change before the entry actions, which therefore already see the new phase. Only
    // one step is remembered: after Play, Pause and PreLose, BackToPreviousPhase leads to Pause,
    // not Play.
    previousPhase = currentPhase;
    currentPhase = phase;

    switch (phase) {
    case GamePhase::Init:
        break;
    case GamePhase::Play:
        setTapInput(true);
        world().time().timeScale = 1;
        break;
    case GamePhase::Pause:
        setTapInput(false);
        break;
    case GamePhase::Win:
        enterWin();
        break;
    case GamePhase::PreLose:
        enterPreLose();
        break;
    case GamePhase::Lose:
        enterLose();
        break;
    }
}

void Gameplay::enterPreLose() {
    setTapInput(false);
    flow().ShowMessage("The parking space is full", 3);
    if (auto* tweens = world().findSystem<kerb::engine::TweenSystem>()) {
        // The callback captures the world rather than this component, and the component's life
        // watch is set as the call's owner. Without a tween system the revive screen is not opened
        // from here.
        kerb::engine::World* w = &world();
        tweens->manager()
            .delayedCall(
                2, [w] { LevelFlow::Of(*w).OpenReviveUI(); }, true)
            .setOwner(lifeWatch());
    }
}

void Gameplay::enterLose() {
    setTapInput(false);
    // Outside Normal mode a loss only turns taps off; the profile and the saved level are left
    // alone.
    if (!GameModeManager::IsNormal()) return;
    SendEventLevelFailed();
    flow().OpenLoseUI();
    SavedPlayingLevel::CleanSaveData();
}

void Gameplay::enterWin() {
    flow().PlaySound(SoundClip::Level_complete, transform().position());
    if (GameModeManager::IsNormal()) {
        // Kept because Profile::Level changes below, while the replay choice still needs the level
        // just won.
        const std::int32_t won = Profile::Level();
        // Sent before the profile advances, so Profile::Level still names the won level at that
        // moment.
        SendEventLevelCompleted();
        // The highest level only rises; winning a lower one again leaves it unchanged.
        if (Profile::HighestPassLevel() < Profile::Level()) Profile::HighestPassLevel(Profile::Level());
        Profile::Level(Profile::Level() + 1);
        Profile::LevelDisplay(Profile::LevelDisplay() + 1);
        if (Profile::HighestPassLevel() == Profile::MaxLevel()) Profile::GameCompleted(true);
        if (Profile::GameCompleted()) {
            // Any level from 3 up but the one just won; with none, that one again.
            std::vector<std::int32_t> candidates;
            for (std::int32_t l = 3; l <= Profile::MaxLevel(); ++l)
                if (l != won) candidates.push_back(l);
            // Replaces the plain increment above. With MaxLevel 5 and level 4 won, the candidates
            // are 3 and 5 and the index drawn is 0 or 1; with MaxLevel 3 and level 3 won there are
            // none, so 3 is played again. LevelDisplay keeps counting up regardless.
            Profile::Level(candidates.empty()
                               ? won
                               : candidates[static_cast<std::size_t>(world().random().rangeExclusive(
                                     0, static_cast<int>(candidates.size())))]);
        }
        // The next level is a new one: it gets a new colour permutation.
        Profile::FailLevel(false);

        for (OfferCheck offer : {OfferCheck::PopupParkingLotPack, OfferCheck::PopupParkingLotUltimatePack,
                                 OfferCheck::PopupParkingLotPack2, OfferCheck::PopupMakeItRain})
            flow().CheckActivePopup(offer);
        // The ticket is decided before the race handles this win, and stored before the rescue or
        // win screen takes over.
        const bool ticket = flow().RaceCheckIfGetTicket();
        flow().RaceOnLevelPassed();
        flow().SetWinTicket(ticket);
        if (flow().RescueTakesWin())
            flow().RescueOnLevelPassed();
        else
            flow().OpenWinUI();
        flow().CheckActivePopup(OfferCheck::PopupHalloweenDeal);
        flow().CheckActivePopup(OfferCheck::PopupFree1Hour);
        SavedPlayingLevel::CleanSaveData();
    }
    flow().CheckActivePopup(OfferCheck::PopupVipForLife);
    // Runs in every mode and ignores the once-per-run flag. In Normal mode LevelDisplay has
    // already been raised, so the new number is submitted.
    submitLevelDisplay();
}

// --- moving cars and departed guests
// --------------------------------------------------------------------------

void Gameplay::AddMovingCar(CarControl& car) {
    movingCars.push_back(car.handle<CarControl>());
}

void Gameplay::RecheckMovingCars() {
    // The handle is tested first, since a car may have been destroyed while listed; the later
    // tests dereference it.
    std::erase_if(movingCars, [](const kerb::engine::Handle<CarControl>& car) {
        return !car || !car->object().activeInHierarchy() || !car->isMove;
    });
}

bool Gameplay::HasMovingCar() const {
    // Leaves the list untouched and does not ask whether the car is active, so an inactive car
    // with isMove set counts until RecheckMovingCars drops it.
    return std::ranges::any_of(
        movingCars, [](const kerb::engine::Handle<CarControl>& car) { return car && car->isMove; });
}

void Gameplay::StatisticalGuest(ObjectColor color, std::int32_t quantity) {
    // A colour's first entry starts at 0, so groups of 4 and then 6 give 10. The total is updated
    // before the announcement, so listeners can read it through GetGuestStatistical.
    guestStatistical[color] += quantity;
    kerb::data::EventManager::Annouce(kerb::data::EventType::GuestStatistical);
}

std::int32_t Gameplay::GetGuestStatistical(ObjectColor color) const {
    // Looked up with find so that asking about a colour nobody has left in adds no entry.
    const auto it = guestStatistical.find(color);
    return it == guestStatistical.end() ? 0 : it->second;
}

// --- level analytics
// ----------------------------------------------------------------------------------------

void Gameplay::ResetDataAnalytic() {
    // Cleared before the flow receives this object, so the flow sees the flag already reset.
    hasMysteryCars = false;
    flow().ResetDataAnalytic(*this);
}

void Gameplay::SendEventLevelStart() {
    flow().SendEventLevelStart(*this);
}
void Gameplay::SendEventLevelCompleted() {
    flow().SendEventLevelCompleted(*this);
}

void Gameplay::SendEventLevelFailed() {
    // enterWin sets this mark back to false once a level is won in Normal mode.
    Profile::FailLevel(true);
    flow().SendEventLevelFailed(*this);
}

void Gameplay::SendEventLevelRevive(AeReviveType reviveType) {
    flow().SendEventLevelRevive(*this, reviveType);
}

} // namespace Game::Gameplay::Scripts
