// The screens' component types as the layouts name them, with their fields.
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/button_line.hpp"
#include "framework/node.hpp"
#include "framework/text.hpp"
#include "game/puzzle/camera_fit.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/ui/booster_types.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/settings_types.hpp"
#include "game/ui/test_tool_types.hpp"
#include "game/ui/tutorial.hpp"
#include "game/ui/type_registration.hpp"
#include "game/ui/win_types.hpp"

namespace Game::Gameplay::Scripts {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::Object;
template <class T> using Handle = kerb::engine::Handle<T>;

// A chunky button that presses: it sinks by its content offset, swaps to its pressed picture and scales.
void pushButton(Object& o, const LayoutFields& f) {
    auto& b = o.add<Vandrel::Button>();
    // Fields left out of the layout keep the value the new component already has.
    b.interactable = f.flag("interactable", b.interactable);
    // The resting picture is copied from the Image, which therefore has to be on the object before
    // this runs; otherwise there is no picture to go back to on release.
    if (const auto* image = o.get<kerb::engine::Image>()) b.buttonSprites.onPointerUp = image->sprite;
    b.buttonSprites.onPointerDown = f.sprite("pressedSprite");
    b.contentOffset = f.vec3("contentOffset", b.contentOffset);
    const double scale = f.number("pressScale", 0);
    const double seconds = f.number("pressSeconds", 0);
    // A missing or zero pressScale leaves the button's own scaling untouched. With a pressScale of
    // 0.9 and pressSeconds of 0.1, pressing uses {0.9, 0.1} and release uses {1, 0.1}, so the
    // button returns to full size at the same pace.
    if (scale > 0) {
        b.buttonScale.onPointerDown = {scale, seconds};
        b.buttonScale.onPointerUp = {1, seconds};
    }
}

} // namespace

// Tells the registry how to build each component that a layout names. A factory adds the component
// to the object, reads plain values with the component's defaults as fallback, and links handles
// to other parts by field name. The quoted names are the ones layout files spell, so changing one
// here means changing those files as well.
void registerScreenTypes(kerb::engine::LayoutRegistry& registry) {
    using namespace Ui;
    registry.add("PushButton", pushButton);
    registry.add("ShrinkLineToFit", [](Object& o, const LayoutFields& f) {
        auto& line = o.add<Vandrel::ShrinkLineToFit>();
        line.direction = Vandrel::ReadLineDirection(f, "direction", line.direction);
    });
    // The display's parts at the screen's edges, which the puzzle camera keeps the puzzle clear of.
    registry.add("HudBand", [](Object& o, const LayoutFields& f) {
        auto& b = o.add<HudBand>();
        // The layout gives the edge as a word, which is matched to the enum here.
        b.edge = f.choice("edge", b.edge, {{"top", HudBand::Edge::Top}, {"bottom", HudBand::Edge::Bottom}});
        b.whole = f.flag("whole", b.whole);
    });
    // Plain display nodes, and text parts whose template ("{0}", "{1}", ...) code fills; the "Text"
    // component comes first. The events' and the shop's layouts use them too.
    addPlainType<Vandrel::Node>(registry, "DisplayNode");
    registry.add("TemplateText", [](Object& o, const LayoutFields& f) {
        o.add<Vandrel::Text>().parameter = f.string("template", "");
    });
    registry.add("Popup", [](Object& o, const LayoutFields& f) {
        auto& p = o.add<Popup>();
        // Confirmation::start later turns playSound off on its own pop-up, whatever its layout
        // says here.
        p.playSound = f.flag("playSound", p.playSound);
        p.stopTime = f.flag("stopTime", p.stopTime);
        p.returnToPlay = f.flag("returnToPlay", p.returnToPlay);
    });
    registry.add("Message", [](Object& o, const LayoutFields& f) {
        auto& m = o.add<Message>();
        kerb::engine::linkPart(f, "messageBackground", m.messageBackground);
        kerb::engine::linkPart(f, "message", m.message);
    });
    registry.add("MessageManager", [](Object& o, const LayoutFields& f) {
        auto& m = o.add<MessageManager>();
        kerb::engine::linkPart(f, "msg", m.msg);
    });
    registry.add("CanvasManager", [](Object& o, const LayoutFields& f) {
        auto& c = o.add<CanvasManager>();
        // Setting::start writes its own frame into this same handle, so a link made here holds
        // only until a Setting starts.
        kerb::engine::linkPart(f, "setting", c.setting);
        // linkPartObject fills a handle to the part's object itself, where linkPart is used for a
        // component on it. The settings switch loadingFullScreen on and off through such an object
        // handle.
        kerb::engine::linkPartObject(f, "loadingFullScreen", c.loadingFullScreen);
        kerb::engine::linkPartObject(f, "panel", c.panel);
        kerb::engine::linkPartObject(f, "buttonGroup", c.buttonGroup);
        kerb::engine::linkPartObject(f, "testTool", c.testTool);
        c.activeTestTool = f.flag("activeTestTool", c.activeTestTool);
    });
    registry.add("GameplayUI", [](Object& o, const LayoutFields& f) {
        auto& g = o.add<GameplayUI>();
        kerb::engine::linkPart(f, "coinText", g.coinText);
        kerb::engine::linkPart(f, "levelText", g.levelText);
        kerb::engine::linkPartObject(f, "coinIcon", g.coinIcon);
    });
    registry.add("Tutorial", [](Object& o, const LayoutFields& f) {
        auto& t = o.add<Tutorial>();
        kerb::engine::linkPartObject(f, "handRect", t.handRect);
    });
    // These add the types of the other screens to the same registry, so one call of this function
    // covers them too.
    registerSettingsTypes(registry);
    registerResultsTypes(registry);
    registerTestToolTypes(registry);
    registerBoosterTypes(registry);
    // The kit needs a world for its art and its assets folder. Without a current world the
    // component types are still registered, but the kit sprites are not, and the interface table
    // that RegisterKit reads is not loaded.
    if (kerb::engine::World* world = kerb::engine::World::current())
        PopupLayouts::RegisterKit(*world, registry);
}

} // namespace Game::Gameplay::Scripts
