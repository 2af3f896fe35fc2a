/*
 * Plays a level as a chain of settled states: start gives the first one, moves or allMoves list
 * the taps open in it, and apply returns the next one without changing its input. Within apply the
 * car leaves its place, mystery cars and garages react, the car parks and guests board. Blocking
 * is worked out from a bit set of the things now standing, which present rebuilds from the state,
 * so it has to be taken anew after a change. Rules itself stays constant after construction, and
 * all that changes lies in State.
 */
#include "rules.hpp"

#include <stdexcept>

namespace levelmaker {

using Game::Gameplay::Scripts::CarInfo;

// Mixes the fields in a fixed order, so parked cars in another order hash differently, as they
// should: boarding prefers the earliest. The departed counts are left out of the hash, though
// equality still compares them.
std::uint64_t State::hash() const {
    std::uint64_t h = gone.hash() * 31 + revealed.hash();
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ULL + (h >> 31); };
    // The exit flag takes the lowest bit: a garageNext of 3 with a car at the exit gives 7, and
    // without one 6.
    for (std::size_t g = 0; g < kMaxGarages; ++g)
        mix(garageNext[g] * 2U + (garageAtExit[g] ? 1U : 0U));
    for (std::uint32_t b : beltLeft)
        mix(b);
    for (std::size_t k = 0; k < parkedCount; ++k)
        mix(static_cast<std::uint64_t>(parked[k].color) << 16 | std::uint64_t{parked[k].seats} << 8 |
            parked[k].taken);
    // The parked count is at most kMaxSpaces, 8, so it fits below the factor of 16 and never runs
    // into front.
    mix(front * 16U + parkedCount);
    return h;
}

// Checks the level against the fixed sizes of State before anything indexes its arrays. The level,
// geometry and tables are kept by reference and must outlive this object.
Rules::Rules(const LevelSaveDataItem& level, const LotGeometry& geometry, const CarTables& tables)
    : level_(level), geometry_(geometry), tables_(tables) {
    if (level.GarageList.size() > kMaxGarages || level.ConveyorBeltList.size() > kMaxBelts ||
        level.ParkingSpaceInit > kMaxSpaces || level.ParkingSpaceInit < 1)
        throw std::length_error("a level beyond what the rules model holds");
    // garageNext is eight bits wide and counts up to the queue's length.
    for (const auto& garage : level.GarageList)
        if (garage.cars.size() > 255) throw std::length_error("a garage holds too many cars");
    // Each belt car owns one bit of a 32-bit mask.
    for (const auto& belt : level.ConveyorBeltList)
        if (belt.cars.size() > kMaxBeltCars) throw std::length_error("a belt holds too many cars");
    const int n = geometry.lotCars();
    blocks_.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        lotCars_.set(i);
        // Blockers can also be cones or cars at garage exits; only indices below n are lot cars
        // and count here.
        geometry.carWay(i).blockers.forEach([&](int other) {
            if (other < n) ++blocks_[static_cast<std::size_t>(other)];
        });
    }
}

State Rules::start() const {
    State s;
    for (std::size_t b = 0; b < level_.ConveyorBeltList.size(); ++b) {
        const auto n = level_.ConveyorBeltList[b].cars.size();
        // Sets one bit per queued car: three cars give binary 111. Shifting a 32-bit value by 32
        // is undefined, so a full belt takes all ones directly.
        s.beltLeft[b] = n >= 32 ? ~0U : (1U << n) - 1U;
    }
    releaseGarages(s);
    return s;
}

const CarInfo& Rules::car(const Move& m) const {
    const auto i = static_cast<std::size_t>(m.index);
    const auto q = static_cast<std::size_t>(m.queue);
    switch (m.kind) {
    case Move::Kind::Garage:
        return level_.GarageList.at(i).cars.at(q);
    case Move::Kind::Belt:
        return level_.ConveyorBeltList.at(i).cars.at(q);
    case Move::Kind::Lot:
        break;
    }
    return level_.CarList.at(i);
}

// A cone stands until enough guests of its colour have left in full cars. With a value of 8,
// departures of 4 leave it standing and 8 break it; a value of 0 or less never stands.
bool Rules::coneStands(const State& s, int cone) const {
    const auto& info = level_.ConeList[static_cast<std::size_t>(cone)];
    return info.coneValue > 0 && s.departed[static_cast<std::size_t>(info.coneColor)] < info.coneValue;
}

Bits Rules::present(const State& s) const {
    Bits p = lotCars_;
    p -= s.gone;
    for (int k = 0; k < geometry_.cones(); ++k)
        if (coneStands(s, k)) p.set(geometry_.coneThing(k));
    // garageNext has already moved past the car at the exit, so that car is at garageNext - 1.
    for (std::size_t g = 0; g < level_.GarageList.size(); ++g)
        if (s.garageAtExit[g])
            p.set(geometry_.slotThing(static_cast<int>(g),
                                      level_.GarageList[g].cars[s.garageNext[g] - 1U].carSize));
    return p;
}

// A walled way stays shut in every state, while blockers matter only as long as they stand.
bool Rules::clear(const Way& way, const Bits& present) const {
    return !way.walled && !way.blockers.meets(present);
}

// Calls f for each open tap, in the order lot, garages, belts. With mergeBelts, the first sendable
// car of a colour and size stands for its equals on the same belt, which narrows the search.
template <class F> void Rules::eachMove(const State& s, bool mergeBelts, F&& f) const {
    // Without an empty space no car can be sent, which is also how status comes to see a full car
    // park as lost.
    if (s.parkedCount >= level_.ParkingSpaceInit) return;
    const Bits p = present(s);
    for (int i = 0; i < geometry_.lotCars(); ++i) {
        if (s.gone.test(i)) continue;
        if (level_.CarList[static_cast<std::size_t>(i)].isMysteryCar && !s.revealed.test(i)) continue;
        if (clear(geometry_.carWay(i), p)) f(Move{Move::Kind::Lot, i, 0, 0});
    }
    for (std::size_t g = 0; g < level_.GarageList.size(); ++g) {
        if (!s.garageAtExit[g]) continue;
        const int q = s.garageNext[g] - 1;
        const CarSize size = level_.GarageList[g].cars[static_cast<std::size_t>(q)].carSize;
        if (clear(geometry_.slotWay(static_cast<int>(g), size), p))
            f(Move{Move::Kind::Garage, static_cast<int>(g), q, 0});
    }
    for (std::size_t b = 0; b < level_.ConveyorBeltList.size(); ++b) {
        const auto& cars = level_.ConveyorBeltList[b].cars;
        std::array<bool, kColors * kSizeCount> offered{};
        for (std::size_t q = 0; q < cars.size(); ++q) {
            if (!(s.beltLeft[b] >> q & 1U)) continue;
            const auto key = static_cast<std::size_t>(cars[q].carColor) * kSizeCount +
                             static_cast<std::size_t>(cars[q].carSize);
            if (mergeBelts && offered[key]) continue;
            for (const BeltWindow& w : geometry_.beltWindows(static_cast<int>(b), cars[q].carSize)) {
                if (w.blockers.meets(p)) continue;
                offered[key] = true;
                f(Move{Move::Kind::Belt, static_cast<int>(b), static_cast<int>(q), w.x});
                // One clear stretch is enough, so a car gives at most one move, at the first such
                // window.
                break;
            }
        }
    }
}

std::vector<Move> Rules::moves(const State& s) const {
    std::vector<Move> out;
    eachMove(s, true, [&](const Move& m) { out.push_back(m); });
    return out;
}

std::vector<Move> Rules::allMoves(const State& s) const {
    std::vector<Move> out;
    eachMove(s, false, [&](const Move& m) { out.push_back(m); });
    return out;
}

void Rules::reveal(State& s) const {
    const Bits p = present(s);
    for (int i = 0; i < geometry_.lotCars(); ++i)
        if (level_.CarList[static_cast<std::size_t>(i)].isMysteryCar && !s.gone.test(i) &&
            !s.revealed.test(i) && clear(geometry_.carWay(i), p))
            s.revealed.set(i);
}

// Puts the next queued car at each free, clear exit. What stands is computed again for each
// garage, so a car just let out counts against the garages after it; passes repeat until one
// changes nothing.
void Rules::releaseGarages(State& s) const {
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t g = 0; g < level_.GarageList.size(); ++g) {
            if (s.garageAtExit[g] || s.garageNext[g] >= level_.GarageList[g].cars.size()) continue;
            if (geometry_.exitBlockers(static_cast<int>(g)).meets(present(s))) continue;
            s.garageAtExit[g] = true;
            ++s.garageNext[g];
            changed = true;
        }
    }
}

// Boards guests strictly from the front and stops at the first who finds no seat. With a red car
// at 2 of 4 seats and guests red, red, blue, the car fills and leaves, red departures rise by 4,
// and blue waits if no blue car is parked.
void Rules::board(State& s) const {
    const auto& guests = level_.GuestList;
    while (s.front < guests.size()) {
        const ObjectColor c = guests[s.front];
        std::size_t k = 0;
        while (k < s.parkedCount && (s.parked[k].color != c || s.parked[k].taken >= s.parked[k].seats))
            ++k;
        if (k == s.parkedCount) return;
        ++s.front;
        if (++s.parked[k].taken < s.parked[k].seats) continue;
        // Noted before the departures change, so that only a cone broken by this car sets off the
        // reactions below.
        std::vector<bool> stood;
        for (int cone = 0; cone < geometry_.cones(); ++cone)
            stood.push_back(coneStands(s, cone));
        s.departed[static_cast<std::size_t>(c)] =
            static_cast<std::uint16_t>(s.departed[static_cast<std::size_t>(c)] + s.parked[k].seats);
        // Closing the gap keeps arrival order, and clearing the last slot matters because state
        // equality compares the whole array.
        for (std::size_t j = k; j + 1 < s.parkedCount; ++j)
            s.parked[j] = s.parked[j + 1];
        s.parked[--s.parkedCount] = {};
        bool broke = false;
        for (int cone = 0; cone < geometry_.cones(); ++cone)
            broke = broke || (stood[static_cast<std::size_t>(cone)] && !coneStands(s, cone));
        if (broke) {
            reveal(s);
            releaseGarages(s);
        }
    }
}

State Rules::apply(const State& s, const Move& m) const {
    State t = s;
    switch (m.kind) {
    case Move::Kind::Lot:
        t.gone.set(m.index);
        break;
    case Move::Kind::Garage:
        t.garageAtExit[static_cast<std::size_t>(m.index)] = false;
        break;
    case Move::Kind::Belt:
        t.beltLeft[static_cast<std::size_t>(m.index)] &= ~(1U << static_cast<unsigned>(m.queue));
        break;
    }
    // Mystery cars are revealed before garages let cars out, so a car newly at an exit cannot hide
    // one that this departure freed.
    reveal(t);
    releaseGarages(t);
    const CarInfo& info = car(m);
    t.parked[t.parkedCount++] = {info.carColor, static_cast<std::uint8_t>(tables_.seats(info.carSize)), 0};
    board(t);
    return t;
}

// The win is tested first, because a finished level may have no tap left and would otherwise count
// as lost.
Status Rules::status(const State& s) const {
    if (s.front >= level_.GuestList.size()) return Status::Won;
    bool any = false;
    eachMove(s, true, [&](const Move&) { any = true; });
    return any ? Status::Playing : Status::Lost;
}

} // namespace levelmaker
