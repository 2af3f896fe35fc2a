// Records of the level maker that the game carries: a guest colour with the colour that previews it, a
// car entry of the maker, and the maker's component. No play code uses them.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/color.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/level_records.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Gameplay::Scripts {

class CarControl;

class GuestPreview {
  public:
    explicit GuestPreview(ObjectColor color) { ChangeGuestPreviewColor(color); }

    // Throws std::out_of_range for a value that is not an ObjectColor.
    void ChangeGuestPreviewColor(ObjectColor color);

    ObjectColor guestColor = ObjectColor::None;
    // The common named colour of `guestColor`; clear for None.
    kerb::engine::Color colorPreview{0, 0, 0, 0};
};

struct CarToolInfo {
    std::int32_t group = 0;
    kerb::engine::Handle<CarControl> car;
    CarArea area = CarArea::OnMap;
    std::string areaName;
    CarInfo carInfo;
};

class CreateLevelTool : public TovanCore::Base::SingletonComponent<CreateLevelTool> {
  public:
    static constexpr std::string_view ClassName = "CreateLevelTool";
};

} // namespace Game::Gameplay::Scripts
