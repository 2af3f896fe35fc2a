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

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::Object;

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

template <class T> void plain(Object& o, const LayoutFields& /*f*/) {
    o.add<T>();
}

} // namespace

void registerTestToolTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("TestTool", testTool);
    registry.add("TestToolLink", [](Object& o, const LayoutFields& f) {
        kerb::engine::linkPartObject(f, "testTool", o.add<TestToolLink>().testTool);
    });
    registry.add("ButtonForceLoadRewardAd", plain<ButtonForceLoadRewardAd>);
    registry.add("ShowLeaderboardButton", plain<ShowLeaderboardButton>);
    registry.add("Test", plain<Test>);
    registry.add("DemoScene", plain<DemoScene>);
    if (kerb::engine::World* world = kerb::engine::World::current()) TestToolTuning::Load(*world);
}

} // namespace Game::Gameplay::Scripts::Ui
