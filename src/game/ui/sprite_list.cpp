/*
 * Turns a JSON object of picture entries into layout sprites, dropping bad entries one by one so
 * that the good ones still register. Each entry passes through a checker that gives back a
 * finished sprite or nothing. A finished sprite has its art file added to the art cache, if there
 * is a graphics system, and then moves into the registry.
 */
#include "game/ui/sprite_list.hpp"

#include "engine/core/world.hpp"
#include "engine/render/graphics.hpp"
#include "game/ui/asset_json.hpp"

#include <optional>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::platform::Json;

// Checks length and types together, so that the reads by index that follow find what they ask for:
// numbers<2> refuses both [10, 20, 30] and [10, "20"].
template <std::size_t N> bool numbers(const Json& v) {
    if (!v.is_array() || v.size() != N) return false;
    for (const Json& n : v)
        if (!n.is_number()) return false;
    return true;
}

// One entry as a sprite; nothing (logged) when it is not one.
std::optional<kerb::engine::Sprite> listSprite(const std::filesystem::path& file, std::string_view prefix,
                                               const std::string& name, const Json& entry) {
    // Gives back an empty result, so that a check can log and refuse in one return statement.
    const auto fail = [&](const char* what) {
        spdlog::error("{}: sprite \"{}\" {}", file.generic_string(), name, what);
        return std::nullopt;
    };
    if (!entry.is_object()) return fail("is not an object");
    const auto art = entry.find("art");
    if (art == entry.end() || !art->is_string()) return fail("names no art");
    const auto size = entry.find("size");
    if (size == entry.end() || !numbers<2>(*size)) return fail("has no size [width, height]");
    kerb::engine::Sprite s;
    s.name = std::string(prefix) + name;
    s.art = art->get<std::string>();
    s.pixelSize = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    // Both sides must be positive: [64, 0] is refused just like [-1, 64].
    if (s.pixelSize.x <= 0 || s.pixelSize.y <= 0) return fail("has a size that is not above 0");
    // A missing border keeps the sprite's default, while a malformed one refuses the whole entry.
    // The pivot below follows the same rule.
    if (const auto b = entry.find("border"); b != entry.end()) {
        if (!numbers<4>(*b)) return fail("has a border that is not [left, bottom, right, top]");
        s.border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
    }
    if (const auto p = entry.find("pivot"); p != entry.end()) {
        if (!numbers<2>(*p)) return fail("has a pivot that is not [x, y]");
        s.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    return s;
}

} // namespace

void RegisterSpriteList(kerb::engine::World& world, kerb::engine::LayoutRegistry& registry,
                        const std::filesystem::path& file, std::string_view prefix) {
    const std::optional<Json> list = ReadAssetJson(world, file);
    if (!list) return;
    const auto sprites = list->find("sprites");
    if (sprites == list->end() || !sprites->is_object()) {
        spdlog::error("{}: has no \"sprites\" object", file.generic_string());
        return;
    }
    auto* graphics = world.findSystem<kerb::engine::Graphics>();
    for (const auto& [name, entry] : sprites->items()) {
        std::optional<kerb::engine::Sprite> sprite = listSprite(file, prefix, name, entry);
        if (!sprite) continue;
        if (graphics) graphics->art().addFile(sprite->art, sprite->art);
        // Copied out before the call, because arguments are evaluated in no fixed order and the
        // move beside it could empty the name first.
        std::string spriteName = sprite->name;
        registry.addSprite(std::move(spriteName), std::move(*sprite));
    }
}

} // namespace Game::Gameplay::Scripts::Ui
