// What the in-level coin offers show (game/shop/offer_coin_packs.hpp): each running perk's icon with its
// countdown, the column that holds the icons, and the perks' pop-ups.
//
// - `BtnOpenPopupPack`: counts the perk's seconds down on real time (as the timed offers' buttons do, with
//   their label); at 0 it ends the perk, removes its pop-up and itself, and leaves the column's lists. A tap
//   in phase Play opens the perk's pop-up.
// - `BtnPopupPackManager`: the column, in the offer buttons' column below the visible open buttons; it
//   stacks its icons top down.
// - `PopupCoinBooster`, `PopupCoinReduce`: the pop-ups, each on a kit card (`Ui::Popup`). The reduce's
//   opening is the pop-up convention's, with the card punched; the booster's leaves the phase alone and
//   only turns tap input off. Opening one closes any other perk pop-up.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/button_line.hpp"
#include "framework/node.hpp"
#include "framework/singleton_component.hpp"
#include "game/shop/offer_coin_packs.hpp"

#include <map>
#include <vector>

namespace kerb::engine {
class PartAnimation;
class Text;
} // namespace kerb::engine
namespace Game::Gameplay::Scripts::Ui {
class Popup;
}

namespace Fennick2D::Scripts {

class BtnOpenPopupPack final : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "BtnOpenPopupPack";

    kerb::engine::Handle<kerb::engine::Object> vfx;
    kerb::engine::Handle<kerb::engine::Text> timeTxt;
    // The icon does not end the perk when its countdown runs out.
    bool ignoreEndEvent = false;
    PopupPackKey key = PopupPackKey::None;
    std::int64_t distance = 0;
    bool isStarted = false;
    float timeCountdown = 0;

    void InitTime();
    void UpdateTimeText();
    void EndEvent();
    void HandleClick();
    void ClosePanel();
    void ToggleEffect(bool isShow);

    void start() override;
    void update() override;
    void onApplicationFocus(bool focused) override;
};

class BtnPopupPackManager final : public TovanCore::Base::SingletonComponent<BtnPopupPackManager> {
  public:
    static constexpr std::string_view ClassName = "BtnPopupPackManager";

    // The latest icon per perk, and every icon of this scene in order of creation.
    std::map<PopupPackKey, kerb::engine::Handle<BtnOpenPopupPack>> items;
    std::vector<kerb::engine::Handle<BtnOpenPopupPack>> icons;
    // Canvas pixels between the open buttons before them in the line and the first icon, and between two
    // icons.
    float spacing = 14;
    Vandrel::LineDirection direction = Vandrel::LineDirection::Down;

    [[nodiscard]] const std::map<PopupPackKey, kerb::engine::Handle<BtnOpenPopupPack>>& Items() const { return items; }
    void AddNewBtn(PopupPackKey key, const kerb::engine::Prefab& iconPrefab);
    void ToggleEffectBtn(PopupPackKey key, bool isShow);
    void CloseAllEventPanel();
    // An ended icon leaves both lists.
    void Forget(const BtnOpenPopupPack& icon);

    void lateUpdate() override;
};

// A perk's pop-up; `PopupCoinBooster` and `PopupCoinReduce` name the two.
class PopupCoinPack : public Vandrel::Node {
  public:
    kerb::engine::Handle<Game::Gameplay::Scripts::Ui::Popup> box;

    [[nodiscard]] virtual PopupPackKey Key() const = 0;
    // The perk's pop-up in the scene; none when it has none.
    [[nodiscard]] static PopupCoinPack* Of(kerb::engine::World& world, PopupPackKey key);

    [[nodiscard]] bool IsShown() const;
    virtual void OpenBox() = 0;
    virtual void CloseBox() = 0;
    void DestroyWhenExpired();

    void start() override;

  protected:
    // Shows the card and lands it with a small elastic punch on real time.
    void PunchIn();
};

class PopupCoinBooster final : public PopupCoinPack {
  public:
    static constexpr std::string_view ClassName = "PopupCoinBooster";
    // Plays "run" once on track 0 and "idle" looping on track 1 as the pop-up opens.
    kerb::engine::Handle<kerb::engine::PartAnimation> skeletonAnimation;
    [[nodiscard]] PopupPackKey Key() const override { return PopupPackKey::PopupCoinBooster; }
    void OpenBox() override;
    void CloseBox() override;
};

class PopupCoinReduce final : public PopupCoinPack {
  public:
    static constexpr std::string_view ClassName = "PopupCoinReduce";
    [[nodiscard]] PopupPackKey Key() const override { return PopupPackKey::PopupCoinReduce; }
    void OpenBox() override;
    void CloseBox() override;
};

} // namespace Fennick2D::Scripts
