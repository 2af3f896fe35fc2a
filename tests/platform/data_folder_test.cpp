/*
 * Checks how the data folder is chosen and how one holder at a time keeps it. The choice is tested
 * with a made-up environment, so the real variables of the machine play no part. The holding is
 * tested with DataFolder objects over a temporary folder, where the error kind tells a folder in
 * use from one that cannot be used.
 */
#include "platform/data_folder.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <map>

namespace kerb::platform {
namespace {

using testing::TempFolder;

// The returned function owns the map, so it can outlive this call. A name that is absent gives
// nullopt while one set to "" gives an empty string; the tests need both.
EnvironmentLookup environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        if (const auto it = values.find(name); it != values.end()) return it->second;
        return std::nullopt;
    };
}

TEST(ResolveDataFolder, PrefersTheCommandLineThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> explicitFolder;
        std::map<std::string, std::string> env;
        std::filesystem::path expected;
    };
    // An XDG_DATA_HOME that is empty or relative is passed over in favour of HOME, and an empty
    // explicit path counts as none given. An explicit folder is used as it stands, without
    // "kerbside" added.
    const Case cases[] = {
        {"/games/kerb", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/games/kerb"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/kerbside"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/kerbside"},
        {std::nullopt,
         {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}},
         "/home/p/.local/share/kerbside"},
        {std::filesystem::path(), {{"HOME", "/home/p"}}, "/home/p/.local/share/kerbside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveDataFolder(c.explicitFolder, environment(c.env)), c.expected);
}

TEST(ResolveDataFolder, FailsWhenNothingNamesAFolder) {
    try {
        (void)resolveDataFolder(std::nullopt, environment({{"HOME", ""}}));
        FAIL() << "resolved a folder from nothing";
    } catch (const DataFolderError& error) {
        EXPECT_EQ(error.kind(), DataFolderError::Kind::Unusable);
    }
}

TEST(DataFolder, OneHolderAtATime) {
    const TempFolder dir;
    const auto folder = dir / "nested" / "kerbside";
    {
        DataFolder first(folder);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        DataFolder moved(std::move(first)); // the lock moves with the object
        // Both holders live in one process, so the lock has to work between objects and not just
        // between processes.
        try {
            DataFolder second(folder);
            FAIL() << "a second holder got the folder";
        } catch (const DataFolderError& error) {
            EXPECT_EQ(error.kind(), DataFolderError::Kind::InUse);
            EXPECT_EQ(std::string(error.what()), "another Kerbside is already using " + folder.string());
        }
    }
    // The hold ended with the block above although the folder is still on disk, so an existing
    // folder can be taken again.
    EXPECT_NO_THROW(DataFolder again(folder));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsUnusable) {
    const TempFolder dir;
    testing::writeText(dir / "file", "not a folder");
    try {
        DataFolder folder(dir / "file" / "kerbside");
        FAIL() << "made a folder inside a file";
    } catch (const DataFolderError& error) {
        EXPECT_EQ(error.kind(), DataFolderError::Kind::Unusable);
    }
}

} // namespace
} // namespace kerb::platform
