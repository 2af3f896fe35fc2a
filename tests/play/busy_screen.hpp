// The play screen as busy as it gets: four timed offers and both live events running, with the banner
// shown, around a chosen level. A data folder is prepared before the game starts on it (the banner for
// this player, also on a 3:4 screen, and the rescue event switched on); once the game runs, the offers and
// the events are stored as the game stores them and the level is loaded. Used by the screen's play test
// and by the screenshot tool.
#pragma once

#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "framework/date_time.hpp"
#include "framework/utilities.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/race_records.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/shop/timed_offer.hpp"
#include "services/monitoring_events.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace kerb::playtest {

// The four offers that stand in the row.
inline constexpr std::array<const char*, 4> busyOffers = {"PopupStarterPack", "PopupMakeItRain",
                                                          "PopupFree1Hour", "PopupVipForLife"};

// Readies a new data folder: a banner user, a banner on screens up to 3:4, the rescue event on.
inline void PrepareBusyFolder(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    std::ofstream(data / "preferences.json") << nlohmann::json{{"isBannerUser", 1}}.dump();
    std::ofstream(data / "remote.json")
        << nlohmann::json{{"showBanner", "1"}, {"bannerAspect", "0.8"}, {"EnableHalloween", "1"}}.dump();
}

// In a game running on such a folder: stores the offers and events and plays `level`, with what opens by
// itself closed and the buttons' pop-in over. False when the level did not come to Play.
inline bool PlayBusyLevel(app::App& app, app::TestDriver& driver, int level) {
    namespace gs = Game::Gameplay::Scripts;
    engine::World& world = app.world();
    const auto phase = [&world] {
        const auto* g = world.findFirst<gs::Gameplay>();
        return g ? std::optional(g->CurrentPhase()) : std::nullopt;
    };
    const auto waitForPlay = [&] {
        for (int i = 0; i < 60 * 30 && phase() != gs::GamePhase::Play; ++i)
            driver.wait(1.0 / 60);
        return phase() == gs::GamePhase::Play;
    };
    if (!waitForPlay()) return false;

    // Offers activated a minute ago and already shown once, so they stand in the row without opening.
    auto& offers = Fennick2D::Scripts::IPopupPackManager::Of(world);
    for (const char* name : busyOffers)
        if (Fennick2D::Scripts::TimedOffer* offer = offers.Find(name); offer && !offer->IsAvailable())
            offer->Activate(2);
    // Both events started ten seconds ago, by the device's clock as they read it.
    const std::int64_t now = Vandrel::Scripts::Utilities::TotalSeconds(
        Vandrel::Scripts::DateTime::FromTicks(kerb::services::MonitoringEvents::LocalTicks()));
    using kerb::data::MyGameSave;
    if (!MyGameSave::HasKey(Game::LiveOps::RaceLiveOps::saveKey)) {
        Game::LiveOps::RaceLiveOpsData race{.StartTime = now - 10};
        for (int i = 0; i < 4; ++i)
            race.RacePlayerDatas.push_back({.IsReal = false, .Name = "Racer " + std::to_string(i + 1)});
        race.RacePlayerDatas.push_back({.IsReal = true});
        MyGameSave::Save(Game::LiveOps::RaceLiveOps::saveKey, race.ToJson(), true);
    }
    // The rescue's window is short: it starts again with every level.
    if (!MyGameSave::HasKey(Game::LiveOps::RescueLiveOps::saveKey))
        MyGameSave::Save(Game::LiveOps::RescueLiveOps::saveKey, std::string(" "), true);
    MyGameSave::Save(Game::LiveOps::RescueLiveOps::startTimeKey, now - 10, true);

    kerb::data::Profile::Level(level);
    kerb::data::Profile::LevelDisplay(level);
    kerb::data::Profile::TutorialCompleted(level != 1);
    world.loadScene(std::string(gs::GameplaySceneName));
    driver.wait(0.1);
    // What opens by itself (an event's first pop-up, a perk's) is closed until the level has taken taps
    // for two seconds on end.
    for (int quiet = 0, frames = 0; quiet < 120; ++frames) {
        if (frames > 60 * 60) return false;
        if (driver.execute("press close").value("ok", false)) {
            quiet = 0;
            driver.wait(0.6);
            continue;
        }
        quiet = phase() == gs::GamePhase::Play ? quiet + 1 : 0;
        driver.wait(1.0 / 60);
    }
    return true;
}

} // namespace kerb::playtest
