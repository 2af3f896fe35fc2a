// The level in play. Made with the scene "Gameplay" (which is loaded anew for every level), it chooses the
// level and reads it, or takes the saved level in progress instead; it holds the level's element lists and
// colour lists, owns the phase machine that every screen and pop-up drives, and runs the fixed sequence of
// steps that follows a won level. The car park builds the level's objects from the lists kept here, and the
// guest queue switches the phase to Play once the first guests stand in line.
//
// Win and Lose are final: once the phase is either, nothing changes it until the scene is loaded again.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/car_config.hpp"
#include "game/level/guest_config.hpp"
#include "game/level/level_records.hpp"
#include "game/puzzle/gameplay_features.hpp"
#include "game/puzzle/gameplay_phase.hpp"
#include "game/puzzle/level_flow.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kerb::engine {
class Camera;
class ObjectPool;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class CarControl;

class Gameplay : public TovanCore::Base::SingletonComponent<Gameplay> {
  public:
    static constexpr std::string_view ClassName = "Gameplay";
    // Preferences keys.
    static constexpr std::string_view ConfigLevelTypeKey = "config_level_type";
    static constexpr std::string_view LevelReplaceKey = "_gameplay_level_replace";

    // The current theme's tables, taken at creation; never empty once created.
    std::shared_ptr<const CarConfig> carConfig;
    std::shared_ptr<const GuestConfig> guestConfig;
    // The booster and revive prices.
    SpecialFeatureTable specialFeatureConfig;
    // Hands out pooled objects by name ("Car", "Guest", "Cone", ...); the world's pool.
    kerb::engine::ObjectPool* pooler = nullptr;
    GamePhase currentPhase = GamePhase::Init;
    GamePhase previousPhase = GamePhase::Init;
    // The level's distinct car colours, in order of first appearance.
    std::vector<ObjectColor> originColor;
    // The colours a completed game's replay maps `originColor` onto, index by index; shuffled at creation.
    std::vector<ObjectColor> shuffleColor;
    // The number of the level file being played.
    std::int32_t level = 0;
    kerb::engine::Handle<kerb::engine::Camera> gameplayCamera;
    bool firstPlaySinceSceneLoad = true;
    // The player's level test group, 0 or 1.
    std::int32_t configLevelType = 0;
    // Cars sent on their way by taps; a car may stand in it more than once.
    std::vector<kerb::engine::Handle<CarControl>> movingCars;
    // The guests not yet sent to a car, in queue order, front first.
    std::vector<ObjectColor> guest;
    // The level's cars that start on the map.
    std::vector<CarInfo> cars;
    std::vector<GarageInfo> garages;
    std::vector<ConveyorBeltInfo> conveyors;
    std::vector<ConeInfo> cones;
    float levelScaleFactor = 1;
    // Per colour, the guests that have left in full cars during this level.
    std::map<ObjectColor, std::int32_t> guestStatistical;
    // Distinct colours in `guest` at creation.
    std::int32_t totalColors = 0;
    // Set when a mystery car is set up; cleared when the level's cars are built.
    bool hasMysteryCars = false;

    // Whether the displayed level has been submitted to the leaderboard at a level start in this run.
    [[nodiscard]] static bool firstOpenSession();
    static void firstOpenSession(bool value);

    [[nodiscard]] GamePhase CurrentPhase() const { return currentPhase; }
    [[nodiscard]] std::int32_t ConfigLevelType() const { return configLevelType; }
    [[nodiscard]] float LevelScaleFactor() const { return levelScaleFactor; }
    [[nodiscard]] const LevelSaveData& CurrentSaveData() const { return currentSaveData_; }
    void CurrentSaveData(LevelSaveData data) { currentSaveData_ = std::move(data); }

    // --- phases -----------------------------------------------------------------------------------------
    // Leaves the current phase and enters `phase` with their exit and entry actions; the same phase again
    // does nothing, and nothing leaves Win or Lose.
    void ChangeState(GamePhase phase);
    // How a closing pop-up resumes the game: back to the phase left last.
    void BackToPreviousPhase() { ChangeState(previousPhase); }

    // --- cars on their way, guests that left ---------------------------------------------------------------
    void AddMovingCar(CarControl& car);
    // Keeps, in order, the entries that still exist, are active and move.
    void RecheckMovingCars();
    [[nodiscard]] bool HasMovingCar() const;
    // Counts guests of a colour that left in a full car, and announces GuestStatistical on the bus.
    void StatisticalGuest(ObjectColor color, std::int32_t quantity);
    [[nodiscard]] std::int32_t GetGuestStatistical(ObjectColor color) const;

    // --- level choice
    // --------------------------------------------------------------------------------------- Chooses the
    // level file and reads it, or resumes the saved level; sets `level` and CurrentSaveData.
    void LoadNormalLevel();
    // In Normal mode LoadNormalLevel; nothing in the game calls it.
    void LoadSaveData();
    // Does nothing; nothing calls it.
    void LoadRescueLiveOpsLevel() {}
    // Draws a replacement for `level` from 3 up to the level count, outside `skipLevels`, and remembers the
    // pair. With no candidate the level stays as it is.
    void NextToAnotherLevel(const std::vector<std::int32_t>& skipLevels);
    // The remembered (skipped, replacement) pair; (-1, -1) when absent, blank or unreadable.
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> levelReplace() const;
    void levelReplace(std::pair<std::int32_t, std::int32_t> value);

    // --- colour lists
    // -----------------------------------------------------------------------------------------
    [[nodiscard]] std::vector<ObjectColor> ShuffleGuestList() const;
    // The replay remap of a completed game, and its inverse; colours pass unchanged otherwise.
    [[nodiscard]] ObjectColor GetColorAfterShuffle(ObjectColor origin) const;
    [[nodiscard]] ObjectColor GetOriginalColor(ObjectColor shuffledColor) const;
    [[nodiscard]] ObjectColor GetRandomColor();
    // Copies of the level's garage records whose queued cars carry the remapped colours.
    [[nodiscard]] std::vector<GarageInfo> GetGarageInfos() const;
    // The remap as a function, for the records' copy operations.
    [[nodiscard]] ColorRemap ColorAfterShuffle() const;

    // --- level analytics, passed upward with the level's figures
    // -------------------------------------------------
    void ResetDataAnalytic();
    void SendEventLevelStart();
    void SendEventLevelCompleted();
    // Marks the profile's failed level first, which the next load of a completed game reads.
    void SendEventLevelFailed();
    void SendEventLevelRevive(AeReviveType reviveType);

    void awake() override;
    void start() override;

  private:
    void enterWin();
    void enterPreLose();
    void enterLose();
    void submitLevelDisplay();
    void buildColorLists();
    [[nodiscard]] LevelFlow& flow() const;

    LevelSaveData currentSaveData_;
};

} // namespace Game::Gameplay::Scripts
