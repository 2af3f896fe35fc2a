// The pop-ups' combinable callback events (the gift box's claim, the rescue reward pop-up's closing step)
// are each one kept callback: a step joined to it runs after those already kept.
#pragma once

#include <functional>
#include <utility>

namespace Game::LiveOps {

inline void JoinCallback(std::function<void()>& kept, std::function<void()> next) {
    if (!kept) {
        kept = std::move(next);
        return;
    }
    kept = [first = std::move(kept), second = std::move(next)] {
        first();
        if (second) second();
    };
}

} // namespace Game::LiveOps
