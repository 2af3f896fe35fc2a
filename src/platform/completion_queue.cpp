#include "platform/completion_queue.hpp"

#include <utility>

namespace kerb::platform {

CompletionQueue::CompletionQueue(engine::World& world) : world_(world) {
    // The world's hook outlives the queue; it holds the state weakly.
    world.onPhase(engine::Phase::Services, [&world, weak = std::weak_ptr<State>(state_)] {
        const auto state = weak.lock();
        if (!state || state->ended || state->waiting.empty()) return;
        const double now = world.time().unscaledTime;
        const std::uint64_t frame = world.time().frameCount;
        std::vector<std::function<void()>> due;
        std::erase_if(state->waiting, [&](Waiting& w) {
            if (w.frame >= frame || w.due > now) return false;
            due.push_back(std::move(w.completion));
            return true;
        });
        for (auto& completion : due) {
            completion();
            // A completion may have ended the queue's owner, and with it the rest.
            if (state->ended) return;
        }
    });
}

void CompletionQueue::post(std::function<void()> completion) {
    postAfter(0, std::move(completion));
}

void CompletionQueue::postAfter(double realSeconds, std::function<void()> completion) {
    if (!completion) return;
    state_->waiting.push_back(
        {world_.time().unscaledTime + realSeconds, world_.time().frameCount, std::move(completion)});
}

} // namespace kerb::platform
