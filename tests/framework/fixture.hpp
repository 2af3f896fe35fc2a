// A world on a virtual clock with the engine systems that the framework
// drives (routines, tweens), made current for the framework's static lookups.
#pragma once

#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>

namespace kerb::test {

struct FrameworkTest : ::testing::Test {
    static constexpr float frameTime = 1.0F / 60;

    engine::World world{7, std::make_unique<engine::VirtualWallClock>(0)};
    engine::RoutineRunner& routines = world.addSystem<engine::RoutineRunner>(world);
    engine::TweenSystem& tweenSystem = world.addSystem<engine::TweenSystem>(world);

    FrameworkTest() { world.makeCurrent(); }

    void frames(int n, float dt = frameTime) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    engine::Object& object(std::string name = "node", engine::Object* parent = nullptr) {
        return world.createObject(std::move(name), parent);
    }
};

} // namespace kerb::test
