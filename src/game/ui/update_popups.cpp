/*
 * Carries the update prompt and the update gift from a request to open until they close. A request
 * starts a routine that waits for the Play phase, then shows the dim panel and the pop-up and
 * moves the level to Pause. The start methods tie the pop-up's parts to actions, and those actions
 * end in ClosePopup, which does nothing unless the pop-up is open. The gift overrides that close
 * to pay its coins first.
 */
#include "game/ui/update_popups.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/text.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings_tuning.hpp"
#include "platform/local_stores.hpp"

#include <spdlog/spdlog.h>
#include <utility>

namespace Game::Gameplay::Scripts::Ui {

namespace {

void cover(bool show) {
    if (HomeUiManager::HasInstance()) HomeUiManager::Instance()->PanelCover(show);
}

bool inPlay() {
    return Scripts::Gameplay::HasInstance() &&
           Scripts::Gameplay::Instance()->CurrentPhase() == GamePhase::Play;
}

} // namespace

void HomeUiManager::PanelCover(bool show) {
    if (kerb::engine::Object* panel = panelCover.get()) panel->setActive(show);
}

// --- the shared opening and closing ---------------------------------------------------------------------

void UpdatePopupBase::OpenPopup() {
    kerb::engine::startRoutine(*this, OpenWhenInPlay());
}

kerb::engine::Routine UpdatePopupBase::OpenWhenInPlay() {
    // The wait also guards the unchecked Gameplay instance used below, since inPlay holds only
    // when that instance exists.
    co_await kerb::engine::until(inPlay);
    // The handle is read after the wait because the pop-up may be gone by then; leaving here has
    // neither dimmed nor paused anything.
    Popup* p = popup.get();
    if (!p) co_return;
    cover(true);
    p->Show();
    Scripts::Gameplay::Instance()->ChangeState(GamePhase::Pause);
}

void UpdatePopupBase::ClosePopup() {
    if (const Popup* p = popup.get(); !p || !p->IsOpen()) return;
    cover(false);
    if (Popup* p = popup.get()) p->Close();
}

void UpdatePopupBase::BindPart(std::string_view part, std::function<void()> action) {
    if (Popup* p = popup.get()) p->Bind(part, std::move(action));
}

// --- the prompt -------------------------------------------------------------------------------------------

void UpdateLatestGameVersion::start() {
    BindPart("update", [this] { GoToUpdateGame(); });
    BindPart("close", [this] { ClosePopup(); });
}

void UpdateLatestGameVersion::GoToUpdateGame() {
    // The device opens only web and store links, never through a shell; an empty link opens nothing.
    const std::string page = SettingsTuning::Of(world()).StorePage(world());
    kerb::platform::Device* device = kerb::platform::LocalStores::Of(world()).device;
    if (page.empty() || !device || !device->openLink(page))
        spdlog::warn("the store page \"{}\" was not opened", page);
    // The prompt closes whether or not the page opened, so a missing device or link cannot keep
    // the player in it.
    ClosePopup();
}

// --- the gift ---------------------------------------------------------------------------------------------

void UpdateVersionGift::start() {
    BindPart("claim", [this] { ClosePopup(); });
    if (kerb::engine::Text* text = amountText.get())
        text->text = FormatCoins(SettingsTuning::Of(world()).updateGiftCoins);
}

void UpdateVersionGift::ClosePopup() {
    // Payment depends on an open pop-up, so a claim arriving when it is not open adds no coins.
    if (const Popup* p = popup.get(); !p || !p->IsOpen()) return;
    kerb::data::Profile::AddCoins(SettingsTuning::Of(world()).updateGiftCoins);
    kerb::data::Profile::LatestVersion(true);
    // Announced after the coins are added, so a listener that reads the balance finds the new
    // amount.
    kerb::data::EventManager::Annouce(kerb::data::EventType::CoinAmountChanged);
    UpdatePopupBase::ClosePopup();
}

} // namespace Game::Gameplay::Scripts::Ui
