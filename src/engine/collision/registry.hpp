// Inside the collision module: the colliders a physics system knows, in the
// order they first woke (the creation order that breaks ties between query
// results), each with the system's own notes on it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

namespace kerb::engine::collision {

template <class C, class Notes = std::monostate> class Registry {
  public:
    struct Entry {
        C* collider;
        std::uint64_t serial;
        Notes notes;
    };

    void add(C& c) {
        if (!find(c)) entries_.push_back(Entry{&c, ++lastSerial_, {}});
    }
    void remove(const C& c) {
        std::erase_if(entries_, [&](const Entry& e) { return e.collider == &c; });
    }
    [[nodiscard]] Entry* find(const C& c) {
        for (Entry& e : entries_)
            if (e.collider == &c) return &e;
        return nullptr;
    }
    [[nodiscard]] std::vector<Entry>& entries() { return entries_; }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    std::uint64_t lastSerial_ = 0;
};

} // namespace kerb::engine::collision
