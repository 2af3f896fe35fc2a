// Completions of the local services, delivered the way an outside service's would be: never inside the
// call that asked for them, but on the main thread at the start of a later frame (the world's Services
// phase). A completion posted while the queue delivers waits for the next frame; one posted with a delay
// comes on the first frame at which that much real time has passed. The queue ends with its owner:
// completions still waiting are dropped, and the world's hook does nothing afterwards.
#pragma once

#include "engine/core/world.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace kerb::platform {

class CompletionQueue {
  public:
    explicit CompletionQueue(engine::World& world);
    CompletionQueue(const CompletionQueue&) = delete;
    CompletionQueue& operator=(const CompletionQueue&) = delete;
    ~CompletionQueue() { state_->ended = true; }

    void post(std::function<void()> completion);
    // After `realSeconds` of the world's real time, and on a later frame in any case.
    void postAfter(double realSeconds, std::function<void()> completion);
    // Completions waiting for a frame.
    [[nodiscard]] std::size_t pending() const { return state_->waiting.size(); }

  private:
    struct Waiting {
        double due = 0; // the world's real time
        std::uint64_t frame = 0;
        std::function<void()> completion;
    };
    struct State {
        std::vector<Waiting> waiting;
        bool ended = false;
    };
    engine::World& world_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace kerb::platform
