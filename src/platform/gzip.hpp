// GZip streams of text, and "Base64 of GZip", the string form in which the typed store and the cloud save
// keep their compressed values. Decompression trusts nothing it reads: a damaged, cut or oversized stream
// gives no value, and output stops growing as soon as it would pass the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

inline constexpr std::size_t defaultDecompressLimit = 16 * 1024 * 1024;

std::vector<std::uint8_t> gzipCompress(std::string_view text);

// No value for a stream that fails its checks, ends early, has bytes after its end, or decompresses to
// more than `limit` bytes.
std::optional<std::string> gzipDecompress(std::span<const std::uint8_t> stream,
                                          std::size_t limit = defaultDecompressLimit);

std::string compressToBase64(std::string_view text);
std::optional<std::string> decompressFromBase64(std::string_view text,
                                                std::size_t limit = defaultDecompressLimit);

} // namespace kerb::platform
