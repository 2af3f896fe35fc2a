#include "app/scenes.hpp"

#include "app/app.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace kerb::app {

using namespace kerb::engine;

namespace {

// The title card the game opens on while its first scene is being made.
void buildTitle(World& w, Scene& /*scene*/) {
    Object& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.add<Camera>();
    cam.backgroundColor = {0.37F, 0.78F, 0.45F, 1.0F};

    w.system<Graphics>().art().addFile("icon", "icons/kerbside.svg");
    Object& icon = w.createObject("Icon");
    auto& sr = icon.add<SpriteRenderer>();
    Sprite s;
    s.name = "icon";
    s.art = "icon";
    s.pixelSize = {256, 256};
    s.pixelsPerUnit = 40;
    sr.sprite = s;
    icon.transform().localPosition = {0, 2, 0};

    Object& title = w.createObject("Title");
    auto& text = title.add<WorldText>();
    text.text = "Kerbside";
    text.fontSize = 1.6F;
    text.color = {1, 1, 1, 1};
    text.outlineWidth = 0.12F;
    text.outlineColor = {0.1F, 0.25F, 0.45F, 1};
    title.transform().localPosition = {0, -3.5F, 0};
}

} // namespace

void registerScenes(App& app) {
    World& w = app.world();
    w.registerScene("Title", {{}, buildTitle});
    w.loadScene("Title");
}

} // namespace kerb::app
