// One run of the level in play on a temporary data folder: the stores the app would own, a world on a
// virtual clock with the engine systems the puzzle uses, a loaded profile, a folder of level files, and an
// upward flow that records what it is told in order. Destroying the run and making another on the same
// folder is a restart.
#pragma once

#include "data/data_services.hpp"
#include "data/profile.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/level_flow.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/temp_folder.hpp"
#include "platform/typed_store.hpp"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::testing {

using kerb::data::Profile;

// Every upward call by name, in order; the race ticket and the rescue answer are set by the test.
struct RecordingFlow : LevelFlow {
    std::vector<std::string> calls;
    bool ticket = false;
    bool rescue = false;

    void note(std::string call) { calls.push_back(std::move(call)); }
    void SetWinTicket(bool hasTicket) override {
        note(hasTicket ? "SetWinTicket(true)" : "SetWinTicket(false)");
    }
    void OpenWinUI() override { note("OpenWinUI"); }
    void OpenReviveUI() override { note("OpenReviveUI"); }
    void OpenLoseUI() override { note("OpenLoseUI"); }
    void ShowMessage(std::string_view text, float seconds) override {
        note("ShowMessage(" + std::string(text) + ", " + std::to_string(static_cast<int>(seconds)) + ")");
    }
    // A clip at its own volume is noted by name; a call that scales it says by how much.
    void PlaySound(SoundClip clip, glm::vec3 /*position*/, float volume) override {
        note("PlaySound(" + std::string(memberName(clip)) +
             (volume == 1.0F ? std::string() : ", " + std::to_string(volume)) + ")");
    }
    void CheckActivePopup(OfferCheck offer) override { note(std::string(memberName(offer))); }
    bool RaceCheckIfGetTicket() override {
        note("RaceCheckIfGetTicket");
        return ticket;
    }
    void RaceOnLevelPassed() override { note("RaceOnLevelPassed"); }
    bool RescueTakesWin() override { return rescue; }
    void RescueOnLevelPassed() override { note("RescueOnLevelPassed"); }
    void SendEventLevelCompleted(Gameplay& /*gameplay*/) override {
        note("SendEventLevelCompleted(level " + std::to_string(Profile::Level()) + ")");
    }
    void SendEventLevelFailed(Gameplay& /*gameplay*/) override { note("SendEventLevelFailed"); }
    void SubmitScore(std::int64_t score, SubmitDone done) override {
        note("SubmitScore(" + std::to_string(score) + ")");
        if (done) done(true, {});
    }
};

// Remote values set by the test; the defaults for the rest.
struct TestRemote : RemoteValues {
    std::map<std::string, std::string, std::less<>> values;
    bool fetched = true;

    [[nodiscard]] bool IsFetched() const override { return fetched; }
    [[nodiscard]] std::string GetStringValue(std::string_view key) const override {
        const auto it = values.find(key);
        return it != values.end() ? it->second : RemoteValues::GetStringValue(key);
    }
};

// A level file's text: `guests` front first, one small car per colour in `cars`, heading up in a row.
inline std::string levelText(const std::vector<int>& guests, const std::vector<int>& cars, int spaces = 4) {
    kerb::platform::Json car = kerb::platform::Json::array();
    for (std::size_t i = 0; i < cars.size(); ++i)
        car.push_back({{"carColor", cars[i]},
                       {"carSize", 0},
                       {"carPosition", {{"x", -4.0 + 1.2 * static_cast<double>(i)}, {"y", -2}, {"z", 0}}},
                       {"carDirection", 0}});
    return kerb::platform::Json{
        {"LevelData", {{"ParkingSpaceInit", spaces}, {"GuestColor", guests}, {"CarInfo", car}}}}
        .dump();
}

class PuzzleRun {
  public:
    explicit PuzzleRun(const std::filesystem::path& folder)
        : writer(fs, kerb::platform::WriteMode::Synchronous), saveFiles(fs, writer, folder),
          settings(kerb::platform::Json{{"profilePassPhrase", "a phrase for tests"}}),
          preferences(fs, writer, folder), typedStore(fs, writer, folder),
          world(11, std::make_unique<kerb::engine::VirtualWallClock>(1'700'000'000'000)) {
        world.makeCurrent();
        kerb::data::DataServices::Of(world) = {&fs, &writer, &saveFiles, &settings, folder};
        kerb::platform::LocalStores::Of(world) = {&preferences, &typedStore, &settings, nullptr};
        world.addSystem<kerb::engine::RoutineRunner>(world);
        world.addSystem<kerb::engine::TweenSystem>(world);
        world.addSystem<kerb::engine::ObjectPool>(world);
        world.addSystem<kerb::engine::Physics2D>(world);
        world.addSystem<kerb::engine::SplineWorld>(world);
        // As the app does: what changed in a frame reaches the disk at its end.
        world.onPhase(
            kerb::engine::Phase::EndOfFrame, [this] { flush(); }, 1000);
        auto recording = std::make_unique<RecordingFlow>();
        flow = recording.get();
        LevelFlow::Install(world, std::move(recording));
        auto values = std::make_unique<TestRemote>();
        remote = values.get();
        RemoteValues::Install(world, std::move(values));
        LevelSource& source = LevelSource::Of(world);
        source = LevelSource::inAssets(fs, folder / "assets");
        Profile::Initialize();
    }
    PuzzleRun(const PuzzleRun&) = delete;
    PuzzleRun& operator=(const PuzzleRun&) = delete;
    ~PuzzleRun() {
        world.shutdown();
        flush();
        writer.flush();
    }
    void flush() {
        preferences.flushIfChanged();
        typedStore.flushIfChanged();
    }

    void frames(int count = 1, float seconds = 1.0F / 60.0F) {
        for (int i = 0; i < count; ++i)
            world.frame(seconds);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0F + 0.5F)); }

    // Makes the level in play, as the scene's creation does; `shuffle` stands for the scene's colour list.
    Gameplay& makeGameplay(std::vector<ObjectColor> shuffle = defaultShuffle()) {
        kerb::engine::Object& o = world.createObject("Gameplay");
        o.setActive(false);
        auto& g = o.add<Gameplay>();
        g.shuffleColor = std::move(shuffle);
        o.setActive(true);
        return g;
    }
    static std::vector<ObjectColor> defaultShuffle() {
        std::vector<ObjectColor> out;
        for (int c = 1; c <= 10; ++c)
            out.push_back(static_cast<ObjectColor>(c));
        return out;
    }

    kerb::platform::PosixFileSystem fs;
    kerb::platform::DurableWriter writer;
    kerb::platform::SaveFileManager saveFiles;
    kerb::platform::Settings settings;
    kerb::platform::Preferences preferences;
    kerb::platform::TypedStore typedStore;
    kerb::engine::World world;
    RecordingFlow* flow = nullptr;
    TestRemote* remote = nullptr;
};

// A test with a run on a fresh folder, restartable, and level files written into its assets.
class PuzzleTest : public ::testing::Test {
  protected:
    PuzzleTest() { restart(); }

    void restart() {
        run.reset();
        run.emplace(folder.path());
    }
    void writeLevel(int level, const std::string& text, std::string_view sub = "Level") const {
        const auto dir = folder / "assets" / "levels" / std::string(sub);
        std::filesystem::create_directories(dir);
        kerb::platform::testing::writeText(dir / ("Level" + std::to_string(level) + ".json"), text);
    }
    // Level files 1 to `count`, each with its own single colour (level n: colour n mod 10 + 1).
    void writeLevels(int count) const {
        for (int l = 1; l <= count; ++l) {
            const int color = l % 10 + 1;
            writeLevel(l, levelText({color, color, color, color}, {color}));
        }
    }
    std::vector<std::string>& calls() { return run->flow->calls; }

    kerb::platform::testing::TempFolder folder;
    std::optional<PuzzleRun> run;
};

} // namespace Game::Gameplay::Scripts::testing
