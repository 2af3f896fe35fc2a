// A list of handlers for one event of a static hub. Adding returns a
// subscription that removes its handler when it is reset or destroyed, so a
// subscriber's handler dies with it; a raise calls the handlers present when
// it began, so handlers may add or remove others (or themselves) meanwhile.
// Changes to the list are guarded, so adding and removing are safe from any
// thread; raising runs on the caller's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Vandrel {

class Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : remove_(std::exchange(o.remove_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            remove_ = std::exchange(o.remove_, {});
        }
        return *this;
    }
    ~Subscription() { reset(); }

    void reset() {
        if (auto remove = std::exchange(remove_, {})) remove();
    }
    [[nodiscard]] bool active() const { return static_cast<bool>(remove_); }

  private:
    template <class...> friend class StaticEvent;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    std::function<void()> remove_;
};

template <class... Args> class StaticEvent {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Add(Handler handler) {
        if (!handler) return {};
        const std::uint64_t id = state_->add(std::move(handler));
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) state->remove(id);
        });
    }
    void Remove(Subscription& subscription) { subscription.reset(); }

    [[nodiscard]] bool HasHandlers() const { return !state_->snapshot()->empty(); }

    void Raise(Args... args) const {
        const auto handlers = state_->snapshot();
        for (const auto& entry : *handlers)
            entry.second(args...);
    }

  private:
    using List = std::vector<std::pair<std::uint64_t, Handler>>;

    // Copy on write: a raise holds on to the list it started with.
    struct State {
        std::uint64_t add(Handler handler) {
            const std::scoped_lock lock(mutex);
            auto next = std::make_shared<List>(*list);
            next->emplace_back(nextId, std::move(handler));
            list = std::move(next);
            return nextId++;
        }
        void remove(std::uint64_t id) {
            const std::scoped_lock lock(mutex);
            auto next = std::make_shared<List>(*list);
            std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
            list = std::move(next);
        }
        std::shared_ptr<const List> snapshot() const {
            const std::scoped_lock lock(mutex);
            return list;
        }

        mutable std::mutex mutex;
        std::shared_ptr<const List> list = std::make_shared<List>();
        std::uint64_t nextId = 1;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Vandrel
