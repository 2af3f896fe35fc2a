// Small components kept for developers, with no part in play: a button that loads a rewarded advertisement
// ahead, an empty leaderboard button, a start-up check of how the cloud copy's separator splits a text, and
// an empty demo component.
#pragma once

#include "engine/core/component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts::Ui {

class ButtonForceLoadRewardAd final : public kerb::engine::Component {
  public:
    // Asks the advertisements to load a rewarded one.
    void Load();
    // Asks the advertisements to let go of the rewarded one (they keep it).
    void Destroy();
};

class ShowLeaderboardButton final : public kerb::engine::Component {
  public:
    void ShowLeaderboardUI() {}
};

// Logs how the cloud copy's separator splits a sample text, empty parts kept.
class Test final : public kerb::engine::Component {
  public:
    static constexpr std::string_view Sample = "testqorv_vandrel_2024test1qorv_vandrel_2024";

    void start() override;
};

class DemoScene final : public kerb::engine::Component {};

// `text` cut at every `separator`, empty parts kept: n separators give n + 1 parts.
[[nodiscard]] std::vector<std::string> SplitKeepingEmpty(std::string_view text, std::string_view separator);

} // namespace Game::Gameplay::Scripts::Ui
