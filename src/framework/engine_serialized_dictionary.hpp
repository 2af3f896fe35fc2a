// A dictionary that a data file can store: before storing, its entries are
// laid out as two parallel lists; after loading, the lists are read back into
// the entries. Concrete dictionaries derive from it with their key and value types.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace TovanCore::Base {

template <class TKey, class TValue> class EngineSerializedDictionary : public std::map<TKey, TValue> {
  public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Lists every entry, in the dictionary's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // Rebuilds the entries from the pairs of the lists: a later duplicate key
    // wins, and the surplus of the longer list is ignored.
    void OnAfterDeserialize() {
        this->clear();
        const std::size_t n = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < n; ++i)
            this->insert_or_assign(keyData[i], valueData[i]);
    }

  protected:
    EngineSerializedDictionary() = default;
    ~EngineSerializedDictionary() = default;
    EngineSerializedDictionary(const EngineSerializedDictionary&) = default;
    EngineSerializedDictionary& operator=(const EngineSerializedDictionary&) = default;
};

} // namespace TovanCore::Base
