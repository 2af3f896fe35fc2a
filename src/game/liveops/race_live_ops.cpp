/*
 * Runs one timed race against made-up rivals that lasts across scenes. The saved record holds the
 * start time and the racers; the time left is worked out from the clock whenever a scene starts or
 * the app resumes, and a SimpleCountdown only carries it on in between. Won levels move the racers
 * and save them, until the player reaches the finish or the time runs out. The table loaded in
 * awake and the saved record must both be present before the countdown is made.
 */
#include "game/liveops/race_live_ops.hpp"

#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/routine/routine_runner.hpp"
#include "framework/component_extensions.hpp"
#include "framework/enumerable_extensions.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "game/liveops/ticket_event.hpp"
#include "services/monitoring_events.hpp"
#include "services/service_stores.hpp"
#include "services/user_report_manager.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using Gameplay::Scripts::GamePhase;
using kerb::data::MyGameSave;
using kerb::engine::Routine;

namespace stores = kerb::services::stores;

bool RaceLiveOps::LiveOpsCompleted() {
    return stores::GetInt(CompleteKey, 0) == 1;
}

void RaceLiveOps::LiveOpsCompleted(bool value) {
    stores::SetInt(CompleteKey, value ? 1 : 0);
    // Saved at once, so the flag does not wait for a later write.
    if (kerb::platform::Preferences* preferences = stores::Preferences()) preferences->save();
}

void RaceLiveOps::awake() {
    LiveOpsBase::awake();
    table = RaceTable::Load(world());
    if (!table) spdlog::error("the race has no readable table: it stays inactive");
}

void RaceLiveOps::InitEventAnalytics() {
    AnalyticsKeyLiveOpsStart = "race_liveops_start";
    AnalyticsKeyLiveOpsCompleted = "race_liveops_complete";
    KeySaveTime = AeSaveKey::TimeToCompleteLiveOpsRace;
    LiveOpsKey = AeLiveOpsKey::Race;
    TotalMilestones = RaceLiveOpsData::Finish;
    LiveOpsCurrency = AeLiveOpsCurrency::Ticket;
    FinishLiveOpsSaveKey = AeSaveKey::FinishLiveOpsRace;
}

void RaceLiveOps::start() {
    InitEventAnalytics();
    if (!table) return;
    const std::int32_t level = kerb::data::Profile::LevelDisplay();
    // A save blocks a new race: above the start level the routine runs only when there is none,
    // and StartLiveOps checks the key again.
    const bool saved = MyGameSave::HasKey(saveKey);
    // At the start level the routine runs even with a saved race; the start then does nothing.
    if (level == StartLevel || (level > StartLevel && !saved)) startRoutine(*this, CheckAutoShow());
    if (saved) {
        saveData = RaceLiveOpsData::FromJson(MyGameSave::Load<std::string>(saveKey));
        // An unreadable save still occupies the key, so StartLiveOps will not replace it either.
        if (!saveData) {
            spdlog::error("the saved race cannot be read: the race stays inactive");
            return;
        }
        // An unfinished race resumes its countdown, or ends there if its time ran out meanwhile. A
        // finished one opens the pop-up only while the completed flag is set.
        if (!saveData->IsCompleted)
            InitCountdown();
        else if (LiveOpsCompleted())
            startRoutine(*this, WaitToShowPopupComplete());
        return;
    }
    if (auto* report = kerb::services::UserReportManager::Instance()) {
        report->UpdateCustomAttributes(0, kerb::services::CustomAttributesKey::RaceLiveOpsStarted);
        report->UpdateCustomAttributes(0, kerb::services::CustomAttributesKey::RaceLiveOpsCompleted);
    }
}

void RaceLiveOps::onApplicationPause(bool paused) {
    // Only the return to the app matters: the time left is then taken from the clock again.
    if (!paused) UpdateCurrentCountdown();
}

Routine RaceLiveOps::CheckAutoShow() {
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    StartLiveOps();
}

Routine RaceLiveOps::WaitToShowPopupComplete() {
    // Event pop-ups subscribe to the hub in their own start, and a request raised before that
    // would not reach them.
    for (int i = 0; i < 3; ++i)
        co_await kerb::engine::endOfFrame();
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance())
        hub->OnShowPopup(Gameplay::Scripts::PopupType::LiveOpsRace);
}

void RaceLiveOps::StartLiveOps() {
    // The key is checked again here because the routine may have been started with a race already
    // saved.
    if (MyGameSave::HasKey(saveKey) || !table) return;
    saveData = RaceLiveOpsData{.StartTime = LocalSecondsNow()};
    InitRacePlayerDatas();
    // The save has to come before the countdown counts as a running race, since IsRunning also
    // asks for the key.
    SaveData();
    InitCountdown();
    Vandrel::ComponentExtensions::DoAfterFrames(*this, 1, [this] { FirstActive.Invoke(); });
    SendEventLiveOpsStart();
}

void RaceLiveOps::InitRacePlayerDatas() {
    // A copy is shuffled, so the table keeps its order. It must hold at least Racers - 1 names,
    // one for each rival; the player is added last and has no name.
    std::vector<std::string> names = table->names;
    Vandrel::EnumerableExtensions::Shuffle(names);
    saveData->RacePlayerDatas.clear();
    for (std::size_t i = 0; i + 1 < RaceLiveOpsData::Racers; ++i)
        saveData->RacePlayerDatas.push_back({.IsReal = false, .Name = names[i]});
    saveData->RacePlayerDatas.push_back({.IsReal = true});
}

void RaceLiveOps::SaveData() {
    if (saveData) MyGameSave::Save(saveKey, saveData->ToJson(), true);
}

std::int64_t RaceLiveOps::LocalSecondsNow() const {
    return Vandrel::Scripts::Utilities::TotalSeconds(
        Vandrel::Scripts::DateTime::FromTicks(kerb::services::MonitoringEvents::LocalTicks()));
}

float RaceLiveOps::RemainingTime() const {
    // Subtracting as 64-bit integers first keeps whole seconds exact; a float could not hold a
    // large clock value to the second. Callers make sure that the record and the table exist.
    const std::int64_t elapsed = LocalSecondsNow() - saveData->StartTime;
    return static_cast<float>(table->countdownTime) - static_cast<float>(elapsed);
}

bool RaceLiveOps::TimeIsOver(float remaining) const {
    // A clock set back before the start counts as over too.
    return remaining <= 0 || remaining > static_cast<float>(table->countdownTime);
}

void RaceLiveOps::InitCountdown() {
    if (!saveData || !table) return;
    const float remaining = RemainingTime();
    if (TimeIsOver(remaining)) {
        // The race is closed and reported before the listeners hear that time is up.
        LiveOpsFinish();
        LiveOpsOutOfTime.Invoke();
        return;
    }
    SimpleCountdown& made = SimpleCountdown::Create(world());
    countdown = made.handle<SimpleCountdown>();
    made.StartCountdown(remaining);
    made.CountdownFloor.Subscribe(*this, &RaceLiveOps::OnCountdownUpdate);
    made.CountdownComplete.Subscribe(*this, &RaceLiveOps::OnCountdownComplete);
    // Listeners run with the countdown already started, so they can read the time left, but before
    // IsActive is set here.
    LiveOpsActive.Invoke();
    IsActive = true;
}

void RaceLiveOps::UpdateCurrentCountdown() {
    SimpleCountdown* running = countdown.get();
    // A stopped or finished countdown is left alone, so resuming the app cannot end the race a
    // second time.
    if (!running || !running->IsCountdowning() || !saveData) return;
    const float remaining = RemainingTime();
    if (TimeIsOver(remaining)) {
        LiveOpsFinish();
        running->StopCountdown();
        LiveOpsOutOfTime.Invoke();
        return;
    }
    running->StartCountdown(remaining);
}

std::int32_t RaceLiveOps::GetCurrentCountdownTime() const {
    const SimpleCountdown* running = countdown.get();
    return running ? static_cast<std::int32_t>(running->CurrentTime()) : 0;
}

bool RaceLiveOps::IsRunning() const {
    const SimpleCountdown* running = countdown.get();
    // A saved race alone is not enough: it must be unfinished and its countdown still ticking in
    // this scene.
    return MyGameSave::HasKey(saveKey) && saveData && !saveData->IsCompleted && running &&
           running->IsCountdowning();
}

bool RaceLiveOps::CheckIfGetTicket() const {
    return IsRunning();
}

void RaceLiveOps::OnLevelPassed() {
    spdlog::info("level pass");
    if (!IsRunning() || !table) return;
    UpdateRaceData(table->winLevelCondition);
    // The steps are read after the update and copied, because GetPositionOfPlayer below re-ranks
    // the records and would leave a kept pointer on another racer.
    const std::int32_t steps = saveData->Player()->LevelPassed;
    SendEventLiveOpsMileStone(steps);
    if (steps >= RaceLiveOpsData::Finish) {
        // Once this flag is set, LiveOpsFinish returns early, so a finished race is not reported
        // again as timed out.
        LiveOpsCompleted(true);
        saveData->IsCompleted = true;
        countdown->StopCountdown();
        // Places count from 0 in the code and from 1 in the report: the winner's 0 is sent as 1.
        SendEventLiveOpsCompleted(steps, GetPositionOfPlayer() + 1);
    } else {
        TicketEvent::hasTicket(true);
    }
    // Saving last stores the new steps and the completed mark together.
    SaveData();
}

void RaceLiveOps::UpdateRaceData(RaceCondition& condition) {
    if (saveData) saveData->UpdateRaceData(condition, world().random());
}

const std::vector<RacePlayerData>& RaceLiveOps::GetRacePlayerDatas() {
    // The empty list is static so that the returned reference stays valid.
    static const std::vector<RacePlayerData> none;
    if (!saveData) return none;
    // Ranking reorders the saved records in place, so pointers to a racer taken earlier must be
    // looked up again.
    saveData->Rank();
    return saveData->RacePlayerDatas;
}

std::int32_t RaceLiveOps::GetPositionOfPlayer() {
    return saveData ? saveData->PositionOfPlayer() : 4;
}

void RaceLiveOps::LiveOpsFinish() {
    // Lets the end be reported once. The record is not marked completed here, so a later scene
    // that finds it still unfinished raises LiveOpsOutOfTime again but sends no second report.
    if (kerb::services::Counter(AeSaveKey::FinishLiveOpsRace) == 1 || LiveOpsCompleted()) return;
    IsActive = false;
    kerb::services::SetCounter(AeSaveKey::FinishLiveOpsRace, 1);
    // Finding the place ranks the racers, which moves their records: the player is looked up after it.
    const std::int32_t place = GetPositionOfPlayer();
    const RacePlayerData* player = saveData ? saveData->Player() : nullptr;
    SendEventLiveOpsCompleted(player ? player->LevelPassed : 0, place + 1);
}

const RaceLiveOpsReward* RaceLiveOps::RewardOfPlace(std::int32_t place) const {
    // The place counts from 0. Anything outside the table's places, or a missing table, gives
    // null, meaning no reward.
    if (!table || place < 0 || place >= static_cast<std::int32_t>(RaceTable::Places)) return nullptr;
    return &table->RaceLiveOpsRewards[static_cast<std::size_t>(place)];
}

} // namespace Game::LiveOps
