// Pools of several kinds of object under one manager, keyed by an
// enumeration: a table names the prefab of each key, and the manager makes
// one spawner (as a child object) the first time a key is asked for.
#pragma once

#include "engine/core/object.hpp"
#include "framework/resources.hpp"
#include "framework/singleton_component.hpp"
#include "framework/spawner.hpp"

#include <fmt/format.h>
#include <map>
#include <memory>
#include <spdlog/spdlog.h>
#include <string>
#include <type_traits>
#include <vector>

namespace TovanCore::ObjectPooling {

template <class T> struct SpawnerInfo {
    T type{};
    kerb::engine::Prefab prefab;
};

// A table of prefabs by key, set up as data.
template <class TE, class TI> struct SpawnerTable {
    std::vector<TI> infoList;

    // The first entry for `type`, or nothing.
    [[nodiscard]] const TI* GetSpawnerInfo(const TE& type) const {
        for (const TI& info : infoList)
            if (info.type == type) return &info;
        return nullptr;
    }
    [[nodiscard]] int GetLength() const { return static_cast<int>(infoList.size()); }
};

template <class TSpawnerType, class TSpawnerInfo, class TSpawnerTable>
class SpawnerManager
    : public Base::SingletonComponent<SpawnerManager<TSpawnerType, TSpawnerInfo, TSpawnerTable>> {
  public:
    static constexpr std::string_view ClassName = "SpawnerManager";

    // The table; when none is set, the creation step loads the resource `TableName`.
    std::shared_ptr<const TSpawnerTable> _table;
    std::string TableName = "SpawnerTable";

    void awake() override {
        Base::SingletonComponent<SpawnerManager>::awake();
        if (!_table) _table = Vandrel::Resources::Load<TSpawnerTable>(TableName);
        if (_table) _itemCount = _table->GetLength();
    }

    // An item of kind `type` (see Spawner::Pop); nothing when the table has no such kind.
    virtual kerb::engine::Object* Spawn(const TSpawnerType& type, kerb::engine::Object* parent = nullptr) {
        if (!HasSpawner(type) && !CreateSpawner(type)) return nullptr;
        return _spawnerDict.at(type)->Spawn(parent);
    }

    // Makes the spawner of `type` on a child object named after its prefab.
    bool CreateSpawner(const TSpawnerType& type) {
        const TSpawnerInfo* info = _table ? _table->GetSpawnerInfo(type) : nullptr;
        if (!info) {
            spdlog::error("error. hasn't {} in spawner table", keyText(type));
            return false;
        }
        kerb::engine::Object& holder =
            this->world().createObject(info->prefab.name + "Spawner", &this->object());
        holder.transform().localPosition = glm::vec3(0.0F);
        Spawner& spawner = holder.template add<Spawner>();
        spawner.Init(info->prefab);
        _spawnerDict[type] = spawner.template handle<Spawner>();
        return true;
    }

    // A spawner destroyed by other code counts as missing, and is made again.
    [[nodiscard]] bool HasSpawner(const TSpawnerType& key) const {
        const auto it = _spawnerDict.find(key);
        return it != _spawnerDict.end() && it->second;
    }
    [[nodiscard]] int GetLengthTable() const { return _itemCount; }
    [[nodiscard]] const TSpawnerTable* GetTableData() const { return _table.get(); }

  private:
    static std::string keyText(const TSpawnerType& key) {
        if constexpr (fmt::is_formattable<TSpawnerType>::value)
            return fmt::format("{}", key);
        else if constexpr (std::is_enum_v<TSpawnerType>)
            return fmt::format("{}", static_cast<std::underlying_type_t<TSpawnerType>>(key));
        else
            return "?";
    }

    std::map<TSpawnerType, kerb::engine::Handle<Spawner>> _spawnerDict;
    int _itemCount = 0;
};

} // namespace TovanCore::ObjectPooling
