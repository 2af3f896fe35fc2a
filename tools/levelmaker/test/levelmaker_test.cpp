// The level maker's rules, searches and thinking player on small hand-made car parks, the search checked
// against an exhaustive one, and every committed level file: it reads, its seats match its guests per
// colour, its shapes keep their gaps inside the lot, its solution wins and the solver finds a win of its
// own; across the levels, the cars grow to sixty and more and the shares of thinking and of random players
// who win meet the levels' aims.
#include "game/level/level_json.hpp"
#include "lot_geometry.hpp"
#include "plan.hpp"
#include "rules.hpp"
#include "shares.hpp"
#include "solution_file.hpp"
#include "solver.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

using namespace levelmaker;
using Game::Gameplay::Scripts::CarInfo;
using Game::Gameplay::Scripts::ConeInfo;
using Game::Gameplay::Scripts::ConveyorBeltInfo;
using Game::Gameplay::Scripts::GarageInfo;

// Paths start at the source tree, so the tests don't depend on the folder they are run from.
const std::filesystem::path kRoot = KERB_SOURCE_DIR;

// Loaded on first use and kept until the program ends, so geometry and rules may be built on the
// reference. A failed load throws, and the next call tries again.
const CarTables& tables() {
    static const CarTables t = [] {
        auto r = loadCarTables(kRoot / "assets");
        if (!r) throw std::runtime_error(r.error().message());
        return std::move(*r);
    }();
    return t;
}

// The levels' entries live as long as the program, which lets other code here keep pointers to
// them.
const Plan& plan() {
    static const Plan p = readPlan(kRoot / "tools/levelmaker/plan.json");
    return p;
}

// A file that can't be opened gives an empty string; the failure then shows where the text is
// parsed.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether any order of taps wins, trying every one.
bool anyWin(const Rules& rules, const State& s) {
    // Nothing is remembered between branches, so the work grows with the number of tap orders: fit
    // for a handful of cars only. It walks `allMoves`, while the solver walks the shorter `moves`,
    // so agreement also shows that the shorter list loses no win.
    const Status status = rules.status(s);
    if (status != Status::Playing) return status == Status::Won;
    for (const Move& m : rules.allMoves(s))
        if (anyWin(rules, rules.apply(s, m))) return true;
    return false;
}

// The size is left at its default, so the hand-made cars are all alike in seats; heading and
// mystery change only where a case needs them.
CarInfo car(ObjectColor color, float x, float y, Directions heading = Directions::Top, bool mystery = false) {
    return {.carColor = color, .carPosition = {x, y, 0}, .carDirection = heading, .isMysteryCar = mystery};
}

// Four guests for each colour named, in order, to fill one default car: {Blue, Red} gives four
// blues, then four reds.
std::vector<ObjectColor> guests(std::initializer_list<ObjectColor> colors) {
    std::vector<ObjectColor> out;
    for (ObjectColor c : colors)
        out.insert(out.end(), 4, c);
    return out;
}

constexpr ObjectColor Red = ObjectColor::Red;
constexpr ObjectColor Blue = ObjectColor::Blue;
constexpr ObjectColor Green = ObjectColor::Green;

// `winnable` is worked out by hand, so both searches are held to it and not just to each other.
struct Case {
    const char* what;
    LevelSaveDataItem level;
    bool winnable;
};

// Cones, garages and belts start empty; the cases that need them add them to the result.
LevelSaveDataItem level(int spaces, std::vector<CarInfo> cars, std::vector<ObjectColor> queue) {
    LevelSaveDataItem l;
    l.ParkingSpaceInit = spaces;
    l.CarList = std::move(cars);
    l.GuestList = std::move(queue);
    return l;
}

// Other tests pick cases by position: 0 is the column with one space and 1 the same with two. New
// cases belong after these.
std::vector<Case> cases() {
    std::vector<Case> out;
    // Blue stands behind red; blue's guests come first.
    const std::vector<CarInfo> column = {car(Red, 0, 0), car(Blue, 0, -1.5F)};
    // Only red can go first. It fills the one space while blue guests head the queue, so nobody
    // can board.
    out.push_back({"a car behind another, one space", level(1, column, guests({Blue, Red})), false});
    // Red waits in one space while blue parks in the other, fills and leaves; then the red guests
    // board.
    out.push_back({"a car behind another, two spaces", level(2, column, guests({Blue, Red})), true});

    LevelSaveDataItem cone = level(1, {car(Red, 0, 0), car(Blue, 2, 0)}, guests({Blue, Red}));
    // The cone stands in red's way. Blue goes first, its four guests board, and the count of 4 is
    // used up, which opens the way for red.
    cone.ConeList.push_back(ConeInfo{.conePosition = {0, 1.2F, 0}, .coneColor = Blue, .coneValue = 4});
    out.push_back({"a cone that blue guests break", cone, true});
    cone.GuestList = guests({Red, Blue});
    // Even a second space doesn't help: red can't pass the cone, and the blues who would break it
    // wait behind the reds.
    cone.ParkingSpaceInit = 2;
    out.push_back({"a cone before a car whose guests come first", cone, false});

    // Green blocks the garage's exit, so it must park before its guests' turn and hold a space
    // while the garage's red car serves the first four guests.
    LevelSaveDataItem garage = level(2, {car(Green, 0, 0)}, guests({Red, Green, Blue}));
    garage.GarageList.push_back(
        GarageInfo{.garagePosition = {0, -3.2F, 0}, .cars = {car(Red, 0, 0), car(Blue, 0, 0)}});
    out.push_back({"a garage behind a lot car, two spaces", garage, true});
    // Green now takes the only space with red guests at the front, and the game is stuck.
    garage.ParkingSpaceInit = 1;
    out.push_back({"a garage behind a lot car, one space", garage, false});

    // Blue is second on the belt but its guests come first, and with one space no other car can go
    // before it. The win exists only if a belt car can be taken out of turn.
    LevelSaveDataItem belt = level(1, {car(Green, 0, 0, Directions::Left)}, guests({Blue, Green, Red}));
    belt.ConveyorBeltList.push_back(
        ConveyorBeltInfo{.conveyorBeltPosition = {0, -6.3F, 0}, .cars = {car(Red, 0, 0), car(Blue, 0, 0)}});
    out.push_back({"belt cars taken in any order", belt, true});

    // Red can't be tapped while hidden, so blue must go first. With one space it then blocks the
    // red guests; with two, red is revealed and parks beside it.
    const std::vector<CarInfo> hidden = {car(Red, 0, 0, Directions::Top, true), car(Blue, 2, 0)};
    out.push_back(
        {"a mystery car stays hidden until a car goes", level(1, hidden, guests({Red, Blue})), false});
    out.push_back({"a mystery car revealed by the first tap", level(2, hidden, guests({Red, Blue})), true});
    return out;
}

// A case passes when the full search, the solver and the hand-worked answer agree, and a win the
// solver reports must also replay as one.
TEST(LevelRules, SolverAgreesWithExhaustiveSearchOnSmallCarParks) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const LotGeometry geometry(c.level, tables(), plan().scene);
        // The message is built only on failure, so `front()` is never called on an empty list.
        ASSERT_TRUE(geometry.faults().empty()) << geometry.faults().front();
        const Rules rules(c.level, geometry, tables());
        EXPECT_EQ(anyWin(rules, rules.start()), c.winnable);
        const SolveResult solved = solve(rules);
        // Without this, a solver that merely ran out of budget would look right on the cases that
        // can't be won.
        EXPECT_FALSE(solved.exhausted);
        // Stops here on a mismatch, so the replay below runs only for cases meant to be won.
        ASSERT_EQ(solved.taps.has_value(), c.winnable);
        if (solved.taps) {
            EXPECT_EQ(replay(rules, *solved.taps), Status::Won);
        }
    }
}

// Blue stands straight behind red, and green stands beside blue with nothing ahead of it. The same
// lot is checked before and after red leaves.
TEST(LevelRules, AWayIsBlockedOnlyByWhatStillStands) {
    const LevelSaveDataItem l =
        level(4, {car(Red, 0, 0), car(Blue, 0, -1.5F), car(Green, 0.92F, -1.5F)}, guests({Red, Blue, Green}));
    const LotGeometry geometry(l, tables(), plan().scene);
    // Blockers are numbered by the car's place in the level's list: bit 0 is red.
    EXPECT_TRUE(geometry.carWay(1).blockers.test(0)) << "the car ahead blocks";
    EXPECT_FALSE(geometry.carWay(2).blockers.any()) << "a neighbour at the gap's width does not";
    const Rules rules(l, geometry, tables());
    const auto lotCars = [](const std::vector<Move>& moves) {
        std::vector<int> out;
        for (const Move& m : moves)
            out.push_back(m.index);
        return out;
    };
    // Car 1 is missing because red blocks it. Comparing indexes is enough, as this lot has no
    // garage or belt.
    EXPECT_EQ(lotCars(rules.moves(rules.start())), (std::vector<int>{0, 2}));
    const State after = rules.apply(rules.start(), {Move::Kind::Lot, 0, 0, 0});
    // `front` counts the guests who have gone: the four reds filled the car within the same tap,
    // so its space is free again.
    EXPECT_EQ(after.front, 4) << "the red guests boarded and their car left";
    EXPECT_EQ(after.parkedCount, 0);
    // With red gone, blue's way opens, though the blockers stored in the geometry haven't changed.
    EXPECT_EQ(lotCars(rules.moves(after)), (std::vector<int>{1, 2}));
}

// The exact comparison holds because 200 wins in 200 games divide to exactly 1.0.
TEST(LevelRules, RandomWinRateIsSeeded) {
    const Case c = cases()[1];
    const LotGeometry geometry(c.level, tables(), plan().scene);
    const Rules rules(c.level, geometry, tables());
    EXPECT_EQ(randomWinRate(rules, 200, 5), randomWinRate(rules, 200, 5));
    EXPECT_EQ(randomWinRate(rules, 200, 5), 1.0) << "with two spaces either order wins";
}

class CommittedLevel : public ::testing::TestWithParam<LevelPlan> {};

// Each step needs the one before: the file must read before its seats are counted, and the rules
// need its geometry before the stored solution can be replayed.
TEST_P(CommittedLevel, ReadsBalancesKeepsItsGapsAndIsWon) {
    const LevelPlan& entry = GetParam();
    const std::filesystem::path file = kRoot / "assets/levels" / (entry.file + ".json");
    const auto read = Game::Gameplay::Scripts::readLevel(readText(file), file.string());
    ASSERT_TRUE(read) << read.error().message();
    const LevelSaveDataItem& data = read->LevelData;

    // Lot, garage and belt cars all add to one tally, since any of them may carry a colour's
    // guests.
    std::map<ObjectColor, int> seats;
    for (const CarInfo& c : data.CarList)
        seats[c.carColor] += tables().seats(c.carSize);
    for (const auto& g : data.GarageList)
        for (const CarInfo& c : g.cars) {
            seats[c.carColor] += tables().seats(c.carSize);
            EXPECT_FALSE(c.isMysteryCar) << "a mystery car in a garage";
        }
    for (const auto& b : data.ConveyorBeltList)
        for (const CarInfo& c : b.cars) {
            seats[c.carColor] += tables().seats(c.carSize);
            EXPECT_FALSE(c.isMysteryCar) << "a mystery car on a belt";
        }
    std::map<ObjectColor, int> waiting;
    for (ObjectColor c : data.GuestList)
        ++waiting[c];
    // Maps compare keys as well as counts, so a colour with cars but no guests fails, as does one
    // with 8 seats for 4 guests.
    EXPECT_EQ(seats, waiting);

    const LotGeometry geometry(data, tables(), plan().scene);
    EXPECT_EQ(geometry.faults(), std::vector<std::string>{});

    const Rules rules(data, geometry, tables());
    // "LevelDynamic/Level3" becomes "Dynamic3" and "Level/Level12" becomes "Level12", the names
    // the solution files use.
    const std::string name = entry.file.starts_with("LevelDynamic/")
                                 ? "Dynamic" + entry.file.substr(std::string("LevelDynamic/Level").size())
                                 : entry.file.substr(std::string("Level/").size());
    const auto solution =
        nlohmann::ordered_json::parse(readText(kRoot / "tests/play/solutions" / (name + ".json")));
    EXPECT_EQ(replay(rules, solutionTaps(solution)), Status::Won);
    // Searches afresh, without the stored solution, within the solver's default budget.
    EXPECT_TRUE(solve(rules).taps.has_value());

    if (entry.tutorial) {
        // The tutorial guides four cars in the order in which their colours first come in the queue.
        ASSERT_EQ(data.CarList.size(), 4U);
        std::vector<ObjectColor> order;
        for (ObjectColor c : data.GuestList)
            if (std::ranges::find(order, c) == order.end()) order.push_back(c);
        std::vector<ObjectColor> tapped;
        for (const Move& m : solutionTaps(solution))
            tapped.push_back(rules.colorOf(m));
        // `order` holds each colour once, so this also fails if the solution taps two cars of one
        // colour.
        EXPECT_EQ(tapped, order);
    }
}

// Each level in the plan becomes a test of its own. Test names can't hold a slash, so
// "Level/Level12" turns into "LevelLevel12".
INSTANTIATE_TEST_SUITE_P(Plan, CommittedLevel, ::testing::ValuesIn(plan().levels),
                         [](const ::testing::TestParamInfo<LevelPlan>& param) {
                             std::string name = param.param.file;
                             std::erase(name, '/');
                             return name;
                         });

// The shares of players who win each committed level, measured as the maker measures them.
struct Measured {
    // Points into the plan kept by `plan()`, which outlives this record.
    const LevelPlan* entry;
    int number; // N of Level/LevelN; 0 for the dynamic variants
    std::size_t cars;
    Shares shares;
};

// Playing the games of every level is slow, so it's done once and the tests below share the
// result. It throws on a bad file because a fatal gtest assertion can't be used in a function that
// returns a value.
const std::vector<Measured>& measured() {
    static const std::vector<Measured> all = [] {
        std::vector<Measured> out;
        for (const LevelPlan& entry : plan().levels) {
            const std::filesystem::path file = kRoot / "assets/levels" / (entry.file + ".json");
            const auto read = Game::Gameplay::Scripts::readLevel(readText(file), file.string());
            if (!read) throw std::runtime_error(read.error().message());
            const LevelSaveDataItem& data = read->LevelData;
            std::size_t n = data.CarList.size();
            for (const auto& g : data.GarageList)
                n += g.cars.size();
            for (const auto& b : data.ConveyorBeltList)
                n += b.cars.size();
            const LotGeometry geometry(data, tables(), plan().scene);
            const Rules rules(data, geometry, tables());
            // "LevelDynamic/" doesn't start with "Level/", so those variants get 0 and `stoi` sees
            // only the digits of names like "Level/Level37".
            const int number =
                entry.file.starts_with("Level/") ? std::stoi(entry.file.substr(std::string("Level/Level").size())) : 0;
            out.push_back({&entry, number, n, measureShares(rules, plan(), entry)});
        }
        return out;
    }();
    return all;
}

TEST(CommittedLevels, GrowFromTheTutorialToSixtyCarsAndMore) {
    std::size_t most = 0;
    for (const Measured& m : measured())
        most = std::max(most, m.cars);
    EXPECT_GE(most, 60U);
    EXPECT_EQ(plan().levels.size(), 82U);
}

TEST(CommittedLevels, ThinkingPlayersWinEveryLevelOftenAndTheEasedOnesMostly) {
    for (const Measured& m : measured()) {
        // Must come before the test for eased levels, as 0 is both under 20 and a multiple of 5.
        if (m.number == 0) continue;
        // The first twenty levels and every fifth from the tenth on are eased.
        const bool eased = m.number <= 20 || m.number % 5 == 0;
        EXPECT_GE(m.shares.thinking, eased ? 0.6 : 0.2) << m.entry->file;
    }
}

TEST(CommittedLevels, RandomTappingRarelyWinsPastLevelThirty) {
    int hard = 0;
    int counted = 0;
    for (const Measured& m : measured()) {
        // Numbers 31 to 80 make the 50 expected below; the dynamic variants, at 0, fall out here.
        if (m.number < 31 || m.number > 80) continue;
        ++counted;
        if (m.shares.random < 0.1) ++hard;
    }
    // Makes sure the whole range was measured, so the 40 below is out of a known total and leaves
    // room for ten easier levels.
    EXPECT_EQ(counted, 50);
    EXPECT_GE(hard, 40) << "levels past the thirtieth that random tapping wins under 10 % of the time";
}

TEST(ThinkingPlayer, LooksAheadPastItsSlipsAndNeverWinsAnUnwinnableLot) {
    // Two free cars and one space: the red car, tapped first, loses at once since blue guests come first.
    const LevelSaveDataItem twoFree = level(1, {car(Red, 0, 0), car(Blue, 2, 0)}, guests({Blue, Red}));
    struct Row {
        const char* what;
        LevelSaveDataItem level;
        ThinkingPlayer player;
        double wins;
    };
    // In the first row blue ranks first, but the slip nearly always moves on to red. A look ahead
    // of 1 sees red lose at once and wraps round to blue, so every game is won.
    const std::vector<Row> rows = {
        {"it slips to red nearly always, and the look ahead turns it back to blue", twoFree, {0.99, 1}, 1.0},
        {"it never slips", twoFree, {0.0, 3}, 1.0},
        {"a car behind another with one space cannot be won", cases()[0].level, {}, 0.0},
        {"a car behind another with two spaces", cases()[1].level, {}, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const LotGeometry geometry(row.level, tables(), plan().scene);
        const Rules rules(row.level, geometry, tables());
        EXPECT_EQ(thinkingWinRate(rules, 40, 3, row.player), row.wins);
        // The same seed must give the same share again, with the look ahead's memory built anew
        // for each call.
        EXPECT_EQ(thinkingWinRate(rules, 40, 3, row.player), thinkingWinRate(rules, 40, 3, row.player));
    }
}

} // namespace
