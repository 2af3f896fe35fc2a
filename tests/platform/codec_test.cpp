// Base64 and GZip: exact round trips, and refusal of every malformed, cut or oversized input.
#include "platform/base64.hpp"
#include "platform/gzip.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kerb::platform {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Deterministic bytes that do not compress.
std::string noise(std::size_t size) {
    std::mt19937 generator(7);
    std::string text(size, '\0');
    for (auto& c : text)
        c = static_cast<char>(generator() & 0xFF);
    return text;
}

TEST(Base64, EncodesTheStandardVectors) {
    const std::vector<std::pair<std::string, std::string>> vectors{{"", ""},
                                                                   {"f", "Zg=="},
                                                                   {"fo", "Zm8="},
                                                                   {"foo", "Zm9v"},
                                                                   {"foob", "Zm9vYg=="},
                                                                   {"fooba", "Zm9vYmE="},
                                                                   {"foobar", "Zm9vYmFy"},
                                                                   {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(base64Encode(plain), text);
        EXPECT_EQ(base64Decode(text), bytesOf(plain)) << text;
    }
}

TEST(Base64, RoundTripsEveryByteAtEveryLengthRemainder) {
    std::vector<std::uint8_t> bytes;
    for (int length = 0; length < 260; ++length) {
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << length;
        bytes.push_back(static_cast<std::uint8_t>(255 - length % 256));
    }
}

TEST(Base64, RefusesAnythingButTheStrictForm) {
    const std::vector<std::string> refused{
        "Zg",                    // length not a multiple of four
        "Zm9vY",                 // length not a multiple of four
        "Zg=",                   // padding that leaves the length short
        "Z===",                  // three padding characters
        "====",                  // padding only
        "=Zg=",                  // padding at the front
        "Zg==Zm8=",              // padding in the middle
        "Zg=a",                  // data after padding
        "Zh==",                  // non-zero bits after the last byte (two padding characters)
        "Zm9=",                  // non-zero bits after the last byte (one padding character)
        "Zm9v\n",                // line break
        "Zm9v Zm8=",             // space
        "Zm9-",                  // URL-safe alphabet
        "Zm9_",                  // URL-safe alphabet
        "Zm9*",                  // outside every alphabet
        std::string("Zm\0v", 4), // NUL byte
        "Zm9\xC3",               // high byte
    };
    for (const auto& text : refused)
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

TEST(Gzip, RoundTripsAndWritesARealGzipStream) {
    for (const std::string& text : {std::string(), std::string("{\"coins\":120,\"level\":7}"),
                                    std::string(200000, 'x'), noise(300000)}) {
        const auto stream = gzipCompress(text);
        ASSERT_GE(stream.size(), 18u);
        EXPECT_EQ(stream[0], 0x1F);
        EXPECT_EQ(stream[1], 0x8B);
        EXPECT_EQ(stream[2], 0x08); // deflate
        EXPECT_EQ(gzipDecompress(stream), text);
        EXPECT_EQ(decompressFromBase64(compressToBase64(text)), text);
    }
}

TEST(Gzip, RefusesEveryCutStream) {
    const auto stream = gzipCompress(noise(3000) + std::string(3000, 'a'));
    for (std::size_t length = 0; length < stream.size(); ++length)
        EXPECT_EQ(gzipDecompress(std::span(stream).first(length)), std::nullopt) << length;
}

TEST(Gzip, RefusesDamagedStreams) {
    const std::string text = "The quick brown car parks by the kerb. " + std::string(500, 'k');
    const auto good = gzipCompress(text);
    ASSERT_EQ(gzipDecompress(good), text);
    const auto damagedAt = [&](std::size_t index) {
        auto stream = good;
        stream[index] ^= 0x01;
        return stream;
    };
    EXPECT_EQ(gzipDecompress(damagedAt(0)), std::nullopt);               // magic number
    EXPECT_EQ(gzipDecompress(damagedAt(12)), std::nullopt);              // deflate data
    EXPECT_EQ(gzipDecompress(damagedAt(good.size() - 6)), std::nullopt); // CRC-32
    EXPECT_EQ(gzipDecompress(damagedAt(good.size() - 2)), std::nullopt); // length
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_EQ(gzipDecompress(trailing), std::nullopt);
    EXPECT_EQ(gzipDecompress(bytesOf(text)), std::nullopt); // not compressed at all
    EXPECT_EQ(decompressFromBase64("not base64!"), std::nullopt);
    EXPECT_EQ(decompressFromBase64(base64Encode(text)), std::nullopt);
}

TEST(Gzip, HonoursTheLimitToTheByte) {
    const std::string text = noise(100000);
    const auto stream = gzipCompress(text);
    EXPECT_EQ(gzipDecompress(stream, text.size()), text);
    EXPECT_EQ(gzipDecompress(stream, text.size() - 1), std::nullopt);
    EXPECT_EQ(gzipDecompress(gzipCompress(""), 0), "");
    EXPECT_EQ(decompressFromBase64(compressToBase64(text), text.size() - 1), std::nullopt);
}

TEST(Gzip, RefusesABombAtTheDefaultLimit) {
    // A few kilobytes that would inflate past the default 16 MiB limit.
    const std::string bomb(defaultDecompressLimit + 1, '\0');
    const auto stream = gzipCompress(bomb);
    ASSERT_LT(stream.size(), 64u * 1024u);
    EXPECT_EQ(gzipDecompress(stream), std::nullopt);
    EXPECT_EQ(gzipDecompress(stream, bomb.size())->size(), bomb.size());
}

} // namespace
} // namespace kerb::platform
