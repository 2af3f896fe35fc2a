// Keys and the playhead: values between keys for each kind of key, and events
// and pass ends reported once each, in order, however the time is cut up.
#include "engine/anim/playhead.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kerb::engine::anim {
namespace {

// Checks how a track turns its keys into values and how a playhead turns elapsed time into
// reports. The track tests sample one two-key track, value 2 at time 1 and 6 at time 3, so the
// expected numbers can be worked by hand. The event test goes through play, which feeds a list of
// time steps to a fresh playhead and returns the log, so that different cuts of the same time can
// be compared.
Track twoKeys(Interpolation how, Property property = Property::Alpha) {
    return Track{"", property, {{1, glm::vec4(2), "open", how}, {3, glm::vec4(6), "shut", how}}};
}

TEST(Track, SamplesBetweenKeysByTheirInterpolationAndHoldsOutside) {
    struct Case {
        Interpolation how;
        double at;
        float expected;
    };
    // With u as the fraction of the way between the keys, time 2 is u = 0.5: ease in gives 2 + 4 *
    // u * u = 3 and ease out mirrors it at 5. Time 1.5 is u = 0.25, where 3u^2 - 2u^3 = 0.15625. A
    // step key takes over at exactly its own time, 3.
    for (const Case& c : {Case{Interpolation::Linear, 0, 2}, Case{Interpolation::Linear, 1.5, 3},
                          Case{Interpolation::Linear, 9, 6}, Case{Interpolation::Step, 2.9, 2},
                          Case{Interpolation::Step, 3, 6}, Case{Interpolation::EaseIn, 2, 3},
                          Case{Interpolation::EaseOut, 2, 5}, Case{Interpolation::EaseInOut, 2, 4},
                          Case{Interpolation::EaseInOut, 1.5, 2 + 4 * 0.15625F}}) {
        SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.how) << " at " << c.at);
        EXPECT_FLOAT_EQ(twoKeys(c.how).sample(c.at).value.x, c.expected);
    }
}

TEST(Track, SpritesAndFlagsStepEvenOnLinearKeys) {
    const Track sprite = twoKeys(Interpolation::Linear, Property::Sprite);
    EXPECT_EQ(*sprite.sample(2.99).sprite, "open");
    EXPECT_EQ(*sprite.sample(3).sprite, "shut");
    // Blending would give 4 half way; a flag holds the earlier key's 2.
    EXPECT_FLOAT_EQ(twoKeys(Interpolation::Linear, Property::Active).sample(2).value.x, 2);
}

// Each report as "name@pass" so that repeats across passes can be told apart.
std::vector<std::string> play(const std::vector<double>& steps, bool loop) {
    auto clip = std::make_shared<Clip>();
    clip->length = 1;
    // Events at 0 and at the full length sit on the seam between passes, where one could be lost
    // or doubled.
    clip->events = {{0, "start"}, {0.5F, "mid"}, {1, "end"}};
    Playhead head(clip, loop);
    std::vector<std::string> log;
    Playhead::Listener listener{
        [&](const ClipEvent& e) { log.push_back(e.name); },
        [&] { log.push_back("pass"); },
    };
    for (const double s : steps)
        head.advance(s, listener);
    return log;
}

TEST(Playhead, ReportsEveryEventOnceInOrderHoweverTheTimeIsCut) {
    std::vector<double> fine(2750, 0.001); // 2.75 s in small steps
    // Two whole passes and 0.75 of a third. At the seam the order is end, pass, then the next
    // start.
    const std::vector<std::string> expected{"start", "mid", "end",  "pass",  "start",
                                            "mid",   "end", "pass", "start", "mid"};
    EXPECT_EQ(play(fine, true), expected);
    EXPECT_EQ(play({2.75}, true), expected);
    EXPECT_EQ(play({0, 0.5, 0.5, 1.75}, true), expected);
    EXPECT_EQ(play({0.2, 2.55}, true), expected);

    const std::vector<std::string> once{"start", "mid", "end", "pass"};
    EXPECT_EQ(play(fine, false), once);
    // The second step of 10 adds nothing: a finished one-shot stays silent.
    EXPECT_EQ(play({10, 10}, false), once);
}

TEST(Playhead, LoopsWrapTheShownTimeAndOneShotsStopAtTheirEnd) {
    auto clip = std::make_shared<Clip>();
    clip->length = 2;
    Playhead loop(clip, true);
    Playhead once(clip, false);
    loop.advance(5);
    once.advance(5);
    EXPECT_DOUBLE_EQ(loop.clipTime(), 1);
    // Normalized time counts passes and is not wrapped: 5 / 2 = 2.5, while the shown time is 5 - 2
    // * 2 = 1.
    EXPECT_DOUBLE_EQ(loop.normalizedTime(), 2.5);
    EXPECT_FALSE(loop.finished());
    EXPECT_DOUBLE_EQ(once.clipTime(), 2);
    EXPECT_TRUE(once.finished());
}

} // namespace
} // namespace kerb::engine::anim
