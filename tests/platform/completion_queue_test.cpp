// The local services' completions: never inside the call, on the next frame or once their real-time delay
// has passed, in the order posted, and never after their owner has gone.
#include "engine/core/world.hpp"
#include "platform/completion_queue.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace kerb::platform {
namespace {

class CompletionQueueTest : public ::testing::Test {
  protected:
    void frame(float seconds = 0.1F) { world.frame(seconds); }

    engine::World world;
    std::optional<CompletionQueue> queue{std::in_place, world};
    std::vector<int> heard;
};

TEST_F(CompletionQueueTest, CompletionsComeOnTheNextFrameInTheOrderPosted) {
    queue->post([&] { heard.push_back(1); });
    queue->post([&] {
        heard.push_back(2);
        queue->post([&] { heard.push_back(3); }); // posted while delivering: the frame after
    });
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

TEST_F(CompletionQueueTest, ADelayedCompletionWaitsForThatMuchRealTime) {
    queue->postAfter(0.25, [&] { heard.push_back(1); });
    frame(0.1F);
    frame(0.1F);
    EXPECT_TRUE(heard.empty());
    frame(0.1F);
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(CompletionQueueTest, NothingIsDeliveredOnceTheQueueIsGoneOrEndedByACompletion) {
    queue->post([&] {
        heard.push_back(1);
        queue.reset();
    });
    CompletionQueue other(world);
    other.post([&] { heard.push_back(9); });
    frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 9}));

    queue.emplace(world);
    queue->post([&] { heard.push_back(2); });
    queue.reset();
    frame();
    EXPECT_EQ(heard, (std::vector<int>{1, 9}));
}

} // namespace
} // namespace kerb::platform
