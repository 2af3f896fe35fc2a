/*
 * Opens the pop-up empty, asks the game services for the top scores and fills the rows when the
 * answer comes. `Fill` serves both as the clearing and as the display, and `Lines` turns the
 * entries into the texts it takes. The answer may come after the board is gone, so it goes through
 * a handle.
 */
#include "game/ui/leaderboard_button_board.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings_tuning.hpp"
#include "game/ui/sign_in.hpp"
#include "platform/local_stores.hpp"

#include <fmt/format.h>

namespace Game::Gameplay::Scripts::Ui {

void LeaderboardBoard::start() {
    if (Popup* p = popup.get()) p->Bind("close", [p] { p->Close(); });
}

std::vector<std::string> LeaderboardBoard::Lines(const std::vector<kerb::platform::LeaderboardEntry>& entries,
                                                 std::string_view ownId) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const auto& e : entries) {
        // Without the check for an empty id, an entry with an empty id would be marked as the
        // player's own when no id is known.
        const bool own = !ownId.empty() && e.playerId == ownId;
        // Rank 3, name Ann, score 41 and the player's own id give "3. Ann (you)  Level 41".
        lines.push_back(
            fmt::format("{}. {}{}  Level {}", e.rank, e.playerName, own ? " (you)" : "", e.score));
    }
    return lines;
}

void LeaderboardBoard::Fill(const std::vector<std::string>& lines) {
    // With 10 rows and 4 lines, rows 0 to 3 are shown and 4 to 9 hidden; lines beyond the last row
    // are dropped.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (kerb::engine::Object* row = rows[i].get()) {
            row->setActive(i < lines.size());
            if (i >= lines.size()) continue;
            if (kerb::engine::Object* part = kerb::engine::locatePart(*row, "Text"))
                if (auto* text = part->get<kerb::engine::Text>()) text->text = lines[i];
        }
    if (kerb::engine::Text* empty = emptyText.get()) empty->object().setActive(lines.empty());
}

void LeaderboardBoard::Show() {
    Popup* p = popup.get();
    if (!p || !p->Open()) return;
    // Clears what an earlier opening left; the empty text stands in until the entries arrive.
    Fill({});
    kerb::platform::GameServices* games = SignIn::Services(world());
    if (!games) return;
    const kerb::platform::Settings* settings = kerb::platform::LocalStores::Of(world()).settings;
    const std::string board =
        settings ? settings->getString(BoardSetting, "highest_level") : std::string("highest_level");
    const int count = std::min(SettingsTuning::Of(world()).leaderboardRows, static_cast<int>(rows.size()));
    games->loadTopScores(board, count,
                         [self = handle<LeaderboardBoard>(), own = SignIn::PlayerId(world())](
                             std::optional<std::vector<kerb::platform::LeaderboardEntry>> entries) {
                             // A failed load looks the same as a board without entries.
                             if (LeaderboardBoard* b = self.get())
                                 b->Fill(entries ? Lines(*entries, own) : std::vector<std::string>());
                         });
}

} // namespace Game::Gameplay::Scripts::Ui
