// The banner-aware content area in the running game: "No Ads" bought from the open shop leaves the shop's
// buttons where the player's finger is until the shop closes, and then the screen's content takes the
// whole height; the removal reaches the area through the game's event hub.
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/puzzle/game_events.hpp"
#include "play_game.hpp"
#include "services/advertisements.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using kerb::playtest::PlayGame;
namespace engine = kerb::engine;
namespace gs = Game::Gameplay::Scripts;

// The play screen's content rectangle, which the banner area governs.
engine::RectTransform& content(PlayGame& game) {
    engine::Object* hud = game.world().findObject("Hud");
    EXPECT_NE(hud, nullptr);
    return *hud->get<engine::RectTransform>();
}

// The reachable buttons under `parentName`, by their object's path below it, at their pixel centres.
std::map<std::string, glm::vec2> buttonsUnder(PlayGame& game, std::string_view parentName) {
    std::map<std::string, glm::vec2> out;
    for (const engine::ButtonSpot& spot : game.world().system<engine::EventSystem>().buttons()) {
        const engine::Object* o = spot.object.get();
        if (!o || !spot.reachable) continue;
        std::string path = o->name();
        for (const engine::Object* p = o->parent(); p; p = p->parent()) {
            if (p->name() == parentName) {
                out.emplace(path, spot.centre);
                break;
            }
            path = p->name() + "/" + path;
        }
    }
    return out;
}

TEST(BannerInGame, NoAdsBoughtFromTheOpenShopMovesNoButtonOfTheShopUntilItClosesAndTheHubCarriesIt) {
    PlayGame game("banner-no-ads");
    ASSERT_EQ(game.phase(), gs::GamePhase::Play);
    const float withBanner = content(game).anchorMin().y;
    ASSERT_GT(withBanner, 0.0F) << "a new player on a phone-shaped screen gets the banner";

    int heard = 0;
    gs::GameEvents::Instance()->RemoveAd.Subscribe(game.world().findObject("Hud")->lifeWatch(),
                                                   [&heard] { ++heard; });

    ASSERT_TRUE(game.driver->press("shop")["ok"]);
    game.wait(1);
    const auto before = buttonsUnder(game, "ShopBox");
    ASSERT_TRUE(before.contains("NoAds/buy")) << "the shop shows its No Ads button";
    game.tap(before.at("NoAds/buy"));
    game.wait(0.5);
    // The purchase sheet: buy, no money charged.
    const auto sheet = buttonsUnder(game, "Sheet");
    ASSERT_TRUE(sheet.contains("buy"));
    game.tap(sheet.at("buy"));
    ASSERT_TRUE(game.waitFor([] { return kerb::services::Advertisements::IsRemoveAds(); }, 5));
    game.wait(1);
    EXPECT_EQ(heard, 1) << "the removal is raised on the game's event hub";

    // Every button of the open shop is where it was, and the content keeps its size meanwhile.
    const auto after = buttonsUnder(game, "ShopBox");
    for (const auto& [name, at] : before) {
        if (name == "NoAds/buy") continue; // bought: it gives way to the owned mark
        ASSERT_TRUE(after.contains(name)) << name;
        EXPECT_NEAR(after.at(name).x, at.x, 0.5F) << name;
        EXPECT_NEAR(after.at(name).y, at.y, 0.5F) << name;
    }
    EXPECT_FLOAT_EQ(content(game).anchorMin().y, withBanner);

    ASSERT_TRUE(after.contains("close"));
    game.tap(after.at("close"));
    game.wait(1);
    EXPECT_FLOAT_EQ(content(game).anchorMin().y, 0.0F)
        << "without a pop-up the content takes the banner's strip";
}

TEST(BannerInGame, TheContentAreaHearsTheRemovalOnTheGamesEventHub) {
    PlayGame game("banner-hub");
    ASSERT_GT(content(game).anchorMin().y, 0.0F);
    gs::GameEvents::Instance()->OnRemoveAd();
    game.wait(0.1);
    EXPECT_FLOAT_EQ(content(game).anchorMin().y, 0.0F);
}

} // namespace
