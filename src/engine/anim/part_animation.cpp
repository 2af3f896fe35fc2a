/*
 * Plays rig clips on numbered tracks. SetAnimation and AddAnimation turn a name into an entry
 * through entryFor; step then advances the tracks in index order, samples them into one pose and
 * applies it, so a higher track overwrites a lower one where they share a property. setRig has to
 * come first, since without a rig no name resolves and step does nothing. Callbacks run in the
 * middle of advancing and may change the tracks, so advanceTrack works on copies and finds its
 * track again afterwards.
 */
#include "engine/anim/part_animation.hpp"

#include "engine/core/object.hpp"

#include <spdlog/spdlog.h>

namespace kerb::engine {

namespace {

// Queued animations started in one step at the most (each of no length would otherwise spin).
constexpr int maxStartsPerStep = 16;

} // namespace

void PartAnimation::setRig(std::shared_ptr<const anim::Rig> rig) {
    rig_ = std::move(rig);
    tracks_.clear();
    const anim::PartAccess& parts = partAccess();
    // The binder looks parts up only when a clip is first sampled, so it can be reset before the
    // rig's parts are built.
    binder_.reset(object(), parts);
    pose_ = {};
    if (rig_) anim::buildRig(object(), *rig_, parts);
}

std::optional<PartAnimation::Entry> PartAnimation::entryFor(int track, std::string_view name, bool loop,
                                                            float delay) {
    auto clip = rig_ ? rig_->animation(name) : nullptr;
    if (!clip || track < 0) {
        spdlog::error("part animation on \"{}\": no animation \"{}\" for track {}", object().name(), name,
                      track);
        return std::nullopt;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(track) + 1);
    // Each entry gets a fresh id, even for a clip already playing, which is how advanceTrack tells
    // a restarted animation from the one it was advancing.
    return Entry{anim::Playhead(std::move(clip), loop), delay, nextEntry_++};
}

bool PartAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    auto entry = entryFor(track, name, loop, 0);
    if (!entry) return false;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queued.clear();
    t.playing = std::move(entry);
    return true;
}

bool PartAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto entry = entryFor(track, name, loop, delay);
    if (!entry) return false;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    if (t.playing)
        t.queued.push_back(std::move(*entry));
    else
        t.playing = std::move(entry);
    return true;
}

void PartAnimation::ClearTracks() {
    tracks_.clear();
}

void PartAnimation::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size())
        tracks_[static_cast<std::size_t>(track)] = {};
}

const anim::Clip* PartAnimation::current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    const auto& playing = tracks_[static_cast<std::size_t>(track)].playing;
    return playing ? playing->head.clip().get() : nullptr;
}

void PartAnimation::advanceTrack(int index, double seconds) {
    for (int starts = 0; starts <= maxStartsPerStep; ++starts) {
        // Callbacks may set or clear tracks: look the track up afresh each time round.
        if (static_cast<std::size_t>(index) >= tracks_.size()) return;
        Track& t = tracks_[static_cast<std::size_t>(index)];
        if (!t.playing) return;
        const std::shared_ptr<const anim::Clip> clip = t.playing->head.clip();
        const std::uint64_t id = t.playing->id;
        anim::Playhead::Listener listener;
        if (onEvent) listener.event = [this, index](const anim::ClipEvent& e) { onEvent(index, e); };
        // The lambda shares ownership of the clip, so the reference given to onComplete stays
        // valid even if the callback replaces the entry or the rig.
        if (onComplete) listener.passEnd = [this, index, clip] { onComplete(index, *clip); };

        double step = seconds;
        if (!t.queued.empty()) {
            const double handover = clip->length + static_cast<double>(t.queued.front().delay);
            step = std::min(seconds, std::max(0.0, handover - t.playing->head.elapsed()));
        }
        // Copied out: a callback may replace the entry while it reports.
        anim::Playhead head = t.playing->head;
        head.advance(step, listener);
        if (static_cast<std::size_t>(index) >= tracks_.size()) return;
        Track& after = tracks_[static_cast<std::size_t>(index)];
        if (!after.playing || after.playing->id != id) return; // a callback took over
        after.playing->head = head;
        if (step >= seconds || after.queued.empty()) return;
        // The rest of the step goes to the next entry: if 0.2 s of a 0.5 s step reach the
        // handover, the new animation gets the other 0.3 s at once.
        seconds -= step;
        // Only the first animation to end in this step is kept; one that both starts and ends
        // within the step is never sampled.
        if (!after.ended) after.ended = after.playing;
        after.playing = std::move(after.queued.front());
        after.queued.pop_front();
    }
}

void PartAnimation::step(float seconds) {
    if (!rig_) return;
    const double dt = static_cast<double>(seconds) * timeScale;
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        advanceTrack(static_cast<int>(i), dt);
    // Clearing unsets the entries, so apply leaves a property that no clip drives in this step at
    // its current value.
    pose_.clear();
    for (Track& t : tracks_) {
        if (t.ended) binder_.sample(t.ended->head.clip(), t.ended->head.clipTime(), pose_);
        if (t.playing) binder_.sample(t.playing->head.clip(), t.playing->head.clipTime(), pose_);
        t.ended.reset();
    }
    binder_.apply(pose_);
}

} // namespace kerb::engine
