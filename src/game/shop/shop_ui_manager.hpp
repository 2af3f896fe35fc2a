// The coin shop: a pop-up over the play screen with the player's coin count, one purchase button per coin
// pack of the product table (in its order) and the shop's starter-pack button. The HUD's coin counter opens
// it (button "shop"), only while the level is in Play, at full size at once, with no pop-in; it pauses the
// game while open and closes with its
// "close" button, or when the starter pack's window ends while it is open. Its coin count is refreshed each
// time it opens, and counts up when the coins of a purchase arrive.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/prefab.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tween/tween_ref.hpp"
#include "framework/node.hpp"
#include "framework/singleton_component.hpp"
#include "game/shop/iap_park.hpp"

#include <any>
#include <glm/vec2.hpp>
#include <cstdint>
#include <vector>

namespace kerb::engine {
class Text;
}
namespace Game::Gameplay::Scripts::Ui {
class Popup;
}

namespace Fennick2D::Scripts {

// The shop's coin count.
class ShopCoinView : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "ShopCoinView";

    kerb::engine::Handle<kerb::engine::Text> coin;
    // The icon that pulses as coins arrive.
    kerb::engine::Handle<kerb::engine::Object> coinIcon;
    // The count shown last.
    std::int32_t currentCoin = 0;

    // Shows the profile's coins at once.
    void Init();
    // Counts from the count shown last to the profile's coins over 0.3 s of real time.
    void ReloadCoin();
    void PlayAnimCoin();
    kerb::engine::Routine CoinEffect();
    // Writes the profile's coins as a plain number; the data is ignored.
    void OnCoinAmountChange(const std::any& data);

    void start() override;

  private:
    kerb::engine::TweenRef count_;
};

class ShopUIManager final : public TovanCore::Base::SingletonComponent<ShopUIManager> {
  public:
    static constexpr std::string_view ClassName = "ShopUIManager";

    // The shop's card (a `Ui::Popup`: the cover is the backdrop).
    kerb::engine::Handle<Game::Gameplay::Scripts::Ui::Popup> box;
    kerb::engine::Handle<ShopCoinView> boxCoin;
    // Where flying coins head for.
    kerb::engine::Handle<kerb::engine::Object> coinBoxIcon;
    // The coin packs in display order, by product table name (the table's list when empty).
    std::vector<std::string> configsCoinPark;
    // The coin-pack button copied for each pack, and where the copies go: `packColumns` to a row, each
    // `packStep` canvas pixels from the last (x to the right, y downward), the first centred in its row.
    kerb::engine::Prefab coinParkPrefab;
    kerb::engine::Handle<kerb::engine::Object> coinParkParent;
    int packColumns = 3;
    glm::vec2 packStep{320.0F, 380.0F};
    kerb::engine::Handle<IAPPark> starterPark;

    [[nodiscard]] bool IsOpen() const;
    // Only while the level exists and is in Play; the coin count is refreshed first.
    void OpenBox();
    void CloseBox();
    void InitListCoinPark();
    void ReloadParkNonConsumable();
    void ReloadCoin();
    void PlayAnimCoin();

    void awake() override;
    void start() override;

  private:
    std::vector<kerb::engine::Handle<IAPSimplePark>> parks_;
};

// The HUD coin counter's button, and the shop's close button.
class BtnOpenShop : public kerb::engine::Component {
  public:
    static constexpr std::string_view ClassName = "BtnOpenShop";
    void HandleClick();
    void start() override;
};

class BtnCloseShop : public kerb::engine::Component {
  public:
    static constexpr std::string_view ClassName = "BtnCloseShop";
    void HandleClick();
    void start() override;
};

} // namespace Fennick2D::Scripts
