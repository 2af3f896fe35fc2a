// Clips: their length from samples, WAV and Ogg Vorbis files with no audio device open, and
// refusal of missing or damaged files with the file named.
#include "engine/audio/clip.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace kerb::engine::audio {
namespace {

namespace fs = std::filesystem;

// Measures clips built from raw samples, from WAV files written on the spot and from one Ogg
// Vorbis fixture, and checks that bad input is refused. The fixture class gives a test its own
// scratch directory; wav assembles a file in memory out of le and tag, and write puts it on disk
// for Clip::load. Damaged files are made by cutting or altering good ones, so each fails at a
// different point of the reader.
const fs::path kTone =
    fs::path(KERB_SOURCE_DIR) / "tests/engine/audio/fixtures/tone.ogg"; // 11025 frames at 22050 Hz

class ClipFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this class running side by side do not
        // delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("kerb-clip-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const fs::path file = dir_ / name;
        // The temporary stream closes here, so the bytes are flushed before the path is returned
        // and loaded.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    fs::path dir_;
};

// Appends the low `size` bytes of value, lowest first, whatever the byte order of the machine:
// 8000 (0x1F40) in four bytes becomes 40 1F 00 00. The size must not exceed 4, as a shift by 32
// bits or more is undefined.
void le(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void tag(std::vector<std::uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// A silent integer-sample WAV file.
std::vector<std::uint8_t> wav(std::uint32_t bits, std::uint32_t channels, std::uint32_t rate,
                              std::uint32_t frames) {
    // Bytes in one frame, all channels together: 16 bits in stereo make 4. Bits must be a multiple
    // of 8, or the division loses some.
    const std::uint32_t block = bits / 8 * channels;
    std::vector<std::uint8_t> out;
    tag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes, so the 44-byte header counts as 36. For 100 frames
    // of 16-bit mono it is 236.
    le(out, 36 + frames * block, 4);
    tag(out, "WAVEfmt ");
    le(out, 16, 4);
    // Format 1 is plain integer PCM.
    le(out, 1, 2);
    le(out, channels, 2);
    le(out, rate, 4);
    le(out, rate * block, 4);
    le(out, block, 2);
    le(out, bits, 2);
    tag(out, "data");
    le(out, frames * block, 4);
    // Eight-bit WAV samples are unsigned with silence at the middle, 0x80; wider ones are signed
    // with silence at 0.
    out.resize(out.size() + frames * block, bits == 8 ? 0x80 : 0);
    return out;
}

std::vector<std::uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Clip, FromSamplesLastsItsFramesOverTheRate) {
    struct Case {
        std::size_t samples;
        int channels;
        int rate;
        double seconds;
    };
    // Samples are counted over all channels: 8000 in stereo are 4000 frames, or 0.5 s at 8000 Hz.
    // Three at 2 Hz must give 1.5, not a whole number, and no samples at all is a valid clip of
    // length 0.
    for (const auto& c :
         {Case{44100, 1, 44100, 1.0}, Case{8000, 2, 8000, 0.5}, Case{3, 1, 2, 1.5}, Case{0, 1, 22050, 0.0}}) {
        const std::vector<float> samples(c.samples, 0.25F);
        const Clip clip = Clip::fromSamples("beep", samples, c.channels, c.rate);
        EXPECT_DOUBLE_EQ(clip.length(), c.seconds) << c.samples << " samples, " << c.channels << " channels";
        EXPECT_EQ(clip.name(), "beep");
    }
}

TEST(Clip, FromSamplesRejectsShapesThatDoNotFit) {
    const std::vector<float> three(3, 0.0F);
    // Three samples over three channels would make a whole frame, yet three channels are refused;
    // over two channels half a frame is left.
    for (const auto& [channels, rate] : {std::pair{0, 8000}, {3, 8000}, {1, 0}, {1, -44100}, {2, 8000}})
        EXPECT_THROW((void)Clip::fromSamples("bad", three, channels, rate), std::invalid_argument)
            << channels << " channels at " << rate;
}

TEST(Clip, CopiesShareOneSoundAndSeparateClipsDoNot) {
    const std::vector<float> samples(100, 0.5F);
    const Clip a = Clip::fromSamples("a", samples, 1, 8000);
    const Clip copy = a; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy, a);
    // Equality means the same sound object: equal names and samples are not enough.
    EXPECT_FALSE(Clip::fromSamples("a", samples, 1, 8000) == a);
}

TEST_F(ClipFiles, WavFilesGiveTheirLengthAndAreNamedAfterTheFile) {
    struct Case {
        std::uint32_t bits, channels, rate, frames;
        double seconds;
    };
    for (const auto& c :
         {Case{16, 1, 8000, 4000, 0.5}, Case{8, 2, 11025, 11025, 1.0}, Case{16, 2, 44100, 0, 0.0}}) {
        const Clip clip = Clip::load(write("Car_hit.wav", wav(c.bits, c.channels, c.rate, c.frames)));
        EXPECT_DOUBLE_EQ(clip.length(), c.seconds) << c.bits << " bits, " << c.channels << " channels";
        EXPECT_EQ(clip.name(), "Car_hit");
    }
}

TEST_F(ClipFiles, OggVorbisLengthComesFromTheLastPage) {
    const Clip clip = Clip::load(kTone);
    EXPECT_DOUBLE_EQ(clip.length(), 0.5);
    EXPECT_EQ(clip.name(), "tone");
}

TEST_F(ClipFiles, MissingAndDamagedFilesAreRefusedByName) {
    const auto ogg = readAll(kTone);
    // The edits below reach byte 29 and cut at 100, so a fixture that failed to open, read as
    // empty, must stop the test here.
    ASSERT_GT(ogg.size(), 200U);
    auto notVorbis = ogg;
    // An Ogg page header is 27 bytes plus its segment table, one byte here, so the packet starts
    // at 28 with a type byte and the letters "vorbis" begin at 29.
    notVorbis[29] = 'x'; // the codec tag of the first packet
    auto shortWav = wav(16, 1, 8000, 100);
    // Thirty bytes end inside the format chunk, whose body runs from byte 20 to 36.
    shortWav.resize(30);
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damaged{
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
        {"empty.ogg", {}},
        {"cut-header.wav", shortWav},
        {"cut-page.ogg", {ogg.begin(), ogg.begin() + 100}},
        {"cut-last-page.ogg", {ogg.begin(), ogg.end() - 10}},
        {"not-vorbis.ogg", notVorbis},
    };
    std::vector<fs::path> files{dir_ / "missing.wav"};
    for (const auto& [name, bytes] : damaged)
        files.push_back(write(name, bytes));
    for (const auto& file : files) {
        try {
            (void)Clip::load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const ClipError& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace kerb::engine::audio
