// Plays a rig's animations on its parts, on numbered tracks: each track plays
// one animation and may queue more, and a later track overrides an earlier one
// where both move the same property. The pop-up characters use it ("appear",
// then "idle" looping). It steps in its per-frame step (see PartDriver), times
// `timeScale`; when a track's animation runs out and nothing is queued it
// holds its last pose.
#pragma once

#include "engine/anim/part_driver.hpp"
#include "engine/anim/playhead.hpp"
#include "engine/anim/rig.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kerb::engine {

class PartAnimation : public anim::PartDriver {
  public:
    float timeScale = 1;
    // At the end of each pass of a track's animation (each loop of a looping one).
    std::function<void(int track, const anim::Clip& animation)> onComplete;
    std::function<void(int track, const anim::ClipEvent& event)> onEvent;

    // Builds the rig's parts below this object and clears every track.
    void setRig(std::shared_ptr<const anim::Rig> rig);
    [[nodiscard]] const std::shared_ptr<const anim::Rig>& rig() const { return rig_; }

    // Plays an animation on a track now, dropping what the track played and had queued.
    // An unknown name is logged and changes nothing; so is a negative track.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation to follow the track's last one: it starts `delay`
    // seconds after that one's first pass ends (at once on an empty track).
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Empties the tracks; the parts stay where they are.
    void ClearTracks();
    void ClearTrack(int track);

    // The animation a track plays; nothing on an empty track.
    [[nodiscard]] const anim::Clip* current(int track) const;

    // Moves every track on by `seconds` (before the time scale) and writes the pose.
    void step(float seconds) override;

  private:
    struct Entry {
        anim::Playhead head;
        float delay = 0;
        std::uint64_t id = 0;
    };
    struct Track {
        std::optional<Entry> playing;
        std::deque<Entry> queued;
        // What ended in this step, handing over to a queued one: its last pose is shown under the new one's.
        std::optional<Entry> ended;
    };

    std::optional<Entry> entryFor(int track, std::string_view name, bool loop, float delay);
    void advanceTrack(int index, double seconds);

    std::shared_ptr<const anim::Rig> rig_;
    std::vector<Track> tracks_;
    anim::PoseBinder binder_;
    anim::Pose pose_;
    std::uint64_t nextEntry_ = 1;
};

} // namespace kerb::engine
