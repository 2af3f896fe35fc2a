// soundmaker: synthesises the game's seven sound clips and writes them as Ogg Vorbis files into
// a folder (the game's are in assets/sounds). The same build always writes the same bytes.
#include "clips.hpp"
#include "loudness.hpp"
#include "vorbis_file.hpp"

#include <CLI/CLI.hpp>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kerb::soundmaker;

struct Recipe {
    std::string_view name;
    std::vector<Track> (*make)();
    double targetLufs;
};

template <Track (*F)()> std::vector<Track> mono() {
    return {F()};
}
std::vector<Track> stereoMusic() {
    Stereo music = backgroundMusic();
    return {std::move(music[0]), std::move(music[1])};
}

// Effects sit around -12 LUFS; the music well below them, under the game.
constexpr double kEffects = -12.0;
constexpr double kMusic = -19.0;
// Sample peaks stay below this, leaving room for what the lossy encoding adds, so the decoded
// files peak under -1 dBFS.
constexpr double kCeilingDb = -1.8;
constexpr float kQuality = 0.7f;

constexpr std::array<Recipe, 7> kRecipes{{
    {"Car_run", mono<carRun>, kEffects},
    {"Car_hit", mono<carHit>, kEffects},
    {"Car_full", mono<carFull>, kEffects},
    {"Enter_car", mono<enterCar>, kEffects},
    {"Level_complete", mono<levelComplete>, kEffects},
    {"Popup_apear", mono<popupAppear>, kEffects},
    {"Background_music", stereoMusic, kMusic},
}};

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Synthesises the game's sound clips as Ogg Vorbis files."};
    std::filesystem::path folder;
    cli.add_option("folder", folder, "Folder to write the clips into")->required();
    CLI11_PARSE(cli, argc, argv);

    try {
        std::filesystem::create_directories(folder);
        for (const Recipe& recipe : kRecipes) {
            std::vector<Track> channels = recipe.make();
            // A plain gain: the loudness is reached unless the peak would pass the ceiling first.
            const double gain = levelGain(channels, recipe.targetLufs, kCeilingDb);
            for (Track& track : channels)
                scale(track, gain);
            const std::filesystem::path file = folder / (std::string(recipe.name) + ".ogg");
            writeOggVorbis(file, channels, recipe.name, kQuality);
            std::printf("%-17s %zu ch %6.3f s  peak %6.2f dBFS  %6.2f LUFS\n",
                        std::string(recipe.name).c_str(), channels.size(), secondsAt(channels.front().size()),
                        toDb(peak(channels)), loudness(channels));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundmaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
