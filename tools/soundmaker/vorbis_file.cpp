/*
 * Encodes float tracks to Vorbis packets, packs these into Ogg pages and streams them to a
 * temporary file that replaces the target at the end. The constructor writes the header pages,
 * write() feeds samples chunk by chunk, and finish() must follow the last write() to bring out
 * what the encoder still holds. A failed page write leaves the file stream in its failed state,
 * which is looked at once, after closing.
 */
#include "vorbis_file.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vorbis/vorbisenc.h>

namespace kerb::soundmaker {

namespace {

constexpr std::size_t kChunk = 4096;

// The encoder's state, torn down in the reverse order of its set-up.
class Encoder {
  public:
    Encoder(int channels, float quality, std::string_view title, std::ofstream& out) : out_(out) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, kRate, quality) != 0) {
            // A constructor that throws gets no destructor call, so info_ is cleared here by hand.
            vorbis_info_clear(&info_);
            throw EncodeError("the encoder refuses " + std::to_string(channels) +
                              " channels at this quality");
        }
        vorbis_comment_init(&comment_);
        const std::string tag(title);
        vorbis_comment_add_tag(&comment_, "TITLE", tag.c_str());
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, serialOf(title));

        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a fresh page, as players expect.
        while (ogg_stream_flush(&stream_, &page_) != 0)
            writePage();
    }
    // dsp_ and block_ keep pointers to sibling members, so a copy would point into the original.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    // The count must be above zero, since libvorbis takes a zero count as the end of the stream.
    void write(std::span<const Track> channels, std::size_t from, std::size_t count) {
        float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
        for (std::size_t c = 0; c < channels.size(); ++c)
            std::copy_n(channels[c].begin() + static_cast<std::ptrdiff_t>(from), count, buffer[c]);
        vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
        drain();
    }

    void finish() {
        // Marks the end of the stream; the final packet then lets pageout release a last, partly
        // filled page.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
    }

  private:
    // FNV-1a of the title: a stable serial number for each clip.
    static int serialOf(std::string_view title) {
        std::uint32_t hash = 2166136261u;
        for (char ch : title)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        return static_cast<int>(hash & 0x7fffffffu);
    }

    // Passes data on in three nested stages, each emptied before the next feed: blocks from the
    // samples, packets from the bitrate manager, pages from the Ogg stream. One feed may yield no
    // block at all, as the encoder waits for enough samples.
    void drain() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_) != 0)
                    writePage();
            }
        }
    }

    // page_ points into the stream's own memory, so it must be written before the next call on
    // stream_.
    void writePage() {
        out_.write(reinterpret_cast<const char*>(page_.header), page_.header_len);
        out_.write(reinterpret_cast<const char*>(page_.body), page_.body_len);
    }

    std::ofstream& out_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    ogg_page page_{};
};

} // namespace

void writeOggVorbis(const std::filesystem::path& file, std::span<const Track> channels,
                    std::string_view title, float quality) {
    if (channels.empty() || channels.size() > 2)
        throw EncodeError(file.string() + ": a sound has one or two channels");
    const std::size_t length = channels.front().size();
    for (const Track& track : channels)
        if (track.size() != length) throw EncodeError(file.string() + ": the channels differ in length");

    // Written beside the file and renamed over it, so a failed run leaves no half a clip behind.
    std::filesystem::path partial = file;
    partial += ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw EncodeError(partial.string() + ": cannot be opened for writing");
    try {
        Encoder encoder(static_cast<int>(channels.size()), quality, title, out);
        // 10000 samples go in as 4096, 4096 and 1808; empty tracks skip the loop and go straight
        // to finish().
        for (std::size_t from = 0; from < length; from += kChunk)
            encoder.write(channels, from, std::min(kChunk, length - from));
        encoder.finish();
    } catch (const EncodeError& e) {
        std::filesystem::remove(partial);
        throw EncodeError(file.string() + ": " + e.what());
    }
    // Closing flushes the buffer, so a full disk may show only now; the check has to come after it
    // and before the rename.
    out.close();
    if (!out) {
        std::filesystem::remove(partial);
        throw EncodeError(file.string() + ": writing failed");
    }
    std::filesystem::rename(partial, file);
}

} // namespace kerb::soundmaker
