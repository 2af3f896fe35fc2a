/*
 * Keeps the store in the current world's statics and moves it to and from the save file through
 * the SaveFileManager found in DataServices. Loading replaces the whole JSON object, Set and
 * DeleteKey change it in memory, and SaveData writes all of it. Load reads a value through Find
 * and converts it to the requested type. With no current world nothing is changed and reads give
 * their defaults.
 */
#include "data/my_game_save.hpp"

#include "data/data_services.hpp"

#include <spdlog/spdlog.h>
#include <type_traits>

namespace kerb::data {
namespace {

// data holds a JSON object at all times, which is what lets Set and Find use keys without testing
// its type.
struct State {
    platform::Json data = platform::Json::object();
    bool isLoaded = false;
};

// The run's store; none (logged) when no world runs.
State* state() {
    engine::World* world = engine::World::current();
    if (!world) {
        spdlog::error("the key-value save file is used with no world");
        return nullptr;
    }
    return &world->statics<State>();
}

platform::SaveFileManager* saveFiles() {
    engine::World* world = engine::World::current();
    return world ? DataServices::Of(*world).saveFiles : nullptr;
}

std::optional<platform::Json> parseObject(std::string_view text) {
    // Valid JSON of another kind, such as an array or a bare number, is refused as well.
    auto value = platform::parseJsonBounded(text);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

void read(State& s) {
    // Set before the outcome is known, so a missing or damaged file also counts as loaded and
    // later saves are written. A forced load drops values that were not saved.
    s.isLoaded = true;
    s.data = platform::Json::object();
    platform::SaveFileManager* files = saveFiles();
    if (!files) {
        spdlog::error("the key-value save file has no data folder; it starts empty");
        return;
    }
    const auto text = files->load(MyGameSave::folderName, MyGameSave::fileName);
    if (!text || platform::isBlank(*text)) return;
    if (auto value = parseObject(*text)) {
        s.data = std::move(*value);
        return;
    }
    spdlog::warn("the key-value save file {} is damaged; it is kept as .damaged and the store starts empty",
                 files->pathOf(MyGameSave::folderName, MyGameSave::fileName).string());
    // The file is set aside now because the next SaveData writes to the same name.
    files->keepDamaged(MyGameSave::folderName, MyGameSave::fileName);
}

} // namespace

void MyGameSave::LoadData() {
    if (State* s = state(); s && !s->isLoaded) read(*s);
}

void MyGameSave::ForceLoadData() {
    if (State* s = state()) read(*s);
}

void MyGameSave::SaveData() {
    const State* s = state();
    // Writing a store that was never loaded would replace the file's values with the few set so
    // far.
    if (!s || !s->isLoaded) return;
    if (platform::SaveFileManager* files = saveFiles())
        files->save(folderName, fileName, platform::dumpCompact(s->data));
    else
        spdlog::error("the key-value save file has no data folder; it is not saved");
}

bool MyGameSave::isLoaded() {
    const State* s = state();
    return s && s->isLoaded;
}

void MyGameSave::Set(std::string_view key, platform::Json value, bool saveImmediate) {
    State* s = state();
    if (!s) return;
    // This works before the first load too, but that load then replaces the whole object.
    s->data[std::string(key)] = std::move(value);
    if (saveImmediate) SaveData();
}

// The pointer leads into the stored object, so it must be used before the store changes.
const platform::Json* MyGameSave::Find(std::string_view key) {
    const State* s = state();
    if (!s) return nullptr;
    const auto it = s->data.find(key);
    return it == s->data.end() ? nullptr : &*it;
}

template <SaveValue T> T MyGameSave::Load(std::string_view key) {
    T fallback{};
    // bool is left out because it counts as arithmetic, and -1 would turn into true.
    if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) fallback = -1;
    const platform::Json* value = Find(key);
    if (!value) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        // A float reads any number, written with a fraction or not.
        return value->is_number() ? value->get<T>() : fallback;
    } else {
        return platform::jsonAs<T>(*value).value_or(std::move(fallback));
    }
}

// The template's body is visible in this source file alone, so each type that SaveValue admits
// needs a line here, or its callers do not link.
template std::string MyGameSave::Load<std::string>(std::string_view);
template std::int32_t MyGameSave::Load<std::int32_t>(std::string_view);
template float MyGameSave::Load<float>(std::string_view);
template bool MyGameSave::Load<bool>(std::string_view);
template std::int64_t MyGameSave::Load<std::int64_t>(std::string_view);

bool MyGameSave::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void MyGameSave::DeleteKey(std::string_view key) {
    State* s = state();
    if (!s) return;
    const auto it = s->data.find(key);
    if (it == s->data.end()) return;
    s->data.erase(it);
    SaveData();
}

// Reads the file and not the memory, so values set without saving are not in the text.
std::string MyGameSave::FileText() {
    platform::SaveFileManager* files = saveFiles();
    return files ? files->load(folderName, fileName).value_or(std::string()) : std::string();
}

bool MyGameSave::ReplaceFileText(std::string_view text) {
    State* s = state();
    platform::SaveFileManager* files = saveFiles();
    if (!s || !files) return false;
    if (platform::isBlank(text)) {
        s->data = platform::Json::object();
        // Marking the store as loaded keeps a later LoadData from reading over the new content and
        // lets saves through.
        s->isLoaded = true;
        files->removeFolder(folderName);
        return true;
    }
    auto value = parseObject(text);
    if (!value) {
        spdlog::warn("refused to replace the key-value save file with text that is not a JSON object");
        return false;
    }
    s->data = std::move(*value);
    s->isLoaded = true;
    SaveData();
    return true;
}

} // namespace kerb::data
