// One run of the game's race on a data folder: a world on a virtual clock (frames and the device clock move
// together) with the player data, the stores and the assets of the source tree, a "Gameplay" scene that
// builds the display, the race's button, pop-up and gift box and a level in play, and the live events'
// level flow. Destroying a run and making another on the same folder is a restart. The JSON events and
// the typed analytics events that the race sends are recorded.
#pragma once

#include "data/data_services.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/level/config_tables.hpp"
#include "game/level/theme_manager.hpp"
#include "game/liveops/live_ops_flow.hpp"
#include "game/liveops/live_ops_types.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/temp_folder.hpp"
#include "platform/typed_store.hpp"
#include "services/outside_services.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Game::LiveOps::testing {

namespace engine = kerb::engine;
namespace platform = kerb::platform;
using Gameplay::Scripts::GamePhase;

inline const std::filesystem::path sourceAssets = KERB_SOURCE_DIR "/assets";
// 2024-03-05 14:07:09 UTC.
inline constexpr std::int64_t startMillis = 1'709'647'629'000;

// What the race sends, as the analytics services hear it.
struct Recorded final : platform::JsonEventAnalytics, platform::EventAnalytics {
    std::vector<std::string> json;
    std::vector<std::string> typed;
    // Called as each JSON event arrives, before it is recorded.
    std::function<void(std::string_view name)> onJson;
    std::vector<std::vector<platform::AnalyticsParameter>> typedParameters;

    void activate(std::string_view, bool) override {}
    void reportEvent(std::string_view name, std::string_view body) override {
        if (onJson) onJson(name);
        json.push_back(std::string(name) + " " + std::string(body));
    }
    void reportProfile(std::span<const platform::ProfileAttribute>) override {}
    void sendBufferedEvents() override {}
    void reportExternalAttribution(std::string_view, const platform::Json&) override {}
    void logEvent(std::string_view name, std::span<const platform::AnalyticsParameter> parameters) override {
        typed.emplace_back(name);
        typedParameters.emplace_back(parameters.begin(), parameters.end());
    }
    void setUserProperty(std::string_view, std::string_view) override {}

    [[nodiscard]] int count(std::string_view prefix) const {
        int n = 0;
        for (const std::string& e : json)
            n += e.starts_with(prefix) ? 1 : 0;
        return n;
    }
    [[nodiscard]] int typedCount(std::string_view name) const {
        return static_cast<int>(std::ranges::count(typed, std::string(name)));
    }
    // The integer parameter of the last typed event of that name; -1 when absent.
    [[nodiscard]] std::int64_t lastParameter(std::string_view name, std::string_view parameter) const {
        for (std::size_t i = typed.size(); i-- > 0;)
            if (typed[i] == name)
                for (const platform::AnalyticsParameter& p : typedParameters[i])
                    if (p.name == parameter)
                        if (const auto* v = std::get_if<std::int64_t>(&p.value)) return *v;
        return -1;
    }
};

class RaceRun {
  public:
    static constexpr float frameTime = 1.0F / 60;

    explicit RaceRun(const std::filesystem::path& folder, std::int64_t nowMillis = startMillis)
        : folder_(folder), saveFiles(fs, writer, folder), preferences(fs, writer, folder),
          typedStore(fs, writer, folder) {
        auto c = std::make_unique<engine::VirtualWallClock>(nowMillis);
        clock = c.get();
        world = std::make_unique<engine::World>(7, std::move(c));
        world->makeCurrent();
        world->addSystem<engine::RoutineRunner>(*world);
        world->addSystem<engine::TweenSystem>(*world);
        world->addSystem<engine::AudioSystem>(*world, engine::audio::Output::Silent);
        input = &world->addSystem<engine::Input>(*world);
        world->addSystem<engine::EventSystem>(*world);
        kerb::data::DataServices::Of(*world) =
            kerb::data::DataServices{&fs, &writer, &saveFiles, &settings, folder};
        platform::LocalStores::Of(*world) = {&preferences, &typedStore, &settings, nullptr};
        kerb::services::OutsideServices::Of(*world).jsonAnalytics = &recorded;
        kerb::services::OutsideServices::Of(*world).eventAnalytics = &recorded;
        Gameplay::Scripts::LevelSource::Of(*world) =
            Gameplay::Scripts::LevelSource::inAssets(fs, sourceAssets);
        auto& registry = engine::LayoutRegistry::of(*world);
        Gameplay::Scripts::registerPuzzleTypes(registry);
        Gameplay::Scripts::registerScreenTypes(registry);
        registerLiveOpsTypes(registry);
        kerb::data::Profile::Initialize();
        kerb::data::MyGameSave::LoadData();
        Gameplay::Scripts::LevelFlow::Install(*world, std::make_unique<LiveOpsFlow>());
        world->registerScene("Gameplay", {nullptr, [this](engine::World& w, engine::Scene&) { build(w); }});
    }
    RaceRun(const RaceRun&) = delete;
    RaceRun& operator=(const RaceRun&) = delete;
    ~RaceRun() {
        preferences.save();
        world.reset();
    }

    // Loads the play scene and lets its level reach Play, and what waits for Play run.
    void loadPlay() {
        world->loadScene("Gameplay");
        frames(2);
        play();
    }
    void play() {
        if (auto* g = level()) g->ChangeState(GamePhase::Play);
        // What waits for Play sees it on the next frame; a new race's pop-up opens a frame after its start.
        frames(4);
    }
    // A won level as the win sequence reports it: the ticket question, then the race's step.
    bool win() {
        auto& flow = Gameplay::Scripts::LevelFlow::Of(*world);
        const bool ticket = flow.RaceCheckIfGetTicket();
        flow.RaceOnLevelPassed();
        kerb::data::Profile::LevelDisplay(kerb::data::Profile::LevelDisplay() + 1);
        return ticket;
    }

    void frames(int n, float dt = frameTime) {
        for (int i = 0; i < n; ++i) {
            clock->advanceMillis(static_cast<std::int64_t>(dt * 1000));
            world->frame(dt);
        }
    }
    void run(double seconds) { frames(static_cast<int>(seconds / frameTime + 0.5)); }
    // The device clock jumps while the game stands still.
    void jump(double seconds) { clock->advanceMillis(static_cast<std::int64_t>(seconds * 1000)); }

    [[nodiscard]] Gameplay::Scripts::Gameplay* level() const {
        return world->findFirst<Gameplay::Scripts::Gameplay>();
    }
    [[nodiscard]] RaceLiveOps& race() const { return *world->findFirst<RaceLiveOps>(); }
    engine::Object& part(std::string_view path) const {
        const auto slash = path.find('/');
        engine::Object& first = engine::findPartObject(*canvas, path.substr(0, slash));
        return slash == std::string_view::npos ? first
                                               : engine::findPartObject(first, path.substr(slash + 1));
    }
    [[nodiscard]] bool shown(std::string_view path) const { return part(path).activeInHierarchy(); }
    [[nodiscard]] std::string textOf(std::string_view path) const {
        const auto* text = part(path).get<engine::TextGraphic>();
        return text ? text->text : std::string();
    }
    // The pixel at the centre of a part on the screen.
    glm::vec2 centreOf(const engine::Object& o) const {
        for (const engine::CanvasLayer& layer : engine::layOutCanvases(*world))
            for (const engine::CanvasNode& n : layer.nodes)
                if (n.object == &o)
                    return layer.fit.toPixel(
                        n.toCanvasPoint({n.rect.x + n.rect.width / 2, n.rect.y + n.rect.height / 2}));
        ADD_FAILURE() << o.name() << " is not laid out";
        return {};
    }
    // Taps the part once its button takes taps, at most half a second on, as a player waits for a pop-up
    // to open before tapping it.
    void tap(std::string_view path) {
        const engine::Object& target = part(path);
        for (int i = 0; i < 30; ++i) {
            const auto* button = target.get<Vandrel::Button>();
            if (!button || button->Reacts()) break;
            frames(1);
        }
        tapPixel(centreOf(target));
    }
    void tapPixel(glm::vec2 px) {
        input->injectPress(px.x, px.y);
        frames(1);
        input->injectRelease(px.x, px.y);
        frames(1);
    }

    platform::PosixFileSystem fs;
    platform::DurableWriter writer{fs, platform::WriteMode::Synchronous};
    std::filesystem::path folder_;
    platform::SaveFileManager saveFiles;
    platform::Settings settings{platform::Json{{"profilePassPhrase", "a phrase for tests"}}};
    platform::Preferences preferences;
    platform::TypedStore typedStore;
    Recorded recorded;
    engine::VirtualWallClock* clock = nullptr;
    std::unique_ptr<engine::World> world;
    engine::Input* input = nullptr;
    engine::Object* canvas = nullptr;
    int loads = 0;

  private:
    void build(engine::World& w) {
        ++loads;
        engine::Object& cameraObject = w.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.add<engine::Camera>();
        canvas = &w.createObject("Canvas");
        canvas->add<engine::Canvas>();
        auto& registry = engine::LayoutRegistry::of(w);
        engine::Object& hud =
            engine::Layout::load(sourceAssets / "layouts/prefabs/hud.json", registry).build(w, canvas);
        engine::Layout::load(sourceAssets / "layouts/prefabs/race_button.json", registry)
            .build(w, &engine::findPartObject(hud, "EventButtons"));
        for (const char* file : {"RacePopup", "RaceGiftBox"})
            engine::Layout::load(sourceAssets / "layouts/popups" / (std::string(file) + ".json"), registry)
                .build(w, &engine::findPartObject(hud, "Popups"));
        if (!w.findFirst<Gameplay::Scripts::ThemeManager>()) {
            auto& themes = w.createObject("ThemeManager").add<Gameplay::Scripts::ThemeManager>();
            auto table = Gameplay::Scripts::loadThemeTable(fs, sourceAssets);
            if (table)
                themes.themeTable =
                    std::make_shared<const Gameplay::Scripts::ThemeTable>(std::move(table).value());
        }
        w.createObject("Gameplay").add<Gameplay::Scripts::Gameplay>();
    }
};

} // namespace Game::LiveOps::testing
