/*
 * Checks the world's order of lifecycle steps, handles, lookups by type, scene loading, fixed
 * steps and transforms. Small components record or count the calls they receive, and the tests
 * drive them with explicit frames. Creation and switching take effect at once, while destruction
 * and scene loads wait for a frame to carry them out, so most tests compare the state before and
 * after a frame. Components that log hold a reference to a vector, which must therefore outlive
 * the world.
 */
#include "engine/core/world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb::engine;

namespace {

// Records every step it receives into a shared log.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& log, std::string name = "r")
        : log_(log), name_(std::move(name)) {}
    void awake() override { log_.push_back(name_ + ".awake"); }
    void onEnable() override { log_.push_back(name_ + ".enable"); }
    void start() override { log_.push_back(name_ + ".start"); }
    void update() override { log_.push_back(name_ + ".update"); }
    void onDisable() override { log_.push_back(name_ + ".disable"); }
    void onDestroy() override { log_.push_back(name_ + ".destroy"); }
    std::vector<std::string>& log_;
    std::string name_;
};

// Destroys its object from inside a step, to show that the object stays valid until the frame
// ends.
struct SelfDestroyer : Component {
    void update() override { object().destroy(); }
};

} // namespace

TEST(World, StepsRunInLifecycleOrder) {
    std::vector<std::string> log; // outlives the world, whose teardown logs
    World w;
    Object& o = w.createObject("a");
    o.add<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    w.frame(1.0F / 60);
    w.frame(1.0F / 60);
    // Switching off and on calls back at once and does not repeat awake or start, which run once
    // in a component's life.
    o.setActive(false);
    o.setActive(true);
    o.destroy();
    EXPECT_EQ(log.back(), "r.enable"); // destruction waits for the end of the frame
    w.frame(1.0F / 60);
    // The last frame adds no update: an object already marked for destruction only gets its
    // disable and destroy steps.
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.update",
                                             "r.disable", "r.enable", "r.disable", "r.destroy"}));
}

TEST(World, HandlesEmptyOnceTargetIsGone) {
    World w;
    Object& o = w.createObject("a");
    Object& child = w.createObject("b", &o);
    auto& c = child.add<SelfDestroyer>();
    Handle<Object> ho = o.handle();
    Handle<SelfDestroyer> hc = c.handle<SelfDestroyer>();
    EXPECT_TRUE(hc.alive());
    w.frame(0.016F); // start, then the update destroys the child, freed at the frame's end
    EXPECT_FALSE(hc.alive());
    EXPECT_TRUE(ho.alive());
    // The freed child has also left its parent's list, so no dangling entry is left behind.
    EXPECT_TRUE(o.children().empty());
    o.destroy();
    w.frame(0.016F);
    EXPECT_FALSE(ho.alive());
}

TEST(World, InactiveParentKeepsChildrenInactive) {
    std::vector<std::string> log; // outlives the world, whose teardown logs
    World w;
    Object& parent = w.createObject("p");
    // Switched off before the child exists, so the child is inactive from the start, although its
    // own switch was never touched.
    parent.setActive(false);
    Object& child = w.createObject("c", &parent);
    child.add<Recorder>(log);
    EXPECT_TRUE(log.empty()); // no creation step until the object is first active
    EXPECT_EQ(w.findFirst<Recorder>(), nullptr);
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable"}));
    EXPECT_NE(w.findFirst<Recorder>(), nullptr);
}

// Lookups by type are kept between frames; each change of the components shows at once.
TEST(World, LookupsByTypeFollowAddedDestroyedAndSwitchedOffComponents) {
    struct Base : Component {};
    struct Derived : Base {};
    World w;
    Object& a = w.createObject("a");
    auto& first = a.add<Base>();
    EXPECT_EQ(w.findFirst<Base>(), &first);
    // Asking before any such component exists matters: the empty answer may be kept, and adding
    // one below must still change it.
    EXPECT_EQ(w.findFirst<Derived>(), nullptr);
    Object& b = w.createObject("b");
    auto& derived = b.add<Derived>();
    // A lookup by base type includes derived components, in the order they were added.
    EXPECT_EQ(w.findAll<Base>(), (std::vector<Base*>{&first, &derived}));
    EXPECT_EQ(w.findFirst<Derived>(), &derived);
    a.setActive(false);
    EXPECT_EQ(w.findFirst<Base>(), &derived);
    // Passing true also counts components on switched-off objects, so both are still found.
    EXPECT_EQ(w.findAll<Base>(true).size(), 2U);
    a.setActive(true);
    derived.destroy();
    EXPECT_EQ(w.findAll<Base>(), (std::vector<Base*>{&first})); // destroyed, gone at the frame's end
    w.frame(1.0F / 60);
    // Even the lookup that includes switched-off components has lost the destroyed one after the
    // frame.
    EXPECT_EQ(w.findAll<Base>(true), (std::vector<Base*>{&first}));
    a.destroy();
    w.frame(1.0F / 60);
    EXPECT_EQ(w.findFirst<Base>(), nullptr);
    auto& later = w.createObject("c").add<Derived>();
    EXPECT_EQ(w.findFirst<Base>(), &later);

    // A type first asked for after components of a class were listed: later ones of that class join it too.
    struct Leaf : Derived {};
    auto& leaf = w.createObject("d").add<Leaf>();
    // This first lookup for Leaf comes when one already exists. The next one added must join this
    // list as well as the one for Base.
    EXPECT_EQ(w.findAll<Leaf>(), (std::vector<Leaf*>{&leaf}));
    auto& second = w.createObject("e").add<Leaf>();
    EXPECT_EQ(w.findAll<Leaf>(), (std::vector<Leaf*>{&leaf, &second}));
    EXPECT_EQ(w.findAll<Base>(), (std::vector<Base*>{&later, &leaf, &second}));
}

TEST(World, SceneBuildRunsCreationStepsAfterEveryObjectExists) {
    std::vector<std::string> log; // outlives the world, whose teardown logs
    World w;
    // Stays -1 if awake never runs, which tells that failure apart from a wrong count.
    int seenAtAwake = -1;
    struct Counter : Component {
        int* seen;
        explicit Counter(int* s) : seen(s) {}
        void awake() override { *seen = static_cast<int>(world().objects().size()); }
    };
    // The counter sits on the first object made, so it can see all three only if its awake waits
    // until the build function has returned.
    w.registerScene("S", {{}, [&](World& world, Scene&) {
                              world.createObject("one").add<Counter>(&seenAtAwake);
                              world.createObject("two").add<Recorder>(log, "two");
                              world.createObject("three");
                          }});
    w.loadScene("S");
    w.frame(0.016F);
    EXPECT_EQ(seenAtAwake, 3);
    ASSERT_NE(w.activeScene(), nullptr);
    EXPECT_EQ(w.activeScene()->name(), "S");
    // The frame that builds the scene runs awake and enable, and start and update follow in this
    // one.
    w.frame(0.016F);
    EXPECT_EQ(log, (std::vector<std::string>{"two.awake", "two.enable", "two.start", "two.update"}));
}

TEST(World, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    std::vector<std::string> log; // outlives the world, whose teardown logs
    World w;
    Handle<Object> kept;
    Handle<Object> dropped;
    w.registerScene("A", {{}, [&](World& world, Scene&) {
                              Object& k = world.createObject("kept");
                              // Both objects are made in the same scene, so only the call to
                              // keepAcrossLoads can explain why one survives.
                              k.keepAcrossLoads();
                              kept = k.handle();
                              dropped = world.createObject("dropped").handle();
                          }});
    w.registerScene("B", {{}, [](World& world, Scene&) { world.createObject("b"); }});
    w.loadScene("A");
    w.frame(0.016F);
    w.loadScene("B");
    w.frame(0.016F);
    EXPECT_TRUE(kept.alive());
    EXPECT_FALSE(dropped.alive());
    EXPECT_NE(w.findObject("b"), nullptr);
}

TEST(World, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    World w;
    int prepared = 0;
    w.registerScene("G",
                    {[&](World&) {
                         // Preparation is handed over as a list of jobs, separate from the build
                         // function, so it can finish while the scene is still held back.
                         return std::vector<std::function<void()>>{[&] { ++prepared; }, [&] { ++prepared; }};
                     },
                     [](World& world, Scene&) { world.createObject("g"); }});
    auto load = w.loadSceneAsync("G");
    // Must be cleared before the first frame, or the load would be free to go on and build the
    // scene.
    load->allowSceneActivation = false;
    // Five frames are more than the two jobs need, so the load is waiting on the flag and not on
    // work.
    for (int i = 0; i < 5; ++i)
        w.frame(0.016F);
    EXPECT_EQ(prepared, 2);
    EXPECT_FLOAT_EQ(load->progress(), 0.9F);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(w.findObject("g"), nullptr);
    load->allowSceneActivation = true;
    // With the jobs already done, a single frame builds the scene and completes the load.
    w.frame(0.016F);
    EXPECT_TRUE(load->isDone());
    EXPECT_NE(w.findObject("g"), nullptr);
}

TEST(World, SceneLoadFromInsideAStepWaitsForTheFrameEnd) {
    World w;
    struct Loader : Component {
        void update() override {
            // Both requests are only noted here, so the component is still alive for the write
            // that follows them. Acting on either at once would free it in the middle of its own
            // update.
            world().loadScene("B");
            object().destroy();
            ran = true;
        }
        bool ran = false;
    };
    w.registerScene("A", {{}, [](World& world, Scene&) { world.createObject("a").add<Loader>(); }});
    w.registerScene("B", {{}, [](World& world, Scene&) { world.createObject("b"); }});
    w.loadScene("A");
    w.frame(0.016F); // A is built
    w.frame(0.016F); // its update asks for B and destroys itself
    EXPECT_NE(w.findObject("b"), nullptr);
    EXPECT_EQ(w.findObject("a"), nullptr);
}

TEST(World, FixedStepsFollowScaledTime) {
    World w;
    struct Fixed : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto& f = w.createObject("f").add<Fixed>();
    for (int i = 0; i < 61; ++i)
        w.frame(1.0F / 60);
    EXPECT_EQ(f.steps, 61); // one 60 Hz step a frame, from the frame that starts it
    // A zero scale stops fixed steps, but unscaled time still counts all 61 + 10 frames, which
    // gives 71 / 60 seconds.
    w.time().timeScale = 0;
    for (int i = 0; i < 10; ++i)
        w.frame(1.0F / 60);
    EXPECT_EQ(f.steps, 61);
    EXPECT_NEAR(w.time().unscaledTime, 71.0 / 60, 1e-4);
}

TEST(Transform, WorldValuesFollowParentsAndEulerRoundTrips) {
    World w;
    Object& p = w.createObject("p");
    p.transform().localPosition = {1, 2, 0};
    p.transform().setLocalEulerAngles({0, 0, 90});
    p.transform().localScale = {2, 2, 1};
    Object& c = w.createObject("c", &p);
    c.transform().localPosition = {1, 0, 0};
    // The parent's scale makes the child's (1, 0) into (2, 0), the quarter turn makes it (0, 2),
    // and the parent's position brings it to (1, 4).
    const glm::vec3 pos = c.transform().position();
    EXPECT_NEAR(pos.x, 1, 1e-5);
    EXPECT_NEAR(pos.y, 4, 1e-5);
    // Passing true keeps the place in the world, so with no parent the local values become the
    // former world ones: y = 4 and a turn of 90.
    c.setParent(nullptr, true);
    EXPECT_NEAR(c.transform().localPosition.y, 4, 1e-5);
    EXPECT_NEAR(c.transform().localEulerAngles().z, 90, 1e-3);
    // Angles come back in the range from 0 up to 360, so 270 must not return as -90, nor 359 as
    // -1.
    for (float z : {0.0F, 28.264F, 135.0F, 270.0F, 359.0F}) {
        Transform& t = c.transform();
        t.setLocalEulerAngles({0, 0, z});
        EXPECT_NEAR(t.localEulerAngles().z, z, 1e-3) << z;
    }
}
