// levelmaker: makes the level files of the plan, each with its winning tap order, and reports per level
// the cars, colours, elements, the winning order's length and the measured shares of random and of thinking
// players who win. Levels are made side by side on a few threads; each level's result depends only on its
// plan entry, so the files are the same whatever the threads.
//
//   levelmaker [--plan FILE] [--assets DIR] [--solutions DIR] [--only Level/Level12 ...] [--report FILE]
//              [--threads N]
#include "game/level/level_json.hpp"
#include "generator.hpp"
#include "lot_geometry.hpp"
#include "plan.hpp"
#include "shares.hpp"
#include "solution_file.hpp"
#include "solver.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using namespace levelmaker;

// What one level's best attempt leaves behind for writing: the level itself, the tap order for its
// solution file, its measured shares and the seed that made it.
struct Outcome {
    MadeLevel made;
    std::vector<Move> taps;
    Shares shares;
    std::uint64_t seed = 0;
};

// Gives how far v lies outside a closed range, and exactly 0.0 inside it or on either end, so make
// may compare the sum with zero. For the range 0.2 to 0.4, a share of 0.5 gives 0.1, 0.3 gives 0
// and 0.15 gives 0.05.
double distanceTo(double v, const std::array<double, 2>& range) {
    return v < range[0] ? range[0] - v : v > range[1] ? v - range[1] : 0.0;
}

// Builds the report's elements cell. Mystery cars are counted among the lot cars only, cones are
// summed into one part, and each garage and belt gets a part of its own with its queue length, as
// in "2 mystery, 3 cones, garage of 4".
std::string elements(const LevelSaveDataItem& d) {
    int mystery = 0;
    for (const auto& c : d.CarList)
        mystery += c.isMysteryCar ? 1 : 0;
    std::vector<std::string> parts;
    if (mystery) parts.push_back(fmt::format("{} mystery", mystery));
    if (!d.ConeList.empty()) parts.push_back(fmt::format("{} cones", d.ConeList.size()));
    for (const auto& g : d.GarageList)
        parts.push_back(fmt::format("garage of {}", g.cars.size()));
    for (const auto& b : d.ConveyorBeltList)
        parts.push_back(fmt::format("belt of {}", b.cars.size()));
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : ", ") + p;
    return out.empty() ? "none" : out;
}

// Adds the queues of garages and belts to the lot cars, so the total compares with the plan
// entry's cars, which counts all three.
int carCount(const LevelSaveDataItem& d) {
    std::size_t n = d.CarList.size();
    for (const auto& g : d.GarageList)
        n += g.cars.size();
    for (const auto& b : d.ConveyorBeltList)
        n += b.cars.size();
    return static_cast<int>(n);
}

// Counts distinct colours among the guests, not the cars. The colour's value is the index into
// seen, so it must stay below kColors.
int colorCount(const LevelSaveDataItem& d) {
    std::array<bool, kColors> seen{};
    for (ObjectColor c : d.GuestList)
        seen[static_cast<std::size_t>(c)] = true;
    return static_cast<int>(std::ranges::count(seen, true));
}

// Tries up to plan.attempts seeds and keeps the attempt whose shares lie nearest the level's two
// target ranges. An attempt that cannot be made, whose designed play does not win or for which the
// search finds no win is logged and still uses up its turn. The result is empty when no attempt
// passes all three steps.
std::optional<Outcome> make(const LevelPlan& level, const Plan& plan, const CarTables& tables,
                            std::ostream& log) {
    std::optional<Outcome> best;
    // With shares and ranges between 0 and 1 the two distances add up to at most 2, so the first
    // attempt to be measured is kept whatever its shares.
    double bestDistance = 4;
    for (int a = 0; a < plan.attempts; ++a) {
        // The seed follows from the plan entry and the attempt number alone, which keeps results
        // independent of threads: a level seed of 7 tries 7, then 1000010, then 2000013.
        const std::uint64_t seed = level.seed + static_cast<std::uint64_t>(a) * 1000003ULL;
        std::string why;
        std::optional<MadeLevel> made = makeLevel(level, plan, tables, seed, &why);
        if (!made) {
            log << level.file << ": seed " << seed << ": " << why << '\n';
            continue;
        }
        const LevelSaveDataItem& data = made->level.LevelData;
        const LotGeometry geometry(data, tables, plan.scene);
        // Rules keeps references to data and geometry, and data lies inside made, so made may be
        // moved away only after the last use of rules.
        const Rules rules(data, geometry, tables);
        if (replay(rules, made->designed) != Status::Won) {
            log << level.file << ": the designed play of seed " << seed << " does not win\n";
            continue;
        }
        SolveResult solved = solve(rules, 1'500'000);
        if (!solved.taps) {
            log << level.file << ": seed " << seed << ": the search found no win in " << solved.tried
                      << " taps\n";
            continue;
        }
        const Shares shares = measureShares(rules, plan, level);
        const double distance =
            distanceTo(shares.random, level.randomWin) + distanceTo(shares.thinking, level.thinkingWin);
        // The strict comparison keeps the earlier attempt on a tie.
        if (distance < bestDistance) {
            bestDistance = distance;
            // The first level's tutorial lets only the guided cars go, in the guests' colour order.
            std::vector<Move> taps = level.tutorial ? made->designed : *solved.taps;
            best = Outcome{std::move(*made), std::move(taps), shares, seed};
        }
        // Both shares are within their ranges, so no later attempt could come nearer.
        if (distance == 0) break;
    }
    return best;
}

} // namespace

// Runs in two phases: worker threads fill one outcome and one log per chosen level, then this
// thread alone writes the files and the report in plan order. A level that fails does not stop the
// others, but makes the exit code 1, as does an exception caught here.
int main(int argc, char** argv) {
    CLI::App app{"Makes the level files and their winning tap orders from the level plan."};
    std::string root = KERB_SOURCE_DIR;
    std::string planFile = root + "/tools/levelmaker/plan.json";
    std::string assets = root + "/assets";
    std::string solutions = root + "/tests/play/solutions";
    std::string report;
    std::vector<std::string> only;
    app.add_option("--plan", planFile, "the level plan");
    app.add_option("--assets", assets, "the assets folder: reads tables/, writes levels/");
    app.add_option("--solutions", solutions, "where the winning tap orders go");
    app.add_option("--only", only, "make only these levels, such as Level/Level12");
    app.add_option("--report", report, "write the table of levels (Markdown) here");
    int threads = 6;
    app.add_option("--threads", threads, "levels made at once (1 to 6)");
    CLI11_PARSE(app, argc, argv);

    try {
        const Plan plan = readPlan(planFile);
        auto tables = loadCarTables(assets);
        if (!tables) throw std::runtime_error(tables.error().message());
        // These pointers refer to elements of plan.levels, which stay put because plan is const
        // and outlives the workers.
        std::vector<const LevelPlan*> chosen;
        for (const LevelPlan& level : plan.levels)
            if (only.empty() || std::ranges::find(only, level.file) != only.end()) chosen.push_back(&level);
        // Each level is made on its own; results and messages are kept per level and written in order.
        std::vector<std::optional<Outcome>> outcomes(chosen.size());
        // Both vectors have their full size before a thread starts, and each worker writes only
        // the slots of the index it drew, so they need no lock.
        std::vector<std::string> logs(chosen.size());
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            // The atomic increment hands out each index once. With three levels and two threads,
            // the thread that finishes first draws index 2; a draw of 3 or more ends the loop.
            for (std::size_t k = next++; k < chosen.size(); k = next++) {
                std::ostringstream log;
                outcomes[k] = make(*chosen[k], plan, *tables, log);
                logs[k] = log.str();
            }
        };
        {
            // Leaving this block joins the threads, so the outcomes and logs below are complete
            // when they are read.
            std::vector<std::jthread> workers;
            // A request of 0 or less still gives one worker, and 20 gives six.
            for (int t = 0; t < std::clamp(threads, 1, 6); ++t)
                workers.emplace_back(work);
        }
        std::string table = "| Level | Figure | Scale | Cars | Colours | Elements | Solver taps | Random-tap wins "
                            "| Thinking players' wins |\n"
                            "|---|---|---|---|---|---|---|---|---|\n";
        bool failed = false;
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const LevelPlan& level = *chosen[k];
            // Messages go to the error stream, while the standard output carries only the table
            // rows.
            std::cerr << logs[k];
            const std::optional<Outcome>& outcome = outcomes[k];
            // Nothing is written for a level without an outcome, so files already there for it
            // stay as they are, and the table has no row for it.
            if (!outcome) {
                std::cerr << level.file << ": no attempt gave a winnable level\n";
                failed = true;
                continue;
            }
            const LevelSaveDataItem& data = outcome->made.level.LevelData;
            // Geometry and rules are built again from the kept level, since those in make ended
            // with their attempt.
            const LotGeometry geometry(data, *tables, plan.scene);
            const Rules rules(data, geometry, *tables);
            const std::filesystem::path levelPath =
                std::filesystem::path(assets) / "levels" / (level.file + ".json");
            // The level's file name holds a folder, as in Level/Level12, so the folder below
            // levels has to exist before the stream opens.
            std::filesystem::create_directories(levelPath.parent_path());
            std::ofstream(levelPath) << Game::Gameplay::Scripts::writeLevel(outcome->made.level) << '\n';
            // Solutions share one flat folder, so the name must tell the two kinds apart:
            // Level/Level12 becomes Level12, and LevelDynamic/Level3 becomes Dynamic3.
            const std::string name =
                level.file.starts_with("LevelDynamic/")
                    ? "Dynamic" + level.file.substr(std::string("LevelDynamic/Level").size())
                    : level.file.substr(std::string("Level/").size());
            std::filesystem::create_directories(solutions);
            std::ofstream(std::filesystem::path(solutions) / (name + ".json"))
                << solutionJson(level.file, rules, outcome->taps).dump(2) << '\n';
            // Shares are fractions and are shown as percentages: a random share of 0.123 prints as
            // 12.3 % and a thinking share of 0.87 as 87 %.
            const std::string row =
                fmt::format("| {} | {} | {:.2f} | {} | {} | {} | {} | {:.1f} % | {:.0f} % |\n", level.file,
                            level.figure, data.LevelScaleFactor, carCount(data), colorCount(data),
                            elements(data), outcome->taps.size(), outcome->shares.random * 100,
                            outcome->shares.thinking * 100);
            table += row;
            std::cout << row << std::flush;
        }
        if (!report.empty()) std::ofstream(report) << table;
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "levelmaker: " << e.what() << '\n';
        return 1;
    }
}
