/*
 * Plays the header's entrance as two parallel sequences, scale and tilt, and lets the end of the
 * tilt start the endless bob.
 */
#include "game/liveops/race_header.hpp"

#include <string>

namespace Game::LiveOps {

void RaceHeader::Play() {
    StopTweens();
    SetRotation(0);
    SetScale(0.6);
    // "run": in with a lively overshoot and a wheelie, then "idle": a slow bob, looping.
    Sequence({Scale(0.35, 1).setEase(kerb::engine::Ease::OutBack), Name(std::string(Run))}).setUnscaled(true);
    // The turns of -6 and 6 cancel out, so the bob starts level; its scale steps of 0.04 cancel
    // too, so looping does not drift.
    Sequence({RotateBy(0.12, -6), RotateBy(0.23, 6).setEase(kerb::engine::Ease::OutBack), Complete([this] {
                  Sequence({ScaleBy(0.7, 0.04).setEase(kerb::engine::Ease::InOutSine),
                            ScaleBy(0.7, -0.04).setEase(kerb::engine::Ease::InOutSine),
                            Name(std::string(Idle))})
                      .setUnscaled(true)
                      .setLoops(-1, kerb::engine::LoopType::Restart);
              })})
        .setUnscaled(true);
}

std::string_view RaceHeader::Playing() {
    // Idle is asked first, so it wins if both names are present at the changeover.
    if (GetTween(Idle)) return Idle;
    if (GetTween(Run)) return Run;
    return {};
}

} // namespace Game::LiveOps
