// The level's rules as a discrete game, for the solver and the random player. A state is the car park
// between taps, once everything a tap sets off has settled: the cars still standing, the garages and belts
// with what they still hold, the parked cars with their taken seats, the guests still waiting and the
// guests gone per colour (which break the cones).
//
// A tap sends off a car whose way is clear: a standing car, a revealed mystery car, the car at a garage's
// exit, or a belt car at a stretch of its ride where the way up is clear (a belt's queue comes round again
// and again, so any car on it can be waited for). The car leaves the lot at once, so every mystery car
// whose way is now clear is revealed; garages whose exit is clear let out their next car. It takes an
// empty space; then the front guest boards the first parked car of its colour with a free seat, again and
// again; a full car leaves its space, its guests count down the cones, and a cone that breaks reveals the
// mystery cars it freed and may free a garage's exit. When the last guest has gone the level is won; when
// every open space holds a car that the front guest cannot take, or no car can be sent, it is lost.
#pragma once

#include "bits.hpp"
#include "car_tables.hpp"
#include "lot_geometry.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace levelmaker {

using Game::Gameplay::Scripts::ObjectColor;

inline constexpr int kMaxGarages = 4;
inline constexpr int kMaxBelts = 2;
inline constexpr int kMaxBeltCars = 32;
inline constexpr int kMaxSpaces = 8;
inline constexpr int kColors = 11;

struct ParkedCar {
    ObjectColor color = ObjectColor::None;
    std::uint8_t seats = 0;
    std::uint8_t taken = 0;
    friend bool operator==(const ParkedCar&, const ParkedCar&) = default;
};

struct State {
    Bits gone;                                          // lot cars sent off
    Bits revealed;                                      // mystery cars revealed
    std::array<std::uint8_t, kMaxGarages> garageNext{}; // next queued car to let out
    std::array<bool, kMaxGarages> garageAtExit{};       // the car let out last still stands at the exit
    std::array<std::uint32_t, kMaxBelts> beltLeft{};    // queue positions still on each belt
    std::array<ParkedCar, kMaxSpaces> parked{};         // in arrival order
    std::uint8_t parkedCount = 0;
    std::uint16_t front = 0; // guests boarded so far
    std::array<std::uint16_t, kColors> departed{};

    [[nodiscard]] std::uint64_t hash() const;
    friend bool operator==(const State&, const State&) = default;
};

enum class Status { Playing, Won, Lost };

// One tap. A lot car by its index in the level's car list; a garage's car or a belt's car by the garage or
// belt and its position in that queue; a belt car also where on its ride it is tapped.
struct Move {
    enum class Kind { Lot, Garage, Belt } kind = Kind::Lot;
    int index = 0;
    int queue = 0;
    float x = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

class Rules {
  public:
    Rules(const LevelSaveDataItem& level, const LotGeometry& geometry, const CarTables& tables);

    [[nodiscard]] State start() const;
    // The taps that send a car off from `state`; belt cars of one colour and size count once.
    [[nodiscard]] std::vector<Move> moves(const State& state) const;
    // Every tap that sends a car off, each belt car on its own: the random player's choices.
    [[nodiscard]] std::vector<Move> allMoves(const State& state) const;
    // Taps and settles; `move` must be one of moves(state).
    [[nodiscard]] State apply(const State& state, const Move& move) const;
    [[nodiscard]] Status status(const State& state) const;

    [[nodiscard]] ObjectColor colorOf(const Move& move) const { return car(move).carColor; }
    [[nodiscard]] CarSize sizeOf(const Move& move) const { return car(move).carSize; }
    [[nodiscard]] const std::vector<ObjectColor>& guests() const { return level_.GuestList; }
    // How many lot cars have `car` in their way.
    [[nodiscard]] int blocks(int car) const { return blocks_[static_cast<std::size_t>(car)]; }
    [[nodiscard]] const LevelSaveDataItem& level() const { return level_; }
    [[nodiscard]] const LotGeometry& geometry() const { return geometry_; }

  private:
    [[nodiscard]] const Game::Gameplay::Scripts::CarInfo& car(const Move& move) const;
    [[nodiscard]] Bits present(const State& s) const;
    [[nodiscard]] bool clear(const Way& way, const Bits& present) const;
    void reveal(State& s) const;
    void releaseGarages(State& s) const;
    void board(State& s) const;
    [[nodiscard]] bool coneStands(const State& s, int cone) const;
    template <class F> void eachMove(const State& s, bool mergeBelts, F&& f) const;

    const LevelSaveDataItem& level_;
    const LotGeometry& geometry_;
    const CarTables& tables_;
    Bits lotCars_;
    std::vector<int> blocks_;
};

} // namespace levelmaker
