// Pools by name and of a single kind: reuse of switched-off objects at the
// same address, growth, the reset hook, and objects that others destroyed.
#include "engine/pool/object_pool.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/pool/single_pool.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerb::engine {
namespace {

// Counts what happens to it; the pool's reset puts the count back to zero.
struct Counter : Component, Poolable {
    int taps = 0;
    std::vector<std::string>* log = nullptr;
    void onEnable() override {
        if (log) log->push_back("enable with " + std::to_string(taps));
    }
    void onTakenFromPool() override {
        taps = 0;
        if (log) log->push_back("reset");
    }
};

struct PoolTest : ::testing::Test {
    World world;
    ObjectPool& pool = world.addSystem<ObjectPool>(world);
    std::vector<std::string> log;
    int made = 0;

    Prefab car() {
        return {"Car", [this](World& w, Object* parent) -> Object& {
                    ++made;
                    Object& o = w.createObject("Car", parent);
                    o.transform().localPosition = {1, 2, 0};
                    o.add<Counter>().log = &log;
                    Object& wheel = w.createObject("Wheel", &o);
                    wheel.add<Counter>();
                    wheel.setActive(false);
                    return o;
                }};
    }
    PoolTest() { pool.add(car()); }
};

TEST_F(PoolTest, ASwitchedOffObjectIsHandedOutAgainAtTheSameAddress) {
    Object* first = pool.get("Car");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    first->setActive(false);
    EXPECT_EQ(pool.get("Car"), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool.size("Car"), 1U);
}

TEST_F(PoolTest, ThePoolGrowsWhenEveryObjectIsInUse) {
    Object* a = pool.get("Car");
    Object* b = pool.get("Car");
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    b->setActive(false);
    EXPECT_EQ(pool.freeCount("Car"), 1U);
    EXPECT_EQ(pool.get("Car"), b);
    EXPECT_EQ(pool.freeCount("Car"), 0U);
}

TEST_F(PoolTest, AReusedObjectIsResetThroughoutItsTreeBeforeItIsSwitchedOn) {
    Object& o = *pool.get("Car");
    o.get<Counter>()->taps = 5;
    o.findChild("Wheel")->get<Counter>()->taps = 3; // on a part that is switched off
    o.setActive(false);
    log.clear();
    pool.get("Car");
    EXPECT_EQ(log, (std::vector<std::string>{"reset", "enable with 0"}));
    EXPECT_EQ(o.findChild("Wheel")->get<Counter>()->taps, 0);
}

TEST_F(PoolTest, AReusedObjectComesBackUnderTheNewParentWhereThePrefabPutIt) {
    Object& lot = world.createObject("Lot");
    Object& o = *pool.get("Car");
    o.transform().localPosition = {9, 9, 0};
    o.transform().localScale = glm::vec3(3);
    o.setActive(false);
    ASSERT_EQ(pool.get("Car", &lot), &o);
    EXPECT_EQ(o.parent(), &lot);
    EXPECT_EQ(o.transform().localPosition, glm::vec3(1, 2, 0));
    EXPECT_EQ(o.transform().localScale, glm::vec3(1));
}

TEST_F(PoolTest, ObjectsDestroyedByOthersAreForgotten) {
    Object* a = pool.get("Car");
    a->setActive(false);
    a->destroy();
    world.frame(1.0F / 60);
    EXPECT_EQ(pool.size("Car"), 0U);
    EXPECT_NE(pool.get("Car"), nullptr);
    EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, AnUnknownNameGivesNothing) {
    EXPECT_EQ(pool.get("Boat"), nullptr);
    EXPECT_EQ(pool.size("Boat"), 0U);
}

TEST_F(PoolTest, APoolOfOneKindHandsOutItsComponent) {
    SinglePool<Counter> tickets(world, car());
    Counter* first = tickets.get();
    ASSERT_NE(first, nullptr);
    first->object().setActive(false);
    EXPECT_EQ(tickets.get(), first);

    struct Missing : Component {};
    SinglePool<Missing> wrong(world, car());
    EXPECT_EQ(wrong.get(), nullptr);
    EXPECT_EQ(wrong.freeCount(), 1U); // it went back switched off
}

} // namespace
} // namespace kerb::engine
