// The play screen's head-up display: the label of the displayed level and the player's coin balance, with
// the settings and replay buttons beside them. The balance never jumps: whenever the coins change it counts
// from the old to the new value on real time. The coin icon is where the offers' coin flights end; they let
// it pulse once when their coins arrive.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tween/tween_ref.hpp"
#include "framework/singleton_component.hpp"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerb::engine {
class Text;
}

namespace Game::Gameplay::Scripts::Ui {

// Coins with the group separators of the English culture, no decimals: 1234567 reads "1,234,567".
[[nodiscard]] std::string FormatCoins(std::int64_t coins);

class GameplayUI final : public TovanCore::Base::SingletonComponent<GameplayUI> {
  public:
    static constexpr std::string_view ClassName = "GameplayUI";

    kerb::engine::Handle<kerb::engine::Text> coinText;
    kerb::engine::Handle<kerb::engine::Text> levelText;
    kerb::engine::Handle<kerb::engine::Object> coinIcon;
    // The balance the counter last counted to.
    std::int32_t currentCoin = 0;

    [[nodiscard]] kerb::engine::Object* CoinIcon() const { return coinIcon.get(); }

    // Heard from the event bus on CoinAmountChanged; the data is ignored.
    void OnCoinAmountChange(const std::any& data);
    // The icon's pulse, when the offers' coins arrive.
    void PlayAnimCoin();

    void onEnable() override;
    void onDisable() override;

  private:
    kerb::engine::Routine PulseCoin();

    kerb::engine::TweenRef count_;
};

} // namespace Game::Gameplay::Scripts::Ui
