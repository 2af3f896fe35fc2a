/*
 * Holds a sound as encoded bytes, measures its length from those bytes alone, and decodes it only
 * when a mixer asks. Loading a file and generating samples both end in the same shared data, which
 * chunk() later decodes through SDL_mixer. The decoded form is cached with the mixer format it was
 * made for, so a changed format leads to a new decode from the kept bytes.
 */
#include "engine/audio/clip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <spdlog/spdlog.h>
#include <string_view>
#include <vector>

namespace kerb::engine::audio {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Little-endian read, from the highest byte down: 44 AC 00 00 (hex) becomes 0xAC44, or 44100. It
// checks no bounds, so the caller must know that `size` bytes exist at `at`.
std::uint64_t readLe(const Bytes& bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8U) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

void writeLe(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void writeTag(Bytes& bytes, std::string_view tag) {
    bytes.insert(bytes.end(), tag.begin(), tag.end());
}

// The size is tested first, so input too short for the tag gives false rather than a read past the
// end.
bool startsWith(const Bytes& bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// SDL reads the header and samples; the length follows from the sample count.
std::optional<double> wavLength(const Bytes& bytes) {
    SDL_AudioSpec layout{};
    Uint8* buffer = nullptr;
    Uint32 size = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &layout, &buffer,
                       &size) == nullptr)
        return std::nullopt;
    // Only the byte count and layout are needed, so the decoded samples are released at once.
    SDL_FreeWAV(buffer);
    // One frame is a sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes at 44100 Hz last one second.
    const auto frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels);
    if (frameBytes <= 0 || layout.freq <= 0) return std::nullopt;
    return static_cast<double>(size) / frameBytes / layout.freq;
}

// Walks the pages of an Ogg Vorbis stream: the rate is in the first packet, and the
// last page's granule position counts the samples of one channel.
std::optional<double> oggLength(const Bytes& bytes) {
    constexpr std::size_t kPageHeader = 27;
    std::optional<std::uint64_t> rate;
    std::optional<std::uint64_t> samples;
    // Each size check comes before the reads it guards, and a page cut short or stray bytes
    // between pages reject the whole sound. A page advances by at least its 27 header bytes, so
    // the loop ends.
    for (std::size_t page = 0; page < bytes.size();) {
        if (!startsWith(bytes, page, "OggS") || bytes.size() < page + kPageHeader) return std::nullopt;
        // Byte 26 counts the entries of the table that follows the header; the body's size is
        // their sum. Entries 255, 255 and 10 mean a body of 520 bytes.
        const std::size_t segments = bytes[page + 26];
        const std::size_t body = page + kPageHeader + segments;
        if (bytes.size() < body) return std::nullopt;
        std::size_t bodySize = 0;
        for (std::size_t i = 0; i < segments; ++i)
            bodySize += bytes[page + kPageHeader + i];
        if (bytes.size() < body + bodySize) return std::nullopt;
        if (!rate) {
            // The first packet has a type byte of 1, "vorbis", a 4-byte version and a channel
            // byte, which puts the rate at offset 1 + 6 + 4 + 1 = 12. Its four bytes end at 16,
            // hence the minimum size.
            if (bodySize < 16 || bytes[body] != 1 || !startsWith(bytes, body + 1, "vorbis"))
                return std::nullopt;
            rate = readLe(bytes, body + 12, 4);
        }
        const auto granule = readLe(bytes, page + 6, 8);
        if (granule != UINT64_MAX) samples = granule; // pages that end no packet carry all ones
        page = body + bodySize;
    }
    if (!rate || *rate == 0 || !samples) return std::nullopt;
    return static_cast<double>(*samples) / static_cast<double>(*rate);
}

} // namespace

// Shared by all copies of a clip, so a decode made through one serves the others. The first three
// fields are filled by position in load() and fromSamples(), so their order matters.
struct Clip::Data {
    std::string name;
    Bytes bytes;
    double length = 0;
    // The decoded form and the mixer format it was made for.
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    // Zero until the first decode; an open mixer's frequency is not zero, so the first chunk()
    // call always decodes.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Whether the latest decode failed; it keeps the warning from being repeated until a decode
    // succeeds again.
    bool failed = false;
};

Clip::Clip(std::shared_ptr<Data> data) : data_(std::move(data)) {}

Clip Clip::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ClipError("cannot read sound " + file.string());
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<double> length;
    // The leading bytes choose the reader, not the file extension. Bytes 4 to 7 of a RIFF file
    // hold a size and are skipped.
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) {
        length = wavLength(bytes);
    } else if (startsWith(bytes, 0, "OggS")) {
        length = oggLength(bytes);
    }
    if (!length) throw ClipError("not a WAV or Ogg Vorbis sound: " + file.string());
    return Clip(std::make_shared<Data>(Data{file.stem().string(), std::move(bytes), *length}));
}

Clip Clip::fromSamples(std::string name, std::span<const float> samples, int channels, int rate) {
    if (channels < 1 || channels > 2 || rate <= 0 || samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("sound " + name + ": bad channels, rate or sample count");
    // Kept as a 16-bit WAV image, so the mixer decodes it as it does a file.
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    Bytes bytes;
    bytes.reserve(44 + dataSize);
    writeTag(bytes, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36,
    // plus the samples.
    writeLe(bytes, 36 + dataSize, 4);
    writeTag(bytes, "WAVEfmt ");
    writeLe(bytes, 16, 4);
    writeLe(bytes, 1, 2); // integer samples
    writeLe(bytes, static_cast<std::uint32_t>(channels), 2);
    writeLe(bytes, static_cast<std::uint32_t>(rate), 4);
    writeLe(bytes, static_cast<std::uint32_t>(rate) * blockAlign, 4);
    writeLe(bytes, blockAlign, 2);
    writeLe(bytes, 16, 2);
    writeTag(bytes, "data");
    writeLe(bytes, dataSize, 4);
    for (const float sample : samples) {
        // std::clamp would pass a NaN through, and std::lround has no defined result for it, so it
        // becomes silence first.
        const float clamped = std::isnan(sample) ? 0.0F : std::clamp(sample, -1.0F, 1.0F);
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767, and -1 gives -32767,
        // stored as the bytes 01 80 (hex).
        writeLe(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0F))),
                2);
    }
    // The count covers all channels: 88200 stereo samples at 44100 Hz are 44100 frames, one
    // second.
    const double length = static_cast<double>(samples.size()) / channels / rate;
    return Clip(std::make_shared<Data>(Data{std::move(name), std::move(bytes), length}));
}

const std::string& Clip::name() const {
    return data_->name;
}
double Clip::length() const {
    return data_->length;
}

Mix_Chunk* Clip::chunk() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return nullptr;
    Data& data = *data_;
    if (frequency != data.frequency || format != data.format || channels != data.channels) {
        // Replacing the chunk frees the old one, so a pointer returned for the earlier format must
        // not be used after this.
        data.chunk.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size())), 1));
        // Recorded even when decoding failed, so a bad clip is not decoded again at every play,
        // only when the format changes.
        data.frequency = frequency;
        data.format = format;
        data.channels = channels;
        if (!data.chunk && !data.failed)
            spdlog::warn("audio: cannot decode {}: {}", data.name, Mix_GetError());
        data.failed = !data.chunk;
    }
    return data.chunk.get();
}

} // namespace kerb::engine::audio
