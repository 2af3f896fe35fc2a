// Themes dress the play scene: a background, the pictures and text colours of the scene objects marked as
// themed, and the car and guest tables that decide how cars and guests look. Play always uses the Default
// theme; the rescue event's reward pop-up reads a theme's record to show it.
#pragma once

#include "engine/core/prefab.hpp"
#include "engine/render/color.hpp"
#include "game/level/car_config.hpp"
#include "game/level/enum_names.hpp"
#include "game/level/guest_config.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {

enum class ThemeType : std::int32_t { Default, Beach, Halloween };

// The themed scene objects.
enum class EnvironmentObjectType : std::int32_t {
    GuestCount,
    ParkingDisplay,
    ParkingLock,
    ParkingVip,
    GarageLeft,
    GarageRight,
    GarageTop,
    GarageTopLeft,
    GarageTopRight
};

// What a theme entry changes on its object: the colour of its text, or its picture.
enum class ComponentType : std::int32_t { Text, SpriteRenderer };

template <> struct EnumNames<ThemeType> {
    static constexpr std::string_view type = "ThemeType";
    static constexpr std::array<std::string_view, 3> members = {"Default", "Beach", "Halloween"};
};
template <> struct EnumNames<EnvironmentObjectType> {
    static constexpr std::string_view type = "EnvironmentObjectType";
    static constexpr std::array<std::string_view, 9> members = {
        "GuestCount",  "ParkingDisplay", "ParkingLock",   "ParkingVip",    "GarageLeft",
        "GarageRight", "GarageTop",      "GarageTopLeft", "GarageTopRight"};
};
template <> struct EnumNames<ComponentType> {
    static constexpr std::string_view type = "ComponentType";
    static constexpr std::array<std::string_view, 2> members = {"Text", "SpriteRenderer"};
};

struct EnvironmentObjectData {
    Scripts::EnvironmentObjectType EnvironmentObjectType = Scripts::EnvironmentObjectType::GuestCount;
    Scripts::ComponentType ComponentType = Scripts::ComponentType::Text;
    // None hides a picture object.
    std::optional<kerb::engine::Sprite> Sprite;
    kerb::engine::Color color;
};

struct ThemeData {
    Scripts::ThemeType ThemeType = Scripts::ThemeType::Default;
    std::string DisplayName;
    std::optional<kerb::engine::Sprite> ThumbnailSprite;
    std::shared_ptr<const Scripts::GuestConfig> GuestConfig;
    std::shared_ptr<const Scripts::CarConfig> CarConfig;
    // Built under the scene's environment root when play starts; may be empty.
    kerb::engine::Prefab BackgroundObject;
    std::vector<EnvironmentObjectData> EnvironmentObjectDatas;

    // The first entry of the type, or none.
    [[nodiscard]] const EnvironmentObjectData*
    GetEnvironmentObjectData(Scripts::EnvironmentObjectType type) const;
};

struct ThemeTable {
    std::vector<ThemeData> ThemeDatas;

    // The first record of the type; throws TableError when the table has none.
    [[nodiscard]] const ThemeData& GetThemeDataByType(ThemeType type) const;
};

} // namespace Game::Gameplay::Scripts
