/*
 * Builds the factories with which the object pool makes cars and one-shot effect bursts. A car is
 * assembled from child objects and colliders whose handles are then wired into its CarControl. A
 * burst is a particle system with a small component that switches it off once it has played.
 * Tuning numbers are copied while an object is being built, so reused objects keep the numbers
 * they were made with.
 */
#include "game/puzzle/car_prefab.hpp"

#include "engine/anim/animator.hpp"
#include "engine/collision/bodies.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/graphics.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/car_stack_view.hpp"

#include <set>
#include <string>

namespace Game::Gameplay::Scripts {

using namespace kerb::engine;

namespace {

// Index names the layers if needed, so a car can be built before any layout has done so. Without
// 2D physics the layer is 0.
int layerOf(World& world, std::string_view name) {
    auto* physics = world.findSystem<Physics2D>();
    return physics ? CarParkLayers::Index(physics->layers(), name) : 0;
}

Object& makeCar(World& world, Object* parent) {
    Object& car = world.createObject(std::string(CarPoolName), parent);
    car.setTag("Car");
    car.setLayer(layerOf(world, CarParkLayers::Car));
    car.add<Body2D>().bodyType = BodyType2D::Kinematic;
    auto& main = car.add<PolygonCollider2D>();
    main.isTrigger = true;

    // The marker shares the car's tag and layer, so the way check meets it just as it meets the
    // main collider.
    Object& marker = world.createObject("Marker", &car);
    marker.setTag("Car");
    marker.setLayer(car.layer());
    marker.add<PolygonCollider2D>().isTrigger = true;

    // On the tap layer, which the way check's mask leaves out, and without the "Car" tag that the
    // other two colliders' objects carry.
    Object& touch = world.createObject("TouchArea", &car);
    touch.setLayer(layerOf(world, CarParkLayers::Tap));
    touch.add<PolygonCollider2D>().isTrigger = true;

    // As a child, this point moves and turns with the car and stays on the same side of it.
    Object& entrance = world.createObject("Entrance", &car);
    entrance.transform().localPosition = {0.55F, 0, 0};

    Object& picture = world.createObject("Picture", &car);
    CarStackView& view = CarStackView::Build(picture);

    auto& animator = car.add<Animator>();
    animator.keepStateOnDisable = true;
    // Until it is set up, the car plays a controller that draws nothing.
    animator.setController(CarArt::AnimatorController(world, "Car"));

    auto& control = car.add<CarControl>();
    const CarParkTuning& tuning = CarParkTuning::Of(world);
    control.speed = tuning.carSpeed;
    control.sortingOrderBase = tuning.sortingOrderBase;
    control.offset = tuning.sortingOffset;
    control.carAnimation = animator.handle<Animator>();
    control.carEntrance = entrance.handle();
    control.carDisplay = view.Part(CarStackView::Body).handle<SpriteRenderer>();
    control.mysteryCarDisplay = view.Part(CarStackView::Cover).handle<SpriteRenderer>();
    control.arrowDisplay = view.Part(CarStackView::Arrow).handle<SpriteRenderer>();
    control.polygonCollider = main.handle<PolygonCollider2D>();
    control.subCollider = marker.get<PolygonCollider2D>()->handle<PolygonCollider2D>();
    control.touchArea = touch.get<PolygonCollider2D>()->handle<PolygonCollider2D>();
    // WayCheck goes first because it names the layers; the second mask looks "CarObstacle" up by
    // name. The first filter meets cars and obstacles, the second obstacles only. Without physics
    // both keep their defaults.
    if (auto* physics = world.findSystem<Physics2D>()) {
        control.contactFilter2D = CarParkLayers::WayCheck(physics->layers());
        control.coneFilter = physics->layers().mask(CarParkLayers::Obstacle);
    }
    return car;
}

constexpr std::string_view kSparkArt = "art/effects/spark.svg";

// The art ids already named with the art cache in this run.
struct SparkArt {
    std::set<std::string, std::less<>> named;
};

// Switches a played-out burst off, which hands it back to its pool.
class BurstLifetime final : public Component {
  public:
    // A reused burst must forget its last run. With seen_ still true, the first update before the
    // new burst starts would switch it off again.
    void onEnable() override { seen_ = false; }
    void update() override {
        auto* ps = object().get<ParticleSystem>();
        if (!ps) return;
        if (ps->isPlaying()) {
            // Only a burst that has been seen playing may end. One that hasn't started yet stays
            // on, and so does one that never starts.
            seen_ = true;
        } else if (seen_) {
            object().setActive(false);
        }
    }

  private:
    bool seen_ = false;
};

} // namespace

Prefab CarPrefab() {
    return Prefab{std::string(CarPoolName),
                  [](World& world, Object* parent) -> Object& { return makeCar(world, parent); }};
}

// The factory keeps its own copy of the name, because the characters behind the view may be gone
// when the pool calls it.
Prefab EffectPrefab(std::string_view name) {
    return Prefab{std::string(name),
                  [effectName = std::string(name)](World& world, Object* parent) -> Object& {
                      Object& o = world.createObject(effectName, parent);
                      // A name the tuning table doesn't list gets the plain effect, so a missing
                      // entry still shows a burst.
                      const CarParkTuning::Effect look = CarParkTuning::Of(world).effect(effectName);
                      auto& ps = o.add<ParticleSystem>();
                      // The particles all start at time 0, so the longest life covers the whole
                      // burst: with lives of 0.3 to 0.5 seconds it lasts 0.5.
                      ps.settings.duration = look.lifetime.max;
                      ps.settings.loop = false;
                      ps.settings.lifetime = look.lifetime;
                      ps.settings.speed = look.speed;
                      ps.settings.size = look.size;
                      ps.settings.color = look.color;
                      ps.settings.coneAngle = look.coneAngle;
                      ps.settings.gravity = {0, look.gravity, 0};
                      ps.settings.bursts = {{0, look.count}};
                      // Over its life a particle shrinks to a fifth and its alpha runs to zero, so
                      // it fades out instead of vanishing at full strength.
                      ps.settings.sizeOverLife = {{0, 1}, {1, 0.2F}};
                      ps.settings.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
                      ps.sortingOrder = 20000;
                      Sprite spark;
                      spark.name = "effects/spark";
                      spark.art = std::string(kSparkArt);
                      // The art file is added once per world, however many bursts are built. The
                      // graphics test comes first so that a burst built without graphics doesn't
                      // mark the art as named, which would keep later ones from adding it.
                      if (auto* graphics = world.findSystem<Graphics>();
                          graphics && world.statics<SparkArt>().named.insert(spark.art).second)
                          graphics->art().addFile(spark.art, spark.art);
                      // 64 pixels at 64 per unit make the sprite one unit wide.
                      spark.pixelSize = {64, 64};
                      spark.pixelsPerUnit = 64;
                      ps.sprite = spark;
                      o.add<BurstLifetime>();
                      return o;
                  }};
}

// The effect names serve both as pool names and as keys into the tuning table's "effects", so a
// renamed effect needs its table entry renamed too or it falls back to the plain look.
void RegisterCarParkPrefabs(ObjectPool& pool) {
    pool.add(CarPrefab());
    for (std::string_view name : {TapEffectName, HitEffectName, RevealEffectName, CoinEffectName})
        pool.add(EffectPrefab(name));
}

} // namespace Game::Gameplay::Scripts
