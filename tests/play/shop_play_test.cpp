// The shop in the running game, on a data folder staged before the start: the one-hour pass ends with its
// hour of real time even while the game is away, and a pack that is owned for good is sold once however
// fast its buy button is pressed again. The App runs headless at a virtual 60 frames a second.
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "data/profile.hpp"
#include "data/security.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/shop/purchase_sheet.hpp"
#include "headless_options.hpp"
#include "staged_game.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using Json = nlohmann::json;
using kerb::data::Profile;

// A staged game with the shop's helpers: waiting for play, pressing, and the buttons a tap would reach.
class ShopGame : public kerb::playtest::StagedGame {
  public:
    ShopGame(const std::string& name, const Stage& stage) : StagedGame("shop-" + name, stage, 3) {}

    template <class F> bool waitFor(F&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            driver->wait(kerb::app::TestDriver::frameSeconds);
        }
        return done();
    }
    bool inPlay() {
        auto* g = app->world().findFirst<gs::Gameplay>();
        return g && g->CurrentPhase() == gs::GamePhase::Play;
    }
    bool press(std::string_view name) {
        const bool ok = driver->press(name).value("ok", false);
        driver->wait(0.5);
        return ok;
    }
    // The names of the buttons that a tap would reach now.
    std::vector<std::string> buttons() {
        std::vector<std::string> names;
        const nlohmann::ordered_json state = driver->state();
        for (const auto& b : state["buttons"])
            names.push_back(b["name"].get<std::string>());
        return names;
    }
    bool offers(std::string_view name) { return std::ranges::count(buttons(), name) > 0; }
};

void writeJson(const fs::path& file, const Json& json) {
    std::ofstream(file) << json.dump();
}

// The one-hour pass bought a minute before the game starts; the device clock answers for server time, so
// the game reads the start's time as server time. Two hours away later, the pass is over and the boosters
// cost coins again.
TEST(ShopInGame, AOneHourPassBoughtAMinuteAgoIsOverAfterTwoHoursAway) {
    const std::int64_t bought = kerb::testing::playTestNow - 60;
    ShopGame game("pass", [bought](const fs::path& data) {
        const Json record = {{"IsPurchased", true}, {"PurchaseTime", bought}, {"ShowTime", bought}};
        writeJson(data / "preferences.json",
                  {{"config_level_type", 0},
                   {"free_1_hour", kerb::data::Security::Encrypt(record.dump(), "hxw5830")}});
    });
    ASSERT_TRUE(game.waitFor([&] { return game.inPlay(); }, 30));
    Profile::Level(5);
    Profile::LevelDisplay(5);
    Profile::TutorialCompleted(true);
    Profile::CoinAmount(1000);
    game.app->world().loadScene(std::string(gs::GameplaySceneName));
    game.driver->wait(0.1);
    ASSERT_TRUE(game.waitFor([&] { return game.inPlay(); }, 30));

    ASSERT_TRUE(game.press("sort"));
    EXPECT_TRUE(game.offers("free")) << "the pass runs: the booster is free";
    EXPECT_FALSE(game.offers("buy"));
    ASSERT_TRUE(game.press("close"));

    ASSERT_TRUE(game.driver->execute("away 7200")["ok"]);
    game.driver->wait(0.5);
    ASSERT_TRUE(game.press("sort"));
    EXPECT_FALSE(game.offers("free")) << "the pass still runs after two hours away";
    ASSERT_TRUE(game.offers("buy"));
    ASSERT_TRUE(game.press("buy"));
    EXPECT_LT(Profile::CoinAmount(), 1000) << "the sort cost coins";
}

// The starter pack, activated before the start, opens by itself; it is bought, and its buy button is
// pressed again in the two seconds that its pop-up stays open: the store refuses what is owned for good,
// nothing shows for it, and the pack's coins come once.
TEST(ShopInGame, TheStarterPackPressedAgainWhileItsPopupStaysIsSoldOnce) {
    ShopGame game("starter", [](const fs::path& data) {
        writeJson(data / "store.json",
                  {{"IsEnablePopupStarterPack", 1}, {"TimeEnablePopupStarterPack", "12/31/2026 23:00:00"}});
    });
    const auto sheet = [&] { return game.app->world().findFirst<Fennick2D::Scripts::PurchaseSheetView>(); };
    ASSERT_TRUE(game.waitFor([&] { return game.offers("buy"); }, 30)) << "the starter pack did not open";
    const std::int32_t before = Profile::CoinAmount();
    game.driver->wait(1); // its opening
    ASSERT_TRUE(game.press("buy"));
    ASSERT_NE(sheet(), nullptr);
    ASSERT_TRUE(game.press("buy")); // on the sheet
    EXPECT_EQ(Profile::CoinAmount(), before + 2500);
    ASSERT_TRUE(game.offers("buy")) << "the pop-up stays for two seconds";
    ASSERT_TRUE(game.press("buy"));
    EXPECT_EQ(sheet(), nullptr) << "the store asked to sell the pack again";
    game.press("buy");
    game.driver->wait(2);
    EXPECT_EQ(Profile::CoinAmount(), before + 2500) << "paid twice";
    EXPECT_FALSE(game.offers("buy")) << "the pop-up closed";
}

} // namespace
