// The level in play's component types as the layouts name them, with their fields; and the engine's 2D
// colliders and the collision layer by name, which the car park's scene and prefabs use.
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "game/level/environment_object.hpp"
#include "game/level/theme_manager.hpp"
#include "game/puzzle/camera_fit.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/coin_text.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/gameplay_tuning.hpp"
#include "game/puzzle/puzzle_types.hpp"

#include <algorithm>
#include <string>

namespace Game::Gameplay::Scripts {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::Object;

// An enumeration member given by its name.
template <NamedEnum E> E memberField(const LayoutFields& f, std::string_view key) {
    // An absent key reads as the empty default and goes through the same lookup as a misspelt
    // name.
    const std::string name = f.string(key, {});
    const auto& members = EnumNames<E>::members;
    const auto it = std::ranges::find(members, name);
    if (it == members.end()) f.fail(key, "\"" + name + "\" names no " + std::string(EnumNames<E>::type));
    // The position in the name list is taken as the enumeration's value, so the names must stand
    // in value order, starting at 0 and without gaps. A name found third becomes value 2. The cast
    // also counts on fail not returning.
    return static_cast<E>(it - members.begin());
}

// The collider's current values are the defaults, so a layout that leaves a flag out keeps what
// the constructor set.
void colliderFields(kerb::engine::Collider2D& c, const LayoutFields& f) {
    c.isTrigger = f.flag("isTrigger", c.isTrigger);
    c.raisesTriggers = f.flag("raisesTriggers", c.raisesTriggers);
}

} // namespace

// Each entry adds its component to the object being built and then fills it from the layout's
// fields. The names are the keys that layouts use, so renaming one breaks the layouts that name
// it.
void registerGameplayTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("Gameplay", [](Object& o, const LayoutFields& f) {
        auto& g = o.add<Gameplay>();
        // The editor's lists come from the level in play's table.
        const GameplayTuning& tuning = GameplayTuning::Of(o.world());
        // Taken when the layout is built, so the table has to be loaded before that.
        g.shuffleColor = tuning.shuffleColor;
        kerb::engine::linkPart(f, "gameplayCamera", g.gameplayCamera);
    });
    registry.add("ThemeManager", [](Object& o, const LayoutFields& f) {
        auto& t = o.add<ThemeManager>();
        t.themeTable = GameplaySceneThemes(o.world());
        // Passed as a question rather than a value, so the mode is looked up at each call and not
        // fixed when the layout is built.
        t.isNormalMode = [] { return GameModeManager::IsNormal(); };
        f.partObject("EnvironmentRoot", [&t](Object& root) { t.EnvironmentRoot = root.handle(); });
    });
    registry.add("EnvironmentObject", [](Object& o, const LayoutFields& f) {
        o.add<EnvironmentObject>().EnvironmentObjectType =
            memberField<EnvironmentObjectType>(f, "EnvironmentObjectType");
    });
    registry.add("GameEvents", [](Object& o, const LayoutFields&) { o.add<GameEvents>(); });
    registry.add("PreInit", [](Object& o, const LayoutFields&) { o.add<PreInit>(); });
    registry.add("PuzzleCamera", [](Object& o, const LayoutFields& f) {
        auto& c = o.add<PuzzleCamera>();
        // The rectangle travels as one vector: x and y are its lower limits, z and w its upper
        // ones. So (-3, -5, 3, 5) gives min (-3, -5) and max (3, 5). Without the field the
        // component's own rectangle goes through unchanged.
        const glm::vec4 keep = f.vec4("keep", glm::vec4(c.keep.min, c.keep.max));
        c.keep = {{keep.x, keep.y}, {keep.z, keep.w}};
        c.gap = f.number("gap", c.gap);
    });
    registry.add("CoinEffectDisplay", [](Object& o, const LayoutFields& f) {
        kerb::engine::linkPart(f, "coinText", o.add<CoinEffectDisplay>().coinText);
    });

    registry.add("CollisionLayer", [](Object& o, const LayoutFields& f) {
        auto* physics = o.world().findSystem<kerb::engine::Physics2D>();
        if (!physics) f.fail("name", "the world has no 2D collision");
        // A layout without a name gets the "Default" layer. A negative index means the name is
        // unknown and must be caught before setLayer.
        const int index = CarParkLayers::Index(physics->layers(), f.string("name", "Default"));
        if (index < 0) f.fail("name", "no collision layer has this name");
        o.setLayer(index);
    });
    registry.add("BoxCollider2D", [](Object& o, const LayoutFields& f) {
        auto& c = o.add<kerb::engine::BoxCollider2D>(
            f.vec2("size", glm::vec2(1.0F)), f.vec2("offset", glm::vec2(0.0F)), f.number("edgeRadius", 0));
        colliderFields(c, f);
    });
    registry.add("CircleCollider2D", [](Object& o, const LayoutFields& f) {
        // The default radius of 0.5 makes a circle one unit across, as wide as the default box.
        auto& c = o.add<kerb::engine::CircleCollider2D>(f.number("radius", 0.5F),
                                                        f.vec2("offset", glm::vec2(0.0F)));
        colliderFields(c, f);
    });
}

} // namespace Game::Gameplay::Scripts
