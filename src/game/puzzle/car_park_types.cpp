// The car park's component types as layouts name them: "ParkingLotManager", "ParkingSpace", "Boundary"
// and "PlayerController", with the 2D collision parts that the car park's layout needs ("BoxCollider2D",
// "Body2D") when no other module has registered them.
#include "engine/collision/bodies.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/boundary.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/puzzle_types.hpp"

namespace Game::Gameplay::Scripts {

using kerb::engine::LayoutFields;
using kerb::engine::Object;

// Runs as the fallback for a boundary whose layout gave no path: the object's own children become
// the nodes, in child order. A list that is already filled is left alone, so nodes are not added
// twice.
void Boundary::awake() {
    if (!nodePathBoundary.empty()) return;
    for (Object* child : object().children())
        nodePathBoundary.push_back(child->handle());
}

namespace {

// Does nothing in a world without 2D physics, since the layer table belongs to that system.
void nameLayers(kerb::engine::World& world) {
    if (auto* physics = world.findSystem<kerb::engine::Physics2D>()) CarParkLayers::Name(physics->layers());
}

kerb::engine::Handle<Object> handleOf(Object& o) {
    return o.handle();
}

// Each callback holds the new component by reference and stores handles in it, so the component
// must stay where it is until the callbacks have run.
void parkingLotManager(Object& o, const LayoutFields& f) {
    nameLayers(o.world());
    auto& m = o.add<ParkingLotManager>();
    // The layout's own number wins over the tuning value. The default is read at this moment, so a
    // tuning table loaded later does not change a manager that already exists.
    m.timeDelay = f.number("timeDelay", CarParkTuning::Of(o.world()).boardingInterval);
    // Children of the row become the lot's spaces in child order. A child without a ParkingSpace
    // at the time this runs is skipped, so decorations may sit in the row, but the spaces must
    // have been given their component by then.
    f.partObject("parkingSpaces", [&m](Object& row) {
        for (Object* child : row.children())
            if (auto* space = child->get<ParkingSpace>())
                m.parkingSpaces.push_back(space->handle<ParkingSpace>());
    });
    // Kept in a field of its own and not added to the list above, so code that walks only
    // parkingSpaces meets this space only if it is also a child of the row.
    f.part<ParkingSpace>("vipParkingSpace",
                         [&m](ParkingSpace& s) { m.vipParkingSpace = s.handle<ParkingSpace>(); });
    f.partObject("parkingEntrance", [&m](Object& p) { m.parkingEntrance = handleOf(p); });
    f.partObject("carSpawner", [&m](Object& p) { m.carSpawner = handleOf(p); });
    f.partObject("parkingCover", [&m](Object& p) { m.parkingCover = handleOf(p); });
    f.part<kerb::engine::TextRenderer>("guestCountText", [&m](kerb::engine::TextRenderer& t) {
        m.guestCountText = t.handle<kerb::engine::TextRenderer>();
    });
}

void parkingSpace(Object& o, const LayoutFields& f) {
    auto& s = o.add<ParkingSpace>();
    s.isVipParking = f.flag("isVipParking", false);
    f.partObject("parkingLock", [&s](Object& p) { s.parkingLock = handleOf(p); });
    f.partObject("parkingVip", [&s](Object& p) { s.parkingVip = handleOf(p); });
    f.partObject("parkingOpen", [&s](Object& p) { s.parkingOpen = handleOf(p); });
    f.partObject("entrance", [&s](Object& p) { s.entrance = handleOf(p); });
}

void boundary(Object& o, const LayoutFields& f) {
    auto& b = o.add<Boundary>();
    // The path is the named object's children in order, not the object itself. If this adds
    // nothing, Boundary::awake falls back to the boundary's own children.
    f.partObject("nodePathBoundary", [&b](Object& road) {
        for (Object* child : road.children())
            b.nodePathBoundary.push_back(child->handle());
    });
}

void playerController(Object& o, const LayoutFields& f) {
    nameLayers(o.world());
    auto& pc = o.add<PlayerController>();
    pc.touchTime = f.number("touchTime", CarParkTuning::Of(o.world()).tapCoolDown);
    // Without 2D physics the mask keeps the component's default. With it, the controller looks at
    // the tap layer alone, so cars' main colliders and obstacles do not catch a finger.
    if (auto* physics = o.world().findSystem<kerb::engine::Physics2D>())
        pc.layerMask = CarParkLayers::Taps(physics->layers());
    f.part<kerb::engine::Camera>(
        "cam", [&pc](kerb::engine::Camera& c) { pc.cam = c.handle<kerb::engine::Camera>(); });
}

// A box with no fields is one unit square, centred on its object, with sharp corners, and solid
// rather than a trigger.
void boxCollider(Object& o, const LayoutFields& f) {
    auto& box = o.add<kerb::engine::BoxCollider2D>(
        f.vec2("size", glm::vec2(1.0F)), f.vec2("offset", glm::vec2(0.0F)), f.number("edgeRadius", 0));
    box.isTrigger = f.flag("isTrigger", false);
}

void body(Object& o, const LayoutFields& f) {
    auto& b = o.add<kerb::engine::Body2D>();
    // A body whose layout gives no type is Static, so anything meant to move has to say so.
    b.bodyType = f.choice<kerb::engine::BodyType2D>("bodyType", kerb::engine::BodyType2D::Static,
                                                    {{"Dynamic", kerb::engine::BodyType2D::Dynamic},
                                                     {"Kinematic", kerb::engine::BodyType2D::Kinematic},
                                                     {"Static", kerb::engine::BodyType2D::Static}});
}

} // namespace

void registerCarParkTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("ParkingLotManager", parkingLotManager);
    registry.add("ParkingSpace", parkingSpace);
    registry.add("Boundary", boundary);
    registry.add("PlayerController", playerController);
    // The check sees only what is registered at this moment: a module that brings its own box or
    // body type must register it before this call for its version to be kept.
    if (!registry.find("BoxCollider2D")) registry.add("BoxCollider2D", boxCollider);
    if (!registry.find("Body2D")) registry.add("Body2D", body);
}

} // namespace Game::Gameplay::Scripts
