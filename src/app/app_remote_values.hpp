// The puzzle's remote values answered by the game's remote configuration: the
// values fetched at start-up and activated, else the defaults of the
// settings. A key that is not one of the fourteen remote keys reads as empty.
#pragma once

#include "game/puzzle/level_flow.hpp"

namespace kerb::app {

class AppRemoteValues final : public Game::Gameplay::Scripts::RemoteValues {
  public:
    [[nodiscard]] bool IsFetched() const override;
    [[nodiscard]] std::string GetStringValue(std::string_view key) const override;
    [[nodiscard]] std::int32_t GetIntValue(std::string_view key) const override;
    [[nodiscard]] double GetDoubleValue(std::string_view key) const override;
};

} // namespace kerb::app
