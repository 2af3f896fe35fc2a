// Counts every allocation of this test program, to show that updating many
// live tweens allocates nothing.
#include "tween_clock.hpp"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
// Atomic, so allocations made on different threads are counted without a data race.
std::atomic<long> allocations{0};
}

// These replace the global forms, so pairing malloc with free is right here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken here for exhausted memory, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // The single-object form does the counting, so an array allocation adds one and not two.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    ++allocations;
    // A failed request gives null instead of throwing, and still counts.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}

namespace kerb::engine {
namespace {

TEST(TweenAllocation, ManyLiveTweensUpdateWithoutAllocating) {
    test::TweenClock clock;
    // Both vectors get their full size here, because the getters and setters hold references to
    // the elements and a reallocation would leave them dangling.
    std::vector<float> values(10'000);
    std::vector<glm::vec3> points(1'000, glm::vec3(0));
    long updates = 0;
    for (float& v : values)
        clock.tweens.to([&v] { return v; }, [&v](float x) { v = x; }, 1.0F, 0.5F)
            .setLoops(-1, LoopType::Yoyo);
    for (glm::vec3& p : points) {
        auto seq = clock.tweens.sequence();
        seq.append(
               clock.tweens.by([&p] { return p; }, [&p](const glm::vec3& x) { p = x; }, glm::vec3(1), 0.25F))
            .appendInterval(0.25F)
            .append(clock.tweens.path([&p] { return p; }, [&p](const glm::vec3& x) { p = x; },
                                      {{1, 2, 0}, {3, 2, 0}}, 0.5F))
            .onUpdate([&updates] { ++updates; })
            .setLoops(-1, LoopType::Yoyo);
    }
    clock.run(1.25); // every tween has started and looped
    const long before = allocations.load();
    clock.run(10);
    EXPECT_EQ(allocations.load() - before, 0);
    // One call per sequence per frame: 1.25 s and 10 s at 0.125 s a frame make 10 + 80 = 90.
    EXPECT_EQ(updates, 1'000L * 90);
    // Each sequence adds three, itself and its two tweens; the interval adds none.
    EXPECT_EQ(clock.tweens.size(), 10'000U + 1'000U * 3);
}

} // namespace
} // namespace kerb::engine
