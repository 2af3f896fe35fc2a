// The Rijndael block cipher with a 32-byte block and a 32-byte key (eight state columns, 14 rounds), the
// cipher of the encrypted saves. It is not AES, whose block is 16 bytes, so no crypto library offers it.
// A key object expands its round keys once and wipes them when it goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kerb::data {

class Rijndael256 {
  public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    static constexpr int Rounds = 14;
    using Block = std::array<std::uint8_t, BlockSize>;

    explicit Rijndael256(std::span<const std::uint8_t, KeySize> key);
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = default;
    Rijndael256& operator=(const Rijndael256&) = default;

    Block encryptBlock(const Block& plain) const;
    Block decryptBlock(const Block& cipher) const;

  private:
    // Round key r occupies bytes [32 r, 32 r + 32), laid out column by column like the state.
    std::array<std::uint8_t, BlockSize*(Rounds + 1)> roundKeys_{};
};

} // namespace kerb::data
