// A map bounded by the bytes of what it holds. Past the bound it forgets the
// least recently used entries first, but never the one just added, so a single
// entry larger than the bound is still kept until the next arrives.
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <unordered_map>
#include <utility>

namespace kerb::engine::draw {

template <class Key, class Value, class Hash = std::hash<Key>> class LruCache {
  public:
    explicit LruCache(std::size_t capacityBytes) : capacity_(capacityBytes) {}

    // The value, now the most recently used; nothing when absent.
    const Value* find(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &it->second->value;
    }
    [[nodiscard]] bool contains(const Key& key) const { return index_.contains(key); }

    void insert(Key key, Value value, std::size_t bytes) {
        erase(key);
        entries_.push_front({key, std::move(value), bytes});
        index_.emplace(std::move(key), entries_.begin());
        bytes_ += bytes;
        while (bytes_ > capacity_ && entries_.size() > 1)
            eraseEntry(std::prev(entries_.end()));
    }

    void erase(const Key& key) {
        const auto it = index_.find(key);
        if (it != index_.end()) eraseEntry(it->second);
    }

    template <class Predicate> void eraseIf(Predicate matches) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            const auto next = std::next(it);
            if (matches(it->key)) eraseEntry(it);
            it = next;
        }
    }

    // Visits every entry, most recently used first, without touching the order.
    template <class Visit> void forEach(Visit visit) const {
        for (const Entry& entry : entries_)
            visit(entry.key, entry.value);
    }

    [[nodiscard]] std::size_t bytes() const { return bytes_; }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
    };
    using Iterator = typename std::list<Entry>::iterator;

    void eraseEntry(Iterator it) {
        bytes_ -= it->bytes;
        index_.erase(it->key);
        entries_.erase(it);
    }

    std::size_t capacity_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<Key, Iterator, Hash> index_;
};

} // namespace kerb::engine::draw
