// A fixed set of small numbers: the things of a level (cars, cones, garage places) that a way may cross,
// and the cars that have left. Fixed size keeps a search state flat and cheap to copy and hash.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace levelmaker {

class Bits {
  public:
    static constexpr int kCapacity = 192;

    void set(int i) { words_[word(i)] |= mask(i); }
    void reset(int i) { words_[word(i)] &= ~mask(i); }
    [[nodiscard]] bool test(int i) const { return (words_[word(i)] & mask(i)) != 0; }
    [[nodiscard]] bool any() const {
        for (std::uint64_t w : words_)
            if (w) return true;
        return false;
    }
    [[nodiscard]] bool meets(const Bits& other) const {
        for (std::size_t k = 0; k < kWords; ++k)
            if (words_[k] & other.words_[k]) return true;
        return false;
    }
    [[nodiscard]] int count() const {
        int n = 0;
        for (std::uint64_t w : words_)
            n += std::popcount(w);
        return n;
    }
    Bits& operator|=(const Bits& other) {
        for (std::size_t k = 0; k < kWords; ++k)
            words_[k] |= other.words_[k];
        return *this;
    }
    Bits& operator-=(const Bits& other) {
        for (std::size_t k = 0; k < kWords; ++k)
            words_[k] &= ~other.words_[k];
        return *this;
    }
    template <class F> void forEach(F&& f) const {
        for (std::size_t k = 0; k < kWords; ++k)
            for (std::uint64_t w = words_[k]; w; w &= w - 1)
                f(static_cast<int>(k * 64) + std::countr_zero(w));
    }
    [[nodiscard]] std::uint64_t hash() const {
        std::uint64_t h = 0x9E3779B97F4A7C15ULL;
        for (std::uint64_t w : words_)
            h = (h ^ w) * 0x100000001B3ULL + (h >> 29);
        return h;
    }
    friend bool operator==(const Bits&, const Bits&) = default;

  private:
    static constexpr std::size_t kWords = kCapacity / 64;
    static std::size_t word(int i) { return static_cast<std::size_t>(i) / 64; }
    static std::uint64_t mask(int i) { return std::uint64_t{1} << (static_cast<unsigned>(i) % 64U); }
    std::array<std::uint64_t, kWords> words_{};
};

} // namespace levelmaker
