// The play screen in the real game. With four offers and both live events in the row and the banner
// shown, no visible button and not the banner lies over anything of the puzzle (the cars, garages with
// their counts, belts, cones, spaces, the queue with its count sign, the road ring) on any shipped level,
// in the window shapes of a phone, a tall phone and a tablet. And a pop-up that appears under the finger
// takes no tap until it has popped in.
#include "busy_screen.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/layout.hpp"
#include "framework/button.hpp"
#include "game/liveops/race_button.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/shop/offer_popup.hpp"
#include "game/ui/booster_popup.hpp"
#include "headless_options.hpp"
#include "platform/house_ads.hpp"
#include "play_game.hpp"
#include "staged_game.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using kerb::engine::Object;
using kerb::engine::World;

// A rectangle of screen pixels, y down, with what it shows.
struct Box {
    std::string what;
    float left, top, right, bottom;
};

bool overlap(const Box& a, const Box& b) {
    // A pixel of rounding either way is no cover.
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1 &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1;
}

Box pixels(const kerb::engine::Camera& camera, std::string what, glm::vec2 low, glm::vec2 high) {
    const glm::vec2 a = camera.worldToScreen(glm::vec3(low, 0));
    const glm::vec2 b = camera.worldToScreen(glm::vec3(high, 0));
    return {std::move(what), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the sprites and texts of `o` and its active parts cover on the screen, each on its own.
void drawnBoxes(const kerb::engine::Camera& camera, const Object& o, const std::string& what,
                std::vector<Box>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto* sprite : o.getAll<kerb::engine::SpriteRenderer>()) {
        if (!sprite->enabled() || !sprite->sprite) continue;
        const kerb::engine::Bounds b = sprite->localBounds().transformed(o.transform().localToWorld());
        out.push_back(pixels(camera, what, glm::vec2(b.min()), glm::vec2(b.max())));
    }
    for (const auto* text : o.getAll<kerb::engine::TextRenderer>()) {
        if (!text->enabled() || text->text.empty()) continue;
        // The type's box: a heavy digit is about two thirds of the type's height wide.
        const glm::vec2 half{text->fontSize * (0.35F * static_cast<float>(text->text.size()) + 0.15F),
                             text->fontSize * 0.6F};
        const glm::vec2 at = glm::vec2(o.transform().position());
        out.push_back(pixels(camera, what + " \"" + text->text + "\"", at - half, at + half));
    }
    for (const Object* child : o.children())
        drawnBoxes(camera, *child, what, out);
}

template <class T>
void drawnBoxesOf(World& world, const kerb::engine::Camera& camera, const std::string& what,
                  std::vector<Box>& out) {
    for (T* t : world.findAll<T>())
        drawnBoxes(camera, t->object(), what, out);
}

// Everything of the puzzle on the screen now.
std::vector<Box> puzzle(World& world) {
    std::vector<Box> out;
    const kerb::engine::Camera* camera = kerb::engine::Camera::main(world);
    if (!camera) return out;
    drawnBoxesOf<gs::CarControl>(world, *camera, "car", out);
    drawnBoxesOf<gs::Garage>(world, *camera, "garage", out);
    drawnBoxesOf<gs::ConveyorBelt>(world, *camera, "belt", out);
    drawnBoxesOf<gs::Cone>(world, *camera, "cone", out);
    drawnBoxesOf<gs::ParkingSpace>(world, *camera, "space", out);
    drawnBoxesOf<gs::Guest>(world, *camera, "guest", out);
    if (gs::ParkingLotManager::HasInstance())
        if (const auto* count = gs::ParkingLotManager::Instance()->guestCountText.get())
            drawnBoxes(*camera, count->object(), "queue count", out);
    if (const Object* sign = world.findObject("CountSign")) drawnBoxes(*camera, *sign, "count sign", out);
    // The road ring where cars ride, as far as the frame shows it.
    const auto frame = camera->viewport().frame();
    for (const auto* road : world.findAll<kerb::engine::BoxCollider2D>()) {
        if (!road->object().compareTag("Road")) continue;
        const glm::vec2 at = glm::vec2(road->object().transform().position());
        Box b = pixels(*camera, "road " + road->object().name(), at - road->size() * 0.5F,
                       at + road->size() * 0.5F);
        b.left = std::max(b.left, static_cast<float>(frame.x));
        b.right = std::min(b.right, static_cast<float>(frame.x + frame.width));
        if (b.right > b.left) out.push_back(b);
    }
    return out;
}

// The interface's buttons that show (whether or not they take taps now) and the banner.
std::vector<Box> cover(World& world) {
    std::vector<Box> out;
    for (const kerb::engine::CanvasLayer& layer : kerb::engine::layOutCanvases(world))
        for (const kerb::engine::CanvasNode& node : layer.nodes) {
            const bool button = node.object->get<Vandrel::Button>() != nullptr;
            const bool banner = node.object->get<kerb::platform::HouseBanner>() != nullptr;
            if (node.alpha <= 0 || (!button && !banner)) continue;
            const kerb::engine::draw::Rect& r = node.rect;
            const glm::vec2 a = layer.fit.toPixel(node.toCanvasPoint({r.x, r.y}));
            const glm::vec2 b = layer.fit.toPixel(node.toCanvasPoint({r.x + r.width, r.y + r.height}));
            out.push_back({banner ? "the banner" : "button " + node.object->name(), std::min(a.x, b.x),
                           std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
    return out;
}

// The number of shipped levels: Level1.json, Level2.json, ... without a gap.
int shippedLevels() {
    const fs::path folder = fs::path(KERB_SOURCE_DIR) / "assets/levels/Level";
    int n = 0;
    while (fs::exists(folder / ("Level" + std::to_string(n + 1) + ".json")))
        ++n;
    return n;
}

TEST(PlayScreen, NoButtonNorTheBannerCoversThePuzzleOnAnyLevelWithEveryOfferAndEventShowing) {
    const int levels = shippedLevels();
    ASSERT_GT(levels, 0);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1200}, std::pair{800, 1066}}) {
        SCOPED_TRACE(fmt::format("{} x {}", width, height));
        kerb::playtest::StagedGame game(fmt::format("busy-{}x{}", width, height),
                                        kerb::playtest::PrepareBusyFolder, 11, width, height);
        World& world = game.app->world();
        for (int level = 1; level <= levels; ++level) {
            ASSERT_TRUE(kerb::playtest::PlayBusyLevel(*game.app, *game.driver, level)) << "level " << level;
            // The row is full: the four offers and both events show, and so does the banner.
            ASSERT_EQ(world.findAll<Fennick2D::Scripts::OfferOpenButton>().size(), 4U) << "level " << level;
            ASSERT_NE(world.findFirst<Game::LiveOps::ButtonOpenPopupRaceLiveOps>(), nullptr)
                << "level " << level;
            ASSERT_NE(world.findFirst<Game::LiveOps::ButtonOpenPopupRescueLiveOps>(), nullptr)
                << "level " << level;
            const std::vector<Box> over = cover(world);
            ASSERT_TRUE(std::ranges::any_of(over, [](const Box& b) { return b.what == "the banner"; }))
                << "level " << level;
            const std::vector<Box> under = puzzle(world);
            ASSERT_TRUE(std::ranges::any_of(under, [](const Box& b) { return b.what == "car"; }))
                << "level " << level;
            for (const Box& o : over)
                for (const Box& u : under)
                    EXPECT_FALSE(overlap(o, u))
                        << "level " << level << ": " << o.what << " (" << o.left << ", " << o.top << " to "
                        << o.right << ", " << o.bottom << ") covers " << u.what << " (" << u.left << ", "
                        << u.top << " to " << u.right << ", " << u.bottom << ")";
        }
    }
}

// The centre pixel of a part of the interface, as laid out now.
std::optional<glm::vec2> centreOf(World& world, const Object& o) {
    for (const kerb::engine::CanvasLayer& layer : kerb::engine::layOutCanvases(world))
        for (const kerb::engine::CanvasNode& node : layer.nodes)
            if (node.object == &o)
                return layer.fit.toPixel(node.toCanvasPoint(
                    {node.rect.x + node.rect.width / 2, node.rect.y + node.rect.height / 2}));
    return std::nullopt;
}

TEST(PlayScreen, APopUpsButtonTakesNoTapUntilThePopUpHasPoppedIn) {
    kerb::playtest::PlayGame game("popup-pop-in");
    game.playLevel(5);
    ASSERT_TRUE(game.driver->press("shuffle")["ok"]);
    auto* popup = game.world().findFirst<gs::Ui::PopupShuffleFunction>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsOpen());
    const Object& close = kerb::engine::findPartObject(popup->object(), "close");
    const std::optional<glm::vec2> at = centreOf(game.world(), close);
    ASSERT_TRUE(at);
    // The finger comes down again at once: the pop-up has only just appeared, and stays.
    game.tap(*at);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(game.phase(), gs::GamePhase::Pause);
    // Once it has popped in, the same tap closes it.
    game.wait(0.3);
    EXPECT_FALSE(popup->IsPoppingIn());
    const std::optional<glm::vec2> opened = centreOf(game.world(), close);
    ASSERT_TRUE(opened);
    game.tap(*opened);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(game.waitFor([&] { return game.phase() == gs::GamePhase::Play; }, 1));
}

} // namespace
