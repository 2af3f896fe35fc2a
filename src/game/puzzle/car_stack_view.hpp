// How a car is drawn: the upright picture object of a car holds one child per slice of the car's stack
// (see car_art.hpp), plus the mystery cover, the arrow and the seats. Each frame the car's state says which
// controller it plays (which body in which tones) and which stack shows (closed while driving, open roof
// with its seated guests once parked, mystery tones and cover while hidden), and the view turns every slice
// by the car's heading and raises it by its height, so the world renderer draws a solid little car from
// sprites alone. The cover's and the arrow's pictures, and the arrow's place, are the car table's: the car
// sets them, and the view only turns them (the question mark of a hidden car stays upright).
#pragma once

#include "engine/core/component.hpp"
#include "game/level/level_enums.hpp"

#include <array>
#include <string>
#include <string_view>

namespace kerb::engine {
class Object;
class SpriteRenderer;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class CarStackView : public kerb::engine::Component {
  public:
    enum class Mode { Closed, Open, Mystery };

    struct Look {
        // The car's animation controller, which the art resolves to a body and its tones.
        std::string controller;
        Mode mode = Mode::Closed;
        // The car's heading, degrees anticlockwise from straight up.
        float heading = 0;
        // The coloured body and the cover are mirrored, as the heading asks.
        bool mirrored = false;
    };

    // The children the picture object carries, in drawing order; the art's slices are matched by role.
    static constexpr std::array<std::string_view, 9> Parts = {
        "shadow", "wheels", "body_low", "body_high", "glass", "roof", "roof_open", "mystery_cover", "arrow"};
    static constexpr std::string_view Body = "body_high";
    static constexpr std::string_view Cover = "mystery_cover";
    static constexpr std::string_view Arrow = "arrow";
    // Seated guests sit under it: turned with the car and raised to the open roof.
    static constexpr std::string_view Seats = "seats";

    // Makes the parts under `picture` and puts a view on it.
    static CarStackView& Build(kerb::engine::Object& picture);

    // Shows the look now; the arrow's own switch, its picture and its place are left as they are. A
    // controller that the art does not know shows nothing but the arrow.
    void Show(const Look& look);
    // Every slice, the arrow and the seated guests' pictures take the car's drawing order (guests one
    // above, so they sit on the open roof) and its nearness, which settles the order of two cars that
    // share one.
    void SetOrder(int order, float nearness);
    [[nodiscard]] kerb::engine::Object& SeatParent() const;
    [[nodiscard]] kerb::engine::SpriteRenderer& Part(std::string_view name) const;
    [[nodiscard]] const Look& Shown() const { return shown_; }

  private:
    Look shown_;
    bool drawn_ = false;
};

} // namespace Game::Gameplay::Scripts
