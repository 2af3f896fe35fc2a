// The pass-phrase cipher of every encrypted save. An encrypted text is the Base64 of a 32-byte random salt,
// a 32-byte random initialisation vector and the ciphertext: Rijndael-256 in CBC mode with PKCS7 padding,
// under a key derived from the pass phrase and the salt by PBKDF2 with HMAC-SHA1. Each caller brings its
// own pass phrase; nothing here holds one.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kerb::data {

// Raised by Security::Decrypt when a text cannot be decrypted: not Base64, too short, not a whole number
// of blocks, or a failed padding check (as a rule a wrong pass phrase or a damaged text).
class DecryptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Security {
  public:
    Security() = delete;

    // Bits of the key and of the cipher block.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    // A fresh salt and vector each time, so the same text never encrypts the same way twice.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    // The plain bytes as they were given to Encrypt; throws DecryptError and never returns part of a text.
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
    static std::array<std::uint8_t, Keysize / 8> Generate256BitsOfRandomEntropy();
};

} // namespace kerb::data
