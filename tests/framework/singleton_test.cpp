/*
 * Pins down how singleton components register, how duplicates go away and how long an instance
 * lives. Registration can happen in two ways: in the base awake() step, or on the first Instance()
 * lookup, which searches the world and makes a named object if it finds nothing. Removal waits for
 * the end of the frame, so the tests step frames before they look at the outcome. The last test
 * covers a second singleton base whose lookup creates nothing and whose duplicates take their
 * whole object with them.
 */
#include "fixture.hpp"
#include "framework/singleton.hpp"
#include "framework/singleton_component.hpp"
#include "log_capture.hpp"

#include <gtest/gtest.h>

using TovanCore::Base::SingletonComponent;
using namespace kerb;

namespace {

struct Manager : SingletonComponent<Manager> {
    static constexpr std::string_view ClassName = "Manager";
    int awakes = 0;
    void awake() override {
        // The base step registers this component or marks it for removal as a duplicate, so an
        // override that leaves it out gets neither.
        SingletonComponent::awake();
        ++awakes; // runs for a duplicate too: it is removed only at the end of the frame
    }
};

// Skips the base creation step: registered only through the lookup.
struct Loner : SingletonComponent<Loner> {
    static constexpr std::string_view ClassName = "Loner";
    void awake() override {}
};

// KeepAlive() lets the object outlive a scene load. A later copy runs the same awake(), but the
// base step has already marked it as a duplicate.
struct Persistent : SingletonComponent<Persistent> {
    static constexpr std::string_view ClassName = "Persistent";
    void awake() override {
        SingletonComponent::awake();
        KeepAlive();
    }
};

using SingletonTest = test::FrameworkTest;

} // namespace

TEST_F(SingletonTest, InstanceMakesOneNamedObjectAndKeepsReturningIt) {
    EXPECT_FALSE(Manager::HasInstance());
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "Manager");
    EXPECT_EQ(first->awakes, 1);
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(world.objects().size(), 1U);
}

TEST_F(SingletonTest, LookupBeforeTheCreationStepFindsTheSceneComponentWhichThenKeepsItself) {
    Manager* seen = nullptr;
    world.registerScene("s", {.prepare = {}, .build = [&](engine::World& w, engine::Scene&) {
                                  w.createObject("a").add<Manager>();
                                  // Another manager asks while the scene is being built.
                                  seen = Manager::Instance();
                              }});
    world.loadScene("s");
    // The scene is built during this frame, and the lambda stores what the lookup found in seen.
    frames(1);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->object().name(), "a");
    EXPECT_EQ(seen->awakes, 1);
    // By now the component was registered by the lookup and has then run its own creation step. A
    // further frame gives a mistaken self-removal time to take effect, so the next check would
    // catch it.
    frames(1);
    EXPECT_FALSE(seen->destroyed());
    EXPECT_EQ(Manager::Instance(), seen);
}

TEST_F(SingletonTest, ADuplicateRemovesOnlyItsComponent) {
    Manager& kept = object("a").add<Manager>();
    engine::Object& other = object("b");
    other.add<Manager>();
    // The handle can still be asked after the frame whether the object is alive, even if the
    // object itself were gone.
    auto otherHandle = other.handle();
    frames(1);
    EXPECT_EQ(Manager::Instance(), &kept);
    EXPECT_TRUE(otherHandle.alive());
    EXPECT_EQ(other.get<Manager>(), nullptr);
}

TEST_F(SingletonTest, AComponentOnAnInactiveObjectIsNotFound) {
    engine::Object& hidden = object("hidden");
    hidden.setActive(false);
    hidden.add<Loner>();
    // The search passes over the inactive object, so a new one is made and carries the class name.
    Loner* made = Loner::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "Loner");
}

TEST_F(SingletonTest, HasInstanceIsFalseAgainOnceTheRegisteredOneIsDestroyed) {
    Manager* m = Manager::Instance();
    m->object().destroy();
    EXPECT_TRUE(Manager::HasInstance()); // destruction waits for the end of the frame
    frames(1);
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(world.objects().size(), 0U);
}

TEST_F(SingletonTest, SkippingTheBaseStepRegistersOnFirstLookupAndKeepsDuplicates) {
    Loner& a = object("a").add<Loner>();
    object("b").add<Loner>();
    // Loner's empty awake() registers nothing, and HasInstance() only reports without searching.
    // Instance() then finds and registers the first component, and b stays because duplicates are
    // removed in the skipped base step.
    EXPECT_FALSE(Loner::HasInstance());
    EXPECT_EQ(Loner::Instance(), &a);
    frames(1);
    EXPECT_EQ(world.findAll<Loner>().size(), 2U);
}

TEST_F(SingletonTest, AKeptInstanceSurvivesLoadsAndTheNewSceneCopyRemovesItself) {
    world.registerScene("level", {.prepare = {}, .build = [](engine::World& w, engine::Scene&) {
                                      w.createObject("copy").add<Persistent>();
                                  }});
    world.loadScene("level");
    frames(1);
    Persistent* first = Persistent::Instance();
    ASSERT_NE(first, nullptr);
    world.loadScene("level");
    // These frames cover both the second load, which builds another copy, and that copy's removal.
    frames(2);
    EXPECT_EQ(Persistent::Instance(), first);
    EXPECT_EQ(world.findAll<Persistent>().size(), 1U);
}

TEST(SingletonRestart, ANewWorldStartsWithNoInstance) {
    {
        // The registered instance belongs to its world: when this block ends, it goes too, and the
        // second world starts with none.
        engine::World first;
        first.makeCurrent();
        ASSERT_NE(Manager::Instance(), nullptr);
        EXPECT_TRUE(Manager::HasInstance());
    }
    engine::World second;
    second.makeCurrent();
    EXPECT_FALSE(Manager::HasInstance());
}

TEST(SingletonNoWorld, InstanceLogsTheClassNameAndReturnsNothing) {
    test::LogCapture log;
    // A world left current by an earlier test would let Instance() create an object, so its
    // absence is checked first. This is also why the test does not use the fixture.
    ASSERT_EQ(engine::World::current(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(log.has("error Can't find singleton object: Manager"));
    EXPECT_FALSE(Manager::HasInstance());
}

namespace {
struct Board : Vandrel::Singleton<Board> {};
} // namespace

TEST_F(SingletonTest, ANodeSingletonDuplicateRemovesItsWholeObject) {
    EXPECT_EQ(Board::instance(), nullptr);
    Board& first = object("first").add<Board>();
    EXPECT_EQ(Board::instance(), &first);
    engine::Object& second = object("second");
    // The child shows how far the removal reaches: it disappears together with its parent, not
    // just the duplicate component.
    object("child", &second);
    second.add<Board>();
    frames(1);
    EXPECT_EQ(world.findObject("second"), nullptr);
    EXPECT_EQ(world.findObject("child"), nullptr);
    EXPECT_EQ(Board::instance(), &first);
    first.object().destroy();
    frames(1);
    EXPECT_EQ(Board::instance(), nullptr);
}
