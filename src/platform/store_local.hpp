// The local purchase store: a catalogue of products with their price texts, and a purchase that asks the
// player on a modal sheet (the price, Buy and Cancel, saying that no money is charged) instead of taking
// money. The sheet is the game's: the store hands it the product through `PurchaseSheet`, and the answer
// decides the result (Buy: success, Cancel: cancelled). Without a sheet, or while another purchase waits
// for its answer, a purchase fails.
//
// The catalogue is the setting "storeCatalogue", a JSON object of products by store identifier, each
// {"title": "Coins", "price": "$0.99", "consumable": true}; without that setting the app's default catalogue is used.
// Products that are not consumable are owned for good: the store keeps them in "store_owned.json" in the
// data folder, and `Restore` gives them back; a purchase of one already owned fails without asking. Everything answers through the completion queue, on a later
// frame; the product list loads on the first frame.
#pragma once

#include "platform/completion_queue.hpp"
#include "platform/settings.hpp"
#include "platform/store.hpp"
#include "platform/stored_object.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kerb::platform {

struct StoreProduct {
    std::string id;
    // What the sheet calls it; the identifier when the catalogue gives no "title".
    std::string title;
    std::string price;
    bool consumable = true;
};

// What the game shows for a local purchase. `answer` is called exactly once: true for Buy, false for
// Cancel (also when the sheet goes away unanswered).
class PurchaseSheet {
  public:
    PurchaseSheet() = default;
    PurchaseSheet(const PurchaseSheet&) = delete;
    PurchaseSheet& operator=(const PurchaseSheet&) = delete;
    virtual ~PurchaseSheet() = default;
    virtual void Present(const StoreProduct& product, std::function<void(bool buy)> answer) = 0;
};

class LocalStore final : public Store {
  public:
    static constexpr std::string_view catalogueSetting = "storeCatalogue";
    static constexpr std::string_view ownedFileName = "store_owned.json";

    // `defaultCatalogue` is the catalogue's JSON text when the settings carry none.
    LocalStore(engine::World& world, const Settings& settings, std::string_view defaultCatalogue,
               FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder);

    // The sheet the purchases are shown on; nothing: purchases fail.
    void SetSheet(PurchaseSheet* sheet) { sheet_ = sheet; }

    [[nodiscard]] bool IsLoaded() const override { return loaded_; }
    void WhenLoaded(LoadedDone done) override;
    [[nodiscard]] std::string PriceText(std::string_view productId) const override;
    void Purchase(std::string_view productId, PurchaseDone done) override;
    void Restore(RestoreDone done) override;

    [[nodiscard]] const std::map<std::string, StoreProduct, std::less<>>& Catalogue() const {
        return catalogue_;
    }
    [[nodiscard]] bool Waiting() const { return waiting_; }
    // Writes what is owned now (it is also written at the end of the frame of a purchase).
    void Flush() { owned_.save(); }

  private:
    void Answer(std::string id, bool buy, PurchaseDone done);

    CompletionQueue queue_;
    std::map<std::string, StoreProduct, std::less<>> catalogue_;
    StoredObject owned_;
    PurchaseSheet* sheet_ = nullptr;
    bool loaded_ = false;
    bool waiting_ = false;
};

} // namespace kerb::platform
