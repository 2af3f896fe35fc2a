// The art of the level elements: the guests (their walking, idle and seated frames and the animation
// controllers that play them, one per colour as the guest table names them), the cones of both shapes, the
// garages of the five headings with their lamp, and the belt's pieces. Coloured pictures carry the palette's
// placeholders; each is filled for its colour and registered with the art cache under an id of its own the
// first time it is shown (when the world draws at all).
//
// Read once per run from the element folders' JSON files, "art/palette.json" and the pictures they name.
#pragma once

#include "engine/anim/anim_library.hpp"
#include "engine/render/sprite.hpp"
#include "game/level/level_enums.hpp"
#include "game/level/load_result.hpp"
#include "game/puzzle/car_art.hpp"

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts {

// A guest's picture is shown at these scales while it stands or walks and while it sits; its frames are
// made so that it then shows at the size the art was designed at.
inline constexpr float GuestStandingScale = 0.65F;
inline constexpr float GuestSeatedScale = 0.3F;

class ElementArt {
  public:
    static constexpr std::string_view GuestFile = "art/guests/anim.json";
    static constexpr std::string_view ConeFile = "art/cones/cones.json";
    static constexpr std::string_view GarageFile = "art/garages/garages.json";
    static constexpr std::string_view BeltFile = "art/belts/belts.json";
    static constexpr std::string_view PaletteFile = "art/palette.json";

    // A picture: its file under the assets folder, its size in world units at scale 1 and its pivot (from
    // bottom left).
    struct Piece {
        std::string file;
        glm::vec2 size{1.0F};
        glm::vec2 pivot{0.5F, 0.5F};
    };

    struct GuestLook {
        Piece standing; // the file is that of the first idle frame
        Piece sitting;
        // Controllers named "Guest" and the colour's member name, with the states "Idle", "Walk" and "Sit".
        std::shared_ptr<const kerb::engine::anim::AnimationLibrary> animations;
        // The frame a sprite name stands for, and its colour.
        struct Frame {
            Piece piece;
            ObjectColor color = ObjectColor::None;
        };
        std::map<std::string, Frame, std::less<>> frames;
    };

    struct ConeLook {
        Piece picture;
        // The white plate the number is written on, from the cone's centre.
        glm::vec2 labelCentre{0.0F};
        glm::vec2 labelSize{0.3F};
    };

    struct GarageLook {
        Piece picture;
        glm::vec2 lamp{0.0F};
        glm::vec2 plate{0.0F};
    };

    struct BeltLook {
        Piece segment;
        Piece end;
        Piece roller;
        // The pattern of the segment repeats every `period` units along x.
        float period = 0.25F;
    };

    GuestLook guest;
    std::map<ConeType, ConeLook> cones;
    std::map<Directions, GarageLook> garages;
    Piece lamp;
    glm::vec2 plateSize{0.36F, 0.22F};
    BeltLook belt;
    // Picture texts by file.
    std::map<std::string, std::string, std::less<>> svgs;
    std::map<ObjectColor, ArtTones> tones;

    // The sprite of `piece` in `color`'s tones (none: as it stands), registered with the art cache under
    // `id` the first time it is asked for. Pictures are designed at 100 pixels a unit.
    [[nodiscard]] kerb::engine::Sprite Picture(kerb::engine::World& world, const std::string& id,
                                               const Piece& piece, std::optional<ObjectColor> color) const;
    // The sprite of a guest frame by its name in the controllers; none for a name it does not know.
    [[nodiscard]] std::optional<kerb::engine::Sprite> GuestFrame(kerb::engine::World& world,
                                                                 std::string_view name) const;

    [[nodiscard]] static Result<ElementArt> Read(kerb::platform::FileSystem& fs,
                                                 const std::filesystem::path& assets);
    // The run's art, once loaded.
    [[nodiscard]] static const ElementArt* Of(kerb::engine::World& world);
    // Reads the art into the run; a fault is logged and leaves the elements without pictures.
    static void Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                     const std::filesystem::path& assets);
};

} // namespace Game::Gameplay::Scripts
