/*
 * Builds one level from a plan in a fixed chain of steps: garages and belts take their room, the
 * figure's cars fill the rest, headings are picked so that no cars wait on each other in a circle,
 * and cones go in front of cars. The result is then played through once, and that play colours the
 * cars and writes the guest list. Things are known by number in two scenes, one for where things
 * may stand and one for where cars may drive. One seeded generator feeds the draws, so an added
 * draw changes the levels a seed gives.
 */
#include "generator.hpp"

#include "figures.hpp"
#include "lot_geometry.hpp"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace levelmaker {

using Game::Gameplay::Scripts::CarInfo;
using Game::Gameplay::Scripts::ConeInfo;
using Game::Gameplay::Scripts::ConveyorBeltInfo;
using Game::Gameplay::Scripts::GarageInfo;
using Game::Gameplay::Scripts::LevelSaveData;

namespace {

// Numbers of the things in the scenes the maker builds: lot cars from 0, then cones, garage walls, the
// places at garage exits, belts, and the areas kept free before garages.
constexpr int kMaxLotCars = 120;
// The order of the ranges matters as well as their being distinct: castWays takes anything from
// kWallBase up as immovable and anything below kConeBase as a lot car. Their widths allow 20 cones
// and 10 garage walls.
constexpr int kConeBase = 120;
constexpr int kWallBase = 140;
// Three numbers a garage, one for each car size: garage 2 with size value 1 gets 150 + 2 * 3 + 1 =
// 157.
constexpr int kSlotBase = 150;
constexpr int kBandBase = 170;
constexpr int kReserveBase = 175;

glm::vec3 at3(glm::vec2 v) {
    return {v.x, v.y, 0.0F};
}

// Makes a single level: build() is for one call, since it moves the result out. The plans and
// tables are held by reference and must outlive the builder.
class Builder {
  public:
    Builder(const LevelPlan& plan, const Plan& all, const CarTables& tables, std::uint64_t seed)
        : plan_(plan), all_(all), scene_(all.scene), tables_(tables), random_(seed), scale_(plan.scale) {}

    std::optional<MadeLevel> build(std::string& why) {
        // Garages come first because buildWays finds their boxes by position, ahead of the belts'.
        // placeBelts has to run even for a plan without belts, as it also sets up area_ for the
        // packing.
        if (!placeGarages() || !placeBelts()) return fail(why, "no room for the garages or belts");
        // Garage and belt cars count towards the plan's total: 40 cars with 2 garages of 3 and a
        // belt of 4 leave 30 for the lot.
        const int lotCount = plan_.cars - plan_.garages * plan_.garageCars - plan_.belts * plan_.beltCars;
        if (lotCount < 1 || lotCount > kMaxLotCars) return fail(why, "lot car count out of range");
        std::vector<Slot> slots =
            packFigure(plan_.figure, lotCount, plan_.sizes, scale_, plan_.spread, tables_, scene_, area_, random_);
        if (static_cast<int>(slots.size()) < lotCount)
            return fail(why, "the figure holds only " + std::to_string(slots.size()) + " cars");
        for (const Slot& s : slots)
            cars_.push_back({s, s.axis, true});
        // This step may drop cars, so the finished level can hold fewer than the plan asked for.
        if (!chooseHeadings()) return fail(why, "cars wait on each other in a ring");
        placeCones();
        assemble();
        // The geometry must come after assemble(), because from here on a car's number is its
        // place in CarList and no longer its place in cars_.
        const LotGeometry geometry(made_.level.LevelData, tables_, scene_);
        if (const auto faults = geometry.faults(); !faults.empty()) return fail(why, faults.front());
        if (!play(geometry)) return fail(why, "the designed play got stuck");
        hideMysteryCars(geometry);
        return std::move(made_);
    }

  private:
    static std::optional<MadeLevel> fail(std::string& why, std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    }

    // `heading` is the slot's axis or axis + 4, its opposite. A dropped car has `kept` false and
    // stays in the list, so the numbers of the others don't shift.
    struct LotCar {
        Slot slot;
        int heading;
        bool kept;
    };

    CarSize drawSize() {
        std::discrete_distribution<int> pick({plan_.sizes[0], plan_.sizes[1], plan_.sizes[2]});
        return static_cast<CarSize>(pick(random_));
    }
    bool coin(double p) { return std::bernoulli_distribution(p)(random_); }

    float longest(const std::vector<CarInfo>& cars) const {
        float most = 0;
        for (const CarInfo& c : cars)
            most = std::max(most, tables_.length(c.carSize));
        return most;
    }

    void keep(int id, std::vector<glm::vec2> outline, glm::vec2 at, float turn) {
        boxes_.push_back(std::move(outline));
        keepOut_.add(id, {&boxes_.back(), at, turn, 1.0F});
    }

    bool placeGarages() {
        std::vector<GarageSpot> spots;
        for (const GarageSpot& spot : all_.garageSpots)
            if (plan_.belts == 0 || spot.at.y > all_.beltAt.y + 2.0F) spots.push_back(spot);
        std::ranges::shuffle(spots, random_);
        if (static_cast<int>(spots.size()) < plan_.garages) return false;
        for (int g = 0; g < plan_.garages; ++g) {
            const GarageSpot& spot = spots[static_cast<std::size_t>(g)];
            GarageInfo garage;
            garage.garagePosition = at3(spot.at);
            garage.direction = static_cast<Directions>(spot.direction);
            for (int k = 0; k < plan_.garageCars; ++k)
                garage.cars.push_back({.carSize = drawSize()});
            const float turn = tables_.turn(garage.direction);
            const glm::vec2 up = upVector(turn);
            keep(kWallBase + g, boxOutline(scene_.garageWall, scene_.garageWallCentre), spot.at, turn);
            // The farthest point that must stay free, measured from the garage's position: the end
            // of the scaled check box or the nose of a car at its exit place. An exit at 1.5 with
            // a car of length 2 at scale 0.5 needs 1.5 + 2 * 0.5 / 2 = 2.
            float ahead =
                scene_.garageCheckFrom + scene_.garageCheckDistance + scene_.garageCheckBox.y * scale_ / 2;
            for (const CarInfo& car : garage.cars)
                ahead = std::max(ahead, scene_.garageExitAt[static_cast<std::size_t>(car.carSize)] +
                                            tables_.length(car.carSize) * scale_ / 2);
            const float reach = ahead - scene_.garageDoor() + scene_.gap;
            const float wide =
                std::max(tables_.width(CarSize::Small4Slots), scene_.garageCheckBox.x) * scale_ +
                2 * scene_.gap;
            const glm::vec2 door = spot.at + up * scene_.garageDoor();
            keep(kReserveBase + g, boxOutline({wide, reach}), door + up * (reach / 2), turn);
            garages_.push_back(std::move(garage));
        }
        return true;
    }

    bool placeBelts() {
        area_.min = scene_.lotMin + glm::vec2(scene_.margin);
        area_.max = scene_.lotMax - glm::vec2(scene_.margin);
        area_.keepOut = &keepOut_;
        if (plan_.belts > 1) return false;
        for (int b = 0; b < plan_.belts; ++b) {
            ConveyorBeltInfo belt;
            belt.conveyorBeltPosition = at3(all_.beltAt);
            // Belt cars are small or medium: a big one would reach past the lot's foot.
            for (int k = 0; k < plan_.beltCars; ++k)
                belt.cars.push_back({.carSize = std::min(drawSize(), CarSize::Medium6Slots)});
            // A car centred on either end of the belt sticks out by half its width, which adds one
            // width in all: a half length of 2 and a scaled width of 0.8 give 4.8.
            const glm::vec2 band{2 * scene_.beltHalfLength + tables_.width(CarSize::Small4Slots) * scale_,
                                 longest(belt.cars) * scale_ + 2 * scene_.gap};
            keep(kBandBase + b, boxOutline(band), all_.beltAt, 0.0F);
            area_.min.y = std::max(area_.min.y, all_.beltAt.y + band.y / 2 + scene_.gap);
            belts_.push_back(std::move(belt));
        }
        return true;
    }

    // The scene in which ways are cast: the kept lot cars, garage walls and exit places, belts.
    void buildWays() {
        ways_ = std::make_unique<CollisionScene>();
        for (std::size_t i = 0; i < cars_.size(); ++i)
            if (cars_[i].kept) ways_->add(static_cast<int>(i), footprint(cars_[i].slot, scale_, tables_));
        for (std::size_t g = 0; g < garages_.size(); ++g) {
            const GarageInfo& garage = garages_[g];
            const float turn = tables_.turn(garage.direction);
            // placeGarages stored two boxes a garage, wall then reserve, so garage 1 has its wall
            // at index 2 and the belts' boxes follow all the pairs. The reserve is left out here:
            // it limits where things stand, not where cars drive.
            ways_->add(kWallBase + static_cast<int>(g),
                       {&*std::next(boxes_.begin(), static_cast<long>(2 * g)),
                        {garage.garagePosition.x, garage.garagePosition.y},
                        turn,
                        1.0F});
            for (const CarInfo& car : garage.cars) {
                const glm::vec2 up = upVector(turn);
                const glm::vec2 place = glm::vec2(garage.garagePosition.x, garage.garagePosition.y) +
                                        up * scene_.garageExitAt[static_cast<std::size_t>(car.carSize)];
                ways_->add(kSlotBase + static_cast<int>(g) * kSizeCount + static_cast<int>(car.carSize),
                           {&tables_.outline(garage.direction, car.carSize), place, turn, scale_});
            }
        }
        for (std::size_t b = 0; b < belts_.size(); ++b)
            ways_->add(kBandBase + static_cast<int>(b),
                       {&*std::next(boxes_.begin(), static_cast<long>(2 * garages_.size() + b)), all_.beltAt,
                        0.0F, 1.0F});
        for (std::size_t k = 0; k < cones_.size(); ++k)
            ways_->add(kConeBase + static_cast<int>(k), {&tables_.coneOutline(cones_[k].coneType),
                                                         {cones_[k].conePosition.x, cones_[k].conePosition.y},
                                                         0.0F,
                                                         1.0F});
    }

    struct Ways {
        std::array<Bits, 2> blockers; // other lot cars, heading each way along the axis
        std::array<bool, 2> allowed{};
    };

    // Casts each kept car both ways along its axis; entry 0 is heading `axis` and entry 1 is
    // `axis` + 4. Dropped cars keep an empty entry with neither way allowed.
    std::vector<Ways> castWays() {
        std::vector<Ways> out(cars_.size());
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            if (!cars_[i].kept) continue;
            for (int e = 0; e < 2; ++e) {
                const auto heading = static_cast<Directions>(cars_[i].slot.axis + 4 * e);
                const Bits hits = ways_->cast(static_cast<int>(i), upVector(tables_.turn(heading)));
                bool allowed = true;
                // Walls, exit places and belts count as there for good, so meeting one closes the
                // way. A lot car only has to be waited for, and a cone, from 120 to 139, counts as
                // neither since it breaks during play.
                hits.forEach([&](int id) {
                    if (id >= kWallBase)
                        allowed = false;
                    else if (id < kConeBase)
                        out[i].blockers[static_cast<std::size_t>(e)].set(id);
                });
                out[i].allowed[static_cast<std::size_t>(e)] = allowed;
            }
        }
        return out;
    }

    // Lot cars that wait on each other in a ring, as the rings (strongly connected parts) of the graph
    // of who waits on whom.
    std::vector<std::vector<int>> rings(const std::vector<Ways>& ways) {
        // This is Tarjan's algorithm. With cars 0 and 1 each waiting on the next and 2 waiting on
        // 0, `index` runs 0, 1, 2 and `low` falls to 0 for all three, so they come off the stack
        // together as one ring when the visit to 0 ends.
        const int n = static_cast<int>(cars_.size());
        std::vector<int> index(static_cast<std::size_t>(n), -1), low(static_cast<std::size_t>(n), 0);
        std::vector<bool> onStack(static_cast<std::size_t>(n), false);
        std::vector<int> stack;
        std::vector<std::vector<int>> out;
        int counter = 0;
        std::function<void(int)> visit = [&](int v) {
            const auto vi = static_cast<std::size_t>(v);
            index[vi] = low[vi] = counter++;
            stack.push_back(v);
            onStack[vi] = true;
            // Only the blockers on the side the car now heads for count, so turning a car changes
            // the graph without a new cast.
            const int e = cars_[vi].heading == cars_[vi].slot.axis ? 0 : 1;
            ways[vi].blockers[static_cast<std::size_t>(e)].forEach([&](int w) {
                const auto wi = static_cast<std::size_t>(w);
                if (!cars_[wi].kept) return;
                if (index[wi] < 0) {
                    visit(w);
                    low[vi] = std::min(low[vi], low[wi]);
                } else if (onStack[wi]) {
                    // A visited car that is off the stack belongs to a finished part and must not
                    // be joined to this one.
                    low[vi] = std::min(low[vi], index[wi]);
                }
            });
            if (low[vi] != index[vi]) return;
            std::vector<int> ring;
            int w = -1;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[static_cast<std::size_t>(w)] = false;
                ring.push_back(w);
            } while (w != v);
            if (ring.size() > 1) out.push_back(std::move(ring));
        };
        for (int v = 0; v < n; ++v)
            if (cars_[static_cast<std::size_t>(v)].kept && index[static_cast<std::size_t>(v)] < 0) visit(v);
        return out;
    }

    bool chooseHeadings() {
        const glm::vec2 centre = (area_.min + area_.max) / 2.0F;
        buildWays();
        std::vector<Ways> ways = castWays();
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            LotCar& car = cars_[i];
            const auto& w = ways[i];
            // No later step opens a way closed by a wall, exit place or belt, so a car shut in at
            // both ends is dropped.
            if (!w.allowed[0] && !w.allowed[1]) {
                car.kept = false;
                continue;
            }
            const glm::vec2 dir = upVector(tables_.turn(static_cast<Directions>(car.slot.axis)));
            const bool outward = glm::dot(dir, car.slot.at - centre) >= 0;
            // Comparing the coin with `outward` favours the outward end 65 times in 100 whichever
            // end that is: when entry 0 points inward, a true coin differs from `outward` and
            // picks entry 1.
            int e = coin(0.65) == outward ? 0 : 1;
            if (!w.allowed[static_cast<std::size_t>(e)]) e = 1 - e;
            car.heading = car.slot.axis + 4 * e;
        }
        // Up to round 400, a ring that has cars with both ways open gets one of them turned. A
        // ring without such a car, or any ring after that round, loses a random car instead, which
        // pushes a stubborn layout towards an end.
        for (int round = 0; round < 600; ++round) {
            const auto found = rings(ways);
            if (found.empty()) break;
            for (const auto& ring : found) {
                std::vector<int> flippable;
                for (int v : ring) {
                    const auto& w = ways[static_cast<std::size_t>(v)];
                    if (w.allowed[0] && w.allowed[1]) flippable.push_back(v);
                }
                if (flippable.empty() || round > 400) {
                    const int v =
                        ring[std::uniform_int_distribution<std::size_t>(0, ring.size() - 1)(random_)];
                    cars_[static_cast<std::size_t>(v)].kept = false;
                    ways_->remove(v);
                    continue;
                }
                const int v =
                    flippable[std::uniform_int_distribution<std::size_t>(0, flippable.size() - 1)(random_)];
                LotCar& car = cars_[static_cast<std::size_t>(v)];
                car.heading = car.heading == car.slot.axis ? car.slot.axis + 4 : car.slot.axis;
            }
            ways = castWays();
        }
        // The loop can also end by running out of rounds, so the rings are looked for once more.
        if (!rings(ways).empty()) return false;
        const long kept = std::ranges::count_if(cars_, &LotCar::kept);
        return kept > 0;
    }

    // Lot cars whose way meets nothing at the start.
    int freeCars() const {
        int n = 0;
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            if (!cars_[i].kept) continue;
            const auto heading = static_cast<Directions>(cars_[i].heading);
            if (!ways_->cast(static_cast<int>(i), upVector(tables_.turn(heading))).any()) ++n;
        }
        return n;
    }

    void placeCones() {
        for (int k = 0; k < plan_.cones; ++k) {
            // Each cone gets up to 300 random tries and is left out if none fits, so a level may
            // have fewer cones than planned.
            for (int attempt = 0; attempt < 300; ++attempt) {
                const auto i = std::uniform_int_distribution<std::size_t>(0, cars_.size() - 1)(random_);
                const LotCar& car = cars_[i];
                if (!car.kept) continue;
                const auto heading = static_cast<Directions>(car.heading);
                const glm::vec2 dir = upVector(tables_.turn(heading));
                const auto type = static_cast<Game::Gameplay::Scripts::ConeType>(coin(0.5) ? 1 : 0);
                const auto& outline = tables_.coneOutline(type);
                // How far the cone reaches back towards the car, so that `clearance` lies between
                // their edges. With length 2, scale 0.5, gap 0.05, clearance 0.1 and `ahead` 0.15,
                // the cone stands 0.5 + 0.05 + 0.1 + 0.15 = 0.8 from the car's centre.
                float ahead = 0;
                for (glm::vec2 p : outline)
                    ahead = std::max(ahead, glm::dot(p, -dir));
                const float clearance = std::uniform_real_distribution<float>(0.03F, 0.4F)(random_);
                const glm::vec2 at = car.slot.at + dir * (tables_.length(car.slot.size) * scale_ / 2 +
                                                          scene_.gap + clearance + ahead);
                const Placed cone{&outline, at, 0.0F, 1.0F};
                bool inside = true;
                for (glm::vec2 p : outline)
                    inside = inside && at.x + p.x > area_.min.x && at.x + p.x < area_.max.x &&
                             at.y + p.y > area_.min.y && at.y + p.y < area_.max.y;
                // ways_ knows the cars, walls and earlier cones; keepOut_ adds the reserves before
                // the garages, which ways_ lacks.
                if (!inside || ways_->touching(cone, scene_.gap).any() ||
                    keepOut_.touching(cone, scene_.gap).any())
                    continue;
                const int id = kConeBase + static_cast<int>(cones_.size());
                ways_->add(id, cone);
                // Some cars must still be free to go at the start, or no guest could ever leave.
                if (freeCars() < 2) {
                    ways_->remove(id);
                    continue;
                }
                ConeInfo info;
                info.conePosition = at3(at);
                info.coneType = type;
                cones_.push_back(info);
                break;
            }
        }
    }

    // Dropped cars are passed over, so numbers close up here: if only cars_[1] was dropped,
    // cars_[2] becomes CarList[1]. The garage and belt lists are copies, and colours given later
    // go into these, not into garages_ or belts_.
    void assemble() {
        auto& data = made_.level.LevelData;
        data.LevelScaleFactor = scale_;
        data.ParkingSpaceInit = scene_.openSpaces;
        for (const LotCar& car : cars_) {
            if (!car.kept) continue;
            data.CarList.push_back({.carSize = car.slot.size,
                                    .carPosition = at3(car.slot.at),
                                    .carDirection = static_cast<Directions>(car.heading)});
        }
        data.GarageList = garages_;
        data.ConveyorBeltList = belts_;
        data.ConeList = cones_;
    }

    // The designed play: see the file's header.
    bool play(const LotGeometry& geometry) {
        // Plays the level from start to finish, choosing moves and guests as it goes. A car gets
        // its colour only when it is sent off, and each guest is written for a car parked at that
        // moment, so the guest list fits the recorded moves. It returns false when nothing can
        // move and no cone can be broken.
        auto& data = made_.level.LevelData;
        std::vector<ObjectColor> palette;
        for (int c = 1; c <= 10; ++c)
            palette.push_back(static_cast<ObjectColor>(c));
        std::ranges::shuffle(palette, random_);
        palette.resize(static_cast<std::size_t>(std::clamp(plan_.colors, 1, 10)));
        std::vector<int> used(palette.size(), 0);

        const int n = geometry.lotCars();
        Bits gone;
        std::vector<bool> broken(data.ConeList.size(), false);
        std::vector<int> threshold;
        int total = n;
        for (const auto& g : data.GarageList)
            total += static_cast<int>(g.cars.size());
        for (const auto& b : data.ConveyorBeltList)
            total += static_cast<int>(b.cars.size());
        // How many cars must have departed before each cone breaks: with 20 cars, a number from 1
        // to 12. The inner max keeps the range valid for a single car, where 6 / 10 rounds down to
        // 0.
        for (std::size_t k = 0; k < data.ConeList.size(); ++k)
            threshold.push_back(std::uniform_int_distribution<int>(1, std::max(1, total * 6 / 10))(random_));
        // The next car to come out of each garage; the one standing at the exit is therefore at
        // garageNext - 1.
        std::vector<std::size_t> garageNext(garages_.size(), 0);
        std::vector<bool> atExit(garages_.size(), false);
        std::vector<std::vector<bool>> onBelt;
        for (const auto& belt : data.ConveyorBeltList)
            onBelt.emplace_back(belt.cars.size(), true);

        const auto present = [&] {
            Bits p;
            for (int i = 0; i < n; ++i)
                if (!gone.test(i)) p.set(i);
            for (std::size_t k = 0; k < broken.size(); ++k)
                if (!broken[k]) p.set(geometry.coneThing(static_cast<int>(k)));
            for (std::size_t g = 0; g < garages_.size(); ++g)
                if (atExit[g])
                    p.set(geometry.slotThing(static_cast<int>(g),
                                             data.GarageList[g].cars[garageNext[g] - 1].carSize));
            return p;
        };
        // Brings each garage's next car out when the exit is empty and clear. present() is read
        // afresh each time, so a car just brought out is seen by the garages checked after it.
        const auto release = [&] {
            for (bool changed = true; changed;) {
                changed = false;
                for (std::size_t g = 0; g < garages_.size(); ++g) {
                    if (atExit[g] || garageNext[g] >= data.GarageList[g].cars.size()) continue;
                    if (geometry.exitBlockers(static_cast<int>(g)).meets(present())) continue;
                    atExit[g] = true;
                    ++garageNext[g];
                    changed = true;
                }
            }
        };
        const auto available = [&] {
            std::vector<Move> out;
            const Bits p = present();
            const auto clear = [&](const Way& w) { return !w.walled && !w.blockers.meets(p); };
            for (int i = 0; i < n; ++i)
                if (!gone.test(i) && clear(geometry.carWay(i))) out.push_back({Move::Kind::Lot, i, 0, 0});
            for (std::size_t g = 0; g < garages_.size(); ++g) {
                if (!atExit[g]) continue;
                const auto q = garageNext[g] - 1;
                if (clear(geometry.slotWay(static_cast<int>(g), data.GarageList[g].cars[q].carSize)))
                    out.push_back({Move::Kind::Garage, static_cast<int>(g), static_cast<int>(q), 0});
            }
            for (std::size_t b = 0; b < onBelt.size(); ++b)
                for (std::size_t q = 0; q < onBelt[b].size(); ++q) {
                    if (!onBelt[b][q]) continue;
                    // One clear window is enough, so a belt car is offered once at most, at the
                    // first that fits. The break leaves only the window loop, and the next belt
                    // car is still tried.
                    for (const BeltWindow& w :
                         geometry.beltWindows(static_cast<int>(b), data.ConveyorBeltList[b].cars[q].carSize))
                        if (!w.blockers.meets(p)) {
                            out.push_back({Move::Kind::Belt, static_cast<int>(b), static_cast<int>(q), w.x});
                            break;
                        }
                }
            return out;
        };
        const auto record = [&](const Move& m) -> CarInfo& {
            const auto i = static_cast<std::size_t>(m.index);
            const auto q = static_cast<std::size_t>(m.queue);
            if (m.kind == Move::Kind::Garage) return data.GarageList[i].cars[q];
            if (m.kind == Move::Kind::Belt) return data.ConveyorBeltList[i].cars[q];
            return data.CarList[i];
        };

        struct Parked {
            ObjectColor color;
            int seats;
            int taken;
        };
        std::vector<Parked> parked;
        std::array<int, kColors> departed{};
        int departedCars = 0;
        ObjectColor lastColor = ObjectColor::None;
        int sent = 0;
        // How many cars may be parked at once, at least 1 and at most the open spaces: a plan for
        // 6 with 4 spaces gives 4.
        const int window = plan_.tutorial ? 1 : std::clamp(plan_.window, 1, scene_.openSpaces);
        // The cone's value is the number of guests of its colour gone by now, so `departed` must
        // be up to date before this runs.
        const auto breakCone = [&](std::size_t k, ObjectColor c) {
            broken[k] = true;
            data.ConeList[k].coneColor = c;
            data.ConeList[k].coneValue = departed[static_cast<std::size_t>(c)];
        };
        release();
        while (sent < total || !parked.empty()) {
            const std::vector<Move> options = available();
            const bool mayTap = static_cast<int>(parked.size()) < window && !options.empty();
            // With cars parked, three chances in four go to sending another; with none parked no
            // coin is thrown, as there is no car to bring a guest for.
            if (mayTap && (parked.empty() || coin(0.75))) {
                const Move m =
                    options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random_)];
                // A colour unlike the parked cars', the least used first.
                std::vector<std::size_t> order(palette.size());
                std::iota(order.begin(), order.end(), 0);
                std::ranges::shuffle(order, random_);
                // False sorts before true, so colours not parked come first, then the lower use
                // counts. The sort is stable, which leaves ties in shuffled order; if every colour
                // is parked, the least used one is taken again.
                std::ranges::stable_sort(order, {}, [&](std::size_t c) {
                    const bool isParked =
                        std::ranges::any_of(parked, [&](const Parked& p) { return p.color == palette[c]; });
                    return std::pair{isParked, used[c]};
                });
                const ObjectColor color = palette[order.front()];
                ++used[order.front()];
                CarInfo& info = record(m);
                info.carColor = color;
                parked.push_back({color, tables_.seats(info.carSize), 0});
                switch (m.kind) {
                case Move::Kind::Lot:
                    gone.set(m.index);
                    break;
                case Move::Kind::Garage:
                    atExit[static_cast<std::size_t>(m.index)] = false;
                    break;
                case Move::Kind::Belt:
                    onBelt[static_cast<std::size_t>(m.index)][static_cast<std::size_t>(m.queue)] = false;
                    break;
                }
                made_.designed.push_back(m);
                ++sent;
                release();
                continue;
            }
            if (parked.empty()) {
                // Stuck behind cones: break the first one standing with the guests gone so far.
                const auto k = std::ranges::find(broken, false) - broken.begin();
                // A cone needs a colour and a count from a car that has left, so before the first
                // departure there is nothing to give it.
                if (k == static_cast<long>(broken.size()) || departedCars == 0) return false;
                breakCone(static_cast<std::size_t>(k), lastColor);
                release();
                continue;
            }
            // A guest for one of the parked cars, the emptier ones more often.
            std::vector<double> weights;
            // The weight is the number of free seats: 4 and 1 left give chances of 80 and 20
            // percent.
            for (const Parked& p : parked)
                weights.push_back(p.seats - p.taken);
            const std::size_t pick =
                std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random_);
            const ObjectColor c = parked[pick].color;
            data.GuestList.push_back(c);
            // Two parked cars may share a colour; the guest then takes the one parked first, even
            // if the other was picked.
            const auto boards = std::ranges::find_if(parked, [&](const Parked& p) { return p.color == c; });
            if (++boards->taken < boards->seats) continue;
            departed[static_cast<std::size_t>(c)] += boards->seats;
            parked.erase(boards);
            ++departedCars;
            lastColor = c;
            // Due cones take the colour of the car that just left, whose guests are already
            // counted. release() follows, since a broken cone may have cleared an exit.
            for (std::size_t k = 0; k < broken.size(); ++k)
                if (!broken[k] && threshold[k] <= departedCars) breakCone(k, c);
            release();
        }
        for (std::size_t k = 0; k < broken.size(); ++k)
            if (!broken[k]) breakCone(k, lastColor);
        return true;
    }

    void hideMysteryCars(const LotGeometry& geometry) {
        auto& cars = made_.level.LevelData.CarList;
        std::vector<int> candidates;
        // The exit places of all garages in every size; a lot car whose way crosses one is no
        // candidate.
        Bits slots;
        for (std::size_t g = 0; g < garages_.size(); ++g)
            for (int z = 0; z < kSizeCount; ++z)
                slots.set(geometry.slotThing(static_cast<int>(g), static_cast<CarSize>(z)));
        // Starting at 1 keeps the first car of the designed play from becoming a mystery car.
        for (std::size_t k = 1; k < made_.designed.size(); ++k) {
            const Move& m = made_.designed[k];
            if (m.kind == Move::Kind::Lot && !geometry.carWay(m.index).blockers.meets(slots))
                candidates.push_back(m.index);
        }
        std::ranges::shuffle(candidates, random_);
        for (std::size_t k = 0; k < candidates.size() && static_cast<int>(k) < plan_.mystery; ++k)
            cars[static_cast<std::size_t>(candidates[k])].isMysteryCar = true;
    }

    const LevelPlan& plan_;
    const Plan& all_;
    const SceneLayout& scene_;
    const CarTables& tables_;
    std::mt19937_64 random_;
    float scale_;
    CollisionScene keepOut_;
    // A deque, because adding at its end leaves earlier elements where they are, and the scenes
    // are handed pointers to them.
    std::deque<std::vector<glm::vec2>> boxes_;
    PackArea area_;
    std::vector<GarageInfo> garages_;
    std::vector<ConveyorBeltInfo> belts_;
    std::vector<ConeInfo> cones_;
    std::vector<LotCar> cars_;
    std::unique_ptr<CollisionScene> ways_;
    MadeLevel made_;
};

} // namespace

// The same plan, tables and seed repeat the same draws, so trying again after a failure takes
// another seed. `why` may be null; on success it is set to an empty text.
std::optional<MadeLevel> makeLevel(const LevelPlan& plan, const Plan& all, const CarTables& tables,
                                   std::uint64_t seed, std::string* why) {
    Builder builder(plan, all, tables, seed);
    std::string reason;
    auto made = builder.build(reason);
    if (why) *why = reason;
    return made;
}

} // namespace levelmaker
