// The game's seven sound clips and the one persistent holder they are reached through. The clips are read
// from the sounds folder by name (a WAV or Ogg Vorbis file named after the clip); how each is played (its
// track, volume and looping) comes from the sound table beside the other tables. Code plays a clip through
// `PlaySound`, which passes it to the world's sound manager.
#pragma once

#include "engine/audio/clip.hpp"
#include "engine/audio/sound_manager.hpp"
#include "framework/singleton_component.hpp"
#include "game/puzzle/level_flow.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kerb::platform {
class FileSystem;
}

namespace Game::Gameplay::Scripts::Ui {

using kerb::engine::audio::Clip;

// How one clip is played.
struct SoundUse {
    kerb::engine::audio::Track track = kerb::engine::audio::Track::Effects;
    float volume = 1;
    kerb::engine::audio::Loop loop = kerb::engine::audio::Loop::Once;
};

// The clips, each empty when its file is missing or unreadable (logged once, naming the file): a missing
// sound never stops the game.
struct AudioLibrary {
    std::optional<Clip> Car_run;
    std::optional<Clip> Car_hit;
    std::optional<Clip> Car_full;
    std::optional<Clip> Enter_car;
    std::optional<Clip> Level_complete;
    std::optional<Clip> Popup_apear;
    std::optional<Clip> Background_music;

    // Per clip, in the order of the fields above (and of SoundClip).
    std::array<SoundUse, 7> uses{};

    static constexpr std::string_view SoundsFolder = "sounds";
    static constexpr std::string_view TableFile = "tables/sounds.json";

    // The clips from the sounds folder under `assets` and their uses from the sound table (a JSON object
    // keyed by clip name with "track" ("effects" or "music"), "volume" and "loop"); a missing or damaged
    // table is logged and every clip plays once on the effects track at full volume.
    [[nodiscard]] static AudioLibrary Load(kerb::platform::FileSystem& fs,
                                           const std::filesystem::path& assets);

    [[nodiscard]] std::optional<Clip>& ClipOf(SoundClip clip);
    [[nodiscard]] const std::optional<Clip>& ClipOf(SoundClip clip) const;
    [[nodiscard]] const SoundUse& UseOf(SoundClip clip) const {
        return uses.at(static_cast<std::size_t>(clip));
    }
};

class SoundLibrary final : public TovanCore::Base::SingletonComponent<SoundLibrary> {
  public:
    static constexpr std::string_view ClassName = "SoundLibrary";

    AudioLibrary audioLibrary;

    // Registers itself and keeps its object across scene loads.
    void awake() override;
};

// Plays a clip the way the sound table says, its volume times `volume`, at a position; nothing when there is
// no sound library, no sound manager, or the clip is missing.
kerb::engine::audio::Source PlaySound(SoundClip clip, glm::vec3 position = glm::vec3(0.0F),
                                      float volume = 1.0F);

} // namespace Game::Gameplay::Scripts::Ui
