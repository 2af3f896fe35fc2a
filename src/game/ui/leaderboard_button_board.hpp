// The leaderboards as the local game services show them: a pop-up listing the best entries of the
// highest-level board (the setting `leaderboardHighestLevel`), rank, name and level, best first, with the
// signed-in player's own row marked. A real provider shows its own screen instead.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/singleton_component.hpp"
#include "platform/game_services.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class Text;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;

class LeaderboardBoard final : public TovanCore::Base::SingletonComponent<LeaderboardBoard> {
  public:
    static constexpr std::string_view ClassName = "LeaderboardBoard";
    static constexpr std::string_view BoardSetting = "leaderboardHighestLevel";

    kerb::engine::Handle<Popup> popup;
    // The rows, best first, each with its text part "Text"; rows without an entry are hidden.
    std::vector<kerb::engine::Handle<kerb::engine::Object>> rows;
    // Shown while the board holds no entry (or cannot be read).
    kerb::engine::Handle<kerb::engine::Text> emptyText;

    // Opens over play and fills the rows once the entries arrive.
    void Show();

    void start() override;

    // The rows' texts for these entries: "rank. name  level"; the player's own row is marked.
    [[nodiscard]] static std::vector<std::string>
    Lines(const std::vector<kerb::platform::LeaderboardEntry>& entries, std::string_view ownId);

  private:
    void Fill(const std::vector<std::string>& lines);
};

} // namespace Game::Gameplay::Scripts::Ui
