/*
 * Loads the sound clips from the assets and plays them by enumerator. `awake` fills the library in
 * two passes: first the clips from their files, then the track, volume and looping of each from
 * the sound table. `PlaySound` reaches both through the singleton and joins them in one call to
 * the sound manager. A missing file or table entry affects that clip alone.
 */
#include "game/ui/sound_library.hpp"

#include "engine/audio/audio_system.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/ui/asset_json.hpp"

#include <algorithm>
#include <cctype>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::audio::Loop;
using kerb::engine::audio::Track;
using kerb::platform::Json;

// A clip not listed here is neither loaded nor given its table settings. A new one also needs a
// field, a case in `clipOf` and room in `uses`, which is indexed by the enumerator's value.
constexpr std::array<SoundClip, 7> allClips{
    SoundClip::Car_run,        SoundClip::Car_hit,     SoundClip::Car_full,        SoundClip::Enter_car,
    SoundClip::Level_complete, SoundClip::Popup_apear, SoundClip::Background_music};

std::string lowered(std::string_view s) {
    std::string out(s);
    // `std::tolower` is undefined for negative values other than EOF, which a plain `char` may
    // hold, hence the `unsigned char`.
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The clip's file: its name, as written or in lower case, as Ogg Vorbis or WAV.
std::optional<Clip> loadClip(kerb::platform::FileSystem& fs, const std::filesystem::path& folder,
                             std::string_view name) {
    // For Car_run the order is Car_run.ogg, Car_run.wav, car_run.ogg, car_run.wav; the first that
    // exists decides.
    for (const std::string& stem : {std::string(name), lowered(name)})
        for (const char* extension : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / (stem + extension);
            if (!fs.exists(file)) continue;
            try {
                return Clip::load(file);
            } catch (const kerb::engine::audio::ClipError& e) {
                // An unreadable file ends the search: the names after it are not tried.
                spdlog::error("sound {}: {}", name, e.what());
                return std::nullopt;
            }
        }
    spdlog::error("sound {}: no {}.ogg or {}.wav in {}", name, name, name, folder.string());
    return std::nullopt;
}

// A field that is absent or of the wrong type keeps its default: effects track, full volume,
// played once. A track string other than "music" means effects, and a volume of 1.5 becomes 1.
SoundUse readUse(const Json& entry, std::string_view name) {
    SoundUse use;
    if (!entry.is_object()) {
        spdlog::error("{}: \"{}\" is not an object", AudioLibrary::TableFile, name);
        return use;
    }
    if (const auto it = entry.find("track"); it != entry.end() && it->is_string())
        use.track = it->get<std::string>() == "music" ? Track::Music : Track::Effects;
    if (const auto it = entry.find("volume"); it != entry.end() && it->is_number())
        use.volume = std::clamp(it->get<float>(), 0.0F, 1.0F);
    if (const auto it = entry.find("loop"); it != entry.end() && it->is_boolean())
        use.loop = it->get<bool>() ? Loop::Forever : Loop::Once;
    return use;
}

// The field of a clip, for the library as it is, const or not.
template <class Library> auto& clipOf(Library& library, SoundClip clip) {
    switch (clip) {
    case SoundClip::Car_run:
        return library.Car_run;
    case SoundClip::Car_hit:
        return library.Car_hit;
    case SoundClip::Car_full:
        return library.Car_full;
    case SoundClip::Enter_car:
        return library.Enter_car;
    case SoundClip::Level_complete:
        return library.Level_complete;
    case SoundClip::Popup_apear:
        return library.Popup_apear;
    // Leaves the switch so that the function ends in a return whatever the value.
    case SoundClip::Background_music:
        break;
    }
    return library.Background_music;
}

} // namespace

std::optional<Clip>& AudioLibrary::ClipOf(SoundClip clip) {
    return clipOf(*this, clip);
}
const std::optional<Clip>& AudioLibrary::ClipOf(SoundClip clip) const {
    return clipOf(*this, clip);
}

// Fills the clips alone; `uses` keeps its defaults until `awake` reads the table.
AudioLibrary AudioLibrary::Load(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    AudioLibrary library;
    for (const SoundClip clip : allClips)
        library.ClipOf(clip) = loadClip(fs, assets / SoundsFolder, memberName(clip));
    return library;
}

void SoundLibrary::awake() {
    SingletonComponent::awake();
    // The base class may have destroyed this object in its own `awake`; then nothing is loaded or
    // kept alive.
    if (destroyed()) return;
    KeepAlive();
    kerb::engine::World& w = world();
    // The assignment replaces the whole library, `uses` included, so the table has to be read
    // after it.
    if (LevelSource& source = LevelSource::Of(w); source.fileSystem)
        audioLibrary = AudioLibrary::Load(*source.fileSystem, source.assets);
    if (const std::optional<Json> table = ReadAssetJson(w, AudioLibrary::TableFile))
        for (const SoundClip clip : allClips)
            if (const auto it = table->find(memberName(clip)); it != table->end())
                audioLibrary.uses.at(static_cast<std::size_t>(clip)) = readUse(*it, memberName(clip));
}

kerb::engine::audio::Source PlaySound(SoundClip clip, glm::vec3 position, float volume) {
    SoundLibrary* library = SoundLibrary::Instance();
    if (!library) return {};
    auto* audio = library->world().findSystem<kerb::engine::AudioSystem>();
    const std::optional<Clip>& sound = library->audioLibrary.ClipOf(clip);
    if (!audio || !sound) return {};
    const SoundUse& use = library->audioLibrary.UseOf(clip);
    // The two volumes multiply: 0.5 in the table and 0.8 from the caller play at 0.4.
    return audio->sounds().play(*sound, use.track, position, use.volume * volume, use.loop);
}

} // namespace Game::Gameplay::Scripts::Ui
