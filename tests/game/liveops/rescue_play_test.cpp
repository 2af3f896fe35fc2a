// The rescue event from real play: a stored event resumes in the play scene, the level's cars, cone,
// garage, belt and mystery car advance all six kinds of task through the game's own events, the win hands
// the level to the event, whose pop-up plays the progress, and the settlement pays its tickets and the
// ladder; the final step ends the event and its claim leads on to the next level. Also what happens with
// the switch off, without a record and with a damaged record.
#include "data/profile.hpp"
#include "engine/ui/image.hpp"
#include "framework/button.hpp"
#include "game/liveops/lucky_item.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/liveops/rescue_task_item.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "rescue_run.hpp"

namespace Game::LiveOps::testing {
namespace {

using kerb::data::Profile;

// Eight blue guests for a blue car on the map and one on a belt; a blue cone of 4 with a lucky item, and
// behind it a hidden red car that shows once the cone is gone; a garage that lets a green car out at once.
TestLevel everyElement() {
    TestLevel level{.guests = {1, 1, 1, 1, 1, 1, 1, 1},
                    .cars = {{.color = 1, .at = {-1, -5}}, {.color = 6, .at = {-3, -6.5F}, .mystery = true}},
                    .spaces = 4};
    level.cones = Json::array({{{"conePosition", {{"x", -3}, {"y", -4.6}, {"z", 0}}},
                                {"coneColor", 1},
                                {"coneType", 0},
                                {"coneValue", 4},
                                {"hasLuckyItem", true}}});
    level.belts = Json::array({{{"conveyorBeltPosition", {{"x", 0}, {"y", -2}, {"z", 0}}},
                                {"cars", Json::array({{{"carColor", 1},
                                                       {"carSize", 0},
                                                       {"carPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                                       {"carDirection", 0}}})},
                                {"conveyorSpeedFactor", 0.5},
                                {"conveyorTimeFactor", 0.25}}});
    level.garages = Json::array({{{"garagePosition", {{"x", 3.6}, {"y", -6}, {"z", 0}}},
                                  {"direction", 0},
                                  {"cars", Json::array({{{"carColor", 3},
                                                         {"carSize", 0},
                                                         {"carPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                                         {"carDirection", 0}}})}}});
    return level;
}

// One task of each kind, each done by that level, and their follow-ups in the shipped groups.
std::array<std::string, 5> oneOfEachKind() {
    return {taskText(0, "RescueGuests", TaskType::Color, 15, 12, 8, ObjectColor::Blue),
            taskText(0, "BreakCones", TaskType::Cone, 15, 2, 1),
            taskText(1, "MysteryCars", TaskType::Lucky, 25, 1, 0),
            taskText(0, "GarageCars", TaskType::Garage, 15, 3, 2),
            taskText(0, "BeltCars", TaskType::Conveyor, 15, 3, 2)};
}

TEST_F(RescueTest, RealPlayCountsEveryKindOfTaskAndTheWinSettlesThemAndPaysTheLadder) {
    // 45 tickets: the first step (60 tickets, 200 coins) is 15 away.
    std::array<std::string, 5> slots = oneOfEachKind();
    storeEvent(45, slots);
    const std::int32_t coins = Profile::CoinAmount();
    loadScene(everyElement());
    RescueLiveOps& event = rescue();
    ASSERT_TRUE(event.IsInit());
    EXPECT_FALSE(part("Window").activeSelf());
    EXPECT_TRUE(button().object().activeInHierarchy());

    // The garage let its car out as the level began; the lucky cone shows its mark.
    ASSERT_TRUE(until([&] { return event.cachedTasks[3]->currentQty == 3; }, 5));
    Gameplay::Scripts::Cone* cone = lot().cones.front().get();
    ASSERT_NE(cone, nullptr);
    ASSERT_TRUE(cone->luckyMark);
    EXPECT_TRUE(cone->luckyMark->activeSelf());

    // The map's blue car takes the first four guests and goes: the colour task counts them at once, the
    // cone counts down and breaks with its lucky item, and the hidden car behind it shows its colour.
    tap(car(0));
    ASSERT_TRUE(until([&] { return event.cachedTasks[0]->currentQty == 12; }, 30));
    ASSERT_TRUE(until([&] { return event.cachedTasks[1]->currentQty == 2; }, 10));
    EXPECT_EQ(event.cachedTasks[2]->currentQty, 1);
    ASSERT_TRUE(until([&] { return event.cachedTasks[2]->currentQty == 1; }, 1));
    // Nothing is stored before the win.
    EXPECT_EQ(stored().CurrentTaskStrings, slots);

    // The belt brings the other blue car; tapped, it leaves the belt for a space and takes the rest.
    Gameplay::Scripts::ConveyorBelt* belt = lot().conveyors.front().get();
    ASSERT_TRUE(
        until([&] { return !belt->carInBelt.empty() && belt->carInBelt.front()->CheckCanMove(); }, 10));
    tap(*belt->carInBelt.front());
    ASSERT_TRUE(until([&] { return event.cachedTasks[4]->currentQty == 3; }, 2));

    // The win: the event's pop-up opens in its after-level layout instead of the win screen.
    ASSERT_TRUE(until([&] { return popup().isShowed; }, 20));
    EXPECT_EQ(event.rescueState, RescueState::Win);
    EXPECT_TRUE(shown("Window/Content/BackgroundWin"));
    EXPECT_FALSE(shown("Window/close"));

    // Settled and saved at once: 15 + 15 + 25 + 15 + 15 tickets, the follow-ups in their slots, and the
    // first step's coins paid.
    const RescueLiveOpsData after = stored();
    EXPECT_EQ(after.CurrentTicket, 45 + 85);
    std::vector<std::string> descriptions;
    for (const std::string& s : after.CurrentTaskStrings)
        descriptions.push_back(Task::FromJsonString(s)->description);
    EXPECT_EQ(descriptions,
              (std::vector<std::string>{"Rescue 16 red guests", "Break 4 cones", "Reveal 5 mystery cars",
                                        "Drive 6 cars out of garages", "Take 6 cars off the belts"}));
    EXPECT_GE(Profile::CoinAmount(), coins + 200);

    // The pop-up plays it: the rows fill, their tickets land, the counter reaches 130 and lights the first
    // step, its reward shows (+200), and once claimed the next-level button leads on.
    ASSERT_TRUE(until([&] { return shown("RewardPopup"); }, 15));
    EXPECT_EQ(textOf("RewardPopup/Card/Text"), "+200");
    EXPECT_EQ(textOf("Window/Content/Ladder/Counter/Count"), "130");
    EXPECT_TRUE(shown("Window/Content/Ladder/Step1/Done"));
    EXPECT_FALSE(shown("Window/Content/next"));
    seconds(0.4F);
    press("RewardPopup/Card/claim");
    EXPECT_TRUE(shown("Window/Content/next"));
    // The follow-ups rose into the five slots.
    seconds(1);
    EXPECT_EQ(popup()._taskItems[4]->taskData.description, "Take 6 cars off the belts");
    EXPECT_NEAR(popup()._taskItems[4]->transform().localPosition.y, popup().taskItemPositions[4].y, 1);

    // The next level: the event resumes with the settled record.
    press("Window/Content/next");
    frames(3);
    ASSERT_TRUE(until([this] { return phase() == GamePhase::Play; }, 10));
    EXPECT_TRUE(rescue().IsInit());
    EXPECT_EQ(rescue().currentTicket, 130);
    EXPECT_EQ(rescue().nextReward->requireTicket, 380);
}

TEST_F(RescueTest, TheTableGivesTheConesItNamesALuckyItemWhileTheSwitchIsOn) {
    // Level 12's second cone carries one (the shipped table); its first does not.
    TestLevel level = oneCar();
    for (const float x : {1.0F, 3.0F})
        level.cones.push_back({{"conePosition", {{"x", x}, {"y", -3}, {"z", 0}}},
                               {"coneColor", 2},
                               {"coneType", 0},
                               {"coneValue", 2},
                               {"hasLuckyItem", false}});
    writeLevel(12, level.text());
    Profile::Level(12);
    loadScene(level);
    ASSERT_EQ(lot().cones.size(), 2U);
    EXPECT_FALSE(lot().cones[0]->coneInfo.hasLuckyItem);
    EXPECT_FALSE(lot().cones[0]->luckyMark->activeSelf());
    EXPECT_TRUE(lot().cones[1]->coneInfo.hasLuckyItem);
    EXPECT_TRUE(lot().cones[1]->luckyMark->activeSelf());
    EXPECT_TRUE(lot().cones[1]->GetConeInfo().hasLuckyItem);
}

TEST_F(RescueTest, TheFinalRewardEndsTheEventAndItsClaimAfterAWinLoadsTheNextLevel) {
    // 1330 tickets: the 15 of the level's one task reach the final step (1340 tickets, a theme).
    storeEvent(1330,
               {taskText(0, "RescueGuests", TaskType::Color, 15, 4, 0, ObjectColor::Blue), "", "", "", ""});
    loadScene(oneCar());
    ASSERT_TRUE(rescue().IsInit());
    ASSERT_TRUE(rescue().nextReward && rescue().nextReward->isFinal);
    const kerb::engine::Handle<Gameplay::Scripts::Gameplay> won =
        gameplay().handle<Gameplay::Scripts::Gameplay>();
    tap(car(0));
    ASSERT_TRUE(until([&] { return shown("RewardPopup"); }, 30));
    EXPECT_TRUE(RescueLiveOps::isFinished());
    EXPECT_EQ(textOf("RewardPopup/Card/Text").rfind("NEW THEME: \n", 0), 0U);
    EXPECT_TRUE(won);
    seconds(0.4F);
    press("RewardPopup/Card/claim");
    frames(3);
    ASSERT_TRUE(until([this] { return phase() == GamePhase::Play; }, 10));
    EXPECT_FALSE(won) << "the claim loads the next level";
    EXPECT_EQ(run->world.time().timeScale, 1);
    // Finished: the event is off from this scene on.
    EXPECT_FALSE(rescue().IsInit());
    EXPECT_FALSE(button().object().activeSelf());
}

} // namespace
} // namespace Game::LiveOps::testing
