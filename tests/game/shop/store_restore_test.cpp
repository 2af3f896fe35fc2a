// A new install on a data folder that kept nothing but the store's own record: the run asks the store what
// the player owns and grants it again (advertisements removed, the parking space, VIP for life), on disk,
// once the key-value save file has loaded; consumable packs and coins do not come back, and the offers that
// sold the owned products do not activate again.
#include "data/data_services.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "data/save_key.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/shop/iap_park.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_vip_for_life.hpp"
#include "game/shop/shop_flow.hpp"
#include "game/shop/shop_types.hpp"
#include "game/shop/store_restore.hpp"
#include "game/shop/timed_offer.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/store_local.hpp"
#include "platform/temp_folder.hpp"
#include "platform/typed_store.hpp"
#include "services/advertisements.hpp"

#include <gtest/gtest.h>

namespace Game::Shop::testing {
namespace {

namespace engine = kerb::engine;
namespace fs = Fennick2D::Scripts;
using Gameplay::Scripts::ParkingLotManager;
using kerb::data::MyGameSave;
using kerb::data::Profile;

const std::filesystem::path sourceAssets = KERB_SOURCE_DIR "/assets";

// The local store's sheet, answered Buy at once.
struct AlwaysBuy final : kerb::platform::PurchaseSheet {
    void Present(const kerb::platform::StoreProduct& /*product*/, std::function<void(bool)> answer) override {
        answer(true);
    }
};

// One run of the game on a data folder, as far as the shop needs: the stores, the profile, the shop
// installed as the app installs it. The key-value save file is loaded only when asked, as the loading
// screen does it.
struct GameRun {
    explicit GameRun(const std::filesystem::path& dataFolder) : folder(dataFolder) {
        world.makeCurrent();
        kerb::data::DataServices::Of(world) =
            kerb::data::DataServices{&files, &writer, &saveFiles, &settings, folder};
        kerb::platform::LocalStores::Of(world) = {&preferences, &typedStore, &settings, nullptr};
        Gameplay::Scripts::LevelSource::Of(world) =
            Gameplay::Scripts::LevelSource::inAssets(files, sourceAssets);
        auto& registry = engine::LayoutRegistry::of(world);
        Gameplay::Scripts::registerScreenTypes(registry);
        registerShopTypes(registry);
        Profile::Initialize();
        InstallShop(world);
        store().SetSheet(&sheet);
    }
    ~GameRun() { writer.flush(); }

    kerb::platform::LocalStore& store() {
        return dynamic_cast<kerb::platform::LocalStore&>(*kerb::platform::Store::Of(world));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0F / 60);
    }
    // A completed purchase of a product table entry, granted as its purchase button grants it.
    void buy(std::string_view entry, const std::function<void()>& productGrant = {}) {
        const fs::IAPTable* config = fs::ShopTable::Of(world).Find(entry);
        ASSERT_NE(config, nullptr) << entry;
        bool done = false;
        store().Purchase(memberName(config->key),
                         [&](kerb::platform::PurchaseStatus status, std::string_view) {
                             ASSERT_EQ(status, kerb::platform::PurchaseStatus::Success);
                             fs::GrantPurchase(world, *config);
                             if (productGrant) productGrant();
                             fs::SavePurchaseNow(world);
                             done = true;
                         });
        frames(2);
        EXPECT_TRUE(done) << entry << " was not bought";
    }
    [[nodiscard]] std::int32_t state(Gameplay::Scripts::SaveKey key) {
        return typedStore.get<std::int32_t>(Gameplay::Scripts::SaveKeyName(key), 0);
    }

    std::filesystem::path folder;
    kerb::platform::PosixFileSystem files;
    kerb::platform::DurableWriter writer{files, kerb::platform::WriteMode::Synchronous};
    kerb::platform::SaveFileManager saveFiles{files, writer, folder};
    kerb::platform::Settings settings{kerb::platform::Json{{"profilePassPhrase", "a phrase for tests"}}};
    kerb::platform::Preferences preferences{files, writer, folder};
    kerb::platform::TypedStore typedStore{files, writer, folder};
    engine::World world{7, std::make_unique<engine::VirtualWallClock>(1'709'647'629'000)};
    engine::RoutineRunner& routines = world.addSystem<engine::RoutineRunner>(world);
    engine::TweenSystem& tweens = world.addSystem<engine::TweenSystem>(world);
    AlwaysBuy sheet;
};

// Everything in the folder goes but the store's record of what is owned.
void wipeAllButTheStoresRecord(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != kerb::platform::LocalStore::ownedFileName)
            std::filesystem::remove_all(entry.path());
}

TEST(StoreRestoreTest, ANewInstallGetsBackWhatTheStoreSaysIsOwned) {
    kerb::platform::testing::TempFolder folder;
    {
        GameRun first(folder.path());
        MyGameSave::LoadData();
        first.frames(2);
        first.buy("RemoveAds");
        first.buy("VipForLife", [] { fs::PopupVipForLife::IsPurchased(true); });
        first.buy("MoreParkingSlot", [] { ParkingLotManager::IsParkingLotPurchased(true); });
        first.buy("Coin2");
        ASSERT_TRUE(kerb::services::Advertisements::IsRemoveAds());
        ASSERT_EQ(Profile::CoinAmount(), 1200);
    }
    wipeAllButTheStoresRecord(folder.path());

    GameRun second(folder.path());
    second.frames(5);
    EXPECT_FALSE(kerb::services::Advertisements::IsRemoveAds())
        << "nothing is granted before the key-value save file has loaded";
    MyGameSave::LoadData();
    second.frames(2);

    EXPECT_TRUE(kerb::services::Advertisements::IsRemoveAds());
    EXPECT_TRUE(fs::PopupVipForLife::IsPurchased());
    EXPECT_TRUE(ParkingLotManager::IsParkingLotPurchased());
    EXPECT_EQ(Profile::CoinAmount(), 0) << "coins are not given again";
    using Gameplay::Scripts::SaveKey;
    EXPECT_EQ(second.state(SaveKey::IsEnablePopupVipForLife), 2) << "a bought offer does not activate again";
    EXPECT_EQ(second.state(SaveKey::IsEnablePopupParkingLotPack), 2);
    EXPECT_EQ(second.state(SaveKey::IsEnablePopupMakeItRainPack), 0);

    // On disk at once: a third run reads it all without asking the store.
    second.writer.flush();
    EXPECT_EQ(kerb::platform::Preferences(second.files, second.writer, folder.path()).getInt("RemoveAds"), 1);
    kerb::platform::TypedStore stored(second.files, second.writer, folder.path());
    EXPECT_TRUE(stored.get<bool>("IsParkingLotPurchased", false));
    EXPECT_NE(MyGameSave::FileText().find("\"is_vip_for_life_purchased\":true"), std::string::npos)
        << MyGameSave::FileText();
}

TEST(StoreRestoreTest, OnlyTheLastingGrantsOfTheGamesProductsAreMade) {
    kerb::platform::testing::TempFolder folder;
    GameRun run(folder.path());
    MyGameSave::LoadData();
    run.frames(2);
    // The VIP offer ran out unbought once; the product comes from another device.
    auto* vip = fs::IPopupPackManager::Of(run.world).Get<fs::PopupVipForLife>();
    ASSERT_NE(vip, nullptr);
    vip->Record().SetState(2);
    fs::GrantOwnedProducts(run.world, {"VipForLife", "Coin1", "NotAProduct"});
    EXPECT_TRUE(fs::PopupVipForLife::IsPurchased());
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_EQ(vip->Record().State(), 2);
    EXPECT_FALSE(kerb::services::Advertisements::IsRemoveAds())
        << "the VIP product removes no advertisements";
}

} // namespace
} // namespace Game::Shop::testing
