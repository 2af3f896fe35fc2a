/*
 * Picks the panel a booster pop-up shows and the prices its coin labels read. Opening runs
 * onEnable, which asks the virtual IsFree and sets the panels once; after that, update polls the
 * advertisement wait and rewrites the countdown text. BindAction and WatchAd share adWait_, so a
 * pending advertisement mutes the bound buttons. The price labels take their numbers from
 * BoosterTable and their look from Perks.
 */
#include "game/ui/booster_popup.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/countdown_text.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/booster_table.hpp"

#include <string>
#include <utility>

namespace Game::Gameplay::Scripts::Ui {

namespace {

void show(const kerb::engine::Handle<kerb::engine::Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

} // namespace

bool PopupBoosterFunction::IsFree() const {
    return Perks::Of(world()).IsFree1HourActive();
}

void PopupBoosterFunction::BindAction(std::string_view part, std::function<void()> action) {
    // The wait is checked at each press, not at binding, so a press during an advertisement is
    // dropped rather than kept for later.
    Bind(part, [this, action = std::move(action)] {
        if (!adWait_.Waiting()) action();
    });
}

bool PopupBoosterFunction::WatchAd(std::string_view placement, std::function<void()> onReward) {
    return adWait_.Request(world(), *this, placement, std::move(onReward));
}

void PopupBoosterFunction::ShowPassCountdown() {
    show(timeRemainingGroup, Perks::Of(world()).IsFree1HourActive());
}

void PopupBoosterFunction::onEnable() {
    Popup::onEnable();
    // Starting from the paid look clears a free look left over from a pass that has since ended.
    show(normal, true);
    show(purchased, false);
    if (IsFree()) {
        show(purchased, true);
        show(normal, false);
    }
    ShowPassCountdown();
}

void PopupBoosterFunction::update() {
    adWait_.Poll(world());
    // The pass's time left, every frame while it runs.
    const Perks& perks = Perks::Of(world());
    if (freeTimeRemaining && perks.IsFree1HourActive())
        freeTimeRemaining->text = Vandrel::CountdownText(perks.Free1HourTimeRemaining());
}

bool PopupVipParkingFunction::IsFree() const {
    const Perks& perks = Perks::Of(world());
    return perks.IsVipForLifePurchased() || perks.IsFree1HourActive();
}

void PopupVipParkingFunction::onEnable() {
    if (!Perks::Of(world()).IsVipForLifePurchased()) {
        PopupBoosterFunction::onEnable();
        return;
    }
    // Calls Popup::onEnable directly, passing over the booster version, which would also set the
    // countdown group.
    Popup::onEnable();
    show(normal, false);
    show(purchased, true);
}

void CoinReduceDisplay::start() {
    writePrices();
}

void CoinReduceDisplay::writePrices() {
    // start calls this without looking at the flag, so after an early UpdateDisplay the labels are
    // simply written a second time.
    written_ = true;
    const BoosterTable& table = BoosterTable::Of(world());
    const std::int32_t cost = FeatureCost(table.specialFeatureConfig, featureName);
    const std::string plain = std::to_string(cost);
    if (coinNormalTxt) coinNormalTxt->text = plain;
    if (coinNormalReduceTxt) coinNormalReduceTxt->text = plain;
    if (coinReduceTxt) coinReduceTxt->text = std::to_string(ReducedCost(cost, table.coinReduceFactor));
}

void CoinReduceDisplay::UpdateDisplay() {
    // Called before the label's first start when its pop-up is made: the prices show from the first frame.
    if (!written_) writePrices();
    const bool reduced = Perks::Of(world()).IsCoinReduce();
    show(coinReduce, reduced);
    show(coinNormal, !reduced);
}

} // namespace Game::Gameplay::Scripts::Ui
