// Every picture that the tables and layouts name is art the game has: a path names an SVG file under the
// assets folder, and a sprite name ("kit.card", "scenery.palm") is one that a sprite list registers, whose
// own art exists. The theme table's pictures, which only the play scene's scenery list makes known to the
// art cache, are among that list's art, so the rescue event's theme reward shows its postcard.
#include "game/level/config_tables.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"
#include "platform/temp_folder.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {
namespace {

namespace fs = std::filesystem;
using kerb::platform::Json;
using ::testing::UnorderedElementsAre;

const fs::path shippedAssets = fs::path(KERB_SOURCE_DIR) / "assets";

// The lists that register sprites by name, as the game reads them: each entry of "sprites" becomes the
// sprite "<prefix><name>" showing its "art".
struct SpriteList {
    std::string_view file;
    std::string_view prefix;
};
constexpr std::array<SpriteList, 4> spriteLists{{{"art/ui/kit.json", "kit."},
                                                 {"art/scenery/scenery.json", "scenery."},
                                                 {"art/ui/shop/shop_art.json", "shop."},
                                                 {"art/ui/offers/offers_art.json", "offers."}}};

// Fields whose picture the game draws from an element's template, coloured for the row and registered
// under the row's own name: the name is an id of its own, not a file.
constexpr std::array<std::string_view, 2> colouredCopies{"coneSprite", "lightSprite"};

Json readJson(const fs::path& file) {
    const auto text = kerb::platform::testing::readText(file);
    auto json = text ? kerb::platform::parseJsonBounded(*text) : std::nullopt;
    if (!json) ADD_FAILURE() << file << " is not readable JSON";
    return json ? std::move(*json) : Json::object();
}

bool isArtFile(const fs::path& assets, const std::string& path) {
    return path.ends_with(".svg") && fs::is_regular_file(assets / path);
}

bool looksLikeSpriteName(const std::string& text) {
    return std::any_of(spriteLists.begin(), spriteLists.end(), [&](const SpriteList& list) {
        return text.size() > list.prefix.size() && text.starts_with(list.prefix) &&
               text.find_first_of(" /") == std::string::npos;
    });
}

// Walks a folder's tables and layouts and tells every name that resolves to no art, as
// "<file>: <place>: <name>".
class ArtNames {
  public:
    explicit ArtNames(fs::path assets) : assets_(std::move(assets)) {
        for (const SpriteList& list : spriteLists) {
            if (!fs::exists(assets_ / list.file)) continue;
            const Json sprites = readJson(assets_ / list.file).value("sprites", Json::object());
            for (const auto& [name, entry] : sprites.items()) {
                const std::string art = entry.is_object() ? entry.value("art", std::string()) : std::string();
                sprites_.insert(std::string(list.prefix) + name);
                if (list.prefix == "scenery.") sceneryArt_.insert(art);
                if (!isArtFile(assets_, art))
                    dangling_.push_back(std::string(list.file) + ": sprites." + name + ": " + art);
            }
        }
        for (const char* folder : {"tables", "layouts"})
            if (fs::is_directory(assets_ / folder))
                for (const auto& file : fs::recursive_directory_iterator(assets_ / folder))
                    if (file.is_regular_file() && file.path().extension() == ".json")
                        walk(readJson(file.path()), fs::relative(file.path(), assets_).generic_string(), "",
                             "");
    }

    [[nodiscard]] const std::vector<std::string>& dangling() const { return dangling_; }
    [[nodiscard]] int pictures() const { return pictures_; }
    [[nodiscard]] bool sceneryHas(const std::string& art) const { return sceneryArt_.contains(art); }

  private:
    void walk(const Json& j, const std::string& file, const std::string& place, std::string_view key) {
        if (j.is_object()) {
            for (const auto& [k, value] : j.items())
                walk(value, file, place.empty() ? k : place + "." + k, k);
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i)
                walk(j[i], file, place + "[" + std::to_string(i) + "]", key);
        } else if (j.is_string()) {
            check(j.get<std::string>(), file, place, key);
        }
    }

    void check(const std::string& text, const std::string& file, const std::string& place,
               std::string_view key) {
        const bool path = text.ends_with(".svg") || (key == "art" && !text.empty());
        const bool name = !path && (key == "sprite" || key == "pressedSprite" || looksLikeSpriteName(text));
        if (!path && !name) return;
        if (std::find(colouredCopies.begin(), colouredCopies.end(), key) != colouredCopies.end()) return;
        ++pictures_;
        if (path ? !isArtFile(assets_, text) : !sprites_.contains(text))
            dangling_.push_back(file + ": " + place + ": " + text);
    }

    fs::path assets_;
    std::set<std::string, std::less<>> sprites_;
    std::set<std::string, std::less<>> sceneryArt_;
    std::vector<std::string> dangling_;
    int pictures_ = 0;
};

TEST(ArtNames, EveryPictureTheShippedTablesAndLayoutsNameExists) {
    const ArtNames names(shippedAssets);
    EXPECT_GT(names.pictures(), 500); // the walk reached the kit's users, the scenery and the tables
    EXPECT_THAT(names.dangling(), ::testing::IsEmpty());
}

TEST(ArtNames, TellsEachPathWithoutAFileAndEachNameNoListGives) {
    kerb::platform::testing::TempFolder assets;
    using kerb::platform::testing::writeText;
    writeText(assets / "art/ui/kit.json",
              R"({"sprites": {"card": {"art": "art/ui/card.svg"}, "gone": {"art": "art/ui/gone.svg"}}})");
    writeText(assets / "art/ui/card.svg", "<svg/>");
    writeText(assets / "art/scenery/palm.svg", "<svg/>");
    writeText(assets / "tables/themes.json", R"({"ThemeDatas": [{"ThumbnailSprite": "art/scenery/palm.svg",
        "EnvironmentObjectDatas": [{"Sprite": {"art": "art/scenery/missing.svg"}}, {"Sprite": null}],
        "DisplayName": "Beach", "coneSprite": "art/cones/red.svg"}]})");
    writeText(assets / "layouts/popups/Card.json", R"({"name": "Card", "components": [
        {"type": "Image", "sprite": "kit.card"}, {"type": "Image", "sprite": "kit.cardd"},
        {"type": "Image", "sprite": {"art": "", "size": [10, 10]}},
        {"type": "PushButton", "pressedSprite": "pressed"}, {"type": "Text", "text": "kit.card is nice"}]})");

    const ArtNames names(assets.path());
    EXPECT_THAT(
        names.dangling(),
        UnorderedElementsAre("art/ui/kit.json: sprites.gone: art/ui/gone.svg",
                             "tables/themes.json: ThemeDatas[0].EnvironmentObjectDatas[0].Sprite.art: "
                             "art/scenery/missing.svg",
                             "layouts/popups/Card.json: components[1].sprite: kit.cardd",
                             "layouts/popups/Card.json: components[3].pressedSprite: pressed"));
}

TEST(ArtNames, TheThemesPicturesAreArtTheSceneryListMakesKnown) {
    kerb::platform::PosixFileSystem disk;
    const Result<ThemeTable> table = loadThemeTable(disk, shippedAssets);
    ASSERT_TRUE(table) << table.error().message();
    const ArtNames names(shippedAssets);
    for (const ThemeData& theme : table->ThemeDatas) {
        ASSERT_TRUE(theme.ThumbnailSprite) << theme.DisplayName;
        EXPECT_TRUE(names.sceneryHas(theme.ThumbnailSprite->art)) << theme.ThumbnailSprite->art;
        EXPECT_EQ(theme.ThumbnailSprite->pixelSize.x, theme.ThumbnailSprite->pixelSize.y)
            << theme.DisplayName;
        for (const EnvironmentObjectData& entry : theme.EnvironmentObjectDatas) {
            if (!entry.Sprite) continue;
            EXPECT_TRUE(names.sceneryHas(entry.Sprite->art))
                << theme.DisplayName << ": " << memberName(entry.EnvironmentObjectType) << ": "
                << entry.Sprite->art;
        }
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts
