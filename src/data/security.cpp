/*
 * Encrypts text under a pass phrase and reverses it, with the 32-byte block cipher run in cipher
 * block chaining. Each encrypted text carries its own salt and initialisation vector in front of
 * the blocks, all wrapped in Base64, so decryption needs only the text and the pass phrase. Both
 * directions derive the key through the same helper, so a change to the derivation or the layout
 * makes existing texts unreadable.
 */
#include "data/security.hpp"

#include "data/rijndael256.hpp"
#include "platform/base64.hpp"
#include "platform/secure_random.hpp"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <span>
#include <vector>

namespace kerb::data {

namespace {

constexpr std::size_t KeyBytes = Security::Keysize / 8;
constexpr std::size_t BlockBytes = Rijndael256::BlockSize;
constexpr std::size_t HeaderBytes = KeyBytes + BlockBytes; // salt, then initialisation vector
// One 32-byte array type serves as salt, vector and key, and the vector is also used directly as a
// cipher block, so these sizes must agree.
static_assert(KeyBytes == Rijndael256::KeySize && BlockBytes == KeyBytes);

using Bytes = std::array<std::uint8_t, KeyBytes>;

// Wipes a derived key when it goes out of scope.
struct DerivedKey {
    Bytes bytes{};
    DerivedKey() = default;
    // Not copyable, so there is no second key buffer to wipe.
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// The salt must be the one stored with the text, since another salt gives another key. The length
// check guards the narrowing to int that the OpenSSL call needs.
Rijndael256 cipherFor(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    if (passPhrase.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("pass phrase too long");
    DerivedKey key;
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), Security::DerivationIterations,
                               static_cast<int>(key.bytes.size()), key.bytes.data()) != 1)
        throw std::runtime_error("key derivation failed");
    // The cipher expands the key into its own round keys, so the local key can be wiped on return.
    return Rijndael256(key.bytes);
}

// The caller must ensure that a whole block lies at the offset; nothing is checked here.
Rijndael256::Block blockAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    Rijndael256::Block block{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), BlockBytes, block.begin());
    return block;
}

void xorInto(Rijndael256::Block& block, const Rijndael256::Block& other) {
    for (std::size_t i = 0; i < BlockBytes; ++i)
        block[i] ^= other[i];
}

} // namespace

std::array<std::uint8_t, Security::Keysize / 8> Security::Generate256BitsOfRandomEntropy() {
    return platform::secureRandom32();
}

// Salt and vector are drawn anew on each call, so equal texts encrypt differently.
std::string Security::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    const Bytes salt = Generate256BitsOfRandomEntropy();
    const Bytes iv = Generate256BitsOfRandomEntropy();
    const Rijndael256 cipher = cipherFor(passPhrase, salt);

    // PKCS7: 1 to 32 bytes, each holding the count, so a text that fills its blocks gains a whole block.
    const std::size_t padding = BlockBytes - plainText.size() % BlockBytes;
    // A 40-byte text gets 24 padding bytes, giving 64 + 40 + 24 = 128 bytes before Base64.
    std::vector<std::uint8_t> out(HeaderBytes + plainText.size() + padding);
    std::copy(salt.begin(), salt.end(), out.begin());
    std::copy(iv.begin(), iv.end(), out.begin() + KeyBytes);
    std::copy(plainText.begin(), plainText.end(), out.begin() + HeaderBytes);
    std::fill(out.end() - static_cast<std::ptrdiff_t>(padding), out.end(),
              static_cast<std::uint8_t>(padding));

    Rijndael256::Block chain = iv;
    for (std::size_t offset = HeaderBytes; offset < out.size(); offset += BlockBytes) {
        // The block is copied out first because its encrypted form overwrites the same place in
        // the buffer.
        Rijndael256::Block block = blockAt(out, offset);
        xorInto(block, chain);
        chain = cipher.encryptBlock(block);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return platform::base64Encode(out);
}

std::string Security::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    const auto bytes = platform::base64Decode(cipherText);
    if (!bytes) throw DecryptError("encrypted text is not Base64");
    // Even an empty text encrypts to one padding block, so 96 bytes is the minimum; this also
    // keeps the later read of the last byte valid.
    if (bytes->size() < HeaderBytes + BlockBytes)
        throw DecryptError("encrypted text is too short to hold salt, vector and a block");
    if ((bytes->size() - HeaderBytes) % BlockBytes != 0)
        throw DecryptError("encrypted text is not a whole number of blocks");

    const std::span<const std::uint8_t> all(*bytes);
    const Rijndael256 cipher = cipherFor(passPhrase, all.first(KeyBytes));
    std::string plain(bytes->size() - HeaderBytes, '\0');
    Rijndael256::Block chain = blockAt(all, KeyBytes);
    for (std::size_t offset = HeaderBytes; offset < bytes->size(); offset += BlockBytes) {
        const Rijndael256::Block block = blockAt(all, offset);
        Rijndael256::Block clear = cipher.decryptBlock(block);
        xorInto(clear, chain);
        // The next block is chained to the encrypted block, not the decrypted one, mirroring
        // Encrypt.
        chain = block;
        std::copy(clear.begin(), clear.end(),
                  plain.begin() + static_cast<std::ptrdiff_t>(offset - HeaderBytes));
    }

    const auto padding = static_cast<std::uint8_t>(plain.back());
    // The range test must come first, as it keeps the iterator subtraction inside the text, which
    // holds at least 32 bytes.
    const bool padded = padding >= 1 && padding <= BlockBytes &&
                        std::all_of(plain.end() - padding, plain.end(),
                                    [padding](char c) { return static_cast<std::uint8_t>(c) == padding; });
    if (!padded) {
        // Wiped before the throw so the rejected output does not linger in freed memory.
        OPENSSL_cleanse(plain.data(), plain.size());
        throw DecryptError("padding check failed: wrong pass phrase or damaged text");
    }
    // With 64 decrypted bytes ending in 24, the text shrinks to 40; a lone block of 32s gives an
    // empty string.
    plain.resize(plain.size() - padding);
    return plain;
}

} // namespace kerb::data
