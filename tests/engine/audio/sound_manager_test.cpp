// The sound manager on a virtual clock: which sources play, on which track, at what volume.
// Most tests run silent, which is what a manager without a device does; the device tests only
// show that opening one (the dummy driver here) changes nothing the game can see.
#include "engine/audio/sound_manager.hpp"

#include <SDL_mixer.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace kerb::engine::audio {
namespace {

// Drives the sound manager by hand-fed time steps, so that sources end at moments the tests choose
// rather than with real playback. Clips come from tone, time from run or direct updates, and
// results are read through the returned Source handles and findSource. The silent tests settle the
// rules for volume, ending, stopping and channel reuse; script then replays one sequence on a
// silent manager and on a device one, whose answers must match. The last test swaps the
// process-wide logger and an environment variable, and puts both back.
constexpr float kFrame = 1.0F / 60.0F;
constexpr glm::vec3 kHere{1.0F, 2.0F, 0.0F};

// A quiet tone of the given length, sampled at 1000 Hz.
Clip tone(double seconds, const std::string& name = "tone") {
    // Rounded, because a product that lands just under a whole number would lose a sample if
    // truncated.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * 1000)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.1F * std::sin(0.5F * static_cast<float>(i));
    return Clip::fromSamples(name, samples, 1, 1000);
}

void run(SoundManager& manager, int frames) {
    for (int i = 0; i < frames; ++i)
        manager.update(kFrame);
}

TEST(SoundManager, TrackVolumesAreKeptApartAndClampedToOneUnit) {
    SoundManager manager(Output::Silent);
    EXPECT_EQ(manager.volume(Track::Effects), 1.0F);
    EXPECT_EQ(manager.volume(Track::Music), 1.0F);
    manager.setVolume(Track::Music, 0.8F);
    // Pairs of the volume set and the volume read back. NaN reads as 0, which needs its own care
    // since it fails ordinary comparisons.
    for (const auto& [set, read] : {std::pair{0.3F, 0.3F},
                                    {0.0F, 0.0F},
                                    {1.5F, 1.0F},
                                    {-2.0F, 0.0F},
                                    {std::numeric_limits<float>::quiet_NaN(), 0.0F}}) {
        manager.setVolume(Track::Effects, set);
        EXPECT_EQ(manager.volume(Track::Effects), read) << set;
        // Checked after each change to the effects, so a volume shared between tracks would show.
        EXPECT_EQ(manager.volume(Track::Music), 0.8F);
    }
}

TEST(SoundManager, FindsTheSourceOfAClipUntilItsLengthHasPassed) {
    SoundManager manager(Output::Silent);
    const Clip click = tone(0.5, "click");
    const Clip other = tone(0.5, "other");
    EXPECT_FALSE(manager.findSource(click));

    const Source first = manager.play(click, Track::Effects, kHere);
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(manager.findSource(Clip(click)), first); // a copy of the clip is the same sound
    EXPECT_FALSE(manager.findSource(other));

    // A quarter of a second in, so the two sources of one clip end at different frames: the first
    // after frame 30, the second after frame 45.
    run(manager, 15);
    const Source second = manager.play(click, Track::Effects, kHere);
    EXPECT_EQ(manager.findSource(click), second); // the newest of two
    run(manager, 14);
    EXPECT_TRUE(first.isPlaying()); // 29 frames: just short of half a second
    manager.update(kFrame);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_EQ(manager.findSource(click), second);
    // With the 14 frames and the single one above, this makes the second source's 30.
    run(manager, 15);
    EXPECT_FALSE(second.isPlaying());
    EXPECT_FALSE(manager.findSource(click));
}

TEST(SoundManager, NoTimeOrBackwardTimeEndsNothing) {
    SoundManager manager(Output::Silent);
    const Source source = manager.play(tone(0.1), Track::Effects, kHere);
    for (const float dt : {0.0F, -5.0F, std::numeric_limits<float>::quiet_NaN()})
        manager.update(dt);
    EXPECT_TRUE(source.isPlaying());
    // Ends the source only if the steps before left its clock alone: had -5 been subtracted, 0.1 s
    // would not be enough.
    manager.update(0.1F);
    EXPECT_FALSE(source.isPlaying());
}

TEST(SoundManager, StoppingATrackEndsOnlyItsSources) {
    SoundManager manager(Output::Silent);
    const Clip music = tone(2.0, "music");
    const Source a = manager.play(tone(1.0), Track::Effects, kHere);
    // A looping source has no end of its own, so only the stop can account for it falling silent.
    const Source b = manager.play(tone(1.0), Track::Effects, kHere, 0.5F, Loop::Forever);
    const Source song = manager.play(music, Track::Music, kHere, 0.8F, Loop::Forever);

    manager.stop(Track::Effects);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(manager.findSource(music), song);

    manager.stop(Track::Effects); // an empty track
    EXPECT_TRUE(song.isPlaying());
    manager.stop(Track::Music);
    EXPECT_FALSE(song.isPlaying());
    EXPECT_FALSE(manager.findSource(music));
}

TEST(SoundManager, LoopedMusicKeepsPlayingWhileAOnceClipRunsOut) {
    SoundManager manager(Output::Silent);
    const Source looped = manager.play(tone(1.0), Track::Music, kHere, 0.8F, Loop::Forever);
    const Source once = manager.play(tone(1.0), Track::Music, kHere);
    // Each step is exactly one pass of the loop, the very moment at which the other source ends.
    for (int i = 0; i < 600; ++i)
        manager.update(1.0F);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_FALSE(once.isPlaying());
}

TEST(SoundManager, SourceVolumeAndPitchReadBackUntilItEnds) {
    // Held by pointer so the manager can be destroyed half way through while its sources live on.
    auto manager = std::make_unique<SoundManager>(Output::Silent);
    // A source's starting volume is clamped like a track's: 2 reads back as 1.
    Source source = manager->play(tone(1.0), Track::Effects, kHere, 2.0F);
    EXPECT_EQ(source.volume(), 1.0F);
    EXPECT_EQ(source.pitch(), 1.0F);
    source.setVolume(0.25F);
    source.setPitch(1.5F);
    EXPECT_EQ(source.volume(), 0.25F);
    EXPECT_EQ(source.pitch(), 1.5F);
    manager->update(0.5F); // pitch does not shorten the source
    EXPECT_TRUE(source.isPlaying());

    Source looped = manager->play(tone(1.0), Track::Music, kHere, 0.5F, Loop::Forever);
    // Brings the first source to its full 1.0 s, while the looped one goes on.
    manager->update(0.5F);
    // Two ways to end: the first source ran out under a living manager, the second loses its
    // manager. Either way the setters do nothing, the getters give volume 0 and pitch 1, and the
    // handle equals an empty one.
    for (Source* ended : {&source, &looped}) {
        if (ended == &looped) manager.reset(); // a source that outlives its manager
        EXPECT_FALSE(ended->isPlaying());
        ended->setVolume(0.75F);
        ended->setPitch(2.0F);
        EXPECT_EQ(ended->volume(), 0.0F);
        EXPECT_EQ(ended->pitch(), 1.0F);
        EXPECT_EQ(*ended, Source());
    }
}

TEST(SoundManager, AFullTrackGivesTheOldestSourcesChannelToTheNewOne) {
    SoundManager manager(Output::Silent);
    const Source song = manager.play(tone(5.0), Track::Music, kHere, 0.8F, Loop::Forever);
    std::vector<Source> effects;
    // Fills the track exactly. No update is called, so no source can run out and only a lack of
    // channels can end one.
    for (int i = 0; i < SoundManager::channels(Track::Effects); ++i)
        effects.push_back(manager.play(tone(5.0), Track::Effects, kHere));
    const Source extra = manager.play(tone(5.0), Track::Effects, kHere);
    EXPECT_FALSE(effects.front().isPlaying());
    for (std::size_t i = 1; i < effects.size(); ++i)
        EXPECT_TRUE(effects[i].isPlaying()) << i;
    EXPECT_TRUE(extra.isPlaying());
    // The song is older than all the effects but on another track, so it must not be the one given
    // up.
    EXPECT_TRUE(song.isPlaying());
}

// One script of plays, volumes, stops and frames; what it sees after each step.
std::vector<bool> script(SoundManager& manager, const Clip& effect, const Clip& music) {
    std::vector<bool> seen;
    std::vector<Source> sources;
    // Records every source started so far, not just the newest, so a source ending at the wrong
    // step changes the result.
    const auto look = [&] {
        for (const Source& s : sources)
            seen.push_back(s.isPlaying());
    };
    sources.push_back(manager.play(music, Track::Music, kHere, 0.8F, Loop::Forever));
    // Two plays more than the track has channels. With the 0.25 s effect of the test below, a
    // source lasts 15 frames, or five rounds of three, unless its channel is taken sooner.
    for (int i = 0; i < SoundManager::channels(Track::Effects) + 2; ++i) {
        sources.push_back(manager.play(effect, Track::Effects, kHere, 0.5F));
        run(manager, 3);
        look();
    }
    manager.setVolume(Track::Effects, 0.0F);
    sources.back().setVolume(0.3F);
    // Longer than what is left of the newest effect, so the effects have run out by themselves and
    // the stop that follows meets an empty track.
    run(manager, 20);
    look();
    manager.stop(Track::Effects);
    look();
    seen.push_back(manager.findSource(music).isPlaying());
    manager.stop(Track::Music);
    look();
    return seen;
}

TEST(SoundManagerDevice, AnOpenDeviceChangesNothingTheGameSees) {
    const Clip effect = tone(0.25, "effect");
    const Clip music = Clip::load(KERB_SOURCE_DIR "/tests/engine/audio/fixtures/tone.ogg");
    SoundManager silent(Output::Silent);
    const auto expected = script(silent, effect, music);
    // The manager closes at the end of each round, so the second one shows that the same clips
    // work again after the mixer was shut and reopened.
    for (int restart = 0; restart < 2; ++restart) {
        SoundManager device(Output::Device);
        // Mix_QuerySpec returns 0 when no mixer is open. On a machine where the device fails to
        // open, the chunk checks are skipped but the scripts are still compared.
        if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
            EXPECT_NE(effect.chunk(), nullptr);
            EXPECT_NE(music.chunk(), nullptr);
        }
        EXPECT_EQ(script(device, effect, music), expected) << "run " << restart;
    }
    EXPECT_EQ(effect.chunk(), nullptr); // no mixer open any more
}

TEST(SoundManagerDevice, WithoutADeviceItRunsSilentAndSaysSoOnce) {
    // Room for 16 lines, so a repeated message would be counted rather than overwritten.
    const auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    const auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("test", sink));
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setenv may invalidate the text getenv points to. The pointer itself is later
    // used only to tell unset from set.
    const std::string saved = driver != nullptr ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Lives in an inner block so that it is gone, with anything it logs on the way out, before
        // the logger is put back.
        SoundManager manager(Output::Device);
        manager.setVolume(Track::Music, 0.4F);
        const Clip clip = tone(0.1);
        const Source source = manager.play(clip, Track::Effects, kHere);
        EXPECT_EQ(manager.findSource(clip), source);
        manager.update(0.1F);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(manager.volume(Track::Music), 0.4F);
    }
    // Restored before the assertion on the log, which leaves the test at once when it fails. A
    // variable that was unset is removed, not set to an empty string.
    if (driver != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    spdlog::set_default_logger(previous);
    const auto lines = sink->last_formatted();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines.front().find("running silent"), std::string::npos) << lines.front();
}

} // namespace
} // namespace kerb::engine::audio
