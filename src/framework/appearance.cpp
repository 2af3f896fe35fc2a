/*
 * Prepares a node's look each time it is enabled: two classes start a scale animation and the
 * third crops a background picture. The animated ones set their starting scale at once, stop a
 * tween left under the shared name, and later start a sequence carrying that name, so that the
 * next enabling can find and stop it in turn.
 */
#include "framework/appearance.hpp"

#include "engine/render/camera.hpp"
#include "engine/ui/raw_image.hpp"
#include "framework/component_extensions.hpp"

namespace {
constexpr std::string_view show = "show";
}

namespace Plugins::Vandrel::Scripts {

void ButtonAppearance::onEnable() {
    Node::onEnable();
    SetScale(0);
    StopTween(show, false);
    Sequence({Delay(delayTime), Scale(animateTime, 1).setEase(kerb::engine::Ease::OutBack),
              Name(std::string(show))})
        .setUnscaled(true);
}

} // namespace Plugins::Vandrel::Scripts

namespace Drumlet::Application::Screens {

void Popup::onEnable() {
    Node::onEnable();
    SetScale(0.7);
    StopTween(show, false);
    ::Vandrel::ComponentExtensions::DoAfterFrames(*this, 1, [this] {
        if (!object().activeSelf()) return;
        Sequence({Scale(0.25, 1).setEase(kerb::engine::Ease::OutBack), Name(std::string(show))})
            .setUnscaled(true);
    });
}

} // namespace Drumlet::Application::Screens

namespace Halvix::Application::Ui {

void RawBackground::onEnable() {
    if (!rawImage) {
        reportMissing("its enable step", "raw image");
        return;
    }
    kerb::engine::RawImage& image = *rawImage;
    // Undoes an earlier crop first: equal shapes return with the full picture, and each branch
    // below keeps one axis's start from here.
    image.uvRect = {0, 0, 1, 1};
    const kerb::engine::Camera* camera = kerb::engine::Camera::main(world());
    const kerb::engine::draw::Size screen =
        camera ? camera->screenSize() : kerb::engine::draw::Size{1080, 1920};
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    const float design = defaultWidth / defaultHeight;
    const float shape = width / height;
    if (design == shape) return;
    if (design > shape) {
        // Narrower than the picture: the middle of its width.
        const float c = defaultHeight / height * width / defaultWidth;
        // With the default design on a 1080 x 2400 screen, c is 0.8 and the picture shows from 0.1
        // to 0.9 of its width.
        image.uvRect = {(1 - c) / 2, image.uvRect.y, c, 1};
    } else {
        // With the default design on a 1536 x 2048 screen, c is 0.75 and the height shows from
        // 0.125 to 0.875.
        const float c = defaultWidth / width * height / defaultHeight;
        image.uvRect = {image.uvRect.x, (1 - c) / 2, 1, c};
    }
}

} // namespace Halvix::Application::Ui
