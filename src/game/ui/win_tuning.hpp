// The tuning of the end-of-level screens, read from "tables/results.json" once per run: when the win
// screen's next-level button shows, how long the level's coins count up, after which wins the rating
// request comes first, how soon the congratulation follows a closed rating request, from how many stars the
// store page opens and the store page's address. Until the table is read (and for keys it lacks) the
// values below hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

struct ResultsTuning {
    static constexpr std::string_view File = "tables/results.json";

    // Real seconds from the congratulation's start to the next-level button (and game time stopping).
    double buttonDelaySeconds = 1;
    // Real seconds the level's coins take to count up on the congratulation.
    double coinCountSeconds = 0.8;
    // The displayed levels, reached by a win, after which the rating request opens first.
    std::vector<std::int32_t> ratingAtLevels{3, 10, 20};
    // Real seconds between a closed rating request and the congratulation.
    double ratingFollowUpSeconds = 0.3;
    // The fewest stars that open the store page.
    std::int32_t storeMinStars = 4;
    // The store's app-details page, to which the app's identifier (the setting "appIdentifier") is appended.
    std::string storePage = "market://details?id=";

    // The store page's address; empty when either part is.
    [[nodiscard]] std::string StoreLink(kerb::engine::World& world) const;

    [[nodiscard]] static ResultsTuning& Of(kerb::engine::World& world);
    // Reads the table into the run's values; a missing or damaged table is logged and changes nothing.
    static void Load(kerb::engine::World& world);
};

} // namespace Game::Gameplay::Scripts::Ui
