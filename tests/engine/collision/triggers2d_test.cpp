/*
 * Checks when colliders report entering one another, to whom and in what order. Ear components
 * write each entry they hear into a log, and the tests compare that log after moving an object and
 * running a frame. Movement is judged as a sweep from the pose at the previous step to the present
 * one, so a test first runs a frame at the starting place and only then makes the move it
 * measures. A pair reports when at least one collider raises triggers and at least one is a
 * trigger.
 */
#include "collision_fixture.hpp"

#include <functional>

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

// Writes "listener<other" for every trigger entry its object hears of.
struct Ear : Component {
    explicit Ear(std::vector<std::string>& log, std::function<void(Component&)> react = {})
        : log_(log), react_(std::move(react)) {}
    void onTriggerEnter(Component& other) override {
        // The argument is the other side's collider, not its Ear. A failed assertion returns here,
        // so such an entry is also absent from the log.
        ASSERT_NE(dynamic_cast<Collider2D*>(&other), nullptr);
        // The entry is logged before the reaction runs, because the reaction may destroy either
        // object.
        log_.push_back(object().name() + "<" + other.object().name());
        if (react_) react_(other);
    }
    std::vector<std::string>& log_;
    std::function<void(Component&)> react_;
};

// Moves its object by a fixed amount on each fixed step.
struct Drive : Component {
    glm::vec2 perStep{0.0F};
    float turnPerStep = 0;
    void fixedUpdate() override {
        transform().localPosition += glm::vec3(perStep, 0);
        transform().setLocalEulerAngles({0, 0, transform().localEulerAngles().z + turnPerStep});
    }
};

struct Triggers : Collision2D {
    std::vector<std::string> log;

    // A gate is a trigger that does not raise, and a raiser is solid, so a gate and a raiser
    // report together while two of a kind stay silent.
    BoxCollider2D& gate(const std::string& name, glm::vec2 at, glm::vec2 size) {
        BoxCollider2D& c = box(name, at, size);
        c.isTrigger = true;
        c.object().add<Ear>(log);
        return c;
    }
    BoxCollider2D& raiser(const std::string& name, glm::vec2 at, glm::vec2 size) {
        BoxCollider2D& c = box(name, at, size);
        c.raisesTriggers = true;
        c.object().add<Ear>(log);
        return c;
    }
    // Moves `o` and runs one frame (one fixed step); returns what was heard.
    Names stepTo(Object& o, glm::vec2 at) {
        // The position is set directly, so the whole distance is covered in a single step.
        // Emptying the log on return leaves each call with its own entries only.
        o.transform().localPosition = glm::vec3(at, 0);
        world.frame(1.0F / 60);
        return std::exchange(log, {});
    }
};

} // namespace

TEST_F(Triggers, AnEntryIsHeardOnceOnBothSidesAndAgainOnlyAfterLeaving) {
    Object& mover = raiser("mover", {-3, 0}, {0.5F, 0.5F}).object();
    BoxCollider2D& door = gate("door", {0, 0}, {1, 1});

    EXPECT_EQ(stepTo(mover, {-3, 0}), Names{});
    EXPECT_EQ(stepTo(mover, {-0.5F, 0}), (Names{"mover<door", "door<mover"}));
    EXPECT_EQ(stepTo(mover, {0, 0}), Names{}) << "staying inside";
    EXPECT_EQ(stepTo(mover, {3, 0}), Names{}) << "leaving";
    EXPECT_EQ(stepTo(mover, {0, 0}), (Names{"mover<door", "door<mover"})) << "back in after leaving";

    // Switching the door off ends the contact, so switching it on again counts as a new entry
    // although nothing has moved.
    door.setEnabled(false);
    EXPECT_EQ(stepTo(mover, {0, 0}), Names{});
    door.setEnabled(true);
    EXPECT_EQ(stepTo(mover, {0, 0}), (Names{"mover<door", "door<mover"})) << "switched on around the mover";
    mover.setActive(false);
    // This frame runs with the mover switched off, so the contact has ended before it comes back.
    world.frame(1.0F / 60);
    mover.setActive(true);
    EXPECT_EQ(stepTo(mover, {0.1F, 0}), (Names{"mover<door", "door<mover"})) << "the mover switched back on";
}

TEST_F(Triggers, OnlyARaiserReportsAndOnlyWhereOneSideIsATrigger) {
    BoxCollider2D& mover = raiser("mover", {-3, 0}, {0.5F, 0.5F});
    box("post", {0, 3}, {1, 1}).object().add<Ear>(log); // solid, like the mover
    gate("door", {0, 0}, {1, 1});
    BoxCollider2D& walker = box("walker", {-3, -3}, {0.5F, 0.5F});
    walker.isTrigger = true;

    EXPECT_EQ(stepTo(walker.object(), {0, 0}), Names{}) << "a trigger that does not raise reports nothing";
    EXPECT_EQ(stepTo(mover.object(), {0, 3}), Names{}) << "two solid colliders";
    // The mover already stands inside the post when it becomes a trigger. Moving out to y = 6
    // reports nothing, and only coming back in counts as an entry.
    mover.isTrigger = true;
    EXPECT_EQ(stepTo(mover.object(), {0, 6}), Names{});
    EXPECT_EQ(stepTo(mover.object(), {0, 3}), (Names{"mover<post", "post<mover"}));
}

TEST_F(Triggers, NothingTunnelsWhateverTheStep) {
    struct Case {
        const char* what;
        glm::vec2 start;
        glm::vec2 perStep;
        float turnPerStep;
        glm::vec2 size;
        float frameSeconds;
    };
    // In the first case the mover jumps from -50 to 50 and touches the wall at neither end. In the
    // second, 0.1 seconds holds several 60 Hz steps, yet the wall must be heard once. In the
    // third, the bar lies clear of the pin at 0 and at 90 degrees and meets it only near 45.
    const Case cases[] = {
        {"100 units a step through a wall 0.01 thick", {-50, 0}, {100, 0}, 0, {0.5F, 0.5F}, 1.0F / 60},
        {"a slow frame running several steps", {-2, 0}, {0.9F, 0}, 0, {0.5F, 0.5F}, 1.0F / 10},
        {"a bar swinging a quarter turn past the pin in one step", {20, 0}, {0, 0}, 90, {6, 0.1F}, 1.0F / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own world, so no contact or entry carries over to the next.
        World w;
        auto& p = w.addSystem<Physics2D>(w);
        static_cast<void>(p);
        std::vector<std::string> heard;
        Object& wall = w.createObject("wall");
        wall.add<BoxCollider2D>(glm::vec2(0.01F, 4)).isTrigger = true;
        Object& pin = w.createObject("pin");
        // The bar reaches 3 from its pivot, so a pin 2.83 away is within its swing.
        pin.transform().localPosition = {22, 2, 0}; // 45 degrees off the bar's pivot, 2.8 away
        pin.add<CircleCollider2D>(0.05F).isTrigger = true;
        Object& mover = w.createObject("mover");
        mover.transform().localPosition = glm::vec3(c.start, 0);
        mover.add<BoxCollider2D>(c.size).raisesTriggers = true;
        mover.add<Ear>(heard);
        w.frame(1.0F / 60); // the first sweep starts here
        // Added only after the first frame, so that frame records the starting pose before any
        // movement.
        auto& drive = mover.add<Drive>();
        drive.perStep = c.perStep;
        drive.turnPerStep = c.turnPerStep;
        w.frame(1.0F / 60); // starts the drive
        w.frame(c.frameSeconds);
        const std::string expected = c.turnPerStep != 0 ? "mover<pin" : "mover<wall";
        EXPECT_EQ(heard, Names{expected});
    }
}

TEST_F(Triggers, EntriesOfOneStepArriveInOrderOfTheMove) {
    Object& mover = raiser("mover", {0, 0}, {0.5F, 0.5F}).object();
    // Made out of order, so the log can match only if entries are sorted by where the path meets
    // them: the mover's front edge reaches a at 0.95, b at 1.95 and c at 2.95.
    gate("c", {3, 0}, {0.1F, 1});
    gate("a", {1, 0}, {0.1F, 1});
    gate("b", {2, 0}, {0.1F, 1});
    EXPECT_EQ(stepTo(mover, {0, 0}), Names{});
    EXPECT_EQ(stepTo(mover, {5, 0}),
              (Names{"mover<a", "a<mover", "mover<b", "b<mover", "mover<c", "c<mover"}));
}

TEST_F(Triggers, CallbacksMayDestroySwitchAndCreate) {
    BoxCollider2D& mover = raiser("mover", {0, 0}, {0.5F, 0.5F});
    gate("a", {1, 0}, {0.1F, 1});
    BoxCollider2D& b = gate("b", {2, 0}, {0.1F, 1});
    BoxCollider2D& c = gate("c", {3, 0}, {0.1F, 1});
    // The object is freed at the end of the frame in which it is destroyed, so its fate is read
    // through a handle and not through b.
    Handle<Object> bObject = b.object().handle();
    // A second Ear on the same object, which is why each of the mover's entries appears twice
    // below. It reacts only to a, while b and c still lie ahead on the same sweep.
    mover.object().add<Ear>(log, [&](Component& other) {
        if (other.object().name() != "a") return;
        b.object().destroy();
        c.setEnabled(false);
        gate("late", {7, 0}, {0.1F, 1}); // made while the step delivers
    });

    EXPECT_EQ(stepTo(mover.object(), {0, 0}), Names{});
    EXPECT_EQ(stepTo(mover.object(), {5, 0}), (Names{"mover<a", "mover<a", "a<mover"}))
        << "both of the mover's ears hear a; b and c were switched off before their turn";
    EXPECT_FALSE(bObject.alive());
    // The sweep from 5 to 9 crosses the gate made during the last delivery, and passes where b and
    // c would have been.
    EXPECT_EQ(stepTo(mover.object(), {9, 0}), (Names{"mover<late", "mover<late", "late<mover"}));

    // A raiser destroyed by its own first entry hears no more, and neither does what it met.
    Object& doomed = raiser("doomed", {0, 5}, {0.5F, 0.5F}).object();
    doomed.add<Ear>(log, [&](Component&) { doomed.destroy(); });
    gate("d1", {1, 5}, {0.1F, 1});
    gate("d2", {2, 5}, {0.1F, 1});
    EXPECT_EQ(stepTo(doomed, {0, 5}), Names{});
    // Both of its ears hear d1, since destruction does not cut short the delivery to its own
    // object. After that d1 hears nothing back and d2 is never reported.
    EXPECT_EQ(stepTo(doomed, {3, 5}), (Names{"doomed<d1", "doomed<d1"}));
    EXPECT_EQ(stepTo(mover.object(), {9, 0}), Names{});
}

TEST_F(Triggers, TwoRaisersCrossingInOneStepHearEachOtherOnce) {
    BoxCollider2D& a = raiser("a", {-5, 0}, {0.5F, 0.5F});
    BoxCollider2D& b = raiser("b", {0, -5}, {0.5F, 0.5F});
    // Both raise and both are triggers, so either side could report the pair. It must still be
    // delivered once, a's side first.
    a.isTrigger = b.isTrigger = true;
    world.frame(1.0F / 60);
    // The paths cross at the origin halfway through the step, while the start and end places are
    // far apart.
    a.object().transform().localPosition = {5, 0, 0};
    b.object().transform().localPosition = {0, 5, 0};
    world.frame(1.0F / 60);
    EXPECT_EQ(log, (Names{"a<b", "b<a"})) << "they meet only mid-step, where each stood in the other's way";
}
