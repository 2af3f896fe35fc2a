// Writes a sound as an Ogg Vorbis file. The same samples give the same bytes: the stream's
// serial number comes from the title, not from a clock or a random source.
#pragma once

#include "dsp.hpp"

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

namespace kerb::soundmaker {

class EncodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One or two channels of equal length; `quality` is the encoder's variable-rate setting, -0.1..1.
// Throws EncodeError when the encoder refuses the format or the file cannot be written.
void writeOggVorbis(const std::filesystem::path& file, std::span<const Track> channels,
                    std::string_view title, float quality);

} // namespace kerb::soundmaker
