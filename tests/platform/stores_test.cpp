/*
 * Runs three stores, two keeping typed values in a JSON file and one keeping raw texts in folders,
 * against a real temporary folder. Every store goes through a file system that can be told to fail
 * and a durable writer, so the tests can count writes and break chosen operations. Most tests
 * change a store, flush it, and open a second one on the same folder to see what reached the disk.
 * Others plant a file first and check that unusable content is set aside and not lost.
 */
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/temp_folder.hpp"
#include "platform/typed_store.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

// A data folder on the real disk, with writes counted and written synchronously. A "restart" is a new
// store object on the same folder.
class StoreTest : public ::testing::Test {
  protected:
    TempFolder dir;
    PosixFileSystem posix;
    FaultyFileSystem fs{posix};
    // Each member here uses the one before it: the writer goes through fs, and fs wraps posix.
    // Their order of declaration has to stay.
    DurableWriter writer{fs, WriteMode::Synchronous};

    // A rename stands for one finished write; the tests expect a single rename for each flush that
    // has something to write.
    [[nodiscard]] int writes() const { return fs.calls(FileOp::Rename); }
};

// Files a store cannot use, each of which must be kept byte for byte as .damaged.
const char* const damagedFiles[] = {
    "not json at all", "[1,2,3]", "{\"cut\":", "\"a string\"", "{\"a\":\"\xc3\x28\"}",
};

std::string depthBomb() {
    // The brackets balance, so this is well-formed JSON that fails only by its depth of 100,000,
    // enough to exhaust the stack of a parser that recurses without a limit.
    return std::string(100'000, '[') + std::string(100'000, ']');
}

using PreferencesTest = StoreTest;

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        // The inner block destroys this store before the next one opens the same folder, so the
        // values below must come from the file.
        Preferences prefs(fs, writer, dir.path());
        prefs.setInt("is_music_enable", 0);
        prefs.setInt("AeRevive", -12);
        prefs.setFloat("volume", 0.1F);
        prefs.setString("_gameplay_level_replace", "7_9");
        prefs.flushIfChanged();
    }
    const Preferences prefs(fs, writer, dir.path());
    EXPECT_EQ(prefs.getInt("is_music_enable", 1), 0);
    EXPECT_EQ(prefs.getInt("AeRevive"), -12);
    EXPECT_EQ(prefs.getFloat("volume"), 0.1F);
    EXPECT_EQ(prefs.getString("_gameplay_level_replace"), "7_9");
    EXPECT_EQ(prefs.getInt("absent", 5), 5);
    EXPECT_EQ(prefs.getString("absent", "none"), "none");
}

TEST_F(PreferencesTest, AKeyReadThroughAnotherTypeGivesTheDefault) {
    Preferences prefs(fs, writer, dir.path());
    prefs.setInt("count", 3);
    prefs.setFloat("ratio", 2.0F);
    prefs.setString("name", "12");
    // Unlike Settings, which reads a whole number as floating point, this store keeps the two
    // apart: count holds the integer 3, yet a float read gives -1.
    EXPECT_EQ(prefs.getFloat("count", -1), -1);
    EXPECT_EQ(prefs.getString("count", "d"), "d");
    EXPECT_EQ(prefs.getInt("ratio", -1), -1);
    EXPECT_EQ(prefs.getInt("name", -1), -1);
    prefs.setFloat("count", 4.5F); // a set replaces the type too
    EXPECT_EQ(prefs.getFloat("count"), 4.5F);
    EXPECT_TRUE(prefs.hasKey("count"));
}

TEST_F(PreferencesTest, ChangesReachTheDiskOnlyWhenFlushedOrSaved) {
    Preferences prefs(fs, writer, dir.path());
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    EXPECT_EQ(writes(), 0);
    prefs.flushIfChanged();
    // The second flush finds nothing new, so the count below stays at 1.
    prefs.flushIfChanged();
    EXPECT_EQ(writes(), 1);
    // Deleting a key that is not there does not count as a change, so the flush after it writes
    // nothing.
    prefs.deleteKey("absent");
    prefs.flushIfChanged();
    EXPECT_EQ(writes(), 1);
    // Unlike flushIfChanged, save writes even when nothing has changed, taking the count from 1 to
    // 2.
    prefs.save();
    EXPECT_EQ(writes(), 2);
    prefs.setFloat("c", 0.1F);
    prefs.save();
    // The float is written in its short form. Widened to a double first, 0.1F would appear as
    // 0.10000000149011612.
    EXPECT_EQ(readText(dir / "preferences.json"), R"({"a":1,"b":2,"c":0.1})");
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    {
        Preferences prefs(fs, writer, dir.path());
        prefs.setInt("kept", 1);
        prefs.setInt("gone", 2);
        prefs.setString("_saved_playing_level", "{}");
        prefs.deleteKey("gone");
        prefs.flushIfChanged();
    }
    {
        Preferences prefs(fs, writer, dir.path());
        EXPECT_TRUE(prefs.hasKey("kept"));
        EXPECT_FALSE(prefs.hasKey("gone"));
        prefs.deleteAll();
        prefs.flushIfChanged();
    }
    const Preferences prefs(fs, writer, dir.path());
    EXPECT_FALSE(prefs.hasKey("kept"));
    EXPECT_FALSE(prefs.hasKey("_saved_playing_level"));
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAndTheStoreStartsEmpty) {
    std::vector<std::string> files(std::begin(damagedFiles), std::end(damagedFiles));
    files.push_back(depthBomb());
    // The texts fail in different ways: no JSON, JSON that is not an object, an object cut short,
    // bytes that are not valid UTF-8, and nesting that is too deep.
    for (const auto& damaged : files) {
        SCOPED_TRACE(damaged.substr(0, 20));
        // From the second round on, this overwrites the good file the previous round left, and the
        // older .damaged file must give way to the new text.
        writeText(dir / "preferences.json", damaged);
        Preferences prefs(fs, writer, dir.path());
        EXPECT_FALSE(prefs.hasKey("a"));
        // The copy must exist as soon as the constructor returns, before a flush can write over
        // the original.
        EXPECT_EQ(readText(dir / "preferences.json.damaged"), damaged);
        prefs.setInt("a", 1);
        prefs.flushIfChanged();
        EXPECT_EQ(Preferences(fs, writer, dir.path()).getInt("a"), 1);
        EXPECT_EQ(readText(dir / "preferences.json.damaged"), damaged);
    }
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptToo) {
    writeText(dir / "preferences.json", R"({"a":1})");
    // The content is good but the read fails. The store starts empty, and its next flush would
    // overwrite the values if the file were not set aside first.
    fs.failNth(FileOp::Read, 1);
    const Preferences prefs(fs, writer, dir.path());
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_EQ(readText(dir / "preferences.json.damaged"), R"({"a":1})");
}

TEST_F(PreferencesTest, ABlankFileIsAnEmptyStore) {
    // White space alone holds nothing worth keeping, so it counts as empty and not as damaged.
    writeText(dir / "preferences.json", " \n");
    const Preferences prefs(fs, writer, dir.path());
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.damaged"));
}

using TypedStoreTest = StoreTest;

TEST_F(TypedStoreTest, EveryTypeSurvivesARestart) {
    // Far above 2,147,483,647, the largest 32-bit value, so it survives only if the full 64 bits
    // are kept.
    constexpr std::int64_t startTime = 1'730'000'000'123;
    {
        TypedStore store(fs, writer, dir.path());
        // The type is spelled out because a bare literal would be deduced as a character pointer
        // and not as a string.
        store.set<std::string>("TimeEnablePopupStarterPack", "10/31/2024 12:00:00");
        store.set<std::int32_t>("IsEnablePopupStarterPack", 2);
        store.set<std::int64_t>("halloween_live_ops_start_time", startTime);
        store.set("ratio", 0.75F);
        store.set("halloween_live_ops_finished", false);
        store.flushIfChanged();
    }
    const TypedStore store(fs, writer, dir.path());
    EXPECT_EQ(store.get<std::string>("TimeEnablePopupStarterPack", ""), "10/31/2024 12:00:00");
    EXPECT_EQ(store.get<std::int32_t>("IsEnablePopupStarterPack", 0), 2);
    EXPECT_EQ(store.get<std::int64_t>("halloween_live_ops_start_time", -1), startTime);
    EXPECT_EQ(store.get("ratio", -1.0F), 0.75F);
    EXPECT_TRUE(store.has("halloween_live_ops_finished"));
    // The default is the opposite of the stored value, so a lost key would show up as true.
    EXPECT_EQ(store.get("halloween_live_ops_finished", true), false);
    // Absent keys and keys of another type give the default.
    EXPECT_EQ(store.get<std::int32_t>("parkinglot_purchase_lvl", -1), -1);
    // The stored number does not fit 32 bits, so the default comes back and not a truncated value.
    // The other way round, the small number below widens to 64 bits and reads as 2.
    EXPECT_EQ(store.get<std::int32_t>("halloween_live_ops_start_time", -1), -1);
    EXPECT_EQ(store.get<std::int64_t>("IsEnablePopupStarterPack", -1), 2);
    EXPECT_EQ(store.get("IsEnablePopupStarterPack", false), false);
    EXPECT_EQ(store.get("IsEnablePopupStarterPack", -1.0F), -1.0F);
}

TEST_F(TypedStoreTest, EraseRemovesAKeyForGood) {
    {
        TypedStore store(fs, writer, dir.path());
        store.set<std::int32_t>("IsEnablePopupFree1Hour", 1);
        store.set<std::string>("TimeEnablePopupFree1Hour", "t");
        // Flushed before erasing, so the keys are already in the file and the second flush has to
        // take them out again.
        store.flushIfChanged();
        store.erase("IsEnablePopupFree1Hour");
        store.erase("TimeEnablePopupFree1Hour");
        store.flushIfChanged();
    }
    const TypedStore store(fs, writer, dir.path());
    EXPECT_FALSE(store.has("IsEnablePopupFree1Hour"));
    EXPECT_FALSE(store.has("TimeEnablePopupFree1Hour"));
}

TEST_F(TypedStoreTest, FileTextIsEmptyWithoutAFileAndTheFileOtherwise) {
    TypedStore store(fs, writer, dir.path());
    EXPECT_EQ(store.fileText(), "");
    store.set<std::int32_t>("a", 1);
    // The text reflects the values in memory: nothing has been flushed yet, and the file only
    // matches after the flush below.
    EXPECT_EQ(store.fileText(), R"({"a":1})");
    store.flushIfChanged();
    EXPECT_EQ(readText(dir / "store.json"), store.fileText());
}

TEST_F(TypedStoreTest, ReplacingByBadTextChangesNothing) {
    TypedStore store(fs, writer, dir.path());
    store.set<std::int32_t>("a", 1);
    store.flushIfChanged();
    std::vector<std::string> texts(std::begin(damagedFiles), std::end(damagedFiles));
    texts.push_back(depthBomb());
    for (const auto& text : texts)
        EXPECT_FALSE(store.replaceFileText(text)) << text.substr(0, 20);
    // A refused text must leave both the values in memory and the file as they were, so the text
    // has to be checked before anything is replaced.
    EXPECT_EQ(store.get<std::int32_t>("a", 0), 1);
    EXPECT_EQ(readText(dir / "store.json"), R"({"a":1})");
}

TEST_F(TypedStoreTest, ReplacingByGoodTextSwapsTheStoreAndItsFile) {
    {
        TypedStore store(fs, writer, dir.path());
        store.set<std::int32_t>("a", 1);
        store.flushIfChanged();
        // No flush follows in this block, yet the next store finds the new values: the caller does
        // not have to flush after a replacement.
        ASSERT_TRUE(store.replaceFileText(R"({"IsParkingLotPurchased":true,"b":2})"));
        EXPECT_FALSE(store.has("a"));
        EXPECT_EQ(store.get("IsParkingLotPurchased", false), true);
    }
    const TypedStore store(fs, writer, dir.path());
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.get<std::int32_t>("b", 0), 2);
}

TEST_F(TypedStoreTest, ReplacingByBlankTextEmptiesTheStoreAndRemovesItsFile) {
    TypedStore store(fs, writer, dir.path());
    store.set<std::int32_t>("a", 1);
    store.flushIfChanged();
    // Blank text is accepted, unlike the damaged texts, and mirrors fileText(), which returns ""
    // for an empty store.
    ASSERT_TRUE(store.replaceFileText(""));
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(store.fileText(), "");
    // A flush after the replacement must not bring the file back as an empty object.
    store.flushIfChanged();
    EXPECT_FALSE(std::filesystem::exists(dir / "store.json"));
}

TEST_F(TypedStoreTest, ADamagedFileIsKeptAndTheStoreStartsEmpty) {
    writeText(dir / "store.json", depthBomb());
    const TypedStore store(fs, writer, dir.path());
    EXPECT_EQ(store.fileText(), "");
    EXPECT_EQ(readText(dir / "store.json.damaged"), depthBomb());
}

TEST(TypedStoreCompressor, RoundTripsAndRefusesBadOrOversizedText) {
    const std::string text = R"({"LevelData":{"GuestColor":[1,2,3]},"note":"ünïcødé"})";
    const std::string packed = TypedStore::compress(text);
    EXPECT_EQ(TypedStore::decompress(packed), text);
    EXPECT_EQ(TypedStore::decompress(TypedStore::compress("")), "");
    // Even an empty text packs into something, so a packed empty store can be told from no text at
    // all.
    EXPECT_FALSE(TypedStore::compress("").empty());
    EXPECT_FALSE(TypedStore::decompress("not base64!"));
    // Eight characters are two whole base64 groups, so the rest can still be valid base64 and the
    // cut has to be noticed when unpacking.
    EXPECT_FALSE(TypedStore::decompress(packed.substr(0, packed.size() - 8)));
    // One character over the limit, the smallest text that must be refused.
    const std::string huge(TypedStore::decompressLimit + 1, 'x');
    EXPECT_FALSE(TypedStore::decompress(TypedStore::compress(huge)));
}

using SaveFileManagerTest = StoreTest;

TEST_F(SaveFileManagerTest, KeepsTheTextAsGivenAcrossARestart) {
    // The zero byte is added as a character because a literal would end at it. With the invalid
    // UTF-8 byte and the newline after it, the text shows that content is stored as bytes, without
    // parsing or conversion.
    const std::string text = std::string(R"({"race_live_ops":"x"})") + '\0' + "\xff\n";
    SaveFileManager(fs, writer, dir.path()).save("_Save", "youarenoob", text);
    EXPECT_EQ(readText(dir / "Data" / "_Save" / "youarenoob"), text);
    SaveFileManager files(fs, writer, dir.path());
    EXPECT_EQ(files.load("_Save", "youarenoob"), text);
    EXPECT_FALSE(files.load("_Save", "absent"));
}

TEST_F(SaveFileManagerTest, ALoadSeesTheNewestTextBeforeItReachesTheDisk) {
    // Made without the synchronous mode the fixture's writer uses, so a save may return before its
    // text is on disk.
    DurableWriter background(fs);
    SaveFileManager files(fs, background, dir.path());
    // With every open failing, the text cannot reach the disk, so the load below can only get it
    // from what is still waiting to be written.
    fs.failAlways(FileOp::Open);
    files.save("_Save", "youarenoob", "newest");
    EXPECT_EQ(files.load("_Save", "youarenoob"), "newest");
    fs.heal();
    // Succeeds only after heal(), and shows that the earlier failures did not leave the writer
    // stuck.
    EXPECT_TRUE(background.flush());
}

TEST_F(SaveFileManagerTest, RemovingAFolderRemovesEveryFileInIt) {
    SaveFileManager files(fs, writer, dir.path());
    files.save("_Save", "youarenoob", "a");
    // Written past the manager, so removeFolder has to go by what is on disk and not by the names
    // it has saved itself.
    writeText(dir / "Data" / "_Save" / "written by an older run", "b");
    files.removeFolder("_Save");
    EXPECT_FALSE(std::filesystem::exists(dir / "Data" / "_Save"));
    EXPECT_FALSE(files.load("_Save", "youarenoob"));
    // Saving after the removal must create the folder again, and the removal must not take the new
    // file with it.
    files.save("_Save", "youarenoob", "c");
    EXPECT_EQ(SaveFileManager(fs, writer, dir.path()).load("_Save", "youarenoob"), "c");
}

TEST_F(SaveFileManagerTest, ATextTheCallerCannotUseIsKeptAsDamaged) {
    writeText(dir / "Data" / "_Save" / "youarenoob", "{broken");
    SaveFileManager files(fs, writer, dir.path());
    // The manager returns the text without judging it; deciding that it is unusable is left to the
    // caller, who then reports it with keepDamaged.
    ASSERT_EQ(files.load("_Save", "youarenoob"), "{broken");
    // Has to come before the save, which writes to the same name and would otherwise destroy the
    // only copy of the broken text.
    files.keepDamaged("_Save", "youarenoob");
    files.save("_Save", "youarenoob", "{}");
    EXPECT_EQ(readText(dir / "Data" / "_Save" / "youarenoob.damaged"), "{broken");
    EXPECT_EQ(readText(dir / "Data" / "_Save" / "youarenoob"), "{}");
}

} // namespace
} // namespace kerb::platform
