// The rescue event in the play scene as the game builds it: the puzzle's scene "Gameplay" with every part
// of the play screen that the screens and live events supply (the rescue button, pop-up, rows, tickets and
// lucky item among them), a test level of its own, the live events' level flow, and the remote switch
// "EnableHalloween" at 1 unless a test turns it off. A stored event is written into the key-value save file
// before the scene loads.
#pragma once

#include "data/my_game_save.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/date_time.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/live_ops_flow.hpp"
#include "game/liveops/live_ops_types.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/liveops/rescue_popup.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/ui/canvas_manager.hpp"
#include "platform/json_io.hpp"
#include "services/monitoring_events.hpp"

#include <string>

namespace Game::LiveOps::testing {

using Gameplay::Scripts::GamePhase;
using Gameplay::Scripts::testing::TestCar;
using Gameplay::Scripts::testing::TestLevel;
using kerb::data::MyGameSave;
using kerb::platform::Json;

// One task's stored text.
inline std::string taskText(std::int32_t index, const std::string& group, TaskType type, std::int32_t reward,
                            std::int32_t target, std::int32_t current,
                            ObjectColor color = ObjectColor::None) {
    Task t;
    t.TaskIndex = index;
    t.GroupId = group;
    t.taskType = type;
    t.ticketReward = reward;
    t.description = "task";
    t.rescueGuestColor = color;
    t.taskConditionQty = target;
    t.currentQty = current;
    return t.ToJsonString();
}

class RescueTest : public Gameplay::Scripts::testing::CarParkTest {
  protected:
    RescueTest() {
        run->remote->values["EnableHalloween"] = "1";
        MyGameSave::LoadData();
    }

    // The device's local clock in whole seconds, as the event reads it.
    [[nodiscard]] static std::int64_t localNow() {
        return Vandrel::Scripts::Utilities::TotalSeconds(
            Vandrel::Scripts::DateTime::FromTicks(kerb::services::MonitoringEvents::LocalTicks()));
    }
    // A stored event that started `secondsAgo` ago with this record text.
    static void storeEvent(const std::string& record, std::int64_t secondsAgo = 10) {
        MyGameSave::Save(RescueLiveOps::saveKey, record, true);
        MyGameSave::Save(RescueLiveOps::startTimeKey, localNow() - secondsAgo, true);
    }
    static void storeEvent(std::int32_t tickets, const std::array<std::string, 5>& slots,
                           std::int64_t ago = 10) {
        RescueLiveOpsData d;
        d.CurrentTicket = tickets;
        d.CurrentTaskStrings = slots;
        storeEvent(d.ToJson(), ago);
    }
    // The scene with its screens and events: their types, and the live events' flow in place of the
    // recording one.
    void loadScene(const TestLevel& level) {
        writeLevel(1, level.text());
        prepare();
        kerb::engine::LayoutRegistry& registry = kerb::engine::LayoutRegistry::of(run->world);
        Gameplay::Scripts::registerScreenTypes(registry);
        registerLiveOpsTypes(registry);
        Gameplay::Scripts::LevelFlow::Install(run->world, std::make_unique<LiveOpsFlow>());
        reload();
    }
    // The play scene loaded again (the next level, or the same after a restart), until the level plays.
    void reload() {
        run->world.loadScene(std::string(Gameplay::Scripts::GameplaySceneName));
        frames(2);
        ASSERT_TRUE(until([this] { return phase() == GamePhase::Play; }, 10)) << "the level never started";
    }
    // One blue car for four blue guests: a level that is won by one tap.
    static TestLevel oneCar() {
        return {.guests = {1, 1, 1, 1}, .cars = {{.color = 1, .at = {-3, -5}}}, .spaces = 4};
    }

    [[nodiscard]] static RescueLiveOps& rescue() { return *RescueLiveOps::Instance(); }
    // The event's button, found also while hidden.
    [[nodiscard]] static ButtonOpenPopupRescueLiveOps& button() {
        return *Gameplay::Scripts::Ui::CanvasManager::Instance()
                    ->object()
                    .getInChildren<ButtonOpenPopupRescueLiveOps>(true);
    }
    [[nodiscard]] PopupRescueLiveOps& popup() const { return *run->world.findFirst<PopupRescueLiveOps>(); }
    [[nodiscard]] kerb::engine::Object& part(std::string_view path) const {
        kerb::engine::Object& root = popup().object();
        return kerb::engine::findPartObject(root, path);
    }
    [[nodiscard]] bool shown(std::string_view path) const { return part(path).activeInHierarchy(); }
    [[nodiscard]] std::string textOf(std::string_view path) const {
        const auto* t = part(path).getInChildren<kerb::engine::TextGraphic>(true);
        return t ? t->text : std::string();
    }
    [[nodiscard]] static RescueLiveOpsData stored() {
        return RescueLiveOpsData::FromJson(MyGameSave::Load<std::string>(RescueLiveOps::saveKey)).value();
    }
    // A press and a release through the real input path at the centre of a part of the pop-up.
    void press(std::string_view path) { tapAt(pixelOf(part(path))); }
    // A tap at a point of the object's rectangle, given as fractions of its width and height.
    void pressAt(std::string_view path, glm::vec2 at) { tapAt(pixelOf(part(path), at)); }
    void tapAt(glm::vec2 px) {
        auto& input = run->world.system<kerb::engine::Input>();
        input.injectPress(px.x, px.y);
        frames();
        input.injectRelease(px.x, px.y);
        frames();
    }
    [[nodiscard]] glm::vec2 pixelOf(const kerb::engine::Object& o, glm::vec2 at = {0.5F, 0.5F}) {
        for (const kerb::engine::CanvasLayer& layer : kerb::engine::layOutCanvases(run->world))
            for (const kerb::engine::CanvasNode& n : layer.nodes)
                if (n.object == &o)
                    return layer.fit.toPixel(
                        n.toCanvasPoint({n.rect.x + n.rect.width * at.x, n.rect.y + n.rect.height * at.y}));
        ADD_FAILURE() << o.name() << " is not laid out";
        return {};
    }
};

} // namespace Game::LiveOps::testing
