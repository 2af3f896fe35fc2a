// The boosters' component types as the layouts name them, with their fields (the revive's pop-up among
// them: it is paid for as a booster is).
#include "game/ui/booster_types.hpp"

#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/special_function.hpp"
#include "game/ui/type_registration.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::Object;

// `returnToPlay`: the booster pop-ups close back to Play; the revive's decides its phase itself.
template <class T>
void popupType(kerb::engine::LayoutRegistry& registry, std::string name, bool returnToPlay = true) {
    // `returnToPlay` is captured by value, since the registered function is used after popupType
    // has returned.
    registry.add(std::move(name), [returnToPlay](Object& o, const LayoutFields& f) {
        // T must derive from PopupBoosterFunction, because every field set below belongs to it or
        // to its base.
        auto& p = o.add<T>();
        p.returnToPlay = returnToPlay;
        // The strings must match the layout's spelling, while the C++ members can be renamed
        // freely. The panels and the group are linked as objects because they are only switched on
        // and off; freeTimeRemaining is linked as a Text because its content is written.
        kerb::engine::linkPartObject(f, "normal", p.normal);
        kerb::engine::linkPartObject(f, "purchased", p.purchased);
        kerb::engine::linkPartObject(f, "timeRemainingGroup", p.timeRemainingGroup);
        kerb::engine::linkPart(f, "freeTimeRemaining", p.freeTimeRemaining);
    });
}

} // namespace

void registerBoosterTypes(kerb::engine::LayoutRegistry& registry) {
    // One helper serves all five pop-ups because their classes add no linked fields; the VIP one
    // differs only in the methods it overrides.
    popupType<PopupSortGuestFunction>(registry, "PopupSortGuestFunction");
    popupType<PopupShuffleFunction>(registry, "PopupShuffleFunction");
    popupType<PopupVipParkingFunction>(registry, "PopupVipParkingFunction");
    popupType<PopupUnlockParkingFunction>(registry, "PopupUnlockParkingFunction");
    popupType<ContinuePopupFunction>(registry, "ContinuePopupFunction", false);
    registry.add("CoinReduceDisplay", [](Object& o, const LayoutFields& f) {
        auto& d = o.add<CoinReduceDisplay>();
        // The label looks up its cost by this value, so each feature offered here needs a row in
        // the booster table. Without one, the label reads 0.
        d.featureName = f.choice("featureName", d.featureName,
                                 {{"SortGuest", FeatureName::SortGuest},
                                  {"ShuffleCar", FeatureName::ShuffleCar},
                                  {"VipParking", FeatureName::VipParking},
                                  {"Revive", FeatureName::Revive}});
        kerb::engine::linkPartObject(f, "coinNormal", d.coinNormal);
        kerb::engine::linkPartObject(f, "coinReduce", d.coinReduce);
        // The first two texts get the same plain cost, one for each look, and the third gets the
        // reduced price: a cost of 25 at factor 0.7 writes 25, 25 and 18.
        kerb::engine::linkPart(f, "coinNormalTxt", d.coinNormalTxt);
        kerb::engine::linkPart(f, "coinNormalReduceTxt", d.coinNormalReduceTxt);
        kerb::engine::linkPart(f, "coinReduceTxt", d.coinReduceTxt);
    });
    addPlainType<SpecialFunction>(registry, "SpecialFunction");
    registry.add("SpecialFunctionButton", [](Object& o, const LayoutFields& f) {
        auto& b = o.add<SpecialFunctionButton>();
        // Only these three pop-ups are linked to the button row; the parking-unlock and revive
        // pop-ups are not.
        kerb::engine::linkPart(f, "sortPopup", b.sortPopup);
        kerb::engine::linkPart(f, "shufflePopup", b.shufflePopup);
        kerb::engine::linkPart(f, "vipPopup", b.vipPopup);
    });
}

} // namespace Game::Gameplay::Scripts::Ui
