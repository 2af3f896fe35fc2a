#include "game/shop/purchase_sheet.hpp"

#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/shop/coin_flight.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/sound_library.hpp"

#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

constexpr float PopInFrom = 0.85F;
constexpr float PopInSeconds = 0.2F;

} // namespace

void PurchaseSheetView::Begin(const kerb::platform::StoreProduct& product,
                              std::function<void(bool buy)> answer) {
    // The parts first: a layout without them throws before the answer is taken.
    auto& buyButton = kerb::engine::findPart<Vandrel::Button>(object(), "buy");
    auto& cancelButton = kerb::engine::findPart<Vandrel::Button>(object(), "close");
    answer_ = std::move(answer);
    buyButton.pointerClick.listen(lifeWatch(), [this] { Answer(true); });
    cancelButton.pointerClick.listen(lifeWatch(), [this] { Answer(false); });
    if (title) title->text = product.title;
    if (price) price->text = product.price;
    object().setActive(true);
    if (kerb::engine::Object* c = card.get()) {
        // Its buttons take no tap until the card has popped in: it opens where the finger just pressed Buy.
        auto& hold = c->add<kerb::engine::CanvasGroup>();
        hold.interactable = false;
        c->transform().localScale = glm::vec3(PopInFrom);
        ScaleOnRealTime(*c, 1.0F, PopInSeconds)
            .setEase(kerb::engine::Ease::OutBack)
            .onComplete([held = hold.handle<kerb::engine::CanvasGroup>()] {
                if (kerb::engine::CanvasGroup* group = held.get()) group->interactable = true;
            });
    }
}

void PurchaseSheetView::Answer(bool buy) {
    if (!answer_) return;
    const auto answer = std::exchange(answer_, nullptr);
    object().destroy();
    answer(buy);
}

void PurchaseSheetView::onDestroy() {
    // Gone unanswered (a scene load): the purchase is cancelled, so the store never waits for good.
    if (const auto answer = std::exchange(answer_, nullptr)) answer(false);
}

void KitPurchaseSheet::Present(const kerb::platform::StoreProduct& product,
                               std::function<void(bool buy)> answer) {
    namespace ui = Game::Gameplay::Scripts::Ui;
    try {
        if (!ui::CanvasManager::HasInstance()) throw std::runtime_error("there is no canvas to show it on");
        auto& view = ui::PopupLayouts::BuildAs<PurchaseSheetView>(world_, PurchaseSheetView::Layout);
        view.Begin(product, std::move(answer));
    } catch (const std::exception& e) {
        spdlog::error("purchase sheet: {}", e.what());
        if (answer) answer(false);
    }
}

} // namespace Fennick2D::Scripts
