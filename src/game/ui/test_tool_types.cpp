/*
 * Maps layout type names to functions that build the components on an object: the test tool takes
 * its links and step time from layout fields, the small developer types take none. Registering
 * them also loads the test tool's tuning.
 */
#include "game/ui/test_tool_types.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/text.hpp"
#include "game/ui/dev_components.hpp"
#include "game/ui/test_tool.hpp"
#include "game/ui/test_tool_tuning.hpp"
#include "game/ui/type_registration.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::Object;

// Each link keeps the address of the handle it is given until the layout is whole, so the
// component's own members are passed, not local copies.
void testTool(Object& o, const LayoutFields& f) {
    auto& t = o.add<TestTool>();
    kerb::engine::linkPartObject(f, "panel", t.panel);
    linkPart(f, "inputLevel", t.inputLevel);
    linkPart(f, "inputLevelLoop", t.inputLevelLoop);
    linkPart(f, "autoText", t.autoText);
    linkPart(f, "levelType", t.levelType);
    linkPart(f, "enableLose", t.enableLose);
    t.timeCount = f.number("timeCount", t.timeCount);
}

} // namespace

void registerTestToolTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("TestTool", testTool);
    registry.add("TestToolLink", [](Object& o, const LayoutFields& f) {
        kerb::engine::linkPartObject(f, "testTool", o.add<TestToolLink>().testTool);
    });
    addPlainType<ButtonForceLoadRewardAd>(registry, "ButtonForceLoadRewardAd");
    addPlainType<ShowLeaderboardButton>(registry, "ShowLeaderboardButton");
    addPlainType<Test>(registry, "Test");
    addPlainType<DemoScene>(registry, "DemoScene");
    // The tuning lives in a world's statics, so without a current world the load is skipped.
    if (kerb::engine::World* world = kerb::engine::World::current()) TestToolTuning::Load(*world);
}

} // namespace Game::Gameplay::Scripts::Ui
