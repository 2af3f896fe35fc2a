#include "platform/gzip.hpp"

#include "platform/base64.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <zlib.h>

namespace kerb::platform {

namespace {

// Window bits 15 plus 16 select the GZip wrapper (header and CRC-32 trailer) in both directions.
constexpr int gzipWindowBits = 15 + 16;
constexpr int memoryLevel = 8;
// zlib counts in unsigned int; larger buffers are fed in chunks of this size.
constexpr std::size_t maxChunk = std::numeric_limits<unsigned int>::max();

unsigned int chunkOf(std::size_t remaining) {
    return static_cast<unsigned int>(std::min(remaining, maxChunk));
}

// Owns a zlib stream from a successful start to its end call, `End` being deflateEnd or inflateEnd.
template <int (*End)(z_streamp)> class ZStream {
  public:
    template <class Start> explicit ZStream(Start start) {
        if (start(stream_) != Z_OK) throw std::runtime_error("zlib could not start a stream");
    }
    ~ZStream() { End(&stream_); }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;
    z_stream& operator*() { return stream_; }

  private:
    z_stream stream_{};
};

} // namespace

std::vector<std::uint8_t> gzipCompress(std::string_view text) {
    ZStream<deflateEnd> deflater([](z_stream& z) {
        return deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindowBits, memoryLevel,
                            Z_DEFAULT_STRATEGY);
    });
    z_stream& z = *deflater;
    // zlib does not write through next_in; the cast only meets its C signature.
    auto* input = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    std::size_t inputLeft = text.size();
    std::vector<std::uint8_t> out(deflateBound(&z, chunkOf(text.size())) + 32);
    std::size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0 && inputLeft > 0) {
            z.next_in = input;
            z.avail_in = chunkOf(inputLeft);
            input += z.avail_in;
            inputLeft -= z.avail_in;
        }
        if (produced == out.size()) out.resize(out.size() * 2);
        z.next_out = out.data() + produced;
        z.avail_out = chunkOf(out.size() - produced);
        const unsigned int room = z.avail_out;
        status = deflate(&z, inputLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (status == Z_STREAM_ERROR) throw std::runtime_error("gzipCompress: zlib failed");
        produced += room - z.avail_out;
    }
    out.resize(produced);
    return out;
}

std::optional<std::string> gzipDecompress(std::span<const std::uint8_t> stream, std::size_t limit) {
    if (stream.size() > maxChunk) return std::nullopt;
    ZStream<inflateEnd> inflater([](z_stream& z) { return inflateInit2(&z, gzipWindowBits); });
    z_stream& z = *inflater;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<unsigned int>(stream.size());
    // Room for one byte beyond the limit: producing it proves the stream too large without inflating more.
    const std::size_t ceiling = limit == std::numeric_limits<std::size_t>::max() ? limit : limit + 1;
    std::string out;
    constexpr std::size_t step = 64 * 1024;
    for (;;) {
        const std::size_t produced = out.size();
        const std::size_t room = std::min(step, ceiling - produced);
        if (room == 0) return std::nullopt;
        out.resize(produced + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = static_cast<unsigned int>(room);
        const int status = inflate(&z, Z_NO_FLUSH);
        out.resize(produced + room - z.avail_out);
        if (out.size() > limit) return std::nullopt;
        if (status == Z_STREAM_END) break;
        // The output always has room, so Z_BUF_ERROR means the input ran out before the end: a cut stream.
        if (status != Z_OK) return std::nullopt;
    }
    if (z.avail_in != 0) return std::nullopt;
    return out;
}

std::string compressToBase64(std::string_view text) {
    return base64Encode(gzipCompress(text));
}

std::optional<std::string> decompressFromBase64(std::string_view text, std::size_t limit) {
    const auto stream = base64Decode(text);
    if (!stream) return std::nullopt;
    return gzipDecompress(*stream, limit);
}

} // namespace kerb::platform
