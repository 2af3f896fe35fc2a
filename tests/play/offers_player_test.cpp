// One scripted player plays the real game from a new install past level 45 on the virtual clock: it wins
// each level by its stored winning order, closes every pop-up that opens by itself as a player would, quits
// and starts the game again, and stays away for days. Every timed offer that the player meets by itself is
// written down with the level at whose start it opened; the course must meet each reachable offer when its
// rule says and never otherwise. The race that starts on the way is run to its end and paid once.
#include "game/liveops/popup_reward.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/shop/offer_popup.hpp"
#include "play_game.hpp"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using kerb::playtest::PlayGame;
using Json = nlohmann::json;
namespace gs = Game::Gameplay::Scripts;

// The stored winning orders.
const std::filesystem::path winningOrders = std::filesystem::path(KERB_SOURCE_DIR) / "tests/play/solutions";

// The level at whose start an offer opened by itself, and the offer.
using Opening = std::pair<int, std::string>;

class OffersPlayer {
  public:
    OffersPlayer() : game("offers-player") {}

    // The displayed level in play.
    [[nodiscard]] int level() const { return kerb::data::Profile::LevelDisplay(); }

    // Closes what opened by itself until the level takes taps, noting each offer pop-up that shows.
    void closeWhatOpens() {
        for (int quiet = 0; quiet < 30;) {
            note();
            if (game.driver->press("close")["ok"]) {
                quiet = 0;
                game.wait(0.6);
                continue;
            }
            const gs::PlayerController* c = game.controller();
            quiet = game.phase() == gs::GamePhase::Play && c && c->canControl ? quiet + 1 : 0;
            game.wait(1.0 / 60);
        }
    }

    // Wins the level in play by its stored winning order; a restart after `restartAfterTap` taps.
    void win(std::optional<int> restartAfterTap = std::nullopt) {
        const int n = level();
        std::ifstream in(winningOrders / ("Level" + std::to_string(n) + ".json"));
        ASSERT_TRUE(in) << "no winning order for level " << n;
        const Json taps = Json::parse(in)["taps"];
        int done = 0;
        for (const Json& tap : taps) {
            if (restartAfterTap == done) {
                ASSERT_TRUE(game.settle());
                restart();
            }
            ++done;
            ASSERT_TRUE(game.settle()) << "level " << n << " did not settle before tap " << done;
            gs::CarControl* car = nullptr;
            game.waitFor([&] { return (car = carOf(tap)) != nullptr; }, 120);
            ASSERT_NE(car, nullptr) << "level " << n << ": no car for tap " << done;
            const auto pixel = game.pixelOf(*car);
            ASSERT_TRUE(pixel) << "level " << n << ": no pixel picks the car of tap " << done;
            game.tap(*pixel);
        }
        ASSERT_TRUE(game.waitFor([&] { return game.phase() == gs::GamePhase::Win; }, 120))
            << "level " << n << " was not won";
    }

    // After a win: the screens that follow are passed as a player would until the next level takes taps.
    void next() {
        // The level counters move on with the win; the next level is a new scene.
        kerb::engine::Handle<gs::Gameplay> scene;
        if (auto* won = game.world().findFirst<gs::Gameplay>()) scene = won->handle<gs::Gameplay>();
        const auto started = [&] { return !scene && game.phase() == gs::GamePhase::Play; };
        for (int i = 0; i < 60 * 60 && !started(); ++i) {
            note();
            for (const char* name : {"next", "claim", "close"}) {
                const std::int32_t before = kerb::data::Profile::CoinAmount();
                const std::string on = claimOn();
                if (!game.driver->press(name)["ok"]) continue;
                // A gift box pays as it has shrunk away.
                game.wait(0.6);
                if (std::string_view(name) == "claim")
                    claims.emplace_back(on, kerb::data::Profile::CoinAmount() - before);
                break;
            }
            game.wait(1.0 / 60);
        }
        ASSERT_TRUE(started()) << "the next level did not start";
        closeWhatOpens();
    }

    // Quits as closing the window does and starts again on the same folder, the clock going on from where
    // it stood.
    void restart() {
        const std::int64_t now = game.world().wallClock().nowUnixMillis() / 1000 + 1;
        game.driver->execute("quit");
        game.driver.reset();
        game.app.reset();
        const kerb::app::AppOptions o = kerb::testing::headlessOptions(game.data, 11, now);
        game.app = std::make_unique<kerb::app::App>(o);
        game.driver = std::make_unique<kerb::app::TestDriver>(*game.app);
        game.waitFor([&] { return game.phase() == gs::GamePhase::Play; }, 30);
        closeWhatOpens();
    }

    void away(double seconds) {
        ASSERT_TRUE(game.driver->execute("away " + std::to_string(seconds))["ok"]);
        closeWhatOpens();
    }

    PlayGame game;
    std::vector<Opening> met;
    // Each press of a claim button: the pop-up it was on and the coins it added.
    std::vector<std::pair<std::string, std::int32_t>> claims;

  private:
    // The pop-up whose claim button a press of "claim" would meet now: the race's gift box, the race's
    // result, or another.
    std::string claimOn() {
        for (auto* box : game.world().findAll<Game::LiveOps::PopupReward>())
            if (box->IsShown()) return "gift box";
        for (auto* race : game.world().findAll<Game::LiveOps::PopupRaceLiveOps>())
            if (race->isShowed) return "race result";
        return "other";
    }

    // Every offer pop-up on the screen, once per showing.
    void note() {
        std::set<std::string> now;
        for (auto* p : game.world().findAll<Fennick2D::Scripts::OfferPopup>())
            if (p->offer && p->IsShown()) now.insert(std::string(p->offer->Name()));
        for (const std::string& name : now)
            if (!shown_.contains(name)) met.emplace_back(level(), name);
        shown_ = std::move(now);
    }

    // The car a tap of a winning order means: of its colour and size, the tappable one nearest its place.
    gs::CarControl* carOf(const Json& tap) {
        const glm::vec2 at{tap["x"].get<float>(), tap["y"].get<float>()};
        gs::CarControl* best = nullptr;
        for (auto* c : game.world().findAll<gs::CarControl>()) {
            const bool belt = tap.contains("belt");
            if (!c->canInteract || c->isMove ||
                static_cast<int>(c->carInfo.carColor) != tap["color"].get<int>() ||
                static_cast<int>(c->carInfo.carSize) != tap["size"].get<int>() ||
                (belt && std::abs(c->transform().position().x - at.x) > 0.03F))
                continue;
            const auto d = [&](gs::CarControl* k) {
                return glm::length(glm::vec2(k->transform().position()) - at);
            };
            if (!best || d(c) < d(best)) best = c;
        }
        return best;
    }

    std::set<std::string> shown_;
};

// The course: restarts in the middle of levels 7 and 25; two days and an hour away at the start of level 12
// (the windows of every offer met so far run out); nine hours away at the start of level 20 (the
// full-car-park offer's eight hours run out). The player buys nothing, so the second parking offer never
// comes; the boat offer needs another game mode and the Halloween deal has no rule, so neither comes either.
// Server time runs on while the game is away, so the days away count for the one-hour pass's spacing too.
const std::vector<Opening> expectedOpenings = {
    {5, "PopupStarterPack"},    // the interstitial after level 4, with one offer available
    {5, "PopupParkingLotPack"}, // won level 4: the next level is 5
    {8, "PopupFree1Hour"},      // won level 7: the next level is 8, two offers available
    // Won level 9: three offers available, so the make-it-rain offer waits.
    // Won level 12, every window over: the first parking offer was shown and is over (the full-car-park
    // offer, no cap), then one offer available (make-it-rain), then two (the one-hour pass, more than eight
    // hours of server time after its last offer); VIP for life then finds three and waits.
    {13, "PopupMakeItRain"},
    {13, "PopupParkingLotUltimatePack"},
    {13, "PopupFree1Hour"},
    // Won level 20, nine hours later: the full-car-park and one-hour windows are over, make-it-rain's half
    // day still runs; the one-hour pass (nine hours after its last offer) finds one offer available, VIP for
    // life then two.
    {21, "PopupVipForLife"},
    {21, "PopupFree1Hour"},
    // Won level 25: the last one-hour offer was minutes ago; nothing else is due.
};

TEST(OffersPlayer, MeetsEachOfferWhenItsRuleSaysAndRunsTheRaceToItsPaidEnd) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "forty-six levels played frame by frame take several minutes in a plain debug build, far "
                    "more under the address sanitizer";
#endif
    OffersPlayer player;
    player.closeWhatOpens();
    const std::map<int, double> awayAtStart = {{12, 172800 + 3600}, {20, 9 * 3600}};
    const std::set<int> restartIn = {7, 25};
    while (player.level() <= 46) {
        const int level = player.level();
        SCOPED_TRACE("level " + std::to_string(level));
        if (const auto it = awayAtStart.find(level); it != awayAtStart.end()) player.away(it->second);
        player.win(restartIn.contains(level) ? std::optional<int>(2) : std::nullopt);
        if (::testing::Test::HasFatalFailure()) return;
        player.next();
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(player.met, expectedOpenings);
    // The race ran its thirty wins from level 15 and was paid once: its record is completed, its result was
    // seen, and its result's claim (which pays nothing but leads to the gift box) was followed by the gift
    // box's, which paid the reward of the player's place; no other claim was met.
    auto* race = Game::LiveOps::RaceLiveOps::HasInstance() ? Game::LiveOps::RaceLiveOps::Instance() : nullptr;
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->saveData);
    EXPECT_TRUE(race->saveData->IsCompleted);
    EXPECT_FALSE(Game::LiveOps::RaceLiveOps::LiveOpsCompleted()) << "the result was seen";
    const Game::LiveOps::RaceLiveOpsReward* reward = race->RewardOfPlace(race->GetPositionOfPlayer());
    ASSERT_NE(reward, nullptr) << "thirty straight wins place the player in the first three";
    const std::vector<std::pair<std::string, std::int32_t>> claims = {{"race result", 0},
                                                                      {"gift box", reward->reward}};
    EXPECT_EQ(player.claims, claims) << "paid once, its place's reward";
}

} // namespace
