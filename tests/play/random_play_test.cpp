// Seeded random play of the real game. A player taps random clear cars and random points of the car park,
// and at random moments (cars driving, guests walking, or all quiet) the game is quit and started again on
// the same data folder, where the saved level resumes. Nothing may crash; after every restart and every
// settled moment the level takes taps again unless it has ended; and every snapshot of the level in progress
// that the game stores holds, for each colour, as many free seats as waiting guests.
#include "game/level/car_config.hpp"
#include "game/level/level_json.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/typed_store.hpp"
#include "play_game.hpp"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>

using kerb::playtest::PlayGame;
namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using Json = nlohmann::json;

namespace {

// A seed's course: the level it starts on, with cones, garages, belts and mystery cars among them.
struct Course {
    unsigned seed;
    int level;

    friend void PrintTo(const Course& c, std::ostream* out) {
        *out << "seed " << c.seed << " from level " << c.level;
    }
};

constexpr int stepsPerRun = 8;

struct Snapshot {
    gs::LevelSaveData level;
    gs::ParkingSpaceData spaces;
};

// The stored snapshot's record in the preferences file as the game last wrote it; empty when there is none.
std::string storedRecord(const fs::path& data) {
    std::ifstream in(data / "preferences.json");
    if (!in) return {};
    const Json prefs = Json::parse(in, nullptr, false);
    if (!prefs.is_object()) return {};
    const auto it = prefs.find(gs::SavedPlayingLevel::Key);
    return it != prefs.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Reads a stored record as the game would resume it; the error says what cannot be read.
std::optional<Snapshot> readRecord(const std::string& record, std::string& error) {
    const Json outer = Json::parse(record, nullptr, false);
    if (!outer.is_object() || !outer.contains("levelSaveData") || !outer.contains("parkingSpaceData")) {
        error = "the record is not an object with both texts";
        return std::nullopt;
    }
    const auto levelText = kerb::platform::TypedStore::decompress(outer["levelSaveData"].get<std::string>());
    const auto spaceText =
        kerb::platform::TypedStore::decompress(outer["parkingSpaceData"].get<std::string>());
    if (!levelText || !spaceText) {
        error = "a text is not Base64 of GZip";
        return std::nullopt;
    }
    auto level = gs::readLevel(*levelText, "snapshot");
    auto spaces = gs::SavedPlayingLevel::ReadParkingSpaceData(*spaceText);
    if (!level || !spaces) {
        error = level ? spaces.error().message() : level.error().message();
        return std::nullopt;
    }
    return Snapshot{std::move(level).value(), std::move(spaces).value()};
}

// Per colour, waiting guests less free seats: the seats of the cars on the map, queued in garages, still to
// come on belts, and those left in parked cars. Colours that balance are left out.
std::map<int, int> unbalanced(const Snapshot& s, const gs::CarConfig& cars) {
    std::map<int, int> balance;
    for (gs::ObjectColor g : s.level.LevelData.GuestList)
        ++balance[static_cast<int>(g)];
    auto seats = [&](const gs::CarInfo& c, int taken) {
        balance[static_cast<int>(c.carColor)] -= cars.GetCarSlot(c.carSize) - taken;
    };
    for (const auto& c : s.level.LevelData.CarList)
        seats(c, 0);
    for (const auto& garage : s.level.LevelData.GarageList)
        for (const auto& c : garage.cars)
            seats(c, 0);
    for (const auto& belt : s.level.LevelData.ConveyorBeltList)
        for (const auto& c : belt.cars)
            seats(c, 0);
    for (const auto& parked : s.spaces.parkingCarDatas)
        seats(parked.carInfo, parked.guestCount);
    std::erase_if(balance, [](const auto& entry) { return entry.second == 0; });
    return balance;
}

std::string describe(const std::map<int, int>& balance) {
    std::string out;
    for (const auto& [color, extra] : balance)
        out += " colour " + std::to_string(color) + ": " + std::to_string(extra) + " more guests than seats;";
    return out;
}

bool ended(std::optional<gs::GamePhase> phase) {
    return phase == gs::GamePhase::Win || phase == gs::GamePhase::PreLose || phase == gs::GamePhase::Lose;
}

class RandomPlay : public ::testing::TestWithParam<Course> {
  protected:
    // Every record the game stores is read back as it stands in the file and checked.
    void watchSnapshots() {
        game->onFrame = [this] {
            std::string record = storedRecord(game->data);
            if (record == lastRecord) return;
            lastRecord = std::move(record);
            if (lastRecord.empty()) return;
            ++snapshots;
            std::string error;
            const auto snapshot = readRecord(lastRecord, error);
            if (!snapshot) {
                ADD_FAILURE() << "a stored snapshot cannot be read: " << error;
                return;
            }
            auto* gameplay = game->world().findFirst<gs::Gameplay>();
            ASSERT_TRUE(gameplay && gameplay->carConfig);
            const auto balance = unbalanced(*snapshot, *gameplay->carConfig);
            EXPECT_TRUE(balance.empty()) << "snapshot " << snapshots << " of level "
                                         << kerb::data::Profile::Level() << ":" << describe(balance);
        };
    }

    // Runs until the scene has been settled for half a second; false when it never is.
    bool settled() {
        int quiet = 0;
        return game->waitFor(
            [&] {
                if (ended(game->phase())) return true;
                quiet = gs::SavedPlayingLevel::IsSettled(game->world()) ? quiet + 1 : 0;
                return quiet >= 30;
            },
            60);
    }

    // Taps are taken again within a second: the input switch is on in Play, or the level has ended.
    bool takesTaps() {
        return game->waitFor(
            [&] {
                const auto phase = game->phase();
                if (ended(phase)) return true;
                const gs::PlayerController* c = game->controller();
                return phase == gs::GamePhase::Play && c && c->canControl;
            },
            1);
    }

    std::vector<gs::CarControl*> clearCars() {
        std::vector<gs::CarControl*> out;
        for (auto* c : game->world().findAll<gs::CarControl>())
            if (c->object().activeInHierarchy() && c->canInteract && !c->isMove && !c->isGoToParking &&
                !c->inParkingSpace && !c->IsHiddenMystery() && c->CheckCanMove())
                out.push_back(c);
        return out;
    }

    void restart() {
        game->onFrame = {};
        game->restart();
        ++restarts;
        // What the folder holds after the quit is what the new game resumes.
        lastRecord = storedRecord(game->data);
        std::string error;
        const auto snapshot = lastRecord.empty() ? std::nullopt : readRecord(lastRecord, error);
        auto* gameplay = game->world().findFirst<gs::Gameplay>();
        if (snapshot && gameplay && game->phase() == gs::GamePhase::Play) {
            EXPECT_EQ(gameplay->guest, snapshot->level.LevelData.GuestList)
                << "the saved level did not resume after restart " << restarts;
        }
        watchSnapshots();
    }

    std::unique_ptr<PlayGame> game;
    std::string lastRecord;
    int snapshots = 0;
    int restarts = 0;
};

TEST_P(RandomPlay, NeverCrashesNeverLeavesInputOffAndEverySnapshotSeatsItsGuests) {
    const Course run = GetParam();
    std::mt19937 rng(run.seed);
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    game = std::make_unique<PlayGame>("random-" + std::to_string(run.seed));
    int level = run.level;
    game->playLevel(level);
    watchSnapshots();
    ASSERT_EQ(game->phase(), gs::GamePhase::Play);

    int levelsPlayed = 1;
    for (int step = 0; step < stepsPerRun; ++step) {
        SCOPED_TRACE("seed " + std::to_string(run.seed) + ", level " + std::to_string(level) + ", step " +
                     std::to_string(step));
        ASSERT_TRUE(settled()) << "the level never settles";
        if (ended(game->phase())) {
            // A level won or lost leaves no snapshot behind. (One waiting on the revive offer keeps it.) The
            // next level is played, past those that open with an offer.
            game->wait(0.5);
            if (game->phase() != gs::GamePhase::PreLose) {
                EXPECT_EQ(storedRecord(game->data), "") << "a snapshot outlived the end of the level";
            }
            do
                ++level;
            while (level % 5 == 0);
            game->playLevel(level);
            ++levelsPlayed;
            ASSERT_EQ(game->phase(), gs::GamePhase::Play);
            continue;
        }
        ASSERT_TRUE(takesTaps()) << "input stayed off at a settled moment";
        // One step in four ends in a restart: at this quiet moment, or while the tap's car drives and its
        // guests walk.
        const bool restartNow = chance(0.25);
        const bool whileMoving = chance(0.6);
        if (restartNow && !whileMoving) {
            restart();
            ASSERT_TRUE(takesTaps()) << "input stayed off after a restart at a settled moment";
            continue;
        }
        if (chance(0.2)) {
            const glm::vec2 point{std::uniform_real_distribution<float>(-5.4F, 5.4F)(rng),
                                  std::uniform_real_distribution<float>(-7.6F, 2.8F)(rng)};
            if (const auto pixel = game->pixelAt(point)) game->tap(*pixel);
        } else if (const auto cars = clearCars(); !cars.empty()) {
            gs::CarControl* car = cars[std::uniform_int_distribution<std::size_t>(0, cars.size() - 1)(rng)];
            if (const auto pixel = game->pixelOf(*car)) game->tap(*pixel);
        }
        if (restartNow) {
            game->wait(std::uniform_real_distribution<double>(0, 1.5)(rng));
            restart();
            ASSERT_TRUE(takesTaps()) << "input stayed off after a restart in the middle of a move";
        }
    }
    RecordProperty("levels", levelsPlayed);
    RecordProperty("restarts", restarts);
    RecordProperty("snapshots", snapshots);
    EXPECT_GT(restarts, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay,
                         ::testing::Values(Course{1, 26}, Course{2, 32}, Course{3, 33}, Course{4, 38}),
                         [](const ::testing::TestParamInfo<Course>& p) {
                             return "Seed" + std::to_string(p.param.seed);
                         });

} // namespace
