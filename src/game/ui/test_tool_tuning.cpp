/*
 * Copies the numbers of a JSON table, key by key, over the tuning values held in the world's
 * statics.
 */
#include "game/ui/test_tool_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/ui/asset_json.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::platform::Json;

// A key that is absent or not a number leaves the field as it was, so a partial table overrides
// only what it names.
template <class T> void read(const Json& section, const char* key, T& into) {
    if (const auto it = section.find(key); it != section.end() && it->is_number()) into = it->get<T>();
}

} // namespace

TestToolTuning& TestToolTuning::Of(kerb::engine::World& world) {
    return world.statics<TestToolTuning>();
}

void TestToolTuning::Load(kerb::engine::World& world) {
    const std::optional<Json> table = ReadAssetJson(world, File);
    if (!table) return;
    TestToolTuning& t = Of(world);
    if (const auto it = table->find("autoPlayer"); it != table->end() && it->is_object()) {
        read(*it, "reviveDelaySeconds", t.reviveDelaySeconds);
        read(*it, "nextLevelDelaySeconds", t.nextLevelDelaySeconds);
        read(*it, "sortAtOpenSpaces", t.sortAtOpenSpaces);
        read(*it, "sortAtParkedCars", t.sortAtParkedCars);
        read(*it, "repeatTapOffset", t.repeatTapOffset);
    }
    // Sits beside the autoPlayer section, so it is read even when that section is missing.
    read(*table, "coins", t.coins);
}

} // namespace Game::Gameplay::Scripts::Ui
