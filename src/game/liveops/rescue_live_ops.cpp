/*
 * Carries the event from the save file to the pop-up and back. `awake` loads the table and
 * subscribes the hooks, `start` turns the stored record into `currentTasks`, `cachedTasks`,
 * `currentTicket` and `nextReward`, and the hooks then add progress to `cachedTasks`. A win goes
 * through `OnLevelPassed` to `UpdateTasks`, which rebuilds `currentTasks`, saves it and pays the
 * step due. Wins and purchases keep one order: pop-up, ticket change, save, payment. The time left
 * is worked out afresh from the stored start whenever it is needed.
 */
#include "game/liveops/rescue_live_ops.hpp"

#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/routine/routine_runner.hpp"
#include "framework/component_extensions.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/liveops/live_ops_config.hpp"
#include "game/liveops/lucky_item.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/lose_ui.hpp"
#include "game/ui/win_ui.hpp"
#include "services/monitoring_events.hpp"

#include <algorithm>
#include <cctype>
#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using Gameplay::Scripts::GameEvents;
using Gameplay::Scripts::GamePhase;
using Gameplay::Scripts::PopupType;
using kerb::data::MyGameSave;
using kerb::data::Profile;

namespace {

// Kept in the world's statics and not in the manager, which is rebuilt with each scene load and
// would forget the flag.
struct ForceOff {
    bool value = false;
};

std::int64_t localSecondsNow() {
    return Vandrel::Scripts::Utilities::TotalSeconds(
        Vandrel::Scripts::DateTime::FromTicks(kerb::services::MonitoringEvents::LocalTicks()));
}

// True for an empty string too. The cast is needed because `isspace` is undefined for negative
// values other than EOF, which a signed `char` can hold.
bool blank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// The window left from the stored start; none when it is over (also before the start) or unknown.
std::optional<float> remainingTime() {
    // With a length of 3600 and a start at 1000, a clock at 1600 leaves 3000 seconds. A clock at
    // 900 gives 3700, more than the whole window, so there is none. A clock equal to the start
    // gives exactly 3600 and passes, as a new event needs.
    const std::int32_t length = RescueLiveOps::countdownTime();
    // The clock values are subtracted as 64-bit integers before the conversion, since a float
    // holds consecutive whole numbers exactly only up to 2^24.
    const float remaining =
        static_cast<float>(length) - static_cast<float>(localSecondsNow() - RescueLiveOps::startTime());
    if (remaining <= 0 || remaining > static_cast<float>(length)) return std::nullopt;
    return remaining;
}

GameEvents* hub() {
    return GameEvents::Instance();
}

} // namespace

// --- static queries ---------------------------------------------------------------------------------------

bool RescueLiveOps::IsOutOfTimeOrFinished() {
    kerb::engine::World* w = kerb::engine::World::current();
    if (!w || !Gameplay::Scripts::RemoteValues::Of(*w).IsOn(SwitchKey)) return true;
    if (IsOutOfTime()) return true;
    return isFinished();
}

bool RescueLiveOps::IsOutOfTime() {
    try {
        // Without a record there is no window that could be over, so hooks and lucky cones are
        // still set up before a first start.
        if (!MyGameSave::HasKey(saveKey)) return false;
        return !remainingTime().has_value();
    } catch (const std::exception& e) {
        spdlog::error("rescue: the window cannot be read: {}", e.what());
        // A failed read counts as over; `IsStarted` and `isFinished` likewise pick the answer that
        // keeps the event off.
        return true;
    }
}

bool RescueLiveOps::IsStarted() {
    try {
        return MyGameSave::HasKey(saveKey);
    } catch (const std::exception& e) {
        spdlog::error("rescue: {}", e.what());
        return false;
    }
}

std::int64_t RescueLiveOps::startTime() {
    return MyGameSave::HasKey(startTimeKey) ? MyGameSave::Load<std::int64_t>(startTimeKey) : 0;
}

void RescueLiveOps::startTime(std::int64_t seconds) {
    MyGameSave::Save(startTimeKey, seconds, true);
}

bool RescueLiveOps::isFinished() {
    try {
        // The key's presence is the answer; its value is not read.
        return MyGameSave::HasKey(finishedKey);
    } catch (const std::exception& e) {
        spdlog::error("rescue: {}", e.what());
        return true;
    }
}

void RescueLiveOps::isFinished(bool value) {
    MyGameSave::Save(finishedKey, value, true);
}

std::int32_t RescueLiveOps::countdownTime() {
    const LiveOpsConfig* config = LiveOpsConfigManager::GetConfig();
    return config ? config->RescueLiveOpsTime : 0;
}

bool RescueLiveOps::isForceTurnOff() {
    kerb::engine::World* w = kerb::engine::World::current();
    return w && w->statics<ForceOff>().value;
}

// --- the scene ------------------------------------------------------------------------------------------

void RescueLiveOps::awake() {
    SingletonComponent::awake();
    // The base `awake` can leave this instance destroyed, and then it must not load the table or
    // subscribe.
    if (destroyed()) return;
    table_ = RescueTable::Load(world());
    // With `table_` empty, `start`, `StartLiveOps` and `MarkLuckyCones` return early.
    if (!table_) {
        spdlog::error("the rescue event has no readable table: it stays off");
        return;
    }
    taskGroups = table_->taskGroups;
    rescueRewards = table_->rescueRewards;
    if (IsOutOfTimeOrFinished()) return;
    // Subscribed before it is known whether a record exists. Until `CloneIntoCache` fills the
    // slots, `Advance` finds them empty and changes nothing.
    if (GameEvents* h = hub()) {
        h->GuestRescued.Subscribe(*this, &RescueLiveOps::OnGuestRescued);
        h->MysteryCarDiscovered.Subscribe(*this, &RescueLiveOps::OnMysteryCarDiscovered);
        h->ConeBroken.Subscribe(*this, &RescueLiveOps::OnConeBroken);
        h->GarageOut.Subscribe(*this, &RescueLiveOps::OnGarageOut);
        h->ConveyorOut.Subscribe(*this, &RescueLiveOps::OnConveyorOut);
    }
}

void RescueLiveOps::start() {
    if (!table_ || isForceTurnOff() || IsOutOfTimeOrFinished()) return;
    // Runs ahead of the record check, so cones are marked even when no event is stored.
    MarkLuckyCones();
    if (!MyGameSave::HasKey(saveKey) || isFinished()) return;
    if (blank(MyGameSave::Load<std::string>(saveKey))) {
        InitData();
        SaveData();
    } else {
        LoadData();
    }
    // The working copies and the step due come from the loaded slots and tickets, so they follow
    // the load. `InitCountdown` raises events whose listeners may read them, and `isInit_` comes
    // last because `TakesWin` takes it as the sign that the event was resumed.
    CloneIntoCache();
    nextReward = FirstStepAbove(currentTicket);
    InitCountdown();
    isInit_ = true;
}

void RescueLiveOps::onApplicationPause(bool paused) {
    // The clock ran on in the background, so the countdown is set from it again on return.
    if (!paused) UpdateCurrentCountdown();
}

bool RescueLiveOps::TakesWin() const {
    // The window can end during the level, so it is checked again here and `isInit_` alone does
    // not decide.
    return IsStarted() && !IsOutOfTimeOrFinished() && isInit_;
}

// --- records ----------------------------------------------------------------------------------------------

void RescueLiveOps::InitData() {
    // Slot j gets the first task of group j, which must therefore have one. Groups past the last
    // slot are ignored, and slots without a group stay empty.
    currentTasks = {};
    for (std::size_t j = 0; j < taskGroups.size() && j < Slots; ++j)
        currentTasks[j] = taskGroups[j].tasks.front().Clone();
    currentTicket = 0;
}

// Stores `currentTasks`, not `cachedTasks`, so a save in the middle of a level, such as for bought
// tickets, leaves unsettled progress out. An empty slot becomes an empty string, which `LoadData`
// reads back as an empty slot.
void RescueLiveOps::SaveData() {
    RescueLiveOpsData data;
    data.CurrentTicket = currentTicket;
    for (std::size_t i = 0; i < Slots; ++i)
        data.CurrentTaskStrings[i] = currentTasks[i] ? currentTasks[i]->ToJsonString() : std::string();
    saveData = data;
    MyGameSave::Save(saveKey, data.ToJson(), true);
}

void RescueLiveOps::LoadData() {
    const std::string text = MyGameSave::Load<std::string>(saveKey);
    if (blank(text)) {
        saveData = RescueLiveOpsData{};
        return;
    }
    // Read into scratch first: a record that fails anywhere changes nothing but starts over.
    const std::optional<RescueLiveOpsData> read = RescueLiveOpsData::FromJson(text);
    std::array<std::optional<Task>, Slots> slots;
    bool whole = read.has_value();
    for (std::size_t i = 0; whole && i < Slots; ++i) {
        const std::string& entry = read->CurrentTaskStrings[i];
        if (blank(entry)) continue;
        std::optional<Task> task = Task::FromJsonString(entry);
        // A stored task must still be in the table under its group and index. One unknown task
        // rejects the whole record, so slots and tickets are not taken over in part.
        const Task* known = task ? FindTask(task->GroupId, task->TaskIndex) : nullptr;
        if (!known) {
            whole = false;
            break;
        }
        task->taskIcon = known->taskIcon;
        slots[i] = std::move(task);
    }
    if (!whole) {
        spdlog::error("rescue: the stored record cannot be read; the event starts over");
        // Resets tasks and tickets in memory. The stored start is untouched, so the window does
        // not begin again.
        InitData();
        return;
    }
    saveData = *read;
    currentTicket = read->CurrentTicket;
    currentTasks = std::move(slots);
}

void RescueLiveOps::CloneIntoCache() {
    // Clones keep the level's progress apart from `currentTasks`, so a level that is not won
    // leaves no progress in the record.
    for (std::size_t i = 0; i < Slots; ++i)
        cachedTasks[i] = currentTasks[i] ? std::optional<Task>(currentTasks[i]->Clone()) : std::nullopt;
}

// --- the countdown
// ------------------------------------------------------------------------------------------

void RescueLiveOps::InitCountdown() {
    const std::optional<float> remaining = remainingTime();
    // The window can end between the caller's check and this one; then no countdown is made and
    // listeners are told at once.
    if (!remaining) {
        LiveOpsOutOfTime.Invoke();
        return;
    }
    SimpleCountdown& made = SimpleCountdown::Create(world());
    countdown = made.handle<SimpleCountdown>();
    made.StartCountdown(*remaining);
    made.CountdownFloor.Subscribe(*this, &RescueLiveOps::OnCountdownUpdate);
    made.CountdownComplete.Subscribe(*this, &RescueLiveOps::OnCountdownComplete);
    // Raised last, so listeners find `countdown` set and started.
    LiveOpsActive.Invoke();
}

void RescueLiveOps::UpdateCurrentCountdown() {
    SimpleCountdown* running = countdown.get();
    // A countdown that no longer runs is left alone, so a later resume does not announce the end
    // again.
    if (!running || !running->IsCountdowning()) return;
    const std::optional<float> remaining = remainingTime();
    if (!remaining) {
        running->StopCountdown();
        LiveOpsOutOfTime.Invoke();
        return;
    }
    // Reuses the same object, which keeps the subscriptions made in `InitCountdown`.
    running->StartCountdown(*remaining);
}

std::int32_t RescueLiveOps::GetCurrentCountdownTime() const {
    const SimpleCountdown* running = countdown.get();
    return running ? static_cast<std::int32_t>(running->CurrentTime()) : 0;
}

// --- tasks ------------------------------------------------------------------------------------------------

const Task* RescueLiveOps::FindNextTask(std::string_view groupId, std::int32_t taskIndex) const {
    for (const TaskTable& g : taskGroups)
        if (g.GroupId == groupId) return g.FindNextTask(taskIndex);
    return nullptr;
}

// The pointer goes into `taskGroups`, so callers clone or copy what they keep.
const Task* RescueLiveOps::FindTask(std::string_view groupId, std::int32_t taskIndex) const {
    for (const TaskTable& g : taskGroups)
        if (g.GroupId == groupId)
            for (const Task& t : g.tasks)
                if (t.TaskIndex == taskIndex) return &t;
    return nullptr;
}

// Two slots with matching tasks both gain. Colour is ignored except for colour tasks, and the
// quantity is not capped here; `IsComplete` judges it at the settlement.
void RescueLiveOps::Advance(TaskType type, std::int32_t amount, ObjectColor color) {
    for (std::optional<Task>& t : cachedTasks)
        if (t && t->taskType == type && (type != TaskType::Color || t->rescueGuestColor == color))
            t->currentQty += amount;
}

void RescueLiveOps::OnGuestRescued(ObjectColor color, std::int32_t count) {
    Advance(TaskType::Color, count, color);
}

void RescueLiveOps::OnMysteryCarDiscovered() {
    Advance(TaskType::Mystery, 1);
}

void RescueLiveOps::OnConeBroken(bool hasLuckyItem, glm::vec3 position) {
    // A cone with a lucky item counts for cone tasks and for lucky tasks. Both are counted before
    // the flight, so a missing pooled item costs only the animation.
    Advance(TaskType::Cone, 1);
    if (!hasLuckyItem) return;
    Advance(TaskType::Lucky, 1);
    FlyLuckyItem(position);
}

void RescueLiveOps::OnGarageOut() {
    Advance(TaskType::Garage, 1);
}

void RescueLiveOps::OnConveyorOut() {
    Advance(TaskType::Conveyor, 1);
}

// --- the won level
// ------------------------------------------------------------------------------------------

void RescueLiveOps::OnLevelPassed() {
    // Set before the pop-up opens, because `ShowPopup` copies it.
    rescueState = RescueState::Win;
    const std::int32_t display = Profile::LevelDisplay();
    const auto& rate = table_ ? table_->rateLevels : std::vector<std::int32_t>{};
    if (std::ranges::find(rate, display) != rate.end()) {
        using Gameplay::Scripts::Ui::CanvasManager;
        Gameplay::Scripts::Ui::WinUi* win =
            CanvasManager::HasInstance() ? CanvasManager::Instance()->winUi.get() : nullptr;
        if (win) {
            // The settlement waits for the rating callback, which holds a handle because the
            // manager may be gone by then.
            const kerb::engine::Handle<RescueLiveOps> self = handle<RescueLiveOps>();
            win->OpenRate([self] {
                if (RescueLiveOps* r = self.get()) r->ShowPopupAndSettle();
            });
            return;
        }
    }
    ShowPopupAndSettle();
}

void RescueLiveOps::ShowPopupAndSettle() {
    // The pop-up must open first: it draws the old `currentTasks` and `currentTicket`, and
    // `UpdateTasks` then changes both. The other way round it would have no ticket change to play.
    if (GameEvents* h = hub()) h->OnShowPopup(PopupType::LiveOpsRescue);
    UpdateTasks();
}

// With 4 tickets, slot 0 complete for 3 and slot 1 unfinished, the tickets become 7, the
// unfinished task moves to slot 0 and the finished one's follow-up, if any, takes slot 1.
// `cachedTasks` stays as it was because the pop-up still reads it, so a second call would add the
// same tickets again: call this once per won level.
void RescueLiveOps::UpdateTasks() {
    newTasks.clear();
    for (const std::optional<Task>& t : cachedTasks) {
        if (!t || !t->IsComplete()) continue;
        currentTicket += t->ticketReward;
        if (const Task* next = FindNextTask(t->GroupId, t->TaskIndex)) newTasks.push_back(next->Clone());
    }
    currentTasks = {};
    std::size_t filled = 0;
    // Unfinished tasks close up in their old order, then the follow-ups are added. The pop-up's
    // rows use the same order, so change both together.
    for (const std::optional<Task>& t : cachedTasks)
        if (t && !t->IsComplete() && filled < Slots) currentTasks[filled++] = t->Clone();
    for (const Task& t : newTasks)
        if (filled < Slots) currentTasks[filled++] = t.Clone();
    // Saved before the payment, so that a later start derives the step due from the new count and
    // does not pay this one again.
    SaveData();
    PayReward();
}

void RescueLiveOps::PayReward() {
    // Pays for the step due but leaves `nextReward` on it, because the pop-up asks `HasReward`
    // afterwards to show the reward. `UpdateNextReward` or the next scene's `start` moves it on.
    if (!nextReward || currentTicket < nextReward->requireTicket) return;
    spdlog::info("receive reward");
    switch (nextReward->rewardType) {
    case RewardType::UnlockParkingLot:
        if (Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased())
            Profile::AddCoins(FullCarParkCoins);
        else if (auto* lot = Gameplay::Scripts::ParkingLotManager::Instance())
            lot->TakeRescueLiveOpsReward();
        break;
    case RewardType::Coin:
        Profile::AddCoins(GetCoinReward());
        break;
    case RewardType::UnlockTheme:
        break;
    }
    // From here `IsOutOfTimeOrFinished` is true, so the next scene does not resume the event.
    if (nextReward->isFinal) isFinished(true);
}

void RescueLiveOps::AddTicketPermanently(std::int32_t ticketQty) {
    startRoutine(*this, WaitPopupReadyToShow(ticketQty));
}

kerb::engine::Routine RescueLiveOps::WaitPopupReadyToShow(std::int32_t ticketQty) {
    co_await kerb::engine::realtime(PurchaseDelaySeconds);
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    if (GameEvents* h = hub()) h->OnShowPopup(PopupType::LiveOpsRescue);
    // Added after the pop-up was asked to open with the old count, so that its delayed
    // `CheckTicketChange` finds a difference to count up.
    currentTicket += ticketQty;
    SaveData();
    PayReward();
}

// --- the ladder
// ---------------------------------------------------------------------------------------------

std::optional<RescueReward> RescueLiveOps::FirstStepAbove(std::int32_t tickets) const {
    // A step at 10 is reached with exactly 10 tickets, in line with the `>=` in `HasReward`. The
    // first match is the nearest because the ladder ascends.
    for (const RescueReward& r : rescueRewards)
        if (r.requireTicket > tickets) return r;
    return std::nullopt;
}

bool RescueLiveOps::HasReward() const {
    return nextReward && currentTicket >= nextReward->requireTicket;
}

void RescueLiveOps::UpdateNextReward() {
    // A final step stays due, and the old step also stays when none lies above the tickets.
    if (nextReward && nextReward->isFinal) return;
    if (std::optional<RescueReward> next = FirstStepAbove(currentTicket)) nextReward = next;
}

std::int32_t RescueLiveOps::GetCoinReward() const {
    if (!nextReward) return 0;
    std::int32_t coins = 0;
    // With coin steps of 100 at 10 tickets and 200 at 20, the first one due and 22 tickets held,
    // this gives 300. Earlier coin steps were paid before and are left out.
    for (const RescueReward& r : rescueRewards)
        if (r.rewardType == RewardType::Coin && r.requireTicket >= nextReward->requireTicket &&
            r.requireTicket <= currentTicket)
            coins += r.coinReward;
    return coins;
}

float RescueLiveOps::GetProgressOfTicket(std::int32_t ticketNumber) const {
    if (rescueRewards.empty()) return 0;
    const auto n = static_cast<float>(ticketNumber);
    std::size_t k = 0;
    // `k` becomes the number of steps reached. With steps at 10 and 30, 5 tickets give 0.2 * 5 /
    // 10 = 0.1, and 20 tickets give 0.2 + 0.2 * 10 / 20 = 0.3. The return for a full ladder also
    // keeps `rescueRewards[k]` in range.
    while (k < rescueRewards.size() && rescueRewards[k].requireTicket <= ticketNumber)
        ++k;
    if (k == rescueRewards.size()) return 1;
    if (k == 0) return 0.2F * n / static_cast<float>(rescueRewards[0].requireTicket);
    const auto low = static_cast<float>(rescueRewards[k - 1].requireTicket);
    const auto high = static_cast<float>(rescueRewards[k].requireTicket);
    return 0.2F * static_cast<float>(k) + 0.2F * (n - low) / (high - low);
}

// --- lucky items
// --------------------------------------------------------------------------------------------

void RescueLiveOps::MarkLuckyCones() {
    using Gameplay::Scripts::ParkingLotManager;
    Gameplay::Scripts::Gameplay* level = PlayLevel();
    if (!level || !table_) return;
    const auto found = table_->luckyCones.find(level->level);
    if (found == table_->luckyCones.end()) return;
    // The car park places a cone for each record above 0, in order; it may have done so already.
    ParkingLotManager* lot = ParkingLotManager::HasInstance() ? ParkingLotManager::Instance() : nullptr;
    std::vector<std::int32_t> placedAt(level->cones.size(), -1);
    std::int32_t placed = 0;
    // Placed cones are numbered apart from the records: cone values 2, 0, 1 give 0, -1, 1, so the
    // third record belongs to the second placed cone.
    for (std::size_t i = 0; i < level->cones.size(); ++i)
        if (level->cones[i].coneValue > 0) placedAt[i] = placed++;
    for (const std::int32_t index : found->second) {
        // A negative index becomes a huge unsigned value and fails the range check.
        const auto i = static_cast<std::size_t>(index);
        if (i >= level->cones.size()) continue;
        // The record's flag is set whether or not the cone stands yet; a cone already placed is
        // told directly as well.
        level->cones[i].hasLuckyItem = true;
        if (!lot || placedAt[i] < 0 || static_cast<std::size_t>(placedAt[i]) >= lot->cones.size()) continue;
        if (Gameplay::Scripts::Cone* cone = lot->cones[static_cast<std::size_t>(placedAt[i])].get())
            cone->SetLuckyItem(true);
    }
}

void RescueLiveOps::FlyLuckyItem(glm::vec3 conePosition) {
    using Gameplay::Scripts::Ui::CanvasManager;
    auto* pool = world().findSystem<kerb::engine::ObjectPool>();
    kerb::engine::Object* item =
        pool && pool->has(LuckyItemPoolName) ? pool->get(LuckyItemPoolName, &object()) : nullptr;
    LuckyItem* lucky = item ? item->get<LuckyItem>() : nullptr;
    if (!lucky) {
        spdlog::warn("rescue: no pooled \"{}\" to fly", LuckyItemPoolName);
        return;
    }
    CanvasManager* canvasManager = CanvasManager::HasInstance() ? CanvasManager::Instance() : nullptr;
    kerb::engine::Canvas* canvas = canvasManager ? canvasManager->canvas() : nullptr;
    ButtonOpenPopupRescueLiveOps* button =
        canvasManager ? canvasManager->object().getInChildren<ButtonOpenPopupRescueLiveOps>(true) : nullptr;
    LaunchLuckyItem(*lucky, object(), canvas, button, conePosition);
}

// --- facilities -----------------------------------------------------------------------------------------

void RescueLiveOps::CheckAutoShow() {
    startRoutine(*this, WaitPlayThenStart());
}

kerb::engine::Routine RescueLiveOps::WaitPlayThenStart() {
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    StartLiveOps();
}

void RescueLiveOps::StartLiveOps() {
    try {
        // A stored record blocks a new event even when its window is over.
        if (MyGameSave::HasKey(saveKey) || !table_) return;
        InitData();
        SaveData();
        CloneIntoCache();
        nextReward = FirstStepAbove(currentTicket);
        // Stored before `InitCountdown`, which reads it back through `remainingTime`; without it
        // the window would count as over at once.
        startTime(localSecondsNow());
        InitCountdown();
        Vandrel::ComponentExtensions::DoAfterFrames(*this, 1, [this] { FirstActive.Invoke(); });
        isInit_ = true;
    } catch (const std::exception& e) {
        spdlog::error("rescue: a new event cannot be made: {}", e.what());
    }
}

void RescueLiveOps::OnLevelFailed() {
    if (remainingTime()) {
        using Gameplay::Scripts::Ui::CanvasManager;
        if (CanvasManager::HasInstance())
            if (auto* lose = CanvasManager::Instance()->loseUi.get()) lose->OpenLoseUI();
        return;
    }
    rescueState = RescueState::Lose;
    if (GameEvents* h = hub()) h->OnShowPopup(PopupType::LiveOpsRescue);
}

void RescueLiveOps::ForceTurnOffLiveOps() {
    Gameplay::Scripts::GameModeManager::CurrentMode(Gameplay::Scripts::GameMode::Normal);
    // `start` checks this flag; a countdown already running is not stopped here.
    world().statics<ForceOff>().value = true;
}

} // namespace Game::LiveOps
