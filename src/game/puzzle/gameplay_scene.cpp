// The play scene's recipe. Preparation, a step a frame: the tables and the art descriptions (the level in
// play's, the car park's, the themes, the cars' and the level elements'),
// the scenery's pictures as named sprites, the layouts read and checked once per run, the level file read
// ahead, and the art warmed in the cache. The build runs whatever preparation has not run yet (a scene
// loaded at once skips it), registers the pooled prefabs, builds the scene's layout and then the parts the
// other screens and elements supply, each under its place in the scene.
#include "game/puzzle/gameplay_scene.hpp"

#include "data/profile.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/layout.hpp"
#include "game/level/config_tables.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/gameplay_tuning.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "platform/json_io.hpp"

#include <functional>
#include <optional>
#include <set>
#include <spdlog/spdlog.h>
#include <vector>

namespace Game::Gameplay::Scripts {

using kerb::engine::Layout;
using kerb::engine::LayoutError;
using kerb::engine::LayoutRegistry;
using kerb::engine::World;
using kerb::platform::Json;

namespace {

constexpr std::string_view PartsFile = "layouts/gameplay_parts.json";
constexpr std::string_view SceneryFile = "art/scenery/scenery.json";
constexpr std::string_view ScenerySpritePrefix = "scenery.";

struct Part {
    Layout layout;
    std::string under;
};

// What the preparation made, kept for the run: layouts and tables do not change while it lasts.
struct PreparedScene {
    bool tables = false;
    bool sprites = false;
    bool layouts = false;
    std::shared_ptr<const ThemeTable> themes;
    std::optional<Layout> scene;
    std::vector<Part> parts;
    std::vector<Layout> pooled;
    // Every picture the layouts name, at its native size.
    std::vector<kerb::engine::draw::ArtRequest> art;
    std::set<std::string> artIds;
};

PreparedScene& prepared(World& world) {
    return world.statics<PreparedScene>();
}

std::optional<Json> readJson(LevelSource& source, std::string_view file) {
    Result<Json> json = readJsonObject(*source.fileSystem, source.assets / file, file);
    if (!json) {
        spdlog::error("{}", json.error().message());
        return std::nullopt;
    }
    return std::move(*json);
}

// Names a picture with the art cache (when the world draws) and remembers it for warming.
void noteArt(World& world, const std::string& art, glm::vec2 size) {
    if (art.empty()) return;
    PreparedScene& p = prepared(world);
    if (!p.artIds.insert(art).second) return;
    if (auto* graphics = world.findSystem<kerb::engine::Graphics>()) graphics->art().addFile(art, art);
    p.art.push_back({art, {static_cast<int>(size.x), static_cast<int>(size.y)}});
}

// The pictures a layout gives in place: objects with an "art" text, and "size" when they have one.
void noteLayoutArt(World& world, const Json& j) {
    if (j.is_object()) {
        if (const auto it = j.find("art"); it != j.end() && it->is_string()) {
            glm::vec2 size{100.0F};
            if (const auto s = j.find("size");
                s != j.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number())
                size = {(*s)[0].get<float>(), (*s)[1].get<float>()};
            noteArt(world, it->get<std::string>(), size);
        }
        for (const auto& [key, value] : j.items())
            noteLayoutArt(world, value);
    } else if (j.is_array()) {
        for (const Json& value : j)
            noteLayoutArt(world, value);
    }
}

std::optional<Layout> loadLayout(World& world, LevelSource& source, std::string_view file) {
    try {
        Layout layout = Layout::load(source.assets / file, LayoutRegistry::of(world));
        if (auto text = readTextFile(*source.fileSystem, source.assets / file))
            if (auto json = kerb::platform::parseJsonBounded(*text)) noteLayoutArt(world, *json);
        return layout;
    } catch (const LayoutError& e) {
        spdlog::error("{}", e.what());
        return std::nullopt;
    }
}

void readTables(World& world) {
    PreparedScene& p = prepared(world);
    if (p.tables) return;
    p.tables = true;
    LevelSource& source = LevelSource::Of(world);
    GameplayTuning::Load(world, *source.fileSystem, source.assets);
    CarParkTuning::Load(world, *source.fileSystem, source.assets);
    CarArt::Load(world, *source.fileSystem, source.assets);
    ElementArt::Load(world, *source.fileSystem, source.assets);
    auto themes = loadThemeTable(*source.fileSystem, source.assets);
    if (!themes) {
        spdlog::error("{}", themes.error().message());
        return;
    }
    p.themes = std::make_shared<const ThemeTable>(std::move(themes).value());
    // The car tables' own pictures: arrows, question marks and mystery covers.
    const auto note = [&world](const Picture& picture) {
        if (picture) noteArt(world, picture->art, picture->pixelSize);
    };
    for (const ThemeData& theme : p.themes->ThemeDatas) {
        if (!theme.CarConfig) continue;
        for (const CarDirection& direction : theme.CarConfig->CarDirections) {
            note(direction.arrow);
            note(direction.question);
            for (const ColliderConfig& collider : direction.colliderConfigs)
                note(collider.mysteryCarDisplay);
        }
    }
}

// The scenery's pictures, as sprites named "scenery.<name>" that the scene and the theme backgrounds use.
void registerScenery(World& world) {
    PreparedScene& p = prepared(world);
    if (p.sprites) return;
    p.sprites = true;
    const auto scenery = readJson(LevelSource::Of(world), SceneryFile);
    if (!scenery) return;
    const float ppu = scenery->value("pixelsPerUnit", 100.0F);
    const auto sprites = scenery->find("sprites");
    if (sprites == scenery->end() || !sprites->is_object()) return;
    for (const auto& [name, entry] : sprites->items()) {
        if (!entry.is_object() || !entry.contains("art") || !entry["art"].is_string()) continue;
        kerb::engine::Sprite sprite;
        sprite.art = entry["art"].get<std::string>();
        sprite.name = std::string(ScenerySpritePrefix) + name;
        sprite.pixelsPerUnit = ppu;
        const Json size = entry.value("size", Json::array({100, 100}));
        const Json pivot = entry.value("pivot", Json::array({0.5, 0.5}));
        if (size.size() == 2 && size[0].is_number() && size[1].is_number())
            sprite.pixelSize = {size[0].get<float>(), size[1].get<float>()};
        if (pivot.size() == 2 && pivot[0].is_number() && pivot[1].is_number())
            sprite.pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
        noteArt(world, sprite.art, sprite.pixelSize);
        LayoutRegistry::of(world).addSprite(sprite.name, sprite);
    }
}

void readLayouts(World& world) {
    PreparedScene& p = prepared(world);
    if (p.layouts) return;
    p.layouts = true;
    LevelSource& source = LevelSource::Of(world);
    p.scene = loadLayout(world, source, GameplayLayoutFile);
    const auto manifest = readJson(source, PartsFile);
    if (!manifest) return;
    for (const Json& part : manifest->value("parts", Json::array())) {
        if (!part.is_object() || !part.contains("layout") || !part["layout"].is_string()) {
            spdlog::error("{}: a part needs a \"layout\" text", PartsFile);
            continue;
        }
        if (auto layout = loadLayout(world, source, part["layout"].get<std::string>()))
            p.parts.push_back({std::move(*layout), part.value("under", std::string())});
    }
    for (const Json& file : manifest->value("pooled", Json::array()))
        if (file.is_string())
            if (auto layout = loadLayout(world, source, file.get<std::string>()))
                p.pooled.push_back(std::move(*layout));
}

// The level file that the level choice most likely reads.
void readLevelAhead(World& world) {
    LevelSource& source = LevelSource::Of(world);
    source.readAhead(source.levelFile(kerb::data::Profile::Level()));
}

// Starts rasterising the scene's pictures at the size the main camera will draw them. A run that draws
// nothing warms nothing: its pictures would wait for an upload that never comes, held past the cache's bound.
void warmArt(World& world) {
    auto* graphics = world.findSystem<kerb::engine::Graphics>();
    if (!graphics || !world.phaseEnabled(kerb::engine::Phase::Draw)) return;
    float scale = 1;
    if (const auto* camera = kerb::engine::Camera::main(world))
        scale = camera->viewport().pixelsPerUnit() / 100.0F;
    std::vector<kerb::engine::draw::ArtRequest> sized = prepared(world).art;
    for (auto& r : sized)
        r.size = {std::max(1, static_cast<int>(static_cast<float>(r.size.width) * scale)),
                  std::max(1, static_cast<int>(static_cast<float>(r.size.height) * scale))};
    graphics->art().warm(sized);
}

std::vector<std::function<void()>> preparation(World& world) {
    return {[&world] { readTables(world); }, [&world] { registerScenery(world); },
            [&world] { readLayouts(world); }, [&world] { readLevelAhead(world); },
            [&world] { warmArt(world); }};
}

void build(World& world, kerb::engine::Scene& /*scene*/) {
    PreparedScene& p = prepared(world);
    if (!p.tables || !p.sprites || !p.layouts) {
        readTables(world);
        registerScenery(world);
        readLayouts(world);
    }
    auto& pool = world.system<kerb::engine::ObjectPool>();
    RegisterCarParkPrefabs(pool);
    for (const Layout& prefab : p.pooled)
        pool.add(prefab.prefab());
    if (!p.scene) return spdlog::error("{} cannot be built: the play scene stays empty", GameplayLayoutFile);
    kerb::engine::Object* built = nullptr;
    try {
        built = &p.scene->build(world);
    } catch (const LayoutError& e) {
        return spdlog::error("{}", e.what());
    }
    kerb::engine::Object& root = *built;
    for (const Part& part : p.parts) {
        kerb::engine::Object* under = part.under.empty() ? &root : kerb::engine::locatePart(root, part.under);
        if (!under) {
            spdlog::error("{}: the scene has no part \"{}\" to build it under", part.layout.file(),
                          part.under);
            continue;
        }
        try {
            part.layout.build(world, under);
        } catch (const LayoutError& e) {
            spdlog::error("{}", e.what());
        }
    }
}

} // namespace

std::shared_ptr<const ThemeTable> GameplaySceneThemes(World& world) {
    return prepared(world).themes;
}

void registerGameplayScene(World& world) {
    if (!world.findSystem<kerb::engine::ObjectPool>()) world.addSystem<kerb::engine::ObjectPool>(world);
    if (!world.findSystem<kerb::engine::Physics2D>()) world.addSystem<kerb::engine::Physics2D>(world);
    world.registerScene(std::string(GameplaySceneName), {preparation, build});
}

} // namespace Game::Gameplay::Scripts
