/*
 * Signs the player in through two chained callbacks, and tells whether someone is signed in and
 * under which id. The functions fetch the game services anew through `Services` and treat missing
 * ones as not signed in, so no state is kept here.
 */
#include "game/ui/sign_in.hpp"

#include "platform/game_services.hpp"
#include "services/network_providers.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

kerb::platform::GameServices* SignIn::Services(kerb::engine::World& world) {
    return kerb::services::NetworkProviders::Of(world).gameServices;
}

bool SignIn::IsSignedIn(kerb::engine::World& world) {
    const kerb::platform::GameServices* games = Services(world);
    return games && games->isSignedIn();
}

std::string SignIn::PlayerId(kerb::engine::World& world) {
    const kerb::platform::GameServices* games = Services(world);
    return games && games->isSignedIn() ? games->playerId() : std::string();
}

// The log-in starts only after the authentication succeeded. An empty `done` is allowed.
void SignIn::Interactive(kerb::engine::World& world, std::function<void(SignInResult)> done) {
    kerb::platform::GameServices* games = Services(world);
    if (!games) {
        spdlog::warn("sign-in: there are no game services");
        if (done) done(SignInResult::NotAuthenticated);
        return;
    }
    // `games` is held as a plain pointer through both steps, so the services must outlive the
    // answers.
    games->authenticate([games, done = std::move(done)](bool authenticated) {
        if (!authenticated) {
            if (done) done(SignInResult::NotAuthenticated);
            return;
        }
        games->signIn([done](bool signedIn) {
            spdlog::info("Login success: {}", signedIn ? "True" : "False");
            if (done) done(signedIn ? SignInResult::SignedIn : SignInResult::LoginFailed);
        });
    });
}

} // namespace Game::Gameplay::Scripts::Ui
