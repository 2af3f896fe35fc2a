// The play screen's leaderboard button: it signs the player in when needed and shows the leaderboards. A
// player who had to sign in first is shown them only when the connectivity check finds a connection.
#pragma once

#include "engine/core/component.hpp"

namespace Game::Gameplay::Scripts::Ui {

class ButtonOpenLeaderboard final : public kerb::engine::Component {
  public:
    void OnButtonClicked();

    // Binds the button on its own object.
    void start() override;

  private:
    void ShowLeaderboards();
};

} // namespace Game::Gameplay::Scripts::Ui
