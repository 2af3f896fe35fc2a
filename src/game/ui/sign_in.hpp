// The game-services sign-in as the settings and the leaderboard button ask for it: the platform's user is
// authenticated first, interactively where the platform asks, and then the player logs in to the game
// services. Both steps answer on a later frame; a run without game services cannot sign in.
#pragma once

#include <functional>
#include <string>

namespace kerb::engine {
class World;
}
namespace kerb::platform {
class GameServices;
}

namespace Game::Gameplay::Scripts::Ui {

enum class SignInResult {
    // The platform did not authenticate the player (or there are no game services).
    NotAuthenticated,
    // Authenticated, but the game services refused the log-in.
    LoginFailed,
    SignedIn,
};

struct SignIn {
    // The run's game services; none when the app installed none.
    [[nodiscard]] static kerb::platform::GameServices* Services(kerb::engine::World& world);
    [[nodiscard]] static bool IsSignedIn(kerb::engine::World& world);
    // The signed-in player's id; empty while not signed in.
    [[nodiscard]] static std::string PlayerId(kerb::engine::World& world);

    // Authenticates interactively, then logs in; `done` hears how far it got. Without game services it
    // hears NotAuthenticated at once.
    static void Interactive(kerb::engine::World& world, std::function<void(SignInResult)> done);
};

} // namespace Game::Gameplay::Scripts::Ui
