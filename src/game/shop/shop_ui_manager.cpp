/*
 * Runs the coin shop: builds the pack buttons at start, opens and closes the box, and shows the
 * coin count. `ShopUIManager` passes calls on to the box, the coin view and the starter-pack
 * button through handles, and skips one that is not set. The open and close buttons reach it
 * through the singleton. The coin view reads the amount from the profile, so the profile must be
 * updated before `ReloadCoin` is called.
 */
#include "game/shop/shop_ui_manager.hpp"

#include "data/profile.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/shop/coin_flight.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/popup.hpp"

#include <cmath>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::Ui::FormatCoins;
using kerb::data::Profile;

constexpr float CountSeconds = 0.3F;
constexpr double PulseScale = 1.3;
constexpr double PulseSeconds = 0.01;

void write(const kerb::engine::Handle<kerb::engine::Text>& label, std::string text) {
    if (kerb::engine::Text* t = label.get()) t->text = std::move(text);
}

// Does nothing when the object has no button. The listener is tied to the component's life, since
// the action captures `this`.
void onClick(kerb::engine::Component& c, std::function<void()> action) {
    if (auto* button = c.object().get<Vandrel::Button>())
        button->pointerClick.listen(c.lifeWatch(), std::move(action));
}

ShopUIManager* shop() {
    return ShopUIManager::HasInstance() ? ShopUIManager::Instance() : nullptr;
}

} // namespace

// --- the coin count -------------------------------------------------------------------------------------

void ShopCoinView::start() {
    Init();
}

void ShopCoinView::Init() {
    // A count still running would write over the number set here.
    count_.kill();
    currentCoin = Profile::CoinAmount();
    write(coin, FormatCoins(currentCoin));
}

void ShopCoinView::ReloadCoin() {
    // Taken before `currentCoin` is overwritten. From 100 to 350, halfway through writes 100 + 250
    // * 0.5 = 225. A call made during that count starts from 350, the earlier target, not from the
    // number on screen.
    const std::int64_t from = currentCoin;
    currentCoin = Profile::CoinAmount();
    const std::int64_t to = currentCoin;
    count_.kill();
    auto& tweens = world().system<kerb::engine::TweenSystem>().manager();
    // Runs on unscaled time because the open shop pauses the game.
    count_ = tweens
                 .fromTo<float>(
                     [this, from, to](const float& t) {
                         write(coin, FormatCoins(from + std::llround(static_cast<double>(to - from) * t)));
                     },
                     0.0F, 1.0F, CountSeconds)
                 .setUnscaled(true)
                 .setOwner(activityWatch())
                 .onComplete([this, to] { write(coin, FormatCoins(to)); });
}

void ShopCoinView::PlayAnimCoin() {
    kerb::engine::startRoutine(*this, CoinEffect());
}

kerb::engine::Routine ShopCoinView::CoinEffect() {
    kerb::engine::Object* icon = coinIcon.get();
    if (!icon) co_return;
    const auto seconds = static_cast<float>(PulseSeconds);
    ScaleOnRealTime(*icon, static_cast<float>(PulseScale), seconds).setEase(kerb::engine::Ease::OutBack);
    co_await kerb::engine::realtime(PulseSeconds);
    // Goes back to a scale of exactly 1, whatever the icon had before, so its layout should rest
    // at 1.
    ScaleOnRealTime(*icon, 1.0F, seconds);
    co_await kerb::engine::realtime(PulseSeconds);
}

void ShopCoinView::OnCoinAmountChange(const std::any& /*data*/) {
    write(coin, std::to_string(Profile::CoinAmount()));
}

// --- the shop -------------------------------------------------------------------------------------------

void ShopUIManager::awake() {
    SingletonComponent::awake();
}

void ShopUIManager::start() {
    // Run once only: a second call would add another set of buttons, as nothing removes the first.
    InitListCoinPark();
}

bool ShopUIManager::IsOpen() const {
    return box && box->IsOpen();
}

void ShopUIManager::InitListCoinPark() {
    if (!coinParkPrefab || !coinParkParent) return;
    const ShopTable& table = ShopTable::Of(world());
    const std::vector<std::string>& names = configsCoinPark.empty() ? table.coinPacks : configsCoinPark;
    // At least 1, since the row is found by dividing by it.
    const int columns = std::max(packColumns, 1);
    const int count = static_cast<int>(names.size());
    for (int i = 0; i < count; ++i) {
        const IAPTable* entry = table.Find(names[static_cast<std::size_t>(i)]);
        if (!entry) {
            spdlog::error("shop: no product entry \"{}\"", names[static_cast<std::size_t>(i)]);
            // A skipped pack still uses up its place, because positions come from `i`, so a gap
            // shows in the row.
            continue;
        }
        kerb::engine::Object& copy = coinParkPrefab.instantiate(world(), coinParkParent.get());
        auto* park = copy.getInChildren<IAPSimplePark>(true);
        if (!park) {
            spdlog::error("shop: the coin-pack button has no IAPSimplePark");
            copy.destroy();
            continue;
        }
        const int row = i / columns;
        // The last row may be shorter and is centred by its own count. With 7 packs in 3 columns
        // and a step of 320 by 380, a full row sits at x -320, 0 and 320, and the seventh pack
        // alone at x 0, y -760.
        const int inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) / 2.0F) * packStep.x;
        if (auto* rect = copy.get<kerb::engine::RectTransform>())
            rect->setAnchoredPosition(glm::vec2(x, -static_cast<float>(row) * packStep.y));
        // The entry is set before the copy is made active.
        park->InitConfig(*entry);
        copy.setActive(true);
        parks_.push_back(park->handle<IAPSimplePark>());
    }
}

void ShopUIManager::OpenBox() {
    if (!box) return;
    // Refreshed before the box shows, so an old count is not seen.
    if (boxCoin) boxCoin->Init();
    // The shop is simply there, with no pop-in.
    box->opening = Game::Gameplay::Scripts::Ui::Popup::Opening::Instant;
    box->Open();
}

void ShopUIManager::CloseBox() {
    if (box) box->Close();
}

void ShopUIManager::ReloadParkNonConsumable() {
    if (starterPark) starterPark->ReloadBtn();
}

void ShopUIManager::ReloadCoin() {
    if (boxCoin) boxCoin->ReloadCoin();
}

void ShopUIManager::PlayAnimCoin() {
    if (boxCoin) boxCoin->PlayAnimCoin();
}

// --- the buttons ----------------------------------------------------------------------------------------

void BtnOpenShop::start() {
    onClick(*this, [this] { HandleClick(); });
}

void BtnOpenShop::HandleClick() {
    // A click while no shop exists is ignored.
    if (ShopUIManager* s = shop()) s->OpenBox();
}

void BtnCloseShop::start() {
    onClick(*this, [this] { HandleClick(); });
}

void BtnCloseShop::HandleClick() {
    if (ShopUIManager* s = shop()) s->CloseBox();
}

} // namespace Fennick2D::Scripts
