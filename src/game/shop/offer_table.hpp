// The named offers' tuning, read once per run from "tables/offers.json" in the assets folder: the levels at
// which they may activate, the cap on available offers that some of them apply, the one-hour pass's
// spacing and length, the Halloween deal's tickets and the in-level coin offers' lengths and templates.
// A missing or broken file is logged and leaves the values below, which are the game's own.
#pragma once

#include "engine/core/world.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fennick2D::Scripts {

// One in-level coin offer of the table: its length and the layouts of its pop-up and its icon.
struct CoinOfferEntry {
    std::string key; // "PopupCoinBooster" or "PopupCoinReduce"
    std::int32_t totalTime = 0;
    std::string popupLayout;
    std::string iconLayout;
    bool ignoreTime = false; // nothing reads it
};

struct OfferTable {
    static constexpr std::string_view File = "tables/offers.json";

    // An offer that applies the cap activates only while at most this many offers are available.
    int availableCap = 2;
    int makeItRainFromLevel = 10;
    int parkingFromLevel = 5;
    std::vector<int> parkingSkipLevels{10, 30};
    int parking2FromLevel = 30;
    // Displayed levels between buying the first space and the second offer.
    int parking2LevelsAfterFirst = 5;
    // At this displayed level the second offer's pop-up reopens a running first offer instead.
    int parking2ReopenFirstAtLevel = 30;
    int fullParkingFromLevel = 5;
    std::vector<int> fullParkingSkipLevels{10};
    int free1HourFromLevel = 8;
    // Server-time seconds: the least between two one-hour offers, and the pass's length.
    std::int64_t free1HourShowAgainSeconds = 28800;
    std::int64_t free1HourActiveSeconds = 3600;
    int halloweenTickets = 300;
    // The coin booster starts only at this displayed level.
    int coinBoosterLevel = 2;
    std::vector<CoinOfferEntry> coinOffers;

    [[nodiscard]] static const OfferTable& Of(kerb::engine::World& world);
    // Parses a table; throws std::runtime_error naming what is wrong.
    [[nodiscard]] static OfferTable Parse(std::string_view text);

    [[nodiscard]] static bool Listed(const std::vector<int>& levels, int level);
};

// The toast of a completed purchase ("Buy package completed!", 1.5 s).
void ShowPurchaseCompleted(kerb::engine::World& world);

} // namespace Fennick2D::Scripts
