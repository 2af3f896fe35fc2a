// What the answer of a cloud load means to the settings. The copy's first part is the player's profile,
// encrypted as stored; it is previewed by its displayed level and coins before the player may restore it.
// A copy whose profile cannot be read (it does not decompress, does not decrypt, or lacks the level or the
// coins) is treated as a failed load: the player is told something went wrong and is offered no restore.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Gameplay::Scripts::Ui {

// The level and coins of a cloud copy's profile.
struct CloudPreview {
    std::int32_t levelDisplay = 0;
    std::int32_t coins = 0;
};

enum class CloudFinding {
    // A copy whose profile part is blank: nothing to show.
    Blank,
    // A copy to preview.
    Copy,
    // The load failed, or the copy's profile cannot be read.
    Error,
    // The cloud holds no save.
    Nothing,
};

struct CloudCheck {
    CloudFinding finding = CloudFinding::Error;
    // The profile part (encrypted) and its preview, for a Copy.
    std::string profileText;
    CloudPreview preview;
};

// The encrypted profile text read as a preview; none when it does not decrypt to a JSON object with the
// integers "levelDisplay" and "nCoins".
[[nodiscard]] std::optional<CloudPreview> ReadCloudPreview(std::string_view profileText);

// The cloud load's answer (its success flag and text) read.
[[nodiscard]] CloudCheck ReadCloudAnswer(bool success, std::string_view data);

} // namespace Game::Gameplay::Scripts::Ui
