// The local purchase store: its catalogue from the setting or the default, prices once loaded, every
// answer on a later frame, the sheet's Buy and Cancel, the purchases it refuses, and what is owned for good
// kept on disk for a restore in a later run.
#include "engine/core/world.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/store_local.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace kerb::platform {
namespace {

// Coin1 leaves out "consumable" and can be bought repeatedly, RemoveAds leaves out its title and
// is shown under its id, and Broken has no price, so each entry tests a different fallback.
constexpr std::string_view defaultCatalogue =
    R"({"Coin1": {"title": "500 Coins", "price": "$0.99"}, "RemoveAds": {"price": "$2.99", "consumable": false},
        "Broken": {"title": "no price"}})";

// A sheet that keeps its answer for the test to give.
struct HeldSheet : PurchaseSheet {
    std::vector<StoreProduct> shown;
    std::function<void(bool)> answer;
    void Present(const StoreProduct& product, std::function<void(bool)> a) override {
        shown.push_back(product);
        // Only the latest answer is held, so a second Present replaces one that has not been
        // given.
        answer = std::move(a);
    }
};

class LocalStoreTest : public ::testing::Test {
  protected:
    // The body runs after every member is initialised, so store already exists here although it is
    // declared further down.
    LocalStoreTest() { store->SetSheet(&sheet); }
    void frame() { world.frame(0.1F); }
    std::unique_ptr<LocalStore> makeStore(const Settings& s) {
        return std::make_unique<LocalStore>(world, s, defaultCatalogue, fs, writer, folder.path());
    }
    // Buys and records the result.
    void buy(std::string_view id) {
        store->Purchase(id, [this](PurchaseStatus status, std::string_view product) {
            // The id arrives as a view, so it is copied into a string that can be compared after
            // the callback has ended.
            results.emplace_back(status, std::string(product));
        });
    }

    testing::TempFolder folder;
    PosixFileSystem fs;
    DurableWriter writer{fs, WriteMode::Synchronous};
    Settings settings{Json::object()};
    engine::World world;
    HeldSheet sheet;
    // Declared after the folder, file system, writer, settings, world and sheet it works with, so
    // it is built once they exist and destroyed before them.
    std::unique_ptr<LocalStore> store = makeStore(settings);
    std::vector<std::pair<PurchaseStatus, std::string>> results;
};

TEST_F(LocalStoreTest, LoadsItsCatalogueOnTheFirstFrameAndGivesPrices) {
    bool heard = false;
    store->WhenLoaded([&](bool success) { heard = success; });
    EXPECT_FALSE(store->IsLoaded());
    // An empty text stands both for a list that has not loaded and, as with Coin9 below, for an
    // unknown id.
    EXPECT_EQ(store->PriceText("Coin1"), "") << "no prices before the list has loaded";
    frame();
    EXPECT_TRUE(store->IsLoaded());
    EXPECT_TRUE(heard);
    EXPECT_EQ(store->PriceText("Coin1"), "$0.99");
    EXPECT_EQ(store->PriceText("Coin9"), "");
    EXPECT_FALSE(store->Catalogue().contains("Broken")) << "an entry without a price is left out";
    EXPECT_EQ(store->Catalogue().at("RemoveAds").title, "RemoveAds");
}

TEST_F(LocalStoreTest, TheSettingReplacesTheCatalogue) {
    // The setting is a string holding JSON text, not a nested object. It replaces the default list
    // whole, which is why RemoveAds has no price afterwards.
    const Settings custom{Json{{"storeCatalogue", R"({"Coin1": {"price": "1,99 €"}})"}}};
    store = makeStore(custom);
    frame();
    EXPECT_EQ(store->PriceText("Coin1"), "1,99 €");
    EXPECT_EQ(store->PriceText("RemoveAds"), "");
}

TEST_F(LocalStoreTest, BuyAndCancelOnTheSheetAnswerOnALaterFrame) {
    frame();
    for (const bool answer : {true, false}) {
        buy("Coin1");
        ASSERT_TRUE(sheet.answer);
        EXPECT_EQ(sheet.shown.back().title, "500 Coins");
        EXPECT_EQ(sheet.shown.back().price, "$0.99");
        // The held answer is emptied before it is called, so the check at the top of the next
        // round passes only if the sheet was presented again.
        std::exchange(sheet.answer, nullptr)(answer);
        EXPECT_TRUE(results.empty()) << "never inside the call";
        frame();
        ASSERT_EQ(results.size(), 1U);
        EXPECT_EQ(results.front().first, answer ? PurchaseStatus::Success : PurchaseStatus::Cancelled);
        EXPECT_EQ(results.front().second, "Coin1");
        results.clear();
    }
}

TEST_F(LocalStoreTest, RefusedPurchasesFailOnALaterFrameWithoutASheet) {
    buy("Coin1"); // not loaded yet
    frame();
    buy("Unknown");
    // This store has a folder of its own and is given no sheet, so once its list has loaded on the
    // next frame the missing sheet is what refuses the purchase.
    LocalStore bare(world, settings, defaultCatalogue, fs, writer, folder.path() / "bare");
    frame();
    bare.Purchase("Coin1", [this](PurchaseStatus s, std::string_view id) { results.emplace_back(s, id); });
    buy("Coin1");
    buy("Coin1"); // while the first waits for its answer
    frame();
    // The four failures are the purchase before loading, the unknown id, the store without a sheet
    // and the second Coin1. The first Coin1 is still waiting on the sheet, so it adds no result
    // but accounts for the one product shown.
    ASSERT_EQ(results.size(), 4U);
    for (const auto& [status, id] : results)
        EXPECT_EQ(status, PurchaseStatus::Failed) << id;
    EXPECT_EQ(sheet.shown.size(), 1U);
}

TEST_F(LocalStoreTest, WhatIsOwnedForGoodIsRestoredInALaterRun) {
    frame();
    buy("RemoveAds");
    sheet.answer(true);
    buy("Coin1");
    frame();
    sheet.answer(true);
    frame();
    // The first run ends before a second store opens the same folder, so the restored list can
    // only come from disk.
    store.reset();

    store = makeStore(settings);
    std::optional<std::vector<std::string>> restored;
    // Asked before the new store's first frame, so the request has to wait for that frame instead
    // of being lost or answered inside the call.
    store->Restore([&](std::vector<std::string> ids) { restored = std::move(ids); });
    EXPECT_FALSE(restored);
    frame();
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, std::vector<std::string>{"RemoveAds"}) << "coins are consumed, not owned";
}

TEST_F(LocalStoreTest, WhatIsOwnedForGoodIsNotSoldAgainInThisRunOrALaterOne) {
    frame();
    for (const char* id : {"RemoveAds", "Coin1"}) {
        buy(id);
        // Both sales are answered with no frame in between, so their results are still queued when
        // the next two purchases are asked for.
        std::exchange(sheet.answer, nullptr)(true);
    }
    buy("RemoveAds"); // asked before the first purchase's answer has reached the game
    buy("Coin1");
    ASSERT_TRUE(sheet.answer) << "a consumable is sold again";
    std::exchange(sheet.answer, nullptr)(true);
    frame();
    store = makeStore(settings);
    // A new store starts without a sheet. Without this line and the loading frame below, the last
    // purchase would fail for one of those reasons and prove nothing about ownership.
    store->SetSheet(&sheet);
    frame();
    buy("RemoveAds");
    frame();
    const std::vector<std::pair<PurchaseStatus, std::string>> expected = {
        {PurchaseStatus::Success, "RemoveAds"}, {PurchaseStatus::Success, "Coin1"},
        {PurchaseStatus::Failed, "RemoveAds"},  {PurchaseStatus::Success, "Coin1"},
        {PurchaseStatus::Failed, "RemoveAds"}};
    // Results arrive in the order they were asked for: four on the frame before the restart, one
    // after it. Three of the five reached the sheet, RemoveAds once and Coin1 twice.
    EXPECT_EQ(results, expected);
    EXPECT_EQ(sheet.shown.size(), 3U) << "an owned product is refused without asking";
}

} // namespace
} // namespace kerb::platform
