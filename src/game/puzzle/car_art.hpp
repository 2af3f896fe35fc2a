// The cars' art: each body is a stack of slices (shadow, wheels, lower and upper body, glass, roof or open
// roof), each an SVG picture drawn turned by the car's heading and raised up the screen by its height, so
// that cars turn smoothly and look solid. Coloured slices carry the palette's placeholders and are filled
// per colour, or from the mystery tones for a hidden mystery car; the filled text is registered with the
// art cache under an id of its own the first time a car shows it.
//
// The car table decides which of these a car shows: each colour and size names an animation controller,
// and the art says which body and which colour's tones each controller draws. The arrow, the question mark
// and the mystery cover are the table's own pictures; the art only says at what height the cover lies.
//
// Read once per run from "art/cars/stack.json", "art/palette.json" and the slice files they name.
#pragma once

#include "game/level/level_enums.hpp"
#include "game/level/load_result.hpp"

#include <array>
#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class World;
}
namespace kerb::engine::anim {
class Controller;
}
namespace kerb::platform {
class FileSystem;
}

namespace Game::Gameplay::Scripts {

// One picture of a stack.
struct CarSlice {
    // The file under "art/cars", such as "Small4Slots/roof.svg".
    std::string file;
    // World units up the screen at scale 1; negative moves it down.
    float height = 0;
    // World units at scale 1.
    glm::vec2 size{1.0F};

    // The slice's kind, from its file name: "shadow", "wheels", "body_low", "roof_open"...
    [[nodiscard]] std::string role() const;
};

struct CarBodyArt {
    glm::vec2 footprint{0.9F, 1.4F};
    std::vector<CarSlice> closed;
    std::vector<CarSlice> open;
    std::vector<CarSlice> mystery;
    // World units up the screen of a hidden mystery car's cover, at scale 1.
    float coverHeight = 0;
};

// What a car controller draws: a body in a colour's tones.
struct CarLookArt {
    CarSize body = CarSize::Small4Slots;
    ObjectColor tones = ObjectColor::None;
};

// The four tones that fill a coloured picture.
struct ArtTones {
    std::string base;
    std::string light;
    std::string shade;
    std::string dark;
};

class CarArt {
  public:
    static constexpr std::string_view StackFile = "art/cars/stack.json";
    static constexpr std::string_view PaletteFile = "art/palette.json";

    std::array<CarBodyArt, 3> bodies;
    // Slice texts by file.
    std::map<std::string, std::string> svgs;
    std::map<ObjectColor, ArtTones> tones;
    ArtTones mysteryTones;
    // By controller name.
    std::map<std::string, CarLookArt, std::less<>> controllers;

    [[nodiscard]] const CarBodyArt& body(CarSize size) const {
        return bodies.at(static_cast<std::size_t>(size));
    }
    // The slice's text with its placeholders filled from `tones`.
    [[nodiscard]] std::string filled(const CarSlice& slice, const ArtTones& with) const;
    // The art id of a slice in a colour, or in the mystery tones; registers the filled text with the
    // world's art cache on first use (when the world draws).
    [[nodiscard]] std::string artId(kerb::engine::World& world, const CarSlice& slice,
                                    std::optional<ObjectColor> color) const;
    // What the controller of that name draws, or none when the art has no such controller.
    [[nodiscard]] const CarLookArt* Controller(std::string_view name) const;

    // The car's animation controller of that name: the parameters "Horizontal", "Vertical" and "Phase2"
    // with the states "Drive" and "Parked", the same for every name, made once per run and name.
    [[nodiscard]] static std::shared_ptr<const kerb::engine::anim::Controller>
    AnimatorController(kerb::engine::World& world, std::string_view name);

    // Reads the stack, the palette and every slice file; a fault names the file.
    [[nodiscard]] static Result<CarArt> Read(kerb::platform::FileSystem& fs,
                                             const std::filesystem::path& assets);
    // The run's art, once loaded.
    [[nodiscard]] static const CarArt* Of(kerb::engine::World& world);
    // Reads the art into the run; a fault is logged and leaves the cars without pictures.
    static void Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                     const std::filesystem::path& assets);
};

} // namespace Game::Gameplay::Scripts
