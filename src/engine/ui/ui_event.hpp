// An event of an interface part (a button's click, a field's new text) that
// code listens to. Each listener may name an owner whose end silences it, so a
// screen that goes away never hears a click meant for it. Listeners may add,
// remove or destroy anything while the event runs: they see the list as it was
// when the event was raised.
#pragma once

#include "engine/core/life.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kerb::engine {

template <class... Args> class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // A listener that lives as long as the event's owner.
    std::uint64_t listen(Listener listener) { return add(Watch(), false, std::move(listener)); }
    // A listener that also ends with `owner`.
    std::uint64_t listen(Watch owner, Listener listener) {
        return add(std::move(owner), true, std::move(listener));
    }
    void remove(std::uint64_t id) {
        std::erase_if(entries_, [id](const auto& e) { return e->id == id && std::exchange(e->live, false); });
    }
    void clear() {
        for (const auto& e : entries_)
            e->live = false;
        entries_.clear();
    }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    void invoke(Args... args) {
        std::erase_if(entries_, [](const auto& e) { return e->owned && !e->owner.alive(); });
        const auto snapshot = entries_;
        for (const auto& e : snapshot) {
            // One removed or silenced by an earlier listener in this round stays quiet.
            if (!e->live || (e->owned && !e->owner.alive())) continue;
            e->listener(args...);
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        Watch owner;
        bool owned;
        Listener listener;
        bool live = true;
    };
    std::uint64_t add(Watch owner, bool owned, Listener listener) {
        entries_.push_back(
            std::make_shared<Entry>(Entry{nextId_, std::move(owner), owned, std::move(listener)}));
        return nextId_++;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

} // namespace kerb::engine
