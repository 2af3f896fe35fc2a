/*
 * Checks the tween steps a node offers and the sequences that they form. Calling a step adds it to
 * the node's open sequence, or opens one, and `Sequence({...})` closes it so that the next step
 * starts another that plays alongside. Tests build sequences, step the world and compare the
 * node's transform, its parts or a log of callbacks. Default frames run at about 60 a second, so
 * counts such as 16, 31 and 61 are the frames of 0.25, 0.5 and 1 s plus one to spare.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"
#include "framework/node.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb;
using Vandrel::Color;
using Vandrel::SequenceRef;

namespace {

struct Plain : Vandrel::Node {};

struct TweenerTest : test::FrameworkTest {
    Plain& n = object("node").add<Plain>();
    std::vector<std::string> log;
    // The text is moved into the closure, so it outlives the call; the closure writes to the
    // fixture's log.
    auto note(std::string what) {
        return [this, what = std::move(what)] { log.push_back(what); };
    }
    float x() const { return n.transform().localPosition.x; }
};

} // namespace

TEST_F(TweenerTest, OneSequenceExpressionPlaysItsStepsInTheWrittenOrder) {
    // Each step joins the open sequence as its call is evaluated. A braced list evaluates its
    // items from left to right, which function arguments do not promise, so the playing order is
    // the written one.
    const SequenceRef s = n.Sequence({n.Move(0.5, 4, 0), n.Delay(0.5), n.Scale(0.5, 2)});
    EXPECT_EQ(n.GetTweens().size(), 1U);
    EXPECT_FALSE(n.GetSequence() == s); // closed: the next step opens another
    frames(30);                         // the move is done, the pause runs
    EXPECT_NEAR(x(), 4, 1e-4);
    EXPECT_EQ(n.GetScale(), 1.0F);
    // 58 frames in all, just short of the 1 s at which the scaling begins.
    frames(28);
    EXPECT_EQ(n.GetScale(), 1.0F); // still the pause
    // 91 frames in all, just past the end at 1.5 s.
    frames(33);
    EXPECT_NEAR(n.GetScale(), 2, 1e-4);
}

TEST_F(TweenerTest, ASecondExpressionRunsAlongsideTheFirst) {
    n.Sequence({n.MoveBy(1, 2, 0)});
    n.Sequence({n.ScaleBy(1, 1)});
    EXPECT_EQ(n.GetTweens().size(), 2U);
    frames(30);
    EXPECT_GT(x(), 0.5F);
    // A linear tween from 1 to 2 would stand at about 1.5 after half its second, so this bound
    // counts on an easing that runs ahead of linear.
    EXPECT_GT(n.GetScale(), 1.5F);
}

TEST_F(TweenerTest, AnUnclosedSequenceTakesTheNextStepEvenFromElsewhere) {
    // No `Sequence` call closes these two steps, so their sequence stays open.
    n.MoveBy(0.25, 1, 0);
    n.Finish(note("first done"));
    // Another feature of the node animates later: it joins the same sequence.
    n.Sequence({n.Delay(0.25, note("second done"))});
    EXPECT_EQ(n.GetTweens().size(), 1U);
    // Past the first 0.25 s only. Had the delay run alongside instead of joining, both notes would
    // be logged by now.
    frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
}

TEST_F(TweenerTest, AnOpenSequenceThatWasKilledGivesWayToAFreshOne) {
    n.MoveBy(0.25, 1, 0);        // left open
    n.object().setActive(false); // the disable step kills it
    n.object().setActive(true);
    // Joining the killed sequence would mean never playing, so this step has to open a new one. No
    // frame ran before the kill, so the node still stands at 0 and ends at 1.
    n.MoveBy(0.25, 1, 0);
    ASSERT_EQ(n.GetTweens().size(), 1U);
    frames(20);
    EXPECT_NEAR(x(), 1, 1e-4);
}

TEST_F(TweenerTest, StoppingByNameKillsWithOrWithoutTheCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        log.clear();
        n.Sequence({n.Scale(1, 3), n.Complete(note("complete")), n.Name("animate")});
        frames(2);
        n.StopTween("animate", complete);
        EXPECT_TRUE(n.GetTweens().empty());
        // Longer than the whole 1 s tween, so one that survived the stop would show up in the log.
        frames(70);
        EXPECT_EQ(log, complete ? std::vector<std::string>{"complete"} : std::vector<std::string>{});
        // Only a completing stop has a known end value, 3. The plain kill leaves the scale
        // wherever two frames brought it, so nothing is asked of it.
        EXPECT_EQ(n.GetScale(), complete ? 3.0F : n.GetScale());
        n.SetScale(1);
    }
}

TEST_F(TweenerTest, StopTweensSparesTheButtonAnimationUnlessReset) {
    n.Sequence({n.MoveBy(1, 1, 0), n.Name("button.animation")});
    n.Sequence({n.ScaleBy(1, 1), n.Name("show")});
    frames(2);
    n.StopTweens(false, false);
    // The node forgets both sequences, even the button's, which plays on without being listed.
    EXPECT_TRUE(n.GetTweens().empty());
    frames(70);
    EXPECT_NEAR(x(), 1, 1e-4);     // the button's kept playing
    EXPECT_LT(n.GetScale(), 1.5F); // the show was killed
}

TEST_F(TweenerTest, LookupByNameFindsOnlyAPlayingSequence) {
    n.Sequence({n.Delay(0.1), n.Name("x")});
    EXPECT_TRUE(n.GetTween("x").isPlaying());
    n.SetTweenSpeed("x", 2);
    EXPECT_EQ(n.GetTween("x").timeScale(), 2.0F);
    n.PauseTweens();
    // A paused sequence is not found by name, though it still exists and can be resumed.
    EXPECT_FALSE(n.GetTween("x"));
    n.ResumeTweens();
    // 0.1 s is 6 frames, or 3 at double speed, so the sequence is over.
    frames(10);
    EXPECT_FALSE(n.GetTween("x"));
    // A finished sequence still answers to its name when stopped, and is forgotten.
    EXPECT_EQ(n.GetTweens().size(), 1U);
    n.StopTween("x");
    EXPECT_TRUE(n.GetTweens().empty());
}

TEST_F(TweenerTest, FadeAndColourPickTheFirstPreferredPart) {
    engine::Object& o = object("panel");
    auto& group = o.add<engine::CanvasGroup>();
    auto& image = o.add<engine::Image>();
    auto& panel = o.add<Plain>();
    // The panel has both a canvas group and an image. The fade goes to the group alone, and the
    // image keeps its alpha of 1.
    panel.Sequence({panel.Fade(1, 0)});

    engine::Object& label = object("label");
    auto& text = label.add<engine::Text>();
    auto& l = label.add<Plain>();
    l.Sequence({l.Color(1, Color{0, 1, 0, 1})});
    frames(61);
    EXPECT_EQ(group.alpha, 0.0F);
    EXPECT_EQ(image.color.a, 1.0F);
    EXPECT_EQ(text.color, (Color{0, 1, 0, 1}));

    // No part: no tween and no sequence.
    EXPECT_FALSE(n.Fade(1, 0));
    EXPECT_FALSE(n.Color(1, 1, 0, 0));
    EXPECT_FALSE(n.Volume(1, 0));
    EXPECT_TRUE(n.GetTweens().empty());
}

TEST_F(TweenerTest, LineRenderersFadeAndTintBothEnds) {
    engine::Object& o = object("line");
    auto& line = o.add<engine::LineRenderer>();
    // The two ends differ in colour, so a fade that copied one end to the other would be noticed.
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    auto& node = o.add<Plain>();
    node.Sequence({node.Fade(0.5, 0.5)});
    frames(31);
    EXPECT_EQ(line.startColor, (Color{1, 0, 0, 0.5F}));
    EXPECT_EQ(line.endColor, (Color{0, 0, 1, 0.5F}));
    // The form with a start and an end alpha does not keep the line's colours: both ends finish
    // white at alpha 1.
    node.Sequence({node.Fade(0.5, 0.0, 1.0)});
    frames(31);
    EXPECT_EQ(line.startColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(line.endColor, line.startColor);
}

TEST_F(TweenerTest, OffsetsSizeAndProgressTweenTheInterfaceParts) {
    engine::Object& o = object("bar");
    auto& rect = o.add<engine::RectTransform>();
    auto& image = o.add<engine::Image>();
    auto& bar = o.add<Plain>();
    const float startMax = rect.offsetMax().x;
    bar.Sequence({bar.OffsetMaxX(0.25, 20)});
    bar.Sequence({bar.Progress(0.25, 0.3)});
    frames(1);
    EXPECT_NE(rect.offsetMax().x, startMax);
    frames(15);
    // The maximum offset is given as an inset, so 20 becomes -20; the minimum offset below keeps
    // its sign.
    EXPECT_NEAR(rect.offsetMax().x, -20, 1e-3);
    EXPECT_NEAR(image.fillAmount(), 0.3, 1e-5);
    bar.Sequence({bar.OffsetMinY(0.25, 5)});
    frames(16);
    EXPECT_NEAR(rect.offsetMin().y, 5, 1e-3);
    bar.Sequence({bar.Size(0.25, 300, 40)});
    frames(16);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 40));
}

TEST_F(TweenerTest, ARandomDelayLastsFromMinToMax) {
    for (int i = 0; i < 10; ++i) {
        log.clear();
        n.Sequence({n.Delay(0.2, 0.8), n.Finish(note("done"))});
        int f = 0;
        // The limit of 100 frames is 1 s, beyond the longest delay, so a finish that never comes
        // fails the check below instead of hanging.
        while (log.empty() && f < 100) {
            world.frame(0.01F);
            ++f;
        }
        EXPECT_GE(f, 20);
        // 0.8 s are 80 frames of 0.01 s, with one more allowed for the finish; the shortest delay,
        // 0.2 s, gives the lower bound of 20.
        EXPECT_LE(f, 81);
    }
}

TEST_F(TweenerTest, UnscaledSequencesPlayWhileTheGameStandsStill) {
    n.Sequence({n.MoveBy(0.5, 1, 0)}).setUnscaled(true);
    // An equal sequence left on game time, to show that only the unscaled one moves.
    n.Sequence({n.ScaleBy(0.5, 1)});
    world.time().timeScale = 0;
    frames(31);
    EXPECT_NEAR(x(), 1, 1e-4);
    EXPECT_EQ(n.GetScale(), 1.0F);
}

TEST_F(TweenerTest, LoopsCallbacksAndSpeed) {
    n.Sequence({n.MoveBy(0.25, 1, 0), n.Loops(3, Vandrel::Tweener::LoopType::Incremental),
                n.Complete(note("complete")), n.Kill(note("kill"))});
    // Three loops of 0.25 s take 45 frames. Each incremental loop starts where the last one ended,
    // so x reaches 3, and the callbacks come once for the whole sequence, completion first.
    frames(46);
    EXPECT_NEAR(x(), 3, 1e-4);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));

    n.SetPosition(0.0, 0.0);
    n.Sequence({n.Move(1, 2, 0)});
    // Speeds up a sequence that has already been started: 1 s at speed 4 takes 15 frames.
    n.SetTweensSpeed(4);
    frames(16);
    EXPECT_NEAR(x(), 2, 1e-4);
}

TEST_F(TweenerTest, RotationsScalesValuesAndSoundLevels) {
    engine::Object& o = object("horn");
    auto& source = o.add<engine::audio::AudioSource>();
    auto& horn = o.add<Plain>();
    std::vector<float> values;
    horn.Sequence({horn.Rotate(0.25, 90.0), horn.RotateBy(0.25, 0, 0, 360), horn.Volume(0.25, 0.2),
                   horn.Pitch(0.25, 1.5), horn.Value(0.25, 10, 20, [&](float v) { values.push_back(v); })});
    // Five steps of 0.25 s take 75 frames. The relative turn of 360 degrees brings the rotation
    // back to 90.
    frames(80);
    EXPECT_NEAR(horn.GetRotationZ(), 90, 1e-2);
    EXPECT_NEAR(source.volume(), 0.2, 1e-5);
    EXPECT_NEAR(source.pitch(), 1.5, 1e-5);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 20.0F);
    // The value only rises from 10 to 20, with no overshoot on the way.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST_F(TweenerTest, AShakeEndsWhereItStarted) {
    n.SetPosition(1.0, 2.0, 0.0);
    n.Sequence({n.Shake(0.5, 0.3, 10.9, 90, true)});
    frames(10);
    EXPECT_NE(n.GetPosition(), glm::vec3(1, 2, 0));
    // 35 frames in all, past the 30 that the shake lasts.
    frames(25);
    EXPECT_NEAR(glm::length(n.GetPosition() - glm::vec3(1, 2, 0)), 0, 1e-5);
}

TEST_F(TweenerTest, DestroyingOrLoadingFromATweenCallbackIsClean) {
    world.registerScene("first", {});
    world.registerScene("next", {});
    world.loadScene("first");
    frames(1);
    engine::Object& doomed = object("doomed");
    auto& d = doomed.add<Plain>();
    // The object is destroyed by a callback in the middle of its own sequence, so the steps after
    // it must not run.
    d.Sequence({d.MoveBy(0.1, 1, 0), d.Finish([&] { doomed.destroy(); }), d.MoveBy(0.1, 1, 0),
                d.Finish(note("after destroy"))});
    auto& loader = object("loader").add<Plain>();
    loader.Sequence({loader.Delay(0.3), loader.Finish([&] { world.loadScene("next"); }), loader.Delay(0.1),
                     loader.Finish(note("after load"))});
    // 1 s is well past the times, 0.2 s and 0.4 s, at which the two later notes would have been
    // logged.
    frames(60);
    EXPECT_EQ(world.findObject("doomed"), nullptr);
    EXPECT_EQ(world.findObject("loader"), nullptr);
    EXPECT_TRUE(log.empty());
}
