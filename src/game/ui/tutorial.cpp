/*
 * Runs the guided taps on a small state: the colours left, the step count and the car pointed at.
 * A routine waits for Play, fills the colour list, shows the hand and makes the first step;
 * further calls to GetHandPosition make the later ones, each picking a car or ending the tutorial.
 * The late update keeps the hand on that car until the target is cleared or the hand is hidden.
 */
#include "game/ui/tutorial.hpp"

#include "data/profile.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/canvas_extensions.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/ui_tuning.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::Profile;

bool inPlay() {
    return Scripts::Gameplay::HasInstance() &&
           Scripts::Gameplay::Instance()->CurrentPhase() == GamePhase::Play;
}

// The root canvas above an object.
kerb::engine::Canvas* rootCanvas(const kerb::engine::Object& o) {
    // The walk does not stop at the first canvas: each one higher up replaces the last, so the
    // topmost wins, and an object under none gives null.
    kerb::engine::Canvas* found = nullptr;
    for (const kerb::engine::Object* at = &o; at; at = at->parent())
        if (auto* c = at->get<kerb::engine::Canvas>()) found = c;
    return found;
}

} // namespace

void Tutorial::start() {
    kerb::engine::startRoutine(*this, Run());
}

kerb::engine::Routine Tutorial::Run() {
    if (Profile::TutorialCompleted()) co_return;
    // The guests stand in line once the level is in Play.
    co_await kerb::engine::until(inPlay);
    // Only first appearances are kept: a queue of colours A, A, B, A gives A, B.
    guestColor.clear();
    for (const ObjectColor color : Scripts::Gameplay::Instance()->guest)
        if (std::ranges::find(guestColor, color) == guestColor.end()) guestColor.push_back(color);
    // Shown before the first step, because that step may complete the tutorial at once and hide
    // the hand again.
    if (kerb::engine::Object* hand = handRect.get()) {
        hand->setActive(true);
        Bob(kerb::engine::findPartObject(*hand, "Finger"));
    }
    GetHandPosition();
}

void Tutorial::Bob(kerb::engine::Object& finger) {
    const UiTuning& tuning = UiTuning::Of(world());
    // The tween outlives this call, so it holds a handle, not the reference, and both lambdas
    // check it before touching the finger.
    const kerb::engine::Handle<kerb::engine::Object> target = finger.handle();
    const glm::vec3 rest = finger.transform().localPosition;
    world()
        .system<kerb::engine::TweenSystem>()
        .manager()
        .to<glm::vec3>([target, rest] { return target ? target->transform().localPosition : rest; },
                       [target](const glm::vec3& p) {
                           if (target) target->transform().localPosition = p;
                       },
                       rest - glm::vec3(0, static_cast<float>(tuning.handBobPixels), 0),
                       static_cast<float>(tuning.handBobSeconds))
        .setEase(kerb::engine::Ease::InOutSine)
        .setLoops(-1, kerb::engine::LoopType::Yoyo)
        .setUnscaled(true)
        .setOwner(finger.lifeWatch());
}

void Tutorial::GetHandPosition() {
    // With four guided cars, steps 0 to 3 look for a car and the fifth call completes; running out
    // of colours completes earlier.
    const int step = tutorialStep++;
    if (step >= UiTuning::Of(world()).tutorialGuidedCars || guestColor.empty()) {
        Complete();
        return;
    }
    CarControl* car = nullptr;
    if (ParkingLotManager::HasInstance())
        for (const auto& handle : ParkingLotManager::Instance()->carsInGame)
            if (CarControl* c = handle.get(); c && c->carInfo.carColor == guestColor.front()) {
                car = c;
                break;
            }
    // No car of this colour to point at: every car would stay locked, so the tutorial ends here.
    if (!car) {
        Complete();
        return;
    }
    // PlaceHand reads target_, so it is set first; the hand then moves to the new car within this
    // call, not at the next late update.
    target_ = car->handle<CarControl>();
    PlaceHand();
    car->SetTutorialTarget();
    guestColor.erase(guestColor.begin());
}

void Tutorial::Complete() {
    Profile::TutorialCompleted(true);
    if (kerb::engine::Object* hand = handRect.get()) hand->setActive(false);
    target_.reset();
}

void Tutorial::lateUpdate() {
    if (target_ && handRect && handRect->activeSelf()) PlaceHand();
}

void Tutorial::PlaceHand() {
    kerb::engine::Object* hand = handRect.get();
    const CarControl* car = target_.get();
    if (!hand || !car) return;
    const kerb::engine::Canvas* canvas = rootCanvas(*hand);
    if (!canvas) return;
    const kerb::engine::Camera* camera =
        Scripts::Gameplay::HasInstance() ? Scripts::Gameplay::Instance()->gameplayCamera.get() : nullptr;
    const glm::vec2 at =
        Vandrel::CanvasExtensions::WorldToCanvas(*canvas, car->transform().position(), camera);
    // Below a canvas, world positions are canvas positions.
    hand->transform().setPosition({at.x, at.y, hand->transform().position().z});
    // The hint under the hand stays whole on the screen when the car stands near an edge.
    if (kerb::engine::Object* hint = kerb::engine::locatePart(*hand, "Hint")) {
        // Half the width left over beside the hint. On a canvas 1000 wide, a hint of 600 gives
        // 200, so a car at x 350 leaves the hint at 200. A hint wider than the canvas gives 0 and
        // stays centred; without the max, the clamp below would get its bounds in the wrong order.
        const float room = std::max(0.0F, (canvas->fit().size.x - kerb::engine::rectOf(*hint).width) / 2);
        glm::vec3 p = hint->transform().position();
        p.x = std::clamp(at.x, -room, room);
        hint->transform().setPosition(p);
    }
}

} // namespace Game::Gameplay::Scripts::Ui
