// The level elements' component types as the layouts name them, with their fields: the guest queue and its
// guests, cones, conveyor belts with their pictures, and garages. Elements that collide make their own
// colliders, on the car park's layers, since their shapes come from the car table.
#include "engine/anim/animator.hpp"
#include "engine/collision/bodies.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "framework/text.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/conveyor_belt_picture.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_emoji.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/puzzle_types.hpp"

#include <set>
#include <string>

namespace Game::Gameplay::Scripts {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::Object;
template <class T> using Handle = kerb::engine::Handle<T>;

// A text node on the named part, made there when the part has none.
void linkText(const LayoutFields& f, std::string_view key, Handle<Vandrel::Text>& into) {
    // The callback writes through a reference to the component's field, so the component must
    // still exist when the part is handed over. A text already on the part is reused rather than
    // joined by a second one.
    f.partObject(key, [&into](Object& o) {
        auto* text = o.get<Vandrel::Text>();
        into = (text ? *text : o.add<Vandrel::Text>()).handle<Vandrel::Text>();
    });
}

// An obstacle that the way check sees and a driving car bumps into: a trigger collider on the car park's
// obstacle layer, with the tag that tells a car what it hit. The element gives it its shape.
kerb::engine::PolygonCollider2D& obstacle(Object& o, std::string_view tag) {
    // The layer index comes from the physics system's own table. In a world without physics the
    // object keeps its layer but still gets its tag and collider, so callers need no special case.
    if (auto* physics = o.world().findSystem<kerb::engine::Physics2D>())
        o.setLayer(CarParkLayers::Index(physics->layers(), CarParkLayers::Obstacle));
    o.setTag(std::string(tag));
    auto& c = o.add<kerb::engine::PolygonCollider2D>();
    c.isTrigger = true;
    return c;
}

// A garage's exit area on the named part, off until a car rolls out.
void exitCollider(const LayoutFields& f, std::string_view key,
                  Handle<kerb::engine::PolygonCollider2D>& into) {
    f.partObject(key, [&into](Object& o) {
        auto& c = obstacle(o, "Garage");
        c.setEnabled(false);
        into = c.handle<kerb::engine::PolygonCollider2D>();
    });
}

// The field "waitingPosition" names the parent object of the places, not a single place;
// GuestManager::awake reads its children in order, and does the same with "splineComputer" for the
// path's points.
void guestManager(Object& o, const LayoutFields& f) {
    auto& m = o.add<GuestManager>();
    kerb::engine::linkPartObject(f, "waitingPosition", m.waitingPlaces);
    kerb::engine::linkPartObject(f, "splineComputer", m.pathPoints);
    kerb::engine::linkPartObject(f, "waitEntrance", m.waitEntrance);
    // The present value is passed as the fallback, so a layout that leaves the field out keeps the
    // component's default. The other numbers here work the same way.
    m.minEmojiTime = f.number("minEmojiTime", m.minEmojiTime);
    m.maxEmojiTime = f.number("maxEmojiTime", m.maxEmojiTime);
}

// The Animator is added first because the guest keeps a handle to it. It comes from this object
// itself, while the display, container and emoji places are named parts of the layout.
void guest(Object& o, const LayoutFields& f) {
    auto& animator = o.add<kerb::engine::Animator>();
    auto& g = o.add<Guest>();
    g.guestAnimation = animator.handle<kerb::engine::Animator>();
    kerb::engine::linkPart(f, "guestDisplay", g.guestDisplay);
    kerb::engine::linkPartObject(f, "container", g.container);
    kerb::engine::linkPartObject(f, "emojiPos", g.emojiPos);
    kerb::engine::linkPartObject(f, "emojiSitPos", g.emojiSitPos);
    kerb::engine::linkPart(f, "fb", g.fb);
    g.walkSpeed = f.number("walkSpeed", g.walkSpeed);
}

void cone(Object& o, const LayoutFields& f) {
    // Made before the cone so that its handle can be stored there. No points are set here, unlike
    // the garage's walls.
    auto& collider = obstacle(o, "CarObstacle");
    auto& c = o.add<Cone>();
    c.coneCollider = collider.handle<kerb::engine::PolygonCollider2D>();
    kerb::engine::linkPart(f, "coneRenderer", c.coneRenderer);
    linkText(f, "coneCount", c.coneCount);
    kerb::engine::linkPartObject(f, "luckyMark", c.luckyMark);
    c.offset = f.integer("offset", c.offset);
    c.reduceSpeed = f.number("reduceSpeed", c.reduceSpeed);
}

void conveyorBelt(Object& o, const LayoutFields& f) {
    auto& b = o.add<ConveyorBelt>();
    kerb::engine::linkPartObject(f, "splineComputer", b.pathPoints);
    kerb::engine::linkPartObject(f, "beginPos", b.beginPos);
    f.partObject("belts", [&b](Object& pictures) {
        // Gathers the belts below the part in one go, so a layout can have any number of them.
        // They must already carry their RepeatingBelt when this callback runs, or they are missed.
        std::vector<RepeatingBelt*> found;
        pictures.collectInChildren(found, true);
        for (RepeatingBelt* r : found)
            b.belts.push_back(r->handle<RepeatingBelt>());
    });
    b.timeToAddCar = f.number("timeToAddCar", b.timeToAddCar);
}

void repeatingBelt(Object& o, const LayoutFields& f) {
    // The box only measures the picture; it takes no part in collisions.
    auto& box = o.add<kerb::engine::BoxCollider2D>(glm::vec2(f.number("beltWidth", 1), 1));
    box.setEnabled(false);
    auto& body = o.add<kerb::engine::Body2D>();
    body.bodyType = kerb::engine::BodyType2D::Kinematic;
    auto& r = o.add<RepeatingBelt>();
    r._collider = box.handle<kerb::engine::BoxCollider2D>();
    r._body = body.handle<kerb::engine::Body2D>();
    r._scrollSpeed = f.number("scrollSpeed", r._scrollSpeed);
}

void garage(Object& o, const LayoutFields& f) {
    auto& walls = obstacle(o, "Garage");
    const glm::vec2 size = f.vec2("wallSize", {1.0F, 1.0F});
    const glm::vec2 centre = f.vec2("wallCentre", {0.0F, 0.0F});
    // The four corners run counter-clockwise from the lower left. A size of (2, 1) around the
    // centre (0, 0.5) gives (-1, 0), (1, 0), (1, 1) and (-1, 1).
    walls.setPoints({centre - size / 2.0F,
                     {centre.x + size.x / 2, centre.y - size.y / 2},
                     centre + size / 2.0F,
                     {centre.x - size.x / 2, centre.y + size.y / 2}});
    auto& g = o.add<Garage>();
    // Both exits carry the same tag as the walls, but sit on parts of their own and start
    // disabled, so each can be switched on without touching the walls.
    exitCollider(f, "entrance4Slot", g.entrance4Slot);
    exitCollider(f, "entrance10Slot", g.entrance10Slot);
    kerb::engine::linkPartObject(f, "spawnPoint", g.spawnPoint);
    kerb::engine::linkPartObject(f, "rayPoint", g.rayPoint);
    kerb::engine::linkPartObject(f, "uprightParts", g.uprightParts);
    kerb::engine::linkPart(f, "garageDisplay", g.garageDisplay);
    kerb::engine::linkPart(f, "lightDisplay", g.lightDisplay);
    linkText(f, "carCount", g.carCount);
    g.v3 = f.vec3("v3", g.v3);
    g.offset = f.integer("offset", g.offset);
    // The mask is built from the physics system's layer table; without physics the garage keeps
    // the mask it was made with.
    if (auto* physics = o.world().findSystem<kerb::engine::Physics2D>())
        g.layerMask = CarParkLayers::WayCheck(physics->layers());
}

// One face that pops up, rises and fades out over its lifetime.
void emojiEffect(Object& o, const LayoutFields& f) {
    auto& e = o.add<EmojiEffect>();
    e.lifetime = f.number("lifetime", e.lifetime);
    auto& ps = o.add<kerb::engine::ParticleSystem>();
    // An object taken from the pool is already switched on before PlayPooledEffect moves it.
    // Playing on enable would start the face at its old place, so Play is called after the move.
    ps.playOnEnable = false;
    ps.sortingOrder = f.integer("sortingOrder", 20000);
    // Emission and particle both last as long as EmojiEffect waits before it switches the object
    // off. If one changes alone, the face is cut short or the object stays on with nothing to
    // show.
    ps.settings.duration = e.lifetime;
    ps.settings.loop = false;
    ps.settings.lifetime = e.lifetime;
    ps.settings.speed = f.number("rise", 0.4F);
    ps.settings.size = f.number("size", 0.45F);
    ps.settings.bursts = {{0, 1}};
    // Times are shares of the lifetime. Over 1.2 seconds the face grows from 0.2 to 1.15 times its
    // size by 0.18 seconds, settles at 1 by 0.3 seconds and stays there.
    ps.settings.sizeOverLife = {{0, 0.2F}, {0.15F, 1.15F}, {0.25F, 1}, {1, 1}};
    // Opaque for the first three quarters, 0.9 of 1.2 seconds, then fading to clear by the end, so
    // nothing visible is cut off when the object goes off.
    ps.settings.colorOverLife = {{0, {1, 1, 1, 1}}, {0.75F, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    const std::string art = f.string("art", {});
    // A type local to this function gives the world's statics a set that no other code can reach
    // by type.
    struct Registered {
        std::set<std::string, std::less<>> arts;
    };
    // Many pooled copies share one picture, and insert reports true for the first alone, so the
    // file is added once a world. The name is noted only when there is a Graphics to take it.
    if (auto* graphics = o.world().findSystem<kerb::engine::Graphics>())
        if (o.world().statics<Registered>().arts.insert(art).second) graphics->art().addFile(art, art);
    kerb::engine::Sprite face;
    face.name = art;
    face.art = art;
    // 48 pixels at 48 a unit make the face one unit wide, so the particle size above is its width
    // in world units.
    face.pixelSize = glm::vec2(48);
    face.pixelsPerUnit = 48;
    ps.sprite = face;
}

} // namespace

// The names are the ones layouts use to ask for a component, so renaming one here means changing
// the layouts too.
void registerElementTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("GuestManager", guestManager);
    registry.add("Guest", guest);
    registry.add("Cone", cone);
    registry.add("ConveyorBelt", conveyorBelt);
    registry.add("RepeatingBelt", repeatingBelt);
    registry.add("BeltPiece",
                 [](Object& o, const LayoutFields& f) { o.add<BeltPiece>().piece = f.string("piece", {}); });
    registry.add("Garage", garage);
    registry.add("EmojiEffect", emojiEffect);
}

} // namespace Game::Gameplay::Scripts
