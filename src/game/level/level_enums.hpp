// The enumerations that every level element shares: car sizes, headings, where a car stands and cone
// shapes, beside the colours (`ObjectColor`, kept with the player data). Level files and saves store them
// as their integer values, so members are never reordered.
#pragma once

#include "data/object_color.hpp"
#include "game/level/enum_names.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Game::Gameplay::Scripts {

// Named for the seat counts the car table gives them.
enum class CarSize : std::int32_t { Small4Slots, Medium6Slots, Big10Slots };

// Heading n is turned n × 45° anticlockwise from straight up.
enum class Directions : std::int32_t { Top, TopLeft, Left, DownLeft, Down, DownRight, Right, TopRight };

enum class CarArea : std::int32_t { OnMap, InGarage, InConveyorBelt };

enum class ConeType : std::int32_t { Horizontal, Cross };

template <> struct EnumNames<ObjectColor> {
    static constexpr std::string_view type = "ObjectColor";
    static constexpr std::array<std::string_view, kObjectColorCount> members = {
        "None", "Blue", "Cyan", "Green", "Orange", "Pink", "Red", "Violet", "Yellow", "Grey", "Black"};
};
template <> struct EnumNames<CarSize> {
    static constexpr std::string_view type = "CarSize";
    static constexpr std::array<std::string_view, 3> members = {"Small4Slots", "Medium6Slots", "Big10Slots"};
};
template <> struct EnumNames<Directions> {
    static constexpr std::string_view type = "Directions";
    static constexpr std::array<std::string_view, 8> members = {"Top",  "TopLeft",   "Left",  "DownLeft",
                                                                "Down", "DownRight", "Right", "TopRight"};
};
template <> struct EnumNames<CarArea> {
    static constexpr std::string_view type = "CarArea";
    static constexpr std::array<std::string_view, 3> members = {"OnMap", "InGarage", "InConveyorBelt"};
};
template <> struct EnumNames<ConeType> {
    static constexpr std::string_view type = "ConeType";
    static constexpr std::array<std::string_view, 2> members = {"Horizontal", "Cross"};
};

// Garages are drawn facing Top, TopLeft, Left, Right and TopRight only; a level with a garage facing
// another way cannot be built.
[[nodiscard]] constexpr bool hasGarageLook(Directions heading) {
    switch (heading) {
    case Directions::Top:
    case Directions::TopLeft:
    case Directions::Left:
    case Directions::Right:
    case Directions::TopRight:
        return true;
    default:
        return false;
    }
}

} // namespace Game::Gameplay::Scripts
