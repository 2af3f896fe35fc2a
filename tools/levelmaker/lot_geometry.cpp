/*
 * The constructor does the bulk of the work in two passes: it first enters the level's shapes in
 * one collision scene under integer ids, then casts through that scene and stores the ids met as
 * bit sets. An id's range tells what kind of thing it is, so the casts sort their hits by
 * comparing numbers. Hits on things that can go become blockers, hits on garage walls close a way
 * for good, and hits on belts are left to faults(). After construction the accessors just index
 * the stored results, while faults() casts and measures anew over the same shapes.
 */
#include "lot_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace levelmaker {

using Game::Gameplay::Scripts::ConeInfo;
using Game::Gameplay::Scripts::ConveyorBeltInfo;

namespace {

// The fault checks allow a little less than the gap that placing keeps, so that rounding in the level
// file's numbers does not turn a sound layout into a faulty one.
constexpr float kFaultGap = 0.01F;

glm::vec2 flat(const glm::vec3& v) {
    return {v.x, v.y};
}

// The outline's points in lot coordinates: scaled, then turned counterclockwise, then moved. With
// scale 2, turn 90 and place (5, 5), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 7).
std::vector<glm::vec2> corners(const Placed& p) {
    const double a = static_cast<double>(p.turn) * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(a));
    const auto s = static_cast<float>(std::sin(a));
    std::vector<glm::vec2> out;
    for (glm::vec2 q : *p.outline) {
        q *= p.scale;
        out.push_back(p.at + glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y));
    }
    return out;
}

// Marks the sizes that occur in a garage's or belt's cars, so that no shapes or casts are made for
// the others. An empty list marks none.
std::array<bool, kSizeCount> sizesOf(const std::vector<Game::Gameplay::Scripts::CarInfo>& cars) {
    std::array<bool, kSizeCount> used{};
    for (const auto& car : cars)
        used[static_cast<std::size_t>(car.carSize)] = true;
    return used;
}

} // namespace

// Points run counterclockwise from the lower left: size (4, 2) about (0, 1) gives (-2, 0), (2, 0),
// (2, 2), (-2, 2).
std::vector<glm::vec2> boxOutline(glm::vec2 size, glm::vec2 centre) {
    const glm::vec2 h = size / 2.0F;
    return {centre + glm::vec2{-h.x, -h.y}, centre + glm::vec2{h.x, -h.y}, centre + h,
            centre + glm::vec2{-h.x, h.y}};
}

// The tables are held by reference and must outlive this object, since car outlines are pointed to
// rather than copied; the scene layout is copied.
LotGeometry::LotGeometry(const LevelSaveDataItem& level, const CarTables& tables, const SceneLayout& scene)
    : tables_(tables), scene_(scene), scale_(level.LevelScaleFactor) {
    lotCars_ = static_cast<int>(level.CarList.size());
    cones_ = static_cast<int>(level.ConeList.size());
    const int garages = static_cast<int>(level.GarageList.size());
    const int belts = static_cast<int>(level.ConveyorBeltList.size());
    // Ids run in blocks: lot cars, cones, garage places (kSizeCount for each garage), garage
    // walls, belts. With 10 cars, 2 cones and 2 garages, places start at 12 and walls at 12 + 2 *
    // kSizeCount. The range tests in wayOf and buildBelt depend on this order.
    slotBase_ = lotCars_ + cones_;
    wallBase_ = slotBase_ + garages * kSizeCount;
    bandBase_ = wallBase_ + garages;
    // The sum is one past the last id, so reaching exactly kCapacity still fits. It is checked
    // before an id is put into a bit set.
    if (bandBase_ + belts > Bits::kCapacity) throw std::length_error("too many things in one level");

    for (int i = 0; i < lotCars_; ++i) {
        const auto& car = level.CarList[static_cast<std::size_t>(i)];
        // Lot cars go in first, so for them the index in things_ equals the id. The way casts
        // below and in faults() index things_ by car number on that ground.
        addThing({i,
                  {&tables.outline(car.carDirection, car.carSize), flat(car.carPosition),
                   tables.turn(car.carDirection), scale_},
                  "car " + std::to_string(i)});
        movable_.set(i);
    }
    for (int k = 0; k < cones_; ++k) {
        const ConeInfo& cone = level.ConeList[static_cast<std::size_t>(k)];
        // Cones keep scale 1: the level's scale factor applies to cars, not to them.
        addThing({coneThing(k),
                  {&tables.coneOutline(cone.coneType), flat(cone.conePosition), 0.0F, 1.0F},
                  "cone " + std::to_string(k)});
        movable_.set(coneThing(k));
    }
    for (int g = 0; g < garages; ++g) {
        const auto& garage = level.GarageList[static_cast<std::size_t>(g)];
        garageAt_.push_back(flat(garage.garagePosition));
        garageTurn_.push_back(tables.turn(garage.direction));
        // Shapes point at their outline, so the box needs a lasting address. A deque keeps its
        // elements in place on push_back, where a vector could move them.
        boxes_.push_back(boxOutline(scene.garageWall, scene.garageWallCentre));
        addThing({wallBase_ + g,
                  {&boxes_.back(), garageAt_.back(), garageTurn_.back(), 1.0F},
                  "garage " + std::to_string(g),
                  g});
        const auto used = sizesOf(garage.cars);
        // Each size the garage holds gets its own place at the exit, as the footprint differs by
        // size. These places overlap one another and may touch the walls, hence the shared group
        // g.
        for (int z = 0; z < kSizeCount; ++z) {
            if (!used[static_cast<std::size_t>(z)]) continue;
            const auto size = static_cast<CarSize>(z);
            addThing(
                {slotThing(g, size),
                 {&tables.outline(garage.direction, size), exitPlace(g, size), garageTurn_.back(), scale_},
                 "exit of garage " + std::to_string(g) + " size " + std::to_string(z),
                 g});
            // Places count as movable, since a car standing there can leave; walls and belts are
            // never entered in movable_.
            movable_.set(slotThing(g, size));
        }
    }
    for (int b = 0; b < belts; ++b) {
        const ConveyorBeltInfo& belt = level.ConveyorBeltList[static_cast<std::size_t>(b)];
        float longest = 0;
        for (const auto& car : belt.cars)
            longest = std::max(longest, tables.length(car.carSize));
        // The ride's length is measured between car centres, so half a car's width is added at
        // either end. The height is that of the longest car carried, or zero for an empty belt.
        const glm::vec2 size{2 * scene.beltHalfLength + tables.width(CarSize::Small4Slots) * scale_,
                             longest * scale_};
        boxes_.push_back(boxOutline(size));
        addThing({bandBase_ + b,
                  {&boxes_.back(), flat(belt.conveyorBeltPosition), 0.0F, 1.0F},
                  "belt " + std::to_string(b)});
    }

    // Casting starts once all things are in the scene; a cast made earlier would miss those added
    // later.
    for (int i = 0; i < lotCars_; ++i)
        carWays_.push_back(wayOf(i, upVector(things_[static_cast<std::size_t>(i)].shape.turn), -1));
    slotWays_.resize(static_cast<std::size_t>(garages * kSizeCount));
    for (int g = 0; g < garages; ++g) {
        const glm::vec2 up = upVector(garageTurn_[static_cast<std::size_t>(g)]);
        for (int z = 0; z < kSizeCount; ++z) {
            const int id = slotThing(g, static_cast<CarSize>(z));
            // A size the garage does not hold keeps a default Way, which reads as clear, so
            // slotWay says something only for sizes among the garage's cars.
            if (collisions_.has(id))
                slotWays_[static_cast<std::size_t>(g * kSizeCount + z)] = wayOf(id, up, g);
        }
        // The check box is cast without being added as a thing, so it neither blocks other ways
        // nor shows up in faults().
        boxes_.push_back(boxOutline(scene.garageCheckBox * scale_));
        const glm::vec2 from = garageAt_[static_cast<std::size_t>(g)] + up * scene.garageCheckFrom;
        Bits seen = collisions_.cast({&boxes_.back(), from, garageTurn_[static_cast<std::size_t>(g)], 1.0F},
                                     up, scene.garageCheckDistance);
        Bits own;
        for (int z = 0; z < kSizeCount; ++z)
            own.set(slotThing(g, static_cast<CarSize>(z)));
        // Taking out the garage's own places keeps a garage from blocking itself. Walls and belts
        // are not in movable_, so the filter drops them as well.
        Bits blockers = movable_;
        blockers -= own;
        Bits hit;
        seen.forEach([&](int id) {
            if (blockers.test(id)) hit.set(id);
        });
        exitBlockers_.push_back(hit);
    }
    beltWindows_.resize(static_cast<std::size_t>(belts * kSizeCount));
    for (int b = 0; b < belts; ++b)
        buildBelt(b, level.ConveyorBeltList[static_cast<std::size_t>(b)]);
}

glm::vec2 LotGeometry::exitPlace(int garage, CarSize size) const {
    const auto g = static_cast<std::size_t>(garage);
    const glm::vec2 up = upVector(garageTurn_[g]);
    return garageAt_[g] + up * scene_.garageExitAt[static_cast<std::size_t>(size)];
}

void LotGeometry::addThing(Thing thing) {
    collisions_.add(thing.id, thing.shape);
    things_.push_back(std::move(thing));
}

// Pass -1 as ownGarage for a lot car. For a garage's car, its own walls and the places of all
// sizes there are skipped, as it starts among them. Belts met are neither blockers nor walls here.
Way LotGeometry::wayOf(int id, glm::vec2 direction, int ownGarage) const {
    const Bits hits = collisions_.cast(id, direction);
    Way way;
    hits.forEach([&](int other) {
        if (ownGarage >= 0 &&
            (other == wallBase_ + ownGarage || (other >= slotThing(ownGarage, CarSize::Small4Slots) &&
                                                other <= slotThing(ownGarage, CarSize::Big10Slots))))
            return;
        if (movable_.test(other))
            way.blockers.set(other);
        else if (other >= wallBase_ && other < bandBase_)
            way.walled = true;
    });
    return way;
}

void LotGeometry::buildBelt(int belt, const ConveyorBeltInfo& info) {
    const auto used = sizesOf(info.cars);
    const glm::vec2 at = flat(info.conveyorBeltPosition);
    // Both ends of the ride are sampled: a half length of 3 and a step of 0.5 give 12 steps and 13
    // samples.
    const auto samples = static_cast<int>(std::floor(2 * scene_.beltHalfLength / scene_.beltStep + 0.5F)) + 1;
    // How many samples on each side a window takes in. A window of 1 with step 0.5 gives 1; the
    // small subtraction stops a quotient a hair above 1 from being rounded up to 2.
    const int reach = static_cast<int>(std::ceil(scene_.beltWindow / 2 / scene_.beltStep - 1e-4F));
    for (int z = 0; z < kSizeCount; ++z) {
        if (!used[static_cast<std::size_t>(z)]) continue;
        const auto size = static_cast<CarSize>(z);
        const float turn = tables_.turn(Directions::Top);
        struct Sample {
            Bits blockers;
            float x;
            bool usable;
        };
        std::vector<Sample> ride;
        for (int k = 0; k < samples; ++k) {
            const float x = at.x - scene_.beltHalfLength + static_cast<float>(k) * scene_.beltStep;
            const Placed shape{&tables_.outline(Directions::Top, size), {x, at.y}, turn, scale_};
            // A sample is usable while the whole car is strictly inside the side margins and its
            // way up meets no garage wall.
            bool inside = true;
            for (glm::vec2 c : corners(shape))
                inside =
                    inside && c.x > scene_.lotMin.x + scene_.margin && c.x < scene_.lotMax.x - scene_.margin;
            Sample s{{}, x, inside};
            collisions_.cast(shape, upVector(turn)).forEach([&](int other) {
                if (movable_.test(other))
                    s.blockers.set(other);
                else if (other >= wallBase_ && other < bandBase_)
                    s.usable = false;
            });
            ride.push_back(s);
        }
        // A window is a stretch as wide as the tap allowance whose samples are all usable.
        std::vector<std::pair<Bits, std::vector<float>>> windows;
        // Centres closer than reach to either end are left out, as their window would run off the
        // ride. With 13 samples and reach 1, k goes from 1 to 11; with too few samples no window
        // results.
        for (int k = reach; k + reach < samples; ++k) {
            Bits all;
            bool usable = true;
            for (int j = k - reach; j <= k + reach; ++j) {
                usable = usable && ride[static_cast<std::size_t>(j)].usable;
                // The window's blockers are the union over its samples, so once they are gone the
                // way is clear at each sampled place in it, not just at the centre.
                all |= ride[static_cast<std::size_t>(j)].blockers;
            }
            if (!usable) continue;
            const float x = ride[static_cast<std::size_t>(k)].x;
            // Centres with the same blockers share one entry, even when other stretches lie
            // between them.
            auto it = std::ranges::find_if(windows, [&](const auto& w) { return w.first == all; });
            if (it == windows.end())
                windows.push_back({all, {x}});
            else
                it->second.push_back(x);
        }
        auto& out = beltWindows_[static_cast<std::size_t>(belt * kSizeCount + z)];
        // Taking the middle entry rather than an average keeps x at a centre that was tested: of
        // four entries it is the third.
        for (const auto& [blockers, xs] : windows)
            out.push_back({blockers, xs[xs.size() / 2]});
        // Fewer blockers first: the searches try the freest stretch first.
        std::ranges::stable_sort(out, {}, [](const BeltWindow& w) { return w.blockers.count(); });
    }
}

std::vector<std::string> LotGeometry::faults() const {
    std::vector<std::string> out;
    for (const Thing& t : things_) {
        if (!t.inLot) continue;
        for (glm::vec2 c : corners(t.shape)) {
            // A corner exactly on the margin passes here. The break gives at most one such line
            // for each thing.
            if (c.x < scene_.lotMin.x + scene_.margin || c.x > scene_.lotMax.x - scene_.margin ||
                c.y < scene_.lotMin.y + scene_.margin || c.y > scene_.lotMax.y - scene_.margin) {
                out.push_back(t.name + " reaches outside the lot");
                break;
            }
        }
    }
    for (const Thing& t : things_) {
        collisions_.touching(t.shape, kFaultGap).forEach([&](int other) {
            // Each pair is met from both sides, so it is reported from the lower id; this also
            // drops a thing meeting itself.
            if (other <= t.id) return;
            // Looked up by id because places for unused sizes are left out and walls are added
            // before places, so index and id differ past the cones.
            const auto it = std::ranges::find(things_, other, &Thing::id);
            // The test for t.group >= 0 matters: cars, cones and belts all have group -1 and must
            // still be compared with one another.
            if (t.group >= 0 && it->group == t.group) return;
            out.push_back(t.name + " comes within " + std::to_string(kFaultGap) + " of " + it->name);
        });
    }
    for (int i = 0; i < lotCars_; ++i) {
        const Bits hits = collisions_.cast(i, upVector(things_[static_cast<std::size_t>(i)].shape.turn));
        hits.forEach([&](int other) {
            if (other >= bandBase_) out.push_back("the way of car " + std::to_string(i) + " crosses a belt");
        });
    }
    return out;
}

} // namespace levelmaker
