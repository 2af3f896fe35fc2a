// A level in play with its level elements, as the play scene makes them: the level file of the test, the
// element and car art, tables and prefabs of the game's own assets, spline followers for the queue and the
// belts, the level in play, and on demand the guest queue (with the places and path of a short row) and the
// car park, which builds the level's cars, garages, belts and cones.
#pragma once

#include "engine/pool/object_pool.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/ui/layout.hpp"
#include "game/level/config_tables.hpp"
#include "game/level/theme_manager.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "gameplay_fixture.hpp"

#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::testing {

using kerb::platform::Json;

inline Json position(float x, float y) {
    return {{"x", x}, {"y", y}, {"z", 0}};
}
inline Json car(int color, int size = 0) {
    return {{"carColor", color}, {"carSize", size}, {"carPosition", position(0, 0)}, {"carDirection", 0}};
}

class ElementTest : public PuzzleTest {
  protected:
    static std::filesystem::path gameAssets() { return std::filesystem::path(KERB_SOURCE_DIR) / "assets"; }
    kerb::engine::World& world() { return run->world; }

    // Makes the level in play from `level`, the object of "LevelData", with the game's art and prefabs.
    Gameplay& startLevel(const Json& level) {
        writeLevel(1, Json{{"LevelData", level}}.dump());
        kerb::engine::World& w = world();
        w.addSystem<kerb::engine::SplineWorld>(w);
        registerPuzzleTypes(kerb::engine::LayoutRegistry::of(w));
        ElementArt::Load(w, run->fs, gameAssets());
        CarArt::Load(w, run->fs, gameAssets());
        CarParkTuning::Load(w, run->fs, gameAssets());
        auto& pool = w.system<kerb::engine::ObjectPool>();
        RegisterCarParkPrefabs(pool);
        for (std::string_view name : {"Guest", "Cone", "ConveyorBelt", "GarageTop", "GarageTopLeft",
                                      "GarageLeft", "GarageRight", "GarageTopRight", "EmojiHappy",
                                      "EmojiKiss", "EmojiStarstruck", "EmojiAngry", "EmojiMad", "EmojiSleep"})
            pool.add(kerb::engine::Layout::load(gameAssets() / "layouts" / "prefabs" /
                                                    (std::string(name) + ".json"),
                                                kerb::engine::LayoutRegistry::of(w))
                         .prefab());
        auto themes = loadThemeTable(run->fs, gameAssets());
        if (!themes) throw std::runtime_error(themes.error().message());
        kerb::engine::Object& managers = w.createObject("Managers");
        managers.add<ThemeManager>().themeTable = std::make_shared<const ThemeTable>(std::move(*themes));
        return run->makeGameplay();
    }

    // The guest queue: `places` places in a row along y 8.8, the front at the left, and a path that comes
    // from the right through every place.
    GuestManager& makeQueue(int places, float spacing = 0.68F) {
        kerb::engine::World& w = world();
        kerb::engine::Object& queue = w.createObject("Queue");
        queue.setActive(false);
        kerb::engine::Object& entrance = w.createObject("Entrance", &queue);
        kerb::engine::Object& path = w.createObject("Path", &queue);
        kerb::engine::Object& spots = w.createObject("Places", &queue);
        const float front = -4.3F;
        const float back = front + spacing * static_cast<float>(places - 1);
        entrance.transform().setPosition({back + 2.3F, 8.8F, 0});
        w.createObject("P0", &path).transform().setPosition({back + 2.3F, 8.8F, 0});
        for (int i = places - 1; i >= 0; --i)
            w.createObject("P", &path)
                .transform()
                .setPosition({front + spacing * static_cast<float>(i), 8.8F, 0});
        for (int i = 0; i < places; ++i)
            w.createObject("Place", &spots)
                .transform()
                .setPosition({front + spacing * static_cast<float>(i), 8.8F, 0});
        auto& manager = queue.add<GuestManager>();
        manager.waitingPlaces = spots.handle();
        manager.pathPoints = path.handle();
        manager.waitEntrance = entrance.handle();
        queue.setActive(true);
        return manager;
    }

    // The car park with no spaces of its own: it builds the level's elements when it starts.
    ParkingLotManager& makeCarPark() {
        kerb::engine::Object& o = world().createObject("CarPark");
        return o.add<ParkingLotManager>();
    }

    std::vector<Guest*> shownGuests(const GuestManager& m) const {
        std::vector<Guest*> out;
        for (const auto& h : m.guestList)
            out.push_back(h.get());
        return out;
    }
};

} // namespace Game::Gameplay::Scripts::testing
