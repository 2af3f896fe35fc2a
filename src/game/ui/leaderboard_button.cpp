/*
 * Walks a tap through up to three stages: the sign-in state, the interactive sign-in and the
 * connectivity check, where each later stage starts in the callback of the one before. A player
 * who is already signed in goes straight to the board, without the connectivity check. The
 * callbacks hold a handle instead of `this`, because the button can be gone by the time an answer
 * arrives.
 */
#include "game/ui/leaderboard_button.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "framework/button.hpp"
#include "game/ui/leaderboard_button_board.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/sign_in.hpp"
#include "services/internet_connection_check.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

void toast(const char* text, float seconds) {
    if (MessageManager::HasInstance()) MessageManager::Instance()->ShowMessage(text, seconds);
}

} // namespace

void ButtonOpenLeaderboard::start() {
    if (auto* button = object().get<Vandrel::Button>())
        button->pointerClick.listen(lifeWatch(), [this] { OnButtonClicked(); });
    else
        spdlog::error("{}: the leaderboard button has no button", object().name());
}

void ButtonOpenLeaderboard::ShowLeaderboards() {
    if (LeaderboardBoard::HasInstance()) LeaderboardBoard::Instance()->Show();
}

void ButtonOpenLeaderboard::OnButtonClicked() {
    if (SignIn::IsSignedIn(world())) {
        ShowLeaderboards();
        return;
    }
    SignIn::Interactive(world(), [self = handle<ButtonOpenLeaderboard>()](SignInResult result) {
        // With the button gone, the answer is dropped: no toast and no connectivity check.
        if (!self) return;
        if (result != SignInResult::SignedIn) {
            toast("Login Failed!", 1);
            return;
        }
        kerb::services::InternetConnectionCheck::Instance()->CheckInternet([self](bool connected) {
            // Resolved a second time, because the button can also disappear during the check.
            if (ButtonOpenLeaderboard* b = self.get()) {
                if (connected)
                    b->ShowLeaderboards();
                else
                    toast("Please check your internet connection!", 2);
            }
        });
    });
}

} // namespace Game::Gameplay::Scripts::Ui
