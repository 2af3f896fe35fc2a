// The local store's purchase sheet, drawn by the game with the pop-up kit: a modal card over everything
// with the product, its price, a note that no money is charged, and the buttons "buy" and "close"
// (Cancel). It is built from "layouts/popups/ShopPurchaseSheet.json" into the pop-up layer of the scene's
// canvas when a purchase asks, and answers exactly once: Buy, Cancel, or Cancel when it is destroyed
// unanswered (a scene load) or there is no canvas to show it on.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/world.hpp"
#include "framework/node.hpp"
#include "platform/store_local.hpp"

#include <functional>

namespace kerb::engine {
class Text;
}

namespace Fennick2D::Scripts {

class PurchaseSheetView : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "PurchaseSheetView";
    static constexpr std::string_view Layout = "ShopPurchaseSheet";

    kerb::engine::Handle<kerb::engine::Text> title;
    kerb::engine::Handle<kerb::engine::Text> price;
    kerb::engine::Handle<kerb::engine::Object> card;

    void Begin(const kerb::platform::StoreProduct& product, std::function<void(bool buy)> answer);
    void Answer(bool buy);

    void onDestroy() override;

  private:
    std::function<void(bool)> answer_;
};

class KitPurchaseSheet final : public kerb::platform::PurchaseSheet {
  public:
    explicit KitPurchaseSheet(kerb::engine::World& world) : world_(world) {}
    void Present(const kerb::platform::StoreProduct& product, std::function<void(bool buy)> answer) override;

  private:
    kerb::engine::World& world_;
};

} // namespace Fennick2D::Scripts
