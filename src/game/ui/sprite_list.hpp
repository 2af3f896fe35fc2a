// A list of pictures in an assets JSON file, registered as layout sprites: {"sprites": {"<name>": {"art":
// file, "size": [width, height], "border": [left, bottom, right, top], "pivot": [x, y]}}}, border and pivot
// optional. The pop-up kit, the shop and the offers keep their pictures in such lists.
#pragma once

#include "engine/ui/layout.hpp"

#include <filesystem>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

// Registers each entry of `file` (under the assets folder) as the sprite "<prefix><name>" in `registry`, and
// its art with the world's art cache when the world draws. An entry that is not a picture is logged, naming
// the file, and left out; a missing or unreadable file is logged and registers nothing.
void RegisterSpriteList(kerb::engine::World& world, kerb::engine::LayoutRegistry& registry,
                        const std::filesystem::path& file, std::string_view prefix);

} // namespace Game::Gameplay::Scripts::Ui
