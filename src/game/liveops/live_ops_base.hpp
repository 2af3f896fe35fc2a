// What the live events share on the manager side: their identity in the analytics, the play-time counter
// that counts the seconds played while an event runs, and the start, milestone and finish analytics.
//
// `LiveOpsBase<T>` is the base of a live-event manager, a scene singleton like every manager: the derived
// manager fills the identity (`LiveOpsIdentity`) when it starts and sets `IsActive` while its countdown
// runs. Every frame the base gathers scaled frame time; each full `TimeStep` seconds adds `TimeStep` to the
// stored counter named by `KeySaveTime`. Paused time (time scale 0) is not counted, and the part of a step
// gathered when the scene reloads is lost. The counter and the finished flag are integers in the
// preferences under the member names of `AeSaveKey` ("TimeToCompleteLiveOpsRace", "FinishLiveOpsRace").
//
// The analytics: a small JSON event by name with {"level": displayed level}, the profile attributes
// `RaceLiveOpsStarted`/`RaceLiveOpsCompleted` (these two whatever the event), and the typed live-event
// events with the event's id, name, milestones and currency.
#pragma once

#include "framework/singleton_component.hpp"
#include "services/level_analytics.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::LiveOps {

using kerb::services::AeSaveKey;

// A live event's identifier in the analytics; the number is its event id, the member name its event name.
enum class AeLiveOpsKey : std::int32_t { Race = 1, Halloween = 1000 };
// A live event's currency in the analytics, sent by member name.
enum class AeLiveOpsCurrency : std::int32_t { Ticket = 0, Candy = 2 };

[[nodiscard]] std::string_view memberName(AeLiveOpsKey key);
[[nodiscard]] std::string_view memberName(AeLiveOpsCurrency currency);

// The event-independent half of the base: the fields in their declared order and the operations on them.
// It is no component; `LiveOpsBase<T>` joins it to the singleton and drives it once a frame.
class LiveOpsIdentity {
  public:
    // Length in seconds of one step of the play-time counter.
    static constexpr float TimeStep = 5;

    // The event runs; the play-time counter counts only while it is set.
    bool IsActive = false;
    // Names the preferences key of the play-time counter.
    AeSaveKey KeySaveTime = AeSaveKey::TimeToCompleteLiveOpsRace;
    // Seconds gathered toward the next step; not stored.
    float currentTime = 0;
    std::string AnalyticsKeyLiveOpsStart;
    std::string AnalyticsKeyLiveOpsCompleted;
    AeLiveOpsKey LiveOpsKey = AeLiveOpsKey::Race;
    std::int32_t TotalMilestones = 0;
    AeLiveOpsCurrency LiveOpsCurrency = AeLiveOpsCurrency::Ticket;
    // Names the preferences key of the event's finished flag.
    AeSaveKey FinishLiveOpsSaveKey = AeSaveKey::FinishLiveOpsRace;

    // One frame of the counter with the frame's scaled time: nothing unless active; below a full step the
    // time is gathered, at a full step `currentTime` restarts at 0 and the step is stored (that frame's
    // time is not added).
    void CheckCountTimePlay(float scaledDeltaTime);
    // Adds one step (5) to the stored counter.
    void SaveDataTimePlay();
    // The stored counter (0 when missing).
    [[nodiscard]] std::int32_t TimePlayed() const;

    // The start: resets the finished flag to 0 first, then the JSON event, `RaceLiveOpsStarted` = 1 and
    // the typed start event.
    void SendEventLiveOpsStart();
    // The finish: clears `IsActive`, then the JSON event, `RaceLiveOpsCompleted` = 1 and the typed finish
    // event with the counter as the time to complete.
    void SendEventLiveOpsCompleted(std::int32_t passedMilestones, std::int32_t leaderboardPosition);
    void SendEventLiveOpsMileStone(std::int32_t reachedMilestone);

  protected:
    LiveOpsIdentity() = default;
    ~LiveOpsIdentity() = default;
    LiveOpsIdentity(const LiveOpsIdentity&) = default;
    LiveOpsIdentity& operator=(const LiveOpsIdentity&) = default;
};

// The base of a live-event manager of type T (a scene singleton named by `T::ClassName`).
template <class T> class LiveOpsBase : public TovanCore::Base::SingletonComponent<T>, public LiveOpsIdentity {
  public:
    void update() override { CheckCountTimePlay(this->world().time().deltaTime); }

  protected:
    LiveOpsBase() = default;
};

} // namespace Game::LiveOps
