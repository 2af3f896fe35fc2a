// The play screen's interface registry, through which the screens of a level reach each other: the booster
// logic and buttons, the win and lose screens, settings, the replay and leave-event confirmations, the
// screen cover that lies behind every pop-up, the full-screen loading overlay of sign-in and cloud work,
// the group of booster buttons and the hidden test tool. It sits on the play screen's canvas.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/singleton_component.hpp"

#include <string_view>

namespace kerb::engine {
class Canvas;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;
class SpecialFunction;
class SpecialFunctionButton;
class WinUi;
class LoseUi;
class Replay;
class ConfirmExitLiveOps;

class CanvasManager final : public TovanCore::Base::SingletonComponent<CanvasManager> {
  public:
    static constexpr std::string_view ClassName = "CanvasManager";

    kerb::engine::Handle<SpecialFunction> specialFunction;
    kerb::engine::Handle<SpecialFunctionButton> specialFunctionButton;
    kerb::engine::Handle<WinUi> winUi;
    kerb::engine::Handle<LoseUi> loseUi;
    // The settings pop-up; its closings in this scene open the test tool.
    kerb::engine::Handle<Popup> setting;
    kerb::engine::Handle<Replay> replayPopup;
    kerb::engine::Handle<ConfirmExitLiveOps> confirmExitLiveOps;
    // Blocks the screen below it while a sign-in or a cloud load or save runs.
    kerb::engine::Handle<kerb::engine::Object> loadingFullScreen;
    // The screen cover behind pop-ups.
    kerb::engine::Handle<kerb::engine::Object> panel;
    kerb::engine::Handle<kerb::engine::Object> buttonGroup;
    kerb::engine::Handle<kerb::engine::Object> testTool;
    bool activeTestTool = false;

    // Shows or hides the screen cover.
    void PanelCover(bool show);

    // The canvas it sits on (nothing when it is not on one).
    [[nodiscard]] kerb::engine::Canvas* canvas() const;

    // Registers itself, and the pop-up kit's pictures with the world's art.
    void awake() override;
    // The booster buttons show once the tutorial is done; the test tool shows when already switched on.
    void start() override;
    // The test tool switch: settings closed often enough while the remote switch is on.
    void update() override;
};

} // namespace Game::Gameplay::Scripts::Ui
