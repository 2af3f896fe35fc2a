// The race's records: the saved race's JSON and what cannot be read as one, the ranking and the racers'
// moves with their arrival orders, the step tables, the race table's rules, and a simulation of the
// shipped step table: first place is likely but not sure.
#include "engine/core/random.hpp"
#include "game/liveops/race_records.hpp"
#include "game/liveops/race_table.hpp"
#include "platform/json_io.hpp"

#include <array>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>

namespace Game::LiveOps::testing {
namespace {

using kerb::platform::Json;

// Works on the race's plain records without a world: small helpers build races in memory, and a
// seeded Random makes the draws repeatable. A RaceCondition supplies the steps, UpdateRaceData
// moves the racers in list order and hands out arrival orders, and PositionOfPlayer turns steps
// and orders into a place. The place counts from 0 and the call sorts the list, so racers are
// looked up by index only before it.
RacePlayerData rival(std::string name, std::int32_t steps = 0,
                     std::int32_t order = RacePlayerData::NotMoved) {
    return {.IsReal = false, .Name = std::move(name), .LevelPassed = steps, .Order = order};
}
RacePlayerData you(std::int32_t steps = 0, std::int32_t order = RacePlayerData::NotMoved) {
    // The name stays unset: it is written to JSON as null, and the ranking test shows it as "You".
    return {.IsReal = true, .LevelPassed = steps, .Order = order};
}
RaceLiveOpsData race(std::vector<RacePlayerData> racers) {
    return {.StartTime = 1709647629, .RacePlayerDatas = std::move(racers), .IsCompleted = false};
}
// A table that always draws `step`.
RaceCondition always(std::int32_t step) {
    // A single value with weight 1 gives a drawing list of one entry, so the random generator has
    // no influence on the step.
    return {.additionValues = {step}, .percent = {1}};
}

TEST(RaceRecord, IsWrittenByFieldNameInOrderAndReadBack) {
    const RaceLiveOpsData data =
        race({rival("Mia", 3, 0), rival("Leo"), rival("Ava"), rival("Noah"), you(2, 1)});
    const std::string text = data.ToJson();
    EXPECT_TRUE(text.starts_with(
        R"({"StartTime":1709647629,"RacePlayerDatas":[{"IsReal":false,"Name":"Mia","LevelPassed":3,"Order":0},)"))
        << text;
    EXPECT_NE(text.find(R"({"IsReal":true,"Name":null,"LevelPassed":2,"Order":1}],"IsCompleted":false})"),
              std::string::npos);
    EXPECT_EQ(RaceLiveOpsData::FromJson(text), data);

    // Unknown members are ignored and missing ones keep their defaults.
    Json j = Json::parse(text);
    j.erase("IsCompleted");
    j["Extra"] = 5;
    // Mia was written with order 0, so the NotMoved read below can only be the default.
    j["RacePlayerDatas"][0].erase("Order");
    const auto read = RaceLiveOpsData::FromJson(j.dump());
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->IsCompleted);
    EXPECT_EQ(read->RacePlayerDatas[0].Order, RacePlayerData::NotMoved);
}

TEST(RaceRecord, WhatIsNotAFivePlayerRaceWithThePlayerCannotBeRead) {
    // A valid race that the edited cases start from. Each of them changes one member, so a refusal
    // points at that member alone.
    const auto five = [] { return race({rival("A"), rival("B"), rival("C"), rival("D"), you()}); };
    const auto edited = [&](auto change) {
        Json j = Json::parse(five().ToJson());
        change(j);
        return j.dump();
    };
    // Besides text that is no race object, these cover four and six racers, five without the
    // player, and five with two players. The edited ones show that types are not converted: 1 is
    // no boolean and 2.5 is no step count.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "{}",
        race({rival("A"), rival("B"), rival("C"), you()}).ToJson(),
        race({rival("A"), rival("B"), rival("C"), rival("D"), rival("E"), you()}).ToJson(),
        race({rival("A"), rival("B"), rival("C"), rival("D"), rival("E")}).ToJson(),
        race({rival("A"), rival("B"), rival("C"), you(), you()}).ToJson(),
        edited([](Json& j) { j["StartTime"] = "yesterday"; }),
        edited([](Json& j) { j["IsCompleted"] = 1; }),
        edited([](Json& j) { j["RacePlayerDatas"][1]["IsReal"] = 0; }),
        edited([](Json& j) { j["RacePlayerDatas"][1]["Name"] = 7; }),
        edited([](Json& j) { j["RacePlayerDatas"][2]["LevelPassed"] = 2.5; }),
        edited([](Json& j) { j["RacePlayerDatas"] = "five"; }),
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(RaceLiveOpsData::FromJson(text)) << text;
    // The unedited race has to be readable, or the refusals above could all come from a mistake in
    // the shared base.
    EXPECT_TRUE(RaceLiveOpsData::FromJson(five().ToJson()));
}

TEST(RaceRanking, StepsFromHighToLowThenArrivalOrderAndStableForFullTies) {
    RaceLiveOpsData data =
        race({rival("A", 3, 1), rival("B", 5, 100), you(3, 0), rival("C", 1), rival("D", 1)});
    // B leads with 5 steps although its order is 100, since steps count first. The player and A
    // both have 3, and order 0 goes before 1. C and D tie fully and keep their listed order. Index
    // 1 is therefore second place.
    EXPECT_EQ(data.PositionOfPlayer(), 1);
    // The names are collected after PositionOfPlayer because that call has put the list itself
    // into ranking order.
    std::vector<std::string> names;
    for (const RacePlayerData& r : data.RacePlayerDatas)
        names.push_back(r.Name.value_or("You"));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "You", "A", "C", "D"}));
}

TEST(RaceMoves, RacersArrivingOnAStepInOneLevelRankInProcessingOrderAndLaterArrivalsBehind) {
    kerb::engine::Random random(1);
    RaceCondition one = always(1);
    // All five move onto step 1 in the same won level: orders 0 to 4 in the order they were processed.
    RaceLiveOpsData data = race({rival("A"), rival("B"), you(), rival("C"), rival("D")});
    data.UpdateRaceData(one, random);
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(data.RacePlayerDatas[static_cast<std::size_t>(i)].Order, i);

    // A racer reaching a step in a later level ranks behind those already there; racers standing there
    // unmoved (order 100) do not count, and a draw of 0 keeps both step and order.
    data = race({rival("A", 2, 0), rival("B", 1, 4), you(2, 100), rival("C", 2, 3), rival("D", 0)});
    RaceCondition zero = always(0);
    RaceLiveOpsData still = data;
    still.UpdateRaceData(zero, random);
    EXPECT_EQ(still.RacePlayerDatas[1], data.RacePlayerDatas[1]);
    // The table drew 0, yet the player moved from 2 to 3: a won level is worth exactly one step to
    // the player, and the draw applies to the rivals. Nobody stood on 3, so the order is 0.
    EXPECT_EQ(still.RacePlayerDatas[2].LevelPassed, 3);
    EXPECT_EQ(still.RacePlayerDatas[2].Order, 0);

    data = race({rival("A", 2, 0), rival("B", 1, 4), you(5, 0), rival("C", 2, 3), rival("D", 5, 100)});
    RaceCondition advance = always(1);
    data.RacePlayerDatas[0].LevelPassed = 9; // out of the way
    // List order decides the results: B arrives on 2 before C, later in the list, has left it, and
    // the player arrives on 6 before D does.
    data.UpdateRaceData(advance, random);
    // B reaches 2 where C stands with order 3: B gets 4.
    EXPECT_EQ(data.RacePlayerDatas[1].LevelPassed, 2);
    EXPECT_EQ(data.RacePlayerDatas[1].Order, 4);
    // The player reaches 6 first (D stands on 5 unmoved, then reaches 6 after the player).
    EXPECT_EQ(data.RacePlayerDatas[2].Order, 0);
    EXPECT_EQ(data.RacePlayerDatas[4].LevelPassed, 6);
    EXPECT_EQ(data.RacePlayerDatas[4].Order, 1);
}

TEST(RaceMoves, ASimulatedRacerStopsAtTheFinishAndIsSkippedFromThenOn) {
    kerb::engine::Random random(1);
    RaceCondition five = always(5);
    // A would reach 28 + 5 = 33 and is held at 30.
    RaceLiveOpsData data = race({rival("A", 28, 0), rival("B"), rival("C"), rival("D"), you()});
    data.UpdateRaceData(five, random);
    EXPECT_EQ(data.RacePlayerDatas[0].LevelPassed, 30);
    // Kept from the first update, to show that the second one does not give a finished racer a new
    // arrival order.
    const std::int32_t order = data.RacePlayerDatas[0].Order;
    data.UpdateRaceData(five, random);
    EXPECT_EQ(data.RacePlayerDatas[0].LevelPassed, 30);
    EXPECT_EQ(data.RacePlayerDatas[0].Order, order);
    // Two updates made two steps, although the table draws 5.
    EXPECT_EQ(data.RacePlayerDatas[4].LevelPassed, 2);
}

TEST(RaceSteps, TheDrawingListHoldsEachStepAsOftenAsItsWeightAndAnEmptyOneDrawsZero) {
    kerb::engine::Random random(3);
    RaceCondition table{.additionValues = {0, 1, 2}, .percent = {1, 2, 3}};
    std::array<int, 3> seen{};
    // The weights add up to 6, so 6000 draws should give about 1000, 2000 and 3000. A drawn value
    // outside 0 to 2 makes at() throw instead of writing past the array.
    for (int i = 0; i < 6000; ++i)
        ++seen.at(static_cast<std::size_t>(table.GetAdditionValue(random)));
    // The list was not set above; drawing filled it. After 6000 draws it still has six entries, so
    // it is not extended by each draw.
    EXPECT_EQ(table.listValue, (std::vector<std::int32_t>{0, 1, 1, 2, 2, 2}));
    EXPECT_NEAR(seen[0], 1000, 150);
    EXPECT_NEAR(seen[1], 2000, 200);
    EXPECT_NEAR(seen[2], 3000, 200);

    // Weights of zero leave the drawing list empty, and the draw must then answer 0 rather than
    // pick from it.
    RaceCondition empty{.additionValues = {1, 2}, .percent = {0, 0}};
    EXPECT_EQ(empty.GetAdditionValue(random), 0);
}

Json shippedTable() {
    std::ifstream in(KERB_SOURCE_DIR "/assets/tables/race.json");
    return Json::parse(in);
}

TEST(RaceTable, TheShippedTableIsReadAndBrokenTablesAreRefused) {
    const Json good = shippedTable();
    const auto table = RaceTable::FromJson(good);
    ASSERT_TRUE(table);
    // In seconds: two days, 172800.
    EXPECT_EQ(table->countdownTime, 2 * 86400);
    // A race has four rivals beside the player, so fewer names could not give each its own; the
    // three-name table below is refused.
    EXPECT_GE(table->names.size(), 4U);
    for (const RaceLiveOpsReward& r : table->RaceLiveOpsRewards) {
        EXPECT_GT(r.reward, 0);
        // Asserted, not just expected, because the next check dereferences it.
        ASSERT_TRUE(r.giftBox);
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(KERB_SOURCE_DIR "/assets") / r.giftBox->art));
    }
    EXPECT_GT(table->RaceLiveOpsRewards[0].reward, table->RaceLiveOpsRewards[1].reward);
    EXPECT_GT(table->RaceLiveOpsRewards[1].reward, table->RaceLiveOpsRewards[2].reward);

    const std::vector<std::function<void(Json&)>> breaks = {
        [](Json& j) { j["countdownTime"] = 0; },
        [](Json& j) { j["countdownTime"] = "long"; },
        [](Json& j) {
            // Nothing could ever be drawn from such a table.
            j["winLevelCondition"]["percent"] = Json::array({0, 0, 0});
        },
        [](Json& j) {
            j["winLevelCondition"]["percent"] = Json::array({1, 2});
        },
        [](Json& j) {
            // These weights still add up to 1, so looking only at a positive total would let the
            // negative one through.
            j["loseLevelCondition"]["percent"] = Json::array({1, -1, 1});
        },
        [](Json& j) { j["rewards"].erase(2); },
        [](Json& j) { j["rewards"][1]["reward"] = -5; },
        [](Json& j) { j["rewards"][0].erase("giftBox"); },
        [](Json& j) {
            j["names"] = Json::array({"A", "B", "C"});
        },
        [](Json& j) { j["names"][0] = 3; },
    };
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        // Each change is applied to a new copy, so no table carries the damage of an earlier one.
        Json broken = good;
        breaks[i](broken);
        EXPECT_FALSE(RaceTable::FromJson(broken)) << i;
    }
}

// The shipped step table over many races: the player, winning every level, finishes first in most races
// but not in all; the figures are printed for the tuning.
TEST(RaceTable, UnderTheShippedStepsFirstPlaceIsLikelyButNotSure) {
    // Not const, because drawing fills the list inside the condition.
    RaceTable table = RaceTable::FromJson(shippedTable()).value();
    // The fixed seed gives the same races on each run, so the bounds below cannot fail by chance.
    kerb::engine::Random random(2024);
    constexpr int races = 20000;
    std::array<int, 5> places{};
    for (int n = 0; n < races; ++n) {
        // The player is listed last and so is processed last: a rival reaching the same step in
        // the same level gets the lower order and ranks ahead.
        RaceLiveOpsData data = race({rival("A"), rival("B"), rival("C"), rival("D"), you()});
        for (int won = 0; won < RaceLiveOpsData::Finish; ++won)
            data.UpdateRaceData(table.winLevelCondition, random);
        // One step per won level brings the player exactly to the finish. The place is asked only
        // after the last update, since sorting earlier would change the order in which racers are
        // processed.
        ASSERT_EQ(data.Player()->LevelPassed, RaceLiveOpsData::Finish);
        ++places.at(static_cast<std::size_t>(data.PositionOfPlayer()));
    }
    std::string figures;
    for (std::size_t p = 0; p < places.size(); ++p)
        figures += fmt::format("{}: {:.1f} %  ", p + 1, 100.0 * places[p] / races);
    std::cout << "race places over " << races << " races: " << figures << "\n";
    // The cast keeps the fraction: 12000 / 20000 in integers would be 0, not 0.6.
    const double first = static_cast<double>(places[0]) / races;
    // The bounds leave room for tuning the shipped table: any count of first places above 10000
    // and below 18000 passes.
    EXPECT_GT(first, 0.5);
    EXPECT_LT(first, 0.9);
    EXPECT_GT(places[0], places[1]);
    EXPECT_GT(places[1] + places[2] + places[3] + places[4], 0);
}

} // namespace
} // namespace Game::LiveOps::testing
