// The pass-phrase cipher against recorded encryptions, its round trips and layout, and its refusals.
#include "data/rijndael256.hpp"
#include "data/security.hpp"
#include "platform/base64.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <vector>

namespace kerb::data {
namespace {

struct Vector {
    std::string passPhrase;
    std::string plainText;
    std::string cipherText;
};

std::vector<Vector> recordedVectors() {
    std::ifstream file(KERB_SOURCE_DIR "/tests/data/cipher-vectors.json");
    EXPECT_TRUE(file) << "cipher-vectors.json not found";
    std::vector<Vector> vectors;
    for (const auto& entry : nlohmann::json::parse(file))
        vectors.push_back({entry.at("passPhrase"), entry.at("plainText"), entry.at("cipherText")});
    EXPECT_FALSE(vectors.empty());
    return vectors;
}

std::vector<std::uint8_t> decoded(std::string_view text) {
    auto bytes = platform::base64Decode(text);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string encoded(const std::vector<std::uint8_t>& bytes) {
    return platform::base64Encode(bytes);
}

TEST(Security, DecryptsTheRecordedTexts) {
    for (const auto& v : recordedVectors())
        EXPECT_EQ(Security::Decrypt(v.cipherText, v.passPhrase), v.plainText);
}

// The block cipher's encrypting direction against the recorded texts, independently of Decrypt: derive the
// key from the recorded salt, pad, chain, and compare every ciphertext block.
TEST(Rijndael256, EncryptsTheRecordedTextsBlockForBlock) {
    for (const auto& v : recordedVectors()) {
        const auto bytes = decoded(v.cipherText);
        ASSERT_GE(bytes.size(), 96u);
        std::array<std::uint8_t, 32> key{};
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(v.passPhrase.data(), static_cast<int>(v.passPhrase.size()),
                                         bytes.data(), 32, 1000, 32, key.data()),
                  1);
        const Rijndael256 cipher(key);
        std::vector<std::uint8_t> plain(v.plainText.begin(), v.plainText.end());
        plain.resize(plain.size() / 32 * 32 + 32, static_cast<std::uint8_t>(32 - v.plainText.size() % 32));
        ASSERT_EQ(plain.size(), bytes.size() - 64);
        Rijndael256::Block chain{};
        std::copy_n(bytes.begin() + 32, 32, chain.begin());
        for (std::size_t offset = 0; offset < plain.size(); offset += 32) {
            Rijndael256::Block block{};
            for (std::size_t i = 0; i < 32; ++i)
                block[i] = plain[offset + i] ^ chain[i];
            chain = cipher.encryptBlock(block);
            EXPECT_TRUE(
                std::equal(chain.begin(), chain.end(), bytes.begin() + 64 + static_cast<long>(offset)))
                << v.plainText << " block " << offset / 32;
        }
    }
}

TEST(Rijndael256, DecryptInvertsEncryptAndEveryKeyBitMatters) {
    std::mt19937 generator(11);
    const auto randomBlock = [&] {
        Rijndael256::Block block{};
        for (auto& byte : block)
            byte = static_cast<std::uint8_t>(generator());
        return block;
    };
    for (int trial = 0; trial < 16; ++trial) {
        const auto key = randomBlock();
        const auto plain = randomBlock();
        const Rijndael256 cipher(key);
        const auto sealed = cipher.encryptBlock(plain);
        EXPECT_NE(sealed, plain);
        EXPECT_EQ(cipher.decryptBlock(sealed), plain);
        auto otherKey = key;
        otherKey[static_cast<std::size_t>(trial) * 2] ^= 0x80;
        EXPECT_NE(Rijndael256(otherKey).encryptBlock(plain), sealed);
    }
}

TEST(Security, RoundTripsAndKeepsTheLengthLaw) {
    const std::vector<std::string> texts{"",
                                         "a",
                                         std::string(31, 'x'),
                                         std::string(32, 'y'),
                                         std::string(33, 'z'),
                                         "{\"Coins\":250,\"Level\":12}",
                                         "Grüße aus dem Parkhaus, 駐車場 🚗",
                                         std::string("nul\0inside", 10),
                                         std::string(1000, '#')};
    for (const auto& text : texts) {
        const std::string sealed = Security::Encrypt(text, "kerb");
        EXPECT_EQ(decoded(sealed).size(), 64 + 32 * (text.size() / 32 + 1)) << text;
        EXPECT_EQ(Security::Decrypt(sealed, "kerb"), text);
        EXPECT_EQ(Security::Decrypt(Security::Encrypt(text, "pässwörd 🔑"), "pässwörd 🔑"), text);
    }
}

TEST(Security, TwoEncryptionsDifferInSaltVectorAndCiphertext) {
    const auto first = decoded(Security::Encrypt("same text", "same phrase"));
    const auto second = decoded(Security::Encrypt("same text", "same phrase"));
    ASSERT_EQ(first.size(), second.size());
    EXPECT_FALSE(std::equal(first.begin(), first.begin() + 32, second.begin()));
    EXPECT_FALSE(std::equal(first.begin() + 32, first.begin() + 64, second.begin() + 32));
    EXPECT_FALSE(std::equal(first.begin() + 64, first.end(), second.begin() + 64));
}

TEST(Security, AWrongPassPhraseNeverGivesTheText) {
    for (const auto& v : recordedVectors())
        for (const std::string wrong : {"", "Kerb", "kerb ", "passwörd", "pässwörd!"}) {
            if (wrong == v.passPhrase) continue;
            EXPECT_THROW(Security::Decrypt(v.cipherText, wrong), DecryptError)
                << v.plainText << " / " << wrong;
        }
    // With fresh salts a wrong phrase passes the padding check about once in 256 tries, and even then
    // must not reproduce the text.
    const std::string text = "{\"Coins\":100}";
    for (int trial = 0; trial < 32; ++trial) {
        const std::string sealed = Security::Encrypt(text, "right" + std::to_string(trial));
        try {
            EXPECT_NE(Security::Decrypt(sealed, "wrong" + std::to_string(trial)), text);
        } catch (const DecryptError&) {
        }
    }
}

// The first recorded text is the empty one: a single block of 32 padding bytes, each 0x20. Changing the
// vector changes the decrypted block bit for bit, which reaches any padding byte.
TEST(Security, ChecksEveryPaddingByte) {
    const auto vectors = recordedVectors();
    ASSERT_EQ(vectors.front().plainText, "");
    const auto original = decoded(vectors.front().cipherText);
    ASSERT_EQ(original.size(), 96u);
    const auto withVectorByte = [&](std::size_t index, std::uint8_t plainWanted) {
        auto bytes = original;
        bytes[32 + index] ^= static_cast<std::uint8_t>(0x20 ^ plainWanted);
        return Security::Decrypt(encoded(bytes), vectors.front().passPhrase);
    };
    EXPECT_THROW(withVectorByte(31, 0x00), DecryptError); // a count of zero
    EXPECT_THROW(withVectorByte(31, 0x21), DecryptError); // a count beyond the block
    EXPECT_THROW(withVectorByte(31, 0xFF), DecryptError);
    EXPECT_THROW(withVectorByte(0, 0x1F), DecryptError);  // the farthest padding byte disagrees
    EXPECT_THROW(withVectorByte(17, 0x00), DecryptError); // a middle one
    // A shorter, consistent padding is valid and strips exactly its own bytes.
    EXPECT_EQ(withVectorByte(31, 0x01), std::string(31, ' '));
}

TEST(Security, RefusesTextsThatAreNotWholeEncryptions) {
    const auto vectors = recordedVectors();
    const auto& v = vectors.at(2);
    const auto bytes = decoded(v.cipherText);
    const auto cut = [&](std::size_t size) {
        return encoded(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size)));
    };
    auto longer = bytes;
    longer.resize(bytes.size() + 16, 0);
    std::string notBase64 = v.cipherText;
    notBase64[10] = '*';
    const std::vector<std::string> refused{"",
                                           "@@@@",
                                           notBase64,
                                           v.cipherText.substr(0, v.cipherText.size() - 1),
                                           v.cipherText + "\n",
                                           cut(0),
                                           cut(63),
                                           cut(64),               // salt and vector but no block
                                           cut(64 + 31),          // a part block
                                           cut(bytes.size() - 1), // a byte short of the last block
                                           encoded(longer)};      // half a block too many
    for (const auto& text : refused)
        EXPECT_THROW(Security::Decrypt(text, v.passPhrase), DecryptError) << text;

    // A flipped bit in the last block garbles that block; here it fails the padding check.
    auto damaged = bytes;
    damaged.back() ^= 0x04;
    EXPECT_THROW(Security::Decrypt(encoded(damaged), v.passPhrase), DecryptError);
}

TEST(Security, EntropyIsFreshEachTime) {
    EXPECT_NE(Security::Generate256BitsOfRandomEntropy(), Security::Generate256BitsOfRandomEntropy());
}

} // namespace
} // namespace kerb::data
