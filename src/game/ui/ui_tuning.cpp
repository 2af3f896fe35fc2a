/*
 * Overlays the UI numbers kept in the world's statics with those of a JSON table, section by
 * section. A missing table, section or key, or a value that is not a number, leaves the present
 * number in place.
 */
#include "game/ui/ui_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/ui/asset_json.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::platform::Json;

// A number of the table, when present and numeric.
template <class T> void read(const Json& section, const char* key, T& into) {
    if (const auto it = section.find(key); it != section.end() && it->is_number()) into = it->get<T>();
}

// Returns a reference, not a copy: into the table, which must outlive it, or to one shared empty
// object. That object is static so the reference stays valid after the return, and reads from it
// find no key, which spares the caller a check for each section.
const Json& section(const Json& table, const char* key) {
    static const Json empty = Json::object();
    const auto it = table.find(key);
    return it != table.end() && it->is_object() ? *it : empty;
}

} // namespace

UiTuning& UiTuning::Of(kerb::engine::World& world) {
    return world.statics<UiTuning>();
}

void UiTuning::Load(kerb::engine::World& world) {
    const std::optional<Json> table = ReadAssetJson(world, File);
    if (!table) return;
    UiTuning& t = Of(world);
    const Json& popup = section(*table, "popup");
    read(popup, "openScale", t.popup.openScale);
    read(popup, "popInSeconds", t.popup.popInSeconds);
    read(popup, "shrinkSeconds", t.popup.shrinkSeconds);
    read(popup, "growSeconds", t.popup.growSeconds);
    read(section(*table, "toast"), "fadeInSeconds", t.toastFadeInSeconds);
    const Json& coins = section(*table, "coins");
    read(coins, "countSeconds", t.coinCountSeconds);
    read(coins, "pulseScale", t.coinPulseScale);
    read(coins, "pulseSeconds", t.coinPulseSeconds);
    const Json& tutorial = section(*table, "tutorial");
    read(tutorial, "guidedCars", t.tutorialGuidedCars);
    read(tutorial, "handBobPixels", t.handBobPixels);
    read(tutorial, "handBobSeconds", t.handBobSeconds);
    read(section(*table, "testTool"), "settingsClosings", t.testToolSettingsClosings);
}

} // namespace Game::Gameplay::Scripts::Ui
