/*
 * Checks that settings merge two JSON files, one shipped and one in the data folder, with the data
 * folder's value winning for a key found in both. The fixture writes real files in a temporary
 * folder, and each load() builds a new Settings from what is there at that moment. A read names
 * its type and a default, which comes back when the key is absent or holds an unsuitable type. The
 * last test parses the settings file in the source tree itself.
 */
#include "platform/settings.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

using testing::TempFolder;
using testing::writeText;

class SettingsTest : public ::testing::Test {
  protected:
    TempFolder dir;
    PosixFileSystem fs;
    // Both paths are built from dir, so dir must stay declared above them.
    std::filesystem::path asset = dir / "assets" / "settings.json";
    std::filesystem::path data = dir / "data";

    [[nodiscard]] Settings load() { return {fs, asset, data}; }
};

TEST_F(SettingsTest, TheDataFolderOverridesTheShippedValuesKeyByKey) {
    writeText(asset, R"({"rumbleStrength":0.5,"storeLink":"https://example.invalid/app","retries":3})");
    writeText(data / "settings.json", R"({"retries":5,"extra":true})");
    const Settings settings = load();
    EXPECT_EQ(settings.get("rumbleStrength", 0.0), 0.5);
    EXPECT_EQ(settings.getString("storeLink", ""), "https://example.invalid/app");
    EXPECT_EQ(settings.get<std::int32_t>("retries", 0), 5);
    EXPECT_EQ(settings.get("extra", false), true);
    EXPECT_EQ(settings.get<std::int32_t>("absent", 9), 9);
}

TEST_F(SettingsTest, NumbersReadAsFloatingPointWhateverTheirFormButOtherTypesDoNot) {
    const Settings settings(*parseJsonBounded(R"({"whole":1,"name":"x","flag":true})"));
    // A whole number converts to floating point, but the string, the flag and the number read as a
    // string below give back their defaults.
    EXPECT_EQ(settings.get("whole", 0.0F), 1.0F);
    EXPECT_EQ(settings.get("name", 2.0), 2.0);
    EXPECT_EQ(settings.get<std::int32_t>("flag", 4), 4);
    EXPECT_EQ(settings.getString("whole", "d"), "d");
}

TEST_F(SettingsTest, AMissingOrBrokenFileLeavesTheDefaults) {
    EXPECT_FALSE(load().has("retries"));

    writeText(data / "settings.json", R"({"retries":5})");
    EXPECT_EQ(load().get<std::int32_t>("retries", 0), 5); // no asset: the override still counts

    writeText(asset, R"({"retries":3})");
    writeText(data / "settings.json", "[broken");
    EXPECT_EQ(load().get<std::int32_t>("retries", 0), 3);

    // A thousand unclosed brackets are broken and deeply nested; the "[]" below parses but is no
    // object, so neither file supplies a key.
    writeText(asset, std::string(1000, '['));
    writeText(data / "settings.json", "[]");
    EXPECT_FALSE(load().has("retries"));
}

TEST(ShippedSettings, AreAJsonObject) {
    PosixFileSystem fs;
    std::error_code error;
    const auto text = fs.readFile(std::filesystem::path(KERB_SOURCE_DIR) / "assets" / "settings.json", error);
    ASSERT_TRUE(text) << error.message();
    const auto value = parseJsonBounded(*text);
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->is_object());
}

} // namespace
} // namespace kerb::platform
