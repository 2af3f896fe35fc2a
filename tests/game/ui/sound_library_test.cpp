// The sound library: the seven clips read from the sounds folder and played the way the sound table says
// (track, volume, looping), also through the puzzle's upward call; the music loops on its own track; the
// library outlives scene loads and a second copy removes itself; missing files leave the game silent.
#include "game/ui/screen_flow.hpp"
#include "game/ui/sound_library.hpp"
#include "screen_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::engine::audio::Track;

// The tests play clips by name and judge the result from the returned source: whether it is
// playing, and how loud. Clip lookups go through the current library instance, while stopping a
// track or finding a source goes through the audio system the fixture provides. Expected tracks
// and volumes are written out in the tests, so a change to the sound table must be matched here.
constexpr std::array<SoundClip, 7> clips{
    SoundClip::Car_run,        SoundClip::Car_hit,     SoundClip::Car_full,        SoundClip::Enter_car,
    SoundClip::Level_complete, SoundClip::Popup_apear, SoundClip::Background_music};

class SoundLibraryTest : public ScreenTest {
  protected:
    // Fetches the instance anew on each call, so it keeps no reference across a scene load.
    AudioLibrary& library() { return SoundLibrary::Instance()->audioLibrary; }
};

TEST_F(SoundLibraryTest, EachClipPlaysOnItsTrackAtItsVolume) {
    struct Case {
        SoundClip clip;
        Track track;
        float volume;
    };
    const std::vector<Case> cases{
        {SoundClip::Car_run, Track::Effects, 1},          {SoundClip::Car_hit, Track::Effects, 1},
        {SoundClip::Car_full, Track::Effects, 1},         {SoundClip::Enter_car, Track::Effects, 0.5F},
        {SoundClip::Level_complete, Track::Effects, 1},   {SoundClip::Popup_apear, Track::Effects, 1},
        {SoundClip::Background_music, Track::Music, 0.8F}};
    // Two stops pin down the track: the source must survive stopping the other one and end with
    // its own. For Background_music, stopping Effects changes nothing and stopping Music ends it.
    // A missing clip ends the whole test at the ASSERT.
    for (const Case& c : cases) {
        ASSERT_TRUE(library().ClipOf(c.clip).has_value()) << memberName(c.clip);
        auto source = PlaySound(c.clip, {1, 2, 0});
        EXPECT_TRUE(source.isPlaying()) << memberName(c.clip);
        EXPECT_FLOAT_EQ(source.volume(), c.volume) << memberName(c.clip);
        // Stopping the other track leaves it playing.
        audio.sounds().stop(c.track == Track::Music ? Track::Effects : Track::Music);
        EXPECT_TRUE(source.isPlaying()) << memberName(c.clip);
        audio.sounds().stop(c.track);
        EXPECT_FALSE(source.isPlaying()) << memberName(c.clip);
    }
}

TEST_F(SoundLibraryTest, TheMusicLoopsAndAnEffectEnds) {
    const auto music = PlaySound(SoundClip::Background_music);
    const auto hit = PlaySound(SoundClip::Car_hit);
    const double longest = std::max(library().ClipOf(SoundClip::Background_music)->length(),
                                    library().ClipOf(SoundClip::Car_hit)->length());
    // With game time halted the effect must still run out, so playback has to follow real time.
    world.time().timeScale = 0;
    // Runs past twice the longer clip, so music that did not loop would have ended too: a length
    // of 3 gives 14 frames of 0.5, or 7 seconds.
    for (double t = 0; t < longest * 2 + 1; t += 0.5)
        world.frame(0.5F);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(hit.isPlaying());
}

TEST_F(SoundLibraryTest, ThePuzzlesCallPlaysThroughTheLibrary) {
    LevelFlow::Install(world, std::make_unique<ScreenFlow>());
    LevelFlow::Of(world).PlaySound(SoundClip::Enter_car, {0, 0, 0});
    // The source is looked up by its clip, since the call through LevelFlow is not used for a
    // return value here.
    const auto source = audio.sounds().findSource(*library().ClipOf(SoundClip::Enter_car));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.5F);
}

TEST_F(SoundLibraryTest, ItOutlivesSceneLoadsAndASecondCopyRemovesItself) {
    world.registerScene("First", {{}, [](engine::World&, engine::Scene&) {}});
    world.registerScene("Second", {{}, [](engine::World& w, engine::Scene&) {
                                       w.createObject("SoundLibrary").add<SoundLibrary>();
                                   }});
    world.loadScene("First");
    frames(1);
    SoundLibrary* first = SoundLibrary::Instance();
    // The handle turns empty if its object is destroyed, so checking it after the load shows that
    // the first library itself survived, not a replacement.
    const auto kept = first->handle<SoundLibrary>();
    world.loadScene("Second");
    frames(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(SoundLibrary::Instance(), kept.get());
    EXPECT_EQ(world.findAll<SoundLibrary>().size(), 1U);
    EXPECT_TRUE(PlaySound(SoundClip::Popup_apear).isPlaying());
}

TEST_F(SoundLibraryTest, WithoutItsFilesTheGameGoesOnSilent) {
    // Set before the first lookup, to a folder this test puts no sounds in. PlaySound must still
    // return a source that can be queried.
    LevelSource::Of(world).assets = folder.path();
    for (const SoundClip clip : clips) {
        EXPECT_FALSE(library().ClipOf(clip).has_value());
        EXPECT_FALSE(PlaySound(clip).isPlaying());
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
