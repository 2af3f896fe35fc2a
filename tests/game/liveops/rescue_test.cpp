// The rescue event's rules in the play scene: its records and table, the dormant, out-of-time and damaged
// cases, the settlement of a won level, the reward ladder (the bar, the steps paid, the spacing that keeps a
// step from being passed unpaid), the ticket purchase, the pop-up's normal layout, count-up and reward
// pop-up, and the event buttons' column.
#include "data/profile.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/button.hpp"
#include "game/liveops/ladder_step.hpp"
#include "game/liveops/lucky_item.hpp"
#include "game/liveops/race_button.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/liveops/rescue_reward_popup.hpp"
#include "game/liveops/rescue_table.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "game/ui/asset_json.hpp"
#include "rescue_run.hpp"

namespace Game::LiveOps::testing {
namespace {

using kerb::data::Profile;

std::array<std::string, 5> firstTasks() {
    return {taskText(0, "RescueGuests", TaskType::Color, 15, 12, 0, ObjectColor::Blue),
            taskText(0, "BreakCones", TaskType::Cone, 15, 2, 0),
            taskText(0, "MysteryCars", TaskType::Mystery, 15, 2, 0),
            taskText(0, "GarageCars", TaskType::Garage, 15, 3, 0),
            taskText(0, "BeltCars", TaskType::Conveyor, 15, 3, 0)};
}

Json shippedTable() {
    return Json::parse(
        kerb::platform::testing::readText(Gameplay::Scripts::testing::sourceAssets / RescueTable::File)
            .value());
}

TEST(RescueRecords, ATaskIsWrittenWithItsFieldsInOrderAndReadBack) {
    const std::string text = taskText(2, "BreakCones", TaskType::Cone, 25, 6, 7);
    EXPECT_EQ(text,
              R"({"TaskIndex":2,"GroupId":"BreakCones","taskType":1,"ticketReward":25,"description":"task",)"
              R"("rescueGuestColor":0,"taskConditionQty":6,"currentQty":7})");
    const Task t = Task::FromJsonString(text).value();
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(t.ToJsonString(), text);
    for (const char* bad :
         {"", "[]", R"({"taskType":9})", R"({"currentQty":"3"})", R"({"rescueGuestColor":11})"})
        EXPECT_FALSE(Task::FromJsonString(bad)) << bad;
    RescueLiveOpsData d;
    d.CurrentTicket = 7;
    d.CurrentTaskStrings[1] = text;
    EXPECT_EQ(RescueLiveOpsData::FromJson(d.ToJson())->CurrentTaskStrings, d.CurrentTaskStrings);
    EXPECT_EQ(d.ToJson().substr(0, 39), R"({"CurrentTicket":7,"CurrentTaskStrings")");
}

TEST(RescueTable, TheShippedLadderLeavesNoStepToBePassedUnpaid) {
    const RescueTable t = RescueTable::FromJson(shippedTable()).value();
    ASSERT_EQ(t.taskGroups.size(), 5U);
    ASSERT_EQ(t.rescueRewards.size(), 5U);
    // A gain pays only the step due (and coin steps on the way); a step behind it of another kind would go
    // unpaid. The largest gains: one settled level with every group's richest task, and a purchase of 300.
    const std::int32_t mostGain = std::max(t.MostTicketsOfOneLevel(), 300);
    for (std::size_t k = 0; k + 1 < t.rescueRewards.size(); ++k) {
        // From one ticket short of step k, the largest gain must stop short of step k + 1.
        const std::int32_t from = t.rescueRewards[k].requireTicket - 1;
        EXPECT_LT(from + mostGain, t.rescueRewards[k + 1].requireTicket) << "step " << k + 1;
    }
    EXPECT_TRUE(t.rescueRewards.back().isFinal);
    EXPECT_EQ(t.taskGroups[2].tasks[1].taskType, TaskType::Lucky);
    EXPECT_EQ(t.taskGroups[2].tasks[1].TaskIndex, 1);
    EXPECT_EQ(t.taskGroups[2].tasks[1].GroupId, "MysteryCars");
}

TEST(RescueTable, RefusesTablesThatBreakItsRules) {
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
    };
    const std::vector<Case> cases = {
        {"six groups", [](Json& j) { j["taskGroups"].push_back(j["taskGroups"][0]); }},
        {"an empty group", [](Json& j) { j["taskGroups"][0]["tasks"] = Json::array(); }},
        {"a count of 0", [](Json& j) { j["taskGroups"][1]["tasks"][0]["taskConditionQty"] = 0; }},
        {"a colour task without colour",
         [](Json& j) { j["taskGroups"][0]["tasks"][0].erase("rescueGuestColor"); }},
        {"a falling ladder", [](Json& j) { j["rescueRewards"][2]["requireTicket"] = 10; }},
        {"no final step", [](Json& j) { j["rescueRewards"][4]["isFinal"] = false; }},
        {"an unknown reward", [](Json& j) { j["rescueRewards"][0]["rewardType"] = "Car"; }},
        {"a lucky cone by name", [](Json& j) { j["luckyCones"][0]["cones"] = Json::array({"first"}); }},
    };
    for (const Case& c : cases) {
        Json j = shippedTable();
        c.spoil(j);
        EXPECT_FALSE(RescueTable::FromJson(j)) << c.what;
    }
}

TEST_F(RescueTest, WithTheSwitchOffAStoredEventStaysAsleep) {
    run->remote->values["EnableHalloween"] = "0";
    storeEvent(100, firstTasks());
    loadScene(oneCar());
    EXPECT_FALSE(rescue().IsInit());
    EXPECT_EQ(Gameplay::Scripts::GameEvents::Instance()->GuestRescued.Count(), 0U);
    EXPECT_FALSE(button().object().activeSelf());
    EXPECT_FALSE(Gameplay::Scripts::LevelFlow::Of(run->world).RescueTakesWin());
}

TEST_F(RescueTest, WithoutARecordNothingStartsButTheHooksListen) {
    loadScene(oneCar());
    EXPECT_FALSE(rescue().IsInit());
    EXPECT_FALSE(MyGameSave::HasKey(RescueLiveOps::saveKey));
    EXPECT_EQ(Gameplay::Scripts::GameEvents::Instance()->GuestRescued.Count(), 1U);
    EXPECT_FALSE(button().object().activeSelf());
}

TEST_F(RescueTest, AStoredEventOutsideItsWindowStaysOffAndTakesNoWin) {
    // The window is 300 s from the stored start on the device clock.
    const struct Case {
        const char* what;
        std::optional<std::int64_t> startedAgo;
    } cases[] = {{"the window is over", 301},
                 {"the window ends as the scene starts", 300},
                 {"the clock stands before the start", -60},
                 {"no start time is stored", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        MyGameSave::LoadData();
        run->remote->values["EnableHalloween"] = "1";
        if (c.startedAgo) {
            storeEvent(100, firstTasks(), *c.startedAgo);
        } else {
            storeEvent(100, firstTasks());
            MyGameSave::DeleteKey(RescueLiveOps::startTimeKey);
        }
        EXPECT_TRUE(RescueLiveOps::IsOutOfTime());
        loadScene(oneCar());
        EXPECT_FALSE(rescue().IsInit());
        EXPECT_FALSE(button().object().activeSelf());
        EXPECT_EQ(Gameplay::Scripts::GameEvents::Instance()->GuestRescued.Count(), 0U);
        EXPECT_FALSE(Gameplay::Scripts::LevelFlow::Of(run->world).RescueTakesWin());
        // The record stays as it was.
        EXPECT_EQ(stored().CurrentTicket, 100);
    }
}

TEST_F(RescueTest, WhenTheWindowEndsWhileThePopupIsOpenItClosesShowsItsMarkAndTheButtonHides) {
    storeEvent(100, firstTasks(), 280);
    loadScene(oneCar());
    ASSERT_TRUE(button().object().activeSelf());
    const std::int32_t left = rescue().GetCurrentCountdownTime();
    ASSERT_GT(left, 2);
    button().OnButtonClicked();
    ASSERT_TRUE(popup().isShowed);
    seconds(static_cast<float>(left) - 1);
    EXPECT_TRUE(popup().isShowed);
    EXPECT_TRUE(popup().timeBox->object().activeSelf());
    seconds(2);
    EXPECT_FALSE(popup().isShowed);
    EXPECT_EQ(phase(), GamePhase::Play);
    EXPECT_FALSE(popup().timeBox->object().activeSelf());
    EXPECT_TRUE(popup().outOfTime->object().activeSelf());
    EXPECT_FALSE(button().object().activeSelf());
}

TEST_F(RescueTest, OnResumingTheCountdownCatchesUpWithTheDeviceClockOrTheWindowEnds) {
    // The event started 100 s ago; the app is away while the device clock moves.
    const struct Case {
        const char* what;
        std::int64_t clockMoves;
        std::optional<std::int32_t> leftAfter;
    } cases[] = {{"away a minute", 60, 140},
                 {"away past the window's end", 250, std::nullopt},
                 {"the clock set back before the start", -150, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        MyGameSave::LoadData();
        run->remote->values["EnableHalloween"] = "1";
        storeEvent(100, firstTasks(), 100);
        loadScene(oneCar());
        ASSERT_TRUE(button().object().activeSelf());
        auto& clock = dynamic_cast<kerb::engine::VirtualWallClock&>(run->world.wallClock());
        clock.advanceMillis(c.clockMoves * 1000);
        rescue().onApplicationPause(false);
        if (c.leftAfter) {
            EXPECT_NEAR(rescue().GetCurrentCountdownTime(), *c.leftAfter, 1);
            EXPECT_TRUE(button().object().activeSelf());
            EXPECT_FALSE(popup().outOfTime->object().activeSelf());
        } else {
            EXPECT_FALSE(rescue().countdown->IsCountdowning());
            EXPECT_FALSE(button().object().activeSelf());
            // The pop-up heard the window end: its out-of-time mark stands in the time box's place.
            EXPECT_TRUE(popup().outOfTime->object().activeSelf());
        }
    }
}

TEST_F(RescueTest, TheEventButtonsCloseUpFromTheRowsStartWhicheverOfThemShows) {
    // How far along the row a button stands from its start.
    const auto along = [](const ButtonOpenPopup& b) {
        return Vandrel::OffsetAlong(*b.object().get<kerb::engine::RectTransform>(), b.direction);
    };
    storeEvent(100, firstTasks());
    loadScene(oneCar());
    frames();
    ASSERT_TRUE(button().object().activeSelf());
    EXPECT_EQ(along(button()), 0) << "alone, at the start";
    // A race running beside it stands first; the rescue button right after it.
    RaceLiveOpsData race{.StartTime = localNow() - 10};
    for (int i = 0; i < 4; ++i)
        race.RacePlayerDatas.push_back({.Name = "Racer"});
    race.RacePlayerDatas.push_back({.IsReal = true});
    MyGameSave::Save(RaceLiveOps::saveKey, race.ToJson(), true);
    reload();
    frames();
    auto* raceButton =
        Gameplay::Scripts::Ui::CanvasManager::Instance()->object().getInChildren<ButtonOpenPopupRaceLiveOps>(
            true);
    ASSERT_NE(raceButton, nullptr);
    ASSERT_TRUE(raceButton->object().activeSelf());
    EXPECT_EQ(raceButton->object().parent(), button().object().parent());
    const float raceLength =
        Vandrel::LengthAlong(*raceButton->object().get<kerb::engine::RectTransform>(), button().direction);
    EXPECT_EQ(along(*raceButton), 0);
    EXPECT_EQ(along(button()), raceLength + button().columnGap);
    EXPECT_GT(button().columnGap, 0);
    // The race runs out: the rescue button moves up into its place.
    RaceLiveOps::Instance()->LiveOpsOutOfTime.Invoke();
    frames();
    EXPECT_FALSE(raceButton->object().activeSelf());
    EXPECT_EQ(along(button()), 0);
}

TEST_F(RescueTest, AnEmptyRecordStartsWithTheFirstTasksAndIsWrittenBack) {
    storeEvent(std::string("  "));
    loadScene(oneCar());
    ASSERT_TRUE(rescue().IsInit());
    const RescueLiveOpsData d = stored();
    EXPECT_EQ(d.CurrentTicket, 0);
    EXPECT_EQ(Task::FromJsonString(d.CurrentTaskStrings[0])->description, "Rescue 12 blue guests");
    EXPECT_EQ(Task::FromJsonString(d.CurrentTaskStrings[4])->GroupId, "BeltCars");
    EXPECT_TRUE(button().object().activeInHierarchy());
}

TEST_F(RescueTest, ADamagedRecordStartsOverAndKeepsTheFileUntilTheNextSave) {
    for (const std::string& bad :
         {std::string("{not json"),
          RescueLiveOpsData{.CurrentTicket = 50,
          .CurrentTaskStrings = {taskText(9, "RescueGuests", TaskType::Color, 5, 5, 0, ObjectColor::Red)}}
              .ToJson()}) {
        restart();
        MyGameSave::LoadData();
        run->remote->values["EnableHalloween"] = "1";
        storeEvent(bad);
        loadScene(oneCar());
        ASSERT_TRUE(rescue().IsInit()) << bad;
        EXPECT_EQ(rescue().currentTicket, 0);
        EXPECT_EQ(rescue().currentTasks[0]->TaskIndex, 0);
        EXPECT_EQ(MyGameSave::Load<std::string>(RescueLiveOps::saveKey), bad);
    }
}

TEST_F(RescueTest, AWinSettlesCompletedTasksPutsTheRestFirstAndTheFollowUpsAfter) {
    storeEvent(0, {taskText(0, "RescueGuests", TaskType::Color, 10, 4, 0, ObjectColor::Blue),
                   taskText(0, "BreakCones", TaskType::Cone, 15, 2, 0),
                   taskText(3, "MysteryCars", TaskType::Lucky, 20, 1, 0),
                   taskText(0, "GarageCars", TaskType::Garage, 15, 3, 1), ""});
    loadScene(oneCar());
    RescueLiveOps& r = rescue();
    r.cachedTasks[0]->currentQty = 6; // past its count: still just complete
    r.cachedTasks[2]->currentQty = 1; // the last of its group
    r.cachedTasks[3]->currentQty = 2;
    r.UpdateTasks();
    EXPECT_EQ(r.currentTicket, 30);
    std::vector<std::string> slots;
    for (const auto& t : r.currentTasks)
        slots.push_back(
            t ? t->GroupId + "/" + std::to_string(t->TaskIndex) + "/" + std::to_string(t->currentQty) : "-");
    EXPECT_EQ(slots,
              (std::vector<std::string>{"BreakCones/0/0", "GarageCars/0/2", "RescueGuests/1/0", "-", "-"}));
    EXPECT_EQ(stored().CurrentTicket, 30);
    // A colour that no task counts changes nothing; a lost or left level stores nothing.
    r.OnGuestRescued(ObjectColor::Pink, 10);
    EXPECT_EQ(r.cachedTasks[0]->currentQty, 6);
}

TEST_F(RescueTest, TheBarGivesEachStepAFifthAndFillsLinearlyBetween) {
    storeEvent(0, firstTasks());
    loadScene(oneCar());
    RescueLiveOps& r = rescue();
    r.rescueRewards = {{.requireTicket = 10},
                       {.requireTicket = 30},
                       {.requireTicket = 60},
                       {.requireTicket = 100},
                       {.requireTicket = 150, .isFinal = true}};
    for (const auto& [tickets, fill] : std::vector<std::pair<int, float>>{
             {0, 0}, {5, 0.1F}, {10, 0.2F}, {20, 0.3F}, {125, 0.9F}, {150, 1}, {400, 1}})
        EXPECT_FLOAT_EQ(r.GetProgressOfTicket(tickets), fill) << tickets;
}

TEST_F(RescueTest, TheStepDueIsPaidCoinStepsTogetherAndTheFinalStepEndsTheEvent) {
    struct Case {
        std::vector<RescueReward> ladder;
        std::int32_t gain;
        std::int32_t coins;
        bool fullCarPark;
        bool finished;
    };
    const std::vector<Case> cases = {
        // Two coin steps passed at once pay both.
        {{{RewardType::Coin, 10, 100}, {RewardType::Coin, 30, 250}, {RewardType::Coin, 90, 1, {}, true}},
         40,
         350,
         false,
         false},
        // A parking space pays 10000 coins once the whole car park was bought.
        {{{RewardType::UnlockParkingLot, 10}, {RewardType::Coin, 90, 1, {}, true}}, 10, 10000, true, false},
        // The final step sets the finished flag.
        {{{RewardType::UnlockTheme, 10, 0, ThemeType::Beach, true}}, 10, 0, false, true},
    };
    for (const Case& c : cases) {
        restart();
        MyGameSave::LoadData();
        run->remote->values["EnableHalloween"] = "1";
        Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased(c.fullCarPark);
        storeEvent(0, firstTasks());
        loadScene(oneCar());
        RescueLiveOps& r = rescue();
        r.rescueRewards = c.ladder;
        r.nextReward = c.ladder.front();
        const std::int32_t before = Profile::CoinAmount();
        r.cachedTasks[1]->currentQty = 2;
        r.cachedTasks[1]->ticketReward = c.gain;
        r.UpdateTasks();
        EXPECT_EQ(Profile::CoinAmount() - before, c.coins);
        EXPECT_EQ(RescueLiveOps::isFinished(), c.finished);
    }
    // Finished: the next scene starts no event.
    reload();
    EXPECT_FALSE(rescue().IsInit());
}

TEST_F(RescueTest, BoughtTicketsCountAfterASecondOnceTheLevelPlaysWithThePopupOpenAndPayTheStep) {
    storeEvent(40, firstTasks());
    loadScene(oneCar());
    RescueLiveOps& r = rescue();
    const std::int32_t before = Profile::CoinAmount();
    // The purchase lands while another pop-up holds the level.
    Gameplay::Scripts::Gameplay::Instance()->ChangeState(GamePhase::Pause);
    r.AddTicketPermanently(300);
    seconds(0.9F);
    EXPECT_EQ(r.currentTicket, 40);
    seconds(0.3F);
    EXPECT_EQ(r.currentTicket, 40);
    EXPECT_FALSE(popup().isShowed);
    Gameplay::Scripts::Gameplay::Instance()->BackToPreviousPhase();
    frames(2);
    EXPECT_TRUE(popup().isShowed);
    EXPECT_EQ(r.currentTicket, 340);
    EXPECT_EQ(stored().CurrentTicket, 340);
    // 40 + 300 reaches the first step (60: 200 coins) and stops short of the second (380).
    EXPECT_EQ(Profile::CoinAmount() - before, 200);
    // The counter counts the 300 up from 0.3 s on, and the reward shows once it has caught up.
    EXPECT_EQ(textOf("Window/Content/Ladder/Counter/Count"), "40");
    seconds(0.3F + 2.5F + 0.1F);
    EXPECT_EQ(textOf("Window/Content/Ladder/Counter/Count"), "340");
    seconds(1.2F);
    ASSERT_TRUE(shown("RewardPopup"));
    EXPECT_EQ(textOf("RewardPopup/Card/Text"), "+200");
    EXPECT_EQ(run->world.findFirst<PopupRescueLiveOps>()->windowGroup->alpha, 0);
    // Claimed: the window is back and closable, and the step due moves on.
    press("RewardPopup/Card/claim");
    EXPECT_FALSE(shown("RewardPopup"));
    EXPECT_EQ(popup().windowGroup->alpha, 1);
    EXPECT_EQ(r.nextReward->requireTicket, 380);
    EXPECT_TRUE(popup().backgroundCloseButton->interactable);
}

TEST_F(RescueTest, OpenedFromTheButtonItClosesByTheBackdropOnlyFromAFewTenthsOn) {
    storeEvent(100, firstTasks());
    loadScene(oneCar());
    ButtonOpenPopupRescueLiveOps& openButton = button();
    openButton.OnButtonClicked();
    EXPECT_TRUE(popup().isShowed);
    EXPECT_EQ(rescue().rescueState, RescueState::Normal);
    EXPECT_TRUE(shown("Window/Content/BackgroundDefault"));
    EXPECT_EQ(phase(), GamePhase::Pause);
    EXPECT_FALSE(popup().backgroundCloseButton->interactable);
    seconds(0.35F);
    EXPECT_TRUE(popup().backgroundCloseButton->interactable);
    // A tap on the card's hint leaves it open; one on the backdrop at the screen's edge, off the card, closes
    // it.
    press("Window/Hint");
    EXPECT_TRUE(popup().isShowed);
    pressAt("backdrop", {0.5F, 0.02F});
    EXPECT_FALSE(popup().isShowed);
    EXPECT_EQ(phase(), GamePhase::Play);
    // In any other phase the button opens nothing.
    Gameplay::Scripts::Gameplay::Instance()->ChangeState(GamePhase::Pause);
    openButton.OnButtonClicked();
    EXPECT_FALSE(popup().isShowed);
}

TEST_F(RescueTest, TheRewardPopupSaysWhatTheStepGivesAndRunsItsClosingStepOnce) {
    storeEvent(100, firstTasks());
    loadScene(oneCar());
    RewardPopup& reward = *part("RewardPopup").get<RewardPopup>();
    int closed = 0;
    Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased(false);
    reward.ShowPopup({RewardType::UnlockParkingLot, 380}, [&closed] { ++closed; });
    EXPECT_EQ(textOf("RewardPopup/Card/Text"), "ONE MORE PARKING SPACE UNLOCKED!");
    EXPECT_TRUE(reward.rewardImage->overrideSprite.has_value());
    // Its claim takes no tap while the card scales in, and one after.
    press("RewardPopup/Card/claim");
    EXPECT_TRUE(reward.object().activeSelf());
    EXPECT_EQ(closed, 0);
    seconds(0.4F);
    press("RewardPopup/Card/claim");
    EXPECT_FALSE(reward.object().activeSelf());
    EXPECT_EQ(closed, 1);
    closed = 0;
    Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased(true);
    reward.ShowPopup({RewardType::UnlockParkingLot, 380}, [&closed] { ++closed; });
    EXPECT_EQ(textOf("RewardPopup/Card/Text"), "+10000");
    EXPECT_FALSE(reward.rewardImage->overrideSprite.has_value());
    reward.ShowPopup({RewardType::UnlockTheme, 1340, 0, ThemeType::Beach, true}, [&closed] { ++closed; });
    EXPECT_EQ(textOf("RewardPopup/Card/Text").rfind("NEW THEME: \n", 0), 0U);
    reward.ClosePopup();
    reward.ClosePopup();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(reward.object().activeSelf());
    // A step joined to the closing step runs after it, both once; a removed step does not run.
    std::vector<int> order;
    reward.ShowPopup({RewardType::Coin, 60}, [&order] { order.push_back(1); });
    reward.AddOnClosePopup([&order] { order.push_back(2); });
    reward.ClosePopup();
    reward.ClosePopup();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    reward.ShowPopup({RewardType::Coin, 60}, [&order] { order.push_back(3); });
    reward.RemoveOnClosePopup();
    reward.ClosePopup();
    EXPECT_EQ(order.size(), 2U);
}

TEST_F(RescueTest, ALuckyItemWaitsAtTheConeThenFliesToTheButtonAlsoWhilePausedAndHidden) {
    storeEvent(100, firstTasks());
    loadScene(oneCar());
    ButtonOpenPopupRescueLiveOps& openButton = button();
    openButton.object().setActive(false);
    run->world.time().timeScale = 0;
    rescue().OnConeBroken(true, glm::vec3(2, -3, 0));
    LuckyItem* item = rescue().object().getInChildren<LuckyItem>();
    ASSERT_NE(item, nullptr);
    const glm::vec3 start = item->transform().position();
    seconds(1.4F);
    EXPECT_EQ(item->transform().position(), start);
    // On the way after the wait, landed 0.8 s later.
    seconds(0.5F);
    EXPECT_NE(item->transform().position(), start);
    EXPECT_TRUE(item->object().activeSelf());
    seconds(0.5F);
    EXPECT_FALSE(item->object().activeSelf());
    EXPECT_LT(glm::distance(item->transform().position(), openButton.transform().position()), 1.0F);
}

} // namespace
} // namespace Game::LiveOps::testing
