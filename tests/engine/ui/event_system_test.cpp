/*
 * Checks how pointer input finds its target and what the objects under it, the game and button
 * lookups are told. Scripted presses, moves and releases are compared with one shared event log,
 * while other tests ask the event system directly for hits, for taken presses and for visible
 * buttons. Positions are canvas units from the centre, turned into screen pixels by `pixel`.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "ui_fixture.hpp"

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

// Logs every pointer event it hears as "name.event".
struct Recorder : Component, PointerHandler {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onPointerDown(const PointerEvent&) override { log_.push_back(name_ + ".down"); }
    void onPointerUp(const PointerEvent&) override { log_.push_back(name_ + ".up"); }
    void onPointerClick(const PointerEvent&) override { log_.push_back(name_ + ".click"); }
    void onPointerEnter(const PointerEvent&) override { log_.push_back(name_ + ".enter"); }
    void onPointerExit(const PointerEvent&) override { log_.push_back(name_ + ".exit"); }
    void onPointerMove(const PointerEvent&) override { log_.push_back(name_ + ".move"); }
    void onSelect(const PointerEvent&) override { log_.push_back(name_ + ".select"); }
    void onDeselect(const PointerEvent&) override { log_.push_back(name_ + ".deselect"); }
    // Shared by the recorders of a test, so the order of events between two objects shows as well
    // as the order within one.
    std::vector<std::string>& log_;
    std::string name_;
};

// Game input as the car park reads it: a press the interface took is not its own.
struct GameTaps : Component {
    // One entry for each frame with a press, true if the interface took it. The question has to be
    // asked in that same frame, because the answer does not outlast it.
    std::vector<bool> taken;
    void update() override {
        const auto& input = world().system<Input>();
        if (input.pointerPressed()) taken.push_back(world().system<EventSystem>().pressTakenByUI());
    }
};

std::vector<std::string> names(const std::vector<UIHit>& hits) {
    std::vector<std::string> out;
    out.reserve(hits.size());
    for (const UIHit& h : hits)
        out.push_back(h.object->name());
    return out;
}

enum class Act { Press, Move, Release };
enum class At { A, B, Empty };
// The steps are played in order, and `heard` is the complete log, so a surplus event fails the
// test just as a lacking one does.
struct Script {
    const char* name;
    std::vector<std::pair<Act, At>> steps;
    std::vector<std::string> heard;
};

// `UiTest` is already a test fixture, so only the parameter interface is added; `TestWithParam`
// would bring in a second `Test` base.
class PointerScripts : public UiTest, public ::testing::WithParamInterface<Script> {};

} // namespace

TEST_P(PointerScripts, DeliverEventsInOrder) {
    std::vector<std::string> log;
    box("A", {-200, 0}).object().add<Recorder>(log, "A");
    box("B", {200, 0}).object().add<Recorder>(log, "B");
    frame();
    const auto where = [&](At at) {
        return pixel(at == At::A ? glm::vec2(-200, 0) : at == At::B ? glm::vec2(200, 0) : glm::vec2(0, 500));
    };
    for (const auto& [act, at] : GetParam().steps) {
        const glm::vec2 p = where(at);
        if (act == Act::Press) press(p);
        if (act == Act::Move) move(p);
        if (act == Act::Release) release(p);
    }
    EXPECT_EQ(log, GetParam().heard);
}

// A release also ends the hover, so each tap closes with an exit. The up event goes to the object
// that was pressed, even when the pointer is over another one, and a click follows only if both
// are the same. A press that began on nothing gives A no events at all, not even an enter. When
// the selection moves, B hears its down before A is deselected, and a press on empty space
// deselects B. The script names become test names, so they must hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Events, PointerScripts,
    ::testing::Values(
        Script{"TapClicks",
               {{Act::Press, At::A}, {Act::Release, At::A}},
               {"A.enter", "A.down", "A.select", "A.up", "A.click", "A.exit"}},
        Script{"ReleasedElsewhereDoesNotClick",
               {{Act::Press, At::A}, {Act::Move, At::B}, {Act::Release, At::B}},
               {"A.enter", "A.down", "A.select", "A.exit", "B.enter", "B.move", "A.up", "B.exit"}},
        Script{"LeavingAndComingBackWhileHeldStillClicks",
               {{Act::Press, At::A}, {Act::Move, At::Empty}, {Act::Move, At::A}, {Act::Release, At::A}},
               {"A.enter", "A.down", "A.select", "A.exit", "A.enter", "A.move", "A.up", "A.click", "A.exit"}},
        Script{"PressedOnNothingReleasedOnAHandler", {{Act::Press, At::Empty}, {Act::Release, At::A}}, {}},
        Script{"APressMovesTheSelection",
               {{Act::Press, At::A},
                {Act::Release, At::A},
                {Act::Press, At::B},
                {Act::Release, At::B},
                {Act::Press, At::Empty},
                {Act::Release, At::Empty}},
               {"A.enter", "A.down", "A.select", "A.up", "A.click", "A.exit", "B.enter", "B.down",
                "A.deselect", "B.select", "B.up", "B.click", "B.exit", "B.deselect"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UiTest, RaycastIsTopmostFirstHonouringGroupsMasksAndActivity) {
    // A canvas made first but sorted above the main one.
    Object& upper = world.createObject("Upper");
    upper.add<Canvas>().sortingOrder = 5;
    Image& high = box(upper, "High", {0, 0}, {200, 200});
    box("Back", {0, 0}, {400, 400});
    Image& front = box("Front", {0, 0}, {300, 300});
    Image& badge = box(front.object(), "Badge", {0, 0}, {100, 100});
    const glm::vec2 centre = pixel({0, 0});
    // The canvas order decides first, then a child lies above its parent, and a later sibling
    // above an earlier one.
    EXPECT_EQ(names(events.raycastAll(centre)), (std::vector<std::string>{"High", "Badge", "Front", "Back"}));

    auto& group = high.object().add<CanvasGroup>();
    group.alpha = 0; // invisible but still blocking
    EXPECT_EQ(events.raycast(centre)->object, &high.object());
    group.blocksRaycasts = false;
    EXPECT_EQ(events.raycast(centre)->object, &badge.object());

    badge.raycastTarget = false;
    EXPECT_EQ(events.raycast(centre)->object, &front.object());
    badge.raycastTarget = true;

    // A mask on Front hides the badge where it reaches outside Front.
    badge.object().get<RectTransform>()->setAnchoredPosition({150, 0});
    front.object().add<RectMask>();
    // Front spans x -150 to 150 and the moved badge 100 to 200. At 120 the badge is inside the
    // mask and is hit; at 180 it is cut off, Front does not reach that far, and Back, which spans
    // -200 to 200, gets the hit.
    EXPECT_EQ(events.raycast(pixel({120, 0}))->object, &badge.object());
    EXPECT_EQ(events.raycast(pixel({180, 0}))->object->name(), "Back");

    // Switching Front off takes its child, the badge, with it. High still does not block raycasts,
    // so Back alone is left.
    front.object().setActive(false);
    EXPECT_EQ(names(events.raycastAll(centre)), (std::vector<std::string>{"Back"}));
}

TEST_F(UiTest, APressOnTheInterfaceIsTakenFromTheGame) {
    auto& game = world.createObject("Game").add<GameTaps>();
    auto& button = box("Button", {0, 0}).object().add<UIButton>();
    button.interactable = false; // one that does not react still takes the tap
    Image& ghost = box("Ghost", {0, 400});
    ghost.object().add<CanvasGroup>().blocksRaycasts = false;
    frame();
    // The three taps land on the button, on empty space and on the ghost, whose group lets presses
    // through: true, false, false.
    tap(pixel({0, 0}));
    tap(pixel({0, -400}));
    tap(pixel({0, 400}));
    EXPECT_EQ(game.taken, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(events.pressTakenByUI()); // only for the frame of the press
}

TEST_F(UiTest, ButtonLookupGivesVisibleButtonsAndWhetherTheyAreCovered) {
    auto& play = box("play", {0, 0}).object().add<UIButton>();
    box("close", {300, 0}).object().add<UIButton>();
    // Zero alpha drops a button from the lookup, although an invisible image still blocks
    // raycasts.
    box("hidden", {-300, 0}).object().add<UIButton>().object().add<CanvasGroup>().alpha = 0;
    box("off", {0, 300}).object().add<UIButton>().object().setActive(false);
    Object& over = world.createObject("Over");
    over.add<Canvas>().sortingOrder = 1;
    // Covers x 275 to 325, so the centre of "close" at 300 is hidden while 340 stays free. The
    // button is still listed, but marked as not reachable.
    box(over, "Cover", {300, 0}, {50, 50});

    const auto spots = events.buttons();
    ASSERT_EQ(spots.size(), 2U);
    EXPECT_EQ(spots[0].name, "close"); // topmost first: added after play
    EXPECT_FALSE(spots[0].reachable);
    EXPECT_EQ(spots[0].centre, pixel({300, 0}));
    EXPECT_EQ(spots[1].name, "play");
    EXPECT_TRUE(spots[1].reachable);
    EXPECT_TRUE(events.covered(*spots[0].object, spots[0].centre));
    EXPECT_FALSE(events.covered(*spots[0].object, pixel({340, 0}))); // beside the cover
    play.interactable = false;
    // The one left is "close": being covered does not remove a button from the list, but being
    // unable to react does.
    EXPECT_EQ(events.buttons().size(), 1U); // one that cannot react is no button now
}
