/*
 * Turns one table entry into a sprite, with an empty result for an entry it can't use.
 */
#include "game/liveops/table_picture.hpp"

#include <string>

namespace Game::LiveOps {

using kerb::platform::Json;

std::optional<kerb::engine::Sprite> PictureFrom(const Json& entry, glm::vec2 defaultSize) {
    if (!entry.is_object() || !entry.contains("art") || !entry["art"].is_string()) return std::nullopt;
    kerb::engine::Sprite s;
    s.art = entry["art"].get<std::string>();
    s.name = s.art;
    // A missing size becomes an array of the default, so both go through the same checks below,
    // the one for positive numbers included.
    const Json size = entry.value("size", Json::array({defaultSize.x, defaultSize.y}));
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number())
        return std::nullopt;
    s.pixelSize = {size[0].get<float>(), size[1].get<float>()};
    if (s.pixelSize.x <= 0 || s.pixelSize.y <= 0) return std::nullopt;
    return s;
}

} // namespace Game::LiveOps
