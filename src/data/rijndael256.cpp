#include "data/rijndael256.hpp"

#include <openssl/crypto.h>

namespace kerb::data {

namespace {

// The state is 4 rows by 8 columns; byte (row r, column c) sits at index r + 4 c, as in the input block.
constexpr std::size_t Rows = 4;
constexpr std::size_t Columns = 8;
// Row r moves left by shiftOf[r] columns; these are the offsets for an eight-column block.
constexpr std::array<std::size_t, Rows> shiftOf{0, 1, 3, 4};

constexpr std::uint8_t xtime(std::uint8_t a) {
    return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) != 0 ? 0x1B : 0x00));
}

// Product in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t gmul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if ((b & 1) != 0) product ^= a;
        a = xtime(a);
        b = static_cast<std::uint8_t>(b >> 1);
    }
    return product;
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n) {
    return static_cast<std::uint8_t>((x << n) | (x >> (8 - n)));
}

// The S-box is derived from its definition (multiplicative inverse, then the affine map) rather than typed
// in, so no table entry can be mistyped.
constexpr std::array<std::uint8_t, 256> makeSbox() {
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        std::uint8_t inverse = 0;
        for (int y = 1; y < 256 && x != 0; ++y)
            if (gmul(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
                inverse = static_cast<std::uint8_t>(y);
                break;
            }
        box[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(
            inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^ rotl8(inverse, 3) ^ rotl8(inverse, 4) ^ 0x63);
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> invert(const std::array<std::uint8_t, 256>& box) {
    std::array<std::uint8_t, 256> inverse{};
    for (std::size_t i = 0; i < box.size(); ++i)
        inverse[box[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}

constexpr auto sbox = makeSbox();
constexpr auto invSbox = invert(sbox);
static_assert(sbox[0x00] == 0x63 && sbox[0x01] == 0x7C && sbox[0x53] == 0xED && sbox[0xFF] == 0x16);

using State = Rijndael256::Block;

void addRoundKey(State& state, const std::uint8_t* roundKey) {
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] ^= roundKey[i];
}

void substitute(State& state, const std::array<std::uint8_t, 256>& box) {
    for (auto& byte : state)
        byte = box[byte];
}

// Moves row r left by shiftOf[r] columns (right when inverse is set).
void shiftRows(State& state, bool inverse) {
    const State before = state;
    for (std::size_t r = 1; r < Rows; ++r)
        for (std::size_t c = 0; c < Columns; ++c) {
            const std::size_t from =
                inverse ? (c + Columns - shiftOf[r]) % Columns : (c + shiftOf[r]) % Columns;
            state[r + Rows * c] = before[r + Rows * from];
        }
}

// Multiplies each column by the circulant matrix whose first row is `m`.
void mixColumns(State& state, const std::array<std::uint8_t, Rows>& m) {
    for (std::size_t c = 0; c < Columns; ++c) {
        std::uint8_t* column = state.data() + Rows * c;
        const std::array<std::uint8_t, Rows> a{column[0], column[1], column[2], column[3]};
        for (std::size_t r = 0; r < Rows; ++r)
            column[r] =
                static_cast<std::uint8_t>(gmul(a[r], m[0]) ^ gmul(a[(r + 1) % Rows], m[1]) ^
                                          gmul(a[(r + 2) % Rows], m[2]) ^ gmul(a[(r + 3) % Rows], m[3]));
    }
}

constexpr std::array<std::uint8_t, Rows> mix{0x02, 0x03, 0x01, 0x01};
constexpr std::array<std::uint8_t, Rows> invMix{0x0E, 0x0B, 0x0D, 0x09};

} // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, KeySize> key) {
    // Key expansion in 4-byte words: with eight key words, every eighth word is rotated, substituted and
    // given the round constant, and the word four after it is substituted as well.
    constexpr std::size_t keyWords = KeySize / 4;
    constexpr std::size_t totalWords = BlockSize * (Rounds + 1) / 4;
    for (std::size_t i = 0; i < KeySize; ++i)
        roundKeys_[i] = key[i];
    std::uint8_t roundConstant = 0x01;
    for (std::size_t i = keyWords; i < totalWords; ++i) {
        std::array<std::uint8_t, 4> word{roundKeys_[4 * i - 4], roundKeys_[4 * i - 3], roundKeys_[4 * i - 2],
                                         roundKeys_[4 * i - 1]};
        if (i % keyWords == 0) {
            word = {static_cast<std::uint8_t>(sbox[word[1]] ^ roundConstant), sbox[word[2]], sbox[word[3]],
                    sbox[word[0]]};
            roundConstant = xtime(roundConstant);
        } else if (i % keyWords == 4) {
            for (auto& byte : word)
                byte = sbox[byte];
        }
        for (std::size_t b = 0; b < 4; ++b)
            roundKeys_[4 * i + b] = static_cast<std::uint8_t>(roundKeys_[4 * (i - keyWords) + b] ^ word[b]);
    }
}

Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(roundKeys_.data(), roundKeys_.size());
}

Rijndael256::Block Rijndael256::encryptBlock(const Block& plain) const {
    State state = plain;
    addRoundKey(state, roundKeys_.data());
    for (int round = 1; round <= Rounds; ++round) {
        substitute(state, sbox);
        shiftRows(state, false);
        if (round != Rounds) mixColumns(state, mix);
        addRoundKey(state, roundKeys_.data() + BlockSize * static_cast<std::size_t>(round));
    }
    return state;
}

Rijndael256::Block Rijndael256::decryptBlock(const Block& cipher) const {
    State state = cipher;
    for (int round = Rounds; round >= 1; --round) {
        addRoundKey(state, roundKeys_.data() + BlockSize * static_cast<std::size_t>(round));
        if (round != Rounds) mixColumns(state, invMix);
        shiftRows(state, true);
        substitute(state, invSbox);
    }
    addRoundKey(state, roundKeys_.data());
    return state;
}

} // namespace kerb::data
