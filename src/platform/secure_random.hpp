// Bytes from the system's cryptographically secure generator, for salts, vectors and keys. This is not the
// game's seeded generator: nothing deterministic may depend on it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kerb::platform {

// Both throw std::runtime_error when the generator cannot deliver.
void secureRandomFill(std::span<std::uint8_t> bytes);
std::array<std::uint8_t, 32> secureRandom32();

} // namespace kerb::platform
