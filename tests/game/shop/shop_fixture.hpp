// The play screen with the shop's parts built from their layouts (the coin counter's button, the coin shop,
// the starter pack's pop-up and open button, the open buttons' wiring), the stores on a temporary folder,
// the shop installed as the app installs it (offers, perks, the local store with the game's sheet), and the
// pooled coin icon.
#pragma once

#include "../ui/screen_fixture.hpp"
#include "data/event_manager.hpp"
#include "data/my_game_save.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/shop/offer_popup.hpp"
#include "game/shop/purchase_sheet.hpp"
#include "game/shop/shop_flow.hpp"
#include "game/shop/shop_types.hpp"
#include "game/shop/shop_ui_manager.hpp"
#include "game/shop/starter_pack.hpp"
#include "game/shop/timed_offer.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/store.hpp"
#include "platform/typed_store.hpp"
#include "services/advertisements.hpp"

#include <any>
#include <string>
#include <vector>

namespace Game::Shop::testing {

namespace engine = kerb::engine;
namespace fs = Fennick2D::Scripts;
using Gameplay::Scripts::GamePhase;
using Gameplay::Scripts::SaveKey;
using Gameplay::Scripts::SaveKeyName;
using Gameplay::Scripts::Ui::testing::sourceAssets;
using kerb::data::EventType;

// An offer that is available exactly while `available` says so; it answers the check it is given.
struct FixedOffer : fs::TimedOffer {
    FixedOffer(engine::World& world, std::string_view name,
               std::optional<Gameplay::Scripts::OfferCheck> check)
        : TimedOffer(world, {.name = name,
                             .stateKey = SaveKey::IsEnablePopupMakeItRainPack,
                             .timeKey = SaveKey::TimeEnablePopupMakeItRainPack,
                             .enableEvent = EventType::EnablePopupMakeItRainPack,
                             .disableEvent = EventType::DisablePopupMakeItRainPack,
                             .check = check}) {}
    bool available = false;
    int checks = 0;
    void CheckActivePopup() override { ++checks; }
    [[nodiscard]] bool IsBlocked() const override { return !available; }
    [[nodiscard]] bool IsAvailable() override { return available; }
};

class ShopTest : public Gameplay::Scripts::Ui::testing::ScreenTest {
  protected:
    explicit ShopTest(std::string_view storeJson = {}) {
        if (!storeJson.empty()) typedStore.replaceFileText(storeJson);
        makeStores();
        kerb::data::MyGameSave::ForceLoadData();
        engine::LayoutRegistry& registry = engine::LayoutRegistry::of(world);
        registerShopTypes(registry);
        InstallShop(world);
        Gameplay::Scripts::LevelFlow::Install(world, std::make_unique<ShopFlow>());
        auto& pool = world.addSystem<engine::ObjectPool>(world);
        pool.add(engine::Layout::load(sourceAssets / "layouts/popups/ShopCoinIcon.json", registry).prefab());
        hud = &buildHud();
        for (const auto& [file, under] :
             {std::pair{"ShopButton", "Coins"}, std::pair{"ShopPopup", "Popups"},
              std::pair{"PopupStarterPack", "Popups"}, std::pair{"BtnOpenPopupStarterPack", "OfferButtons"},
              std::pair{"ShopOfferButtons", "OfferButtons"}})
            engine::Layout::load(sourceAssets / "layouts/popups" / (std::string(file) + ".json"), registry)
                .build(world, &engine::findPartObject(*hud, under));
    }

    void makeStores() {
        kerb::platform::LocalStores::Of(world) = {&preferences, &typedStore, &settings, nullptr};
    }

    // --- looking at the screen ----------------------------------------------------------------------------
    engine::Object& part(std::string_view path) {
        const auto slash = path.find('/');
        engine::Object& first = engine::findPartObject(*hud, path.substr(0, slash));
        return slash == std::string_view::npos ? first
                                               : engine::findPartObject(first, path.substr(slash + 1));
    }
    [[nodiscard]] bool shown(std::string_view path) { return part(path).activeInHierarchy(); }
    // Runs frames, at most half a second, until the button on `target` takes taps, as a player waits for
    // a pop-up to open before tapping it.
    void waitForTaps(const engine::Object& target) {
        for (int i = 0; i < 30; ++i) {
            const auto* button = target.get<Vandrel::Button>();
            if (!button || button->Reacts()) return;
            frames(1);
        }
    }
    void press(std::string_view path) {
        engine::Object& target = part(path);
        waitForTaps(target);
        tap(centreOf(target));
    }
    [[nodiscard]] std::string textOf(std::string_view path) {
        engine::Text* text = part(path).get<engine::Text>();
        return text ? text->text : std::string();
    }
    // Runs the frames of a pop-up's opening (an offer grows in over 0.3 s of real time), after which its
    // buttons take taps as a player meets them.
    void opened() { run(0.35); }
    // The purchase sheet on the screen, if any.
    fs::PurchaseSheetView* sheet() { return world.findFirst<fs::PurchaseSheetView>(); }
    // Answers the sheet as a player does, once its card has popped in (its buttons take no tap before).
    void answerSheet(bool buy) {
        run(0.25);
        tapSheet(buy);
    }
    void tapSheet(bool buy) {
        fs::PurchaseSheetView* s = sheet();
        ASSERT_NE(s, nullptr) << "no purchase sheet shows";
        tap(centreOf(engine::findPartObject(s->object(), buy ? "buy" : "close")));
        frames(2);
    }
    // The coin shop's pack button of a product table entry.
    fs::IAPSimplePark& pack(std::string_view entry) {
        for (fs::IAPSimplePark* p : world.findAll<fs::IAPSimplePark>(true))
            if (p->config && memberName(p->config->key) == entry) return *p;
        ADD_FAILURE() << "no pack " << entry;
        return *world.findFirst<fs::IAPSimplePark>();
    }

    // --- stores -------------------------------------------------------------------------------------------
    [[nodiscard]] std::int32_t state(SaveKey key) {
        return typedStore.get<std::int32_t>(SaveKeyName(key), 0);
    }
    [[nodiscard]] std::string text(SaveKey key) { return typedStore.get<std::string>(SaveKeyName(key), {}); }
    fs::PopupStarterPack& starter() { return *fs::IPopupPackManager::Of(world).Get<fs::PopupStarterPack>(); }
    // What a later run would read from the data folder.
    [[nodiscard]] std::int32_t coinsOnDisk() {
        std::error_code ec;
        const auto text = fs.readFile(folder.path() / "save.dat", ec);
        const auto json = text ? kerb::data::Profile::GetUserJsonData(*text) : std::nullopt;
        const auto parsed = json ? kerb::platform::parseJsonBounded(*json) : std::nullopt;
        return parsed ? parsed->value("nCoins", -1) : -1;
    }
    void moveClock(std::int64_t seconds) {
        dynamic_cast<engine::VirtualWallClock&>(world.wallClock()).advanceMillis(seconds * 1000);
    }

    // Listens on the global bus to one event kind and counts it.
    struct Heard {
        int count = 0;
        void On(const std::any& /*data*/) { ++count; }
    };
    Heard& listen(EventType type) {
        heard.push_back(std::make_unique<Heard>());
        kerb::data::EventManager::Subscribe(type, kerb::data::EventHandler(*heard.back(), &Heard::On));
        return *heard.back();
    }

    kerb::platform::Preferences preferences{fs, writer, folder.path()};
    kerb::platform::TypedStore typedStore{fs, writer, folder.path()};
    engine::Object* hud = nullptr;
    std::vector<std::unique_ptr<Heard>> heard;
};

} // namespace Game::Shop::testing
