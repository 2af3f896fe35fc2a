// The update prompt and the update gift, opened by the version check. Both wait until the level is in
// play, lay their own dim panel behind them, pop in on real time and pause the level, but leave the time
// scale alone. The prompt leads to the app's page in the store; the gift adds its coins when claimed and
// only then marks the profile up to date, so a player who quits before claiming is offered it again.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"

#include <functional>
#include <string_view>

namespace kerb::engine {
class Text;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;

// What the two update pop-ups share: the wait for play and the opening and closing.
class UpdatePopupBase : public kerb::engine::Component {
  public:
    kerb::engine::Handle<Popup> popup;

    // Opens once the level is in play.
    void OpenPopup();
    // Closes it: the dim panel and the pop-up hidden, the level back to its previous phase.
    virtual void ClosePopup();

  protected:
    // Binds `part` of the pop-up to `action`.
    void BindPart(std::string_view part, std::function<void()> action);

  private:
    kerb::engine::Routine OpenWhenInPlay();
};

class UpdateLatestGameVersion final : public UpdatePopupBase {
  public:
    // The update button: the store page, then closed.
    void GoToUpdateGame();
    void start() override;
};

class UpdateVersionGift final : public UpdatePopupBase {
  public:
    // Shows the gift's coins.
    kerb::engine::Handle<kerb::engine::Text> amountText;

    // The claim: the gift's coins added and the profile marked up to date, then closed.
    void ClosePopup() override;
    void start() override;
};

class HomeUiManager final : public TovanCore::Base::SingletonComponent<HomeUiManager> {
  public:
    static constexpr std::string_view ClassName = "HomeUiManager";

    kerb::engine::Handle<kerb::engine::Object> panelCover;
    kerb::engine::Handle<UpdateLatestGameVersion> updateLatestGameVersion;
    kerb::engine::Handle<UpdateVersionGift> updateVersionGift;

    void PanelCover(bool show);
};

} // namespace Game::Gameplay::Scripts::Ui
