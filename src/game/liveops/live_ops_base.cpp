/*
 * Counts a live event's play time in stored five-second steps and sends its start, milestone and
 * finish analytics. The per-frame check feeds the stored counter, and the milestone and finish
 * events read it back as the time to complete. Start and finish also change state, the finished
 * flag and IsActive respectively, before they report anything.
 */
#include "game/liveops/live_ops_base.hpp"

#include "data/profile.hpp"
#include "services/monitoring_events.hpp"
#include "services/outside_services.hpp"
#include "services/user_report_manager.hpp"

namespace Game::LiveOps {

using kerb::data::Profile;
using kerb::services::CustomAttributesKey;
using kerb::services::MonitoringEvents;

std::string_view memberName(AeLiveOpsKey key) {
    switch (key) {
    case AeLiveOpsKey::Race:
        return "Race";
    case AeLiveOpsKey::Halloween:
        return "Halloween";
    }
    // Reached only by a number outside the enum; the analytics would then carry an empty name.
    return "";
}

std::string_view memberName(AeLiveOpsCurrency currency) {
    switch (currency) {
    case AeLiveOpsCurrency::Ticket:
        return "Ticket";
    case AeLiveOpsCurrency::Candy:
        return "Candy";
    }
    return "";
}

namespace {

void reportLevel(const std::string& eventName) {
    kerb::services::ReportJsonEvent(eventName, kerb::platform::Json{{"level", Profile::LevelDisplay()}});
}

void setAttribute(CustomAttributesKey key) {
    // The attribute is skipped when there is no report manager; the other analytics of the same
    // call still go out.
    if (auto* report = kerb::services::UserReportManager::Instance()) report->UpdateCustomAttributes(1, key);
}

} // namespace

void LiveOpsIdentity::CheckCountTimePlay(float scaledDeltaTime) {
    // Time gathered so far stays in currentTime while the event is inactive and counts toward the
    // next step once it is active again.
    if (!IsActive) return;
    // With frames of 0.5 s, ten frames gather 5.0, and the eleventh stores 5, restarts at 0 and
    // drops its own 0.5. After 24 frames, or 12 seconds, the counter has grown by 10.
    if (currentTime < TimeStep) {
        currentTime += scaledDeltaTime;
        return;
    }
    currentTime = 0;
    SaveDataTimePlay();
}

void LiveOpsIdentity::SaveDataTimePlay() {
    kerb::services::AddToCounter(KeySaveTime, static_cast<std::int32_t>(TimeStep));
}

std::int32_t LiveOpsIdentity::TimePlayed() const {
    return kerb::services::Counter(KeySaveTime);
}

void LiveOpsIdentity::SendEventLiveOpsStart() {
    kerb::services::SetCounter(FinishLiveOpsSaveKey, 0);
    reportLevel(AnalyticsKeyLiveOpsStart);
    setAttribute(CustomAttributesKey::RaceLiveOpsStarted);
    // Designated initializers must follow the order in which the event struct declares its fields,
    // so a new field has to go in at its declared place.
    MonitoringEvents::LogLiveOpsStart({.missionId = Profile::LevelDisplay(),
                                       .eventId = static_cast<std::int32_t>(LiveOpsKey),
                                       .eventName = std::string(memberName(LiveOpsKey)),
                                       .totalMilestones = TotalMilestones,
                                       .eventCurrency = std::string(memberName(LiveOpsCurrency))});
}

void LiveOpsIdentity::SendEventLiveOpsCompleted(std::int32_t passedMilestones,
                                                std::int32_t leaderboardPosition) {
    // Stops the counter before reporting. Seconds gathered toward an unfinished step are not
    // flushed, so timeToComplete grows in multiples of 5.
    IsActive = false;
    reportLevel(AnalyticsKeyLiveOpsCompleted);
    setAttribute(CustomAttributesKey::RaceLiveOpsCompleted);
    MonitoringEvents::LogLiveOpsFinish({.missionId = Profile::LevelDisplay(),
                                        .eventId = static_cast<std::int32_t>(LiveOpsKey),
                                        .eventName = std::string(memberName(LiveOpsKey)),
                                        .totalMilestones = TotalMilestones,
                                        .passedMilestones = passedMilestones,
                                        .eventCurrency = std::string(memberName(LiveOpsCurrency)),
                                        .timeToComplete = TimePlayed(),
                                        .leaderboardPosition = leaderboardPosition});
}

// Sends just the typed event and changes no state, so each call reports again; the caller decides
// when a milestone counts as new.
void LiveOpsIdentity::SendEventLiveOpsMileStone(std::int32_t reachedMilestone) {
    MonitoringEvents::LogLiveOpsMilestone({.missionId = Profile::LevelDisplay(),
                                           .eventId = static_cast<std::int32_t>(LiveOpsKey),
                                           .eventName = std::string(memberName(LiveOpsKey)),
                                           .totalMilestones = TotalMilestones,
                                           .reachedMilestone = reachedMilestone,
                                           .eventCurrency = std::string(memberName(LiveOpsCurrency)),
                                           .timeToComplete = TimePlayed()});
}

} // namespace Game::LiveOps
