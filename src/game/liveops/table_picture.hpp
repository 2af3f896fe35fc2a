// A picture named in a live event's table, as the race's gift boxes and the rescue event's task icons are
// written: { "art": "art/ui/...svg", "size": [width, height] }, the size optional.
#pragma once

#include "engine/render/sprite.hpp"
#include "platform/json_io.hpp"

#include <glm/vec2.hpp>
#include <optional>

namespace Game::LiveOps {

// The picture `entry` names, `defaultSize` pixels when it gives no size; none when it names no art or its
// size is not two numbers above 0.
[[nodiscard]] std::optional<kerb::engine::Sprite> PictureFrom(const kerb::platform::Json& entry,
                                                              glm::vec2 defaultSize);

} // namespace Game::LiveOps
