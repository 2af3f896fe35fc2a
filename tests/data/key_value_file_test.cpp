// The key-value save file: defaults, typed round trips through a restart, once-only loading, damaged files,
// deletion, the checked replacement, and writes failing at each step.
#include "data/my_game_save.hpp"
#include "data_run.hpp"
#include "platform/temp_folder.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

namespace kerb::data {
namespace {

using platform::FileOp;
using platform::testing::readText;
using platform::testing::TempFolder;
using platform::testing::writeText;
using testing::DataRun;

class KeyValueFileTest : public ::testing::Test {
  protected:
    KeyValueFileTest() { start(); }
    void start() {
        // Ends the old run, including its quit step, before the next one opens the same folder.
        run.reset();
        run.emplace(folder.path(), fs);
    }
    [[nodiscard]] std::filesystem::path file() const { return folder / "Data" / "_Save" / "youarenoob"; }
    [[nodiscard]] std::optional<std::string> onDisk() const { return readText(file()); }

    TempFolder folder;
    platform::PosixFileSystem disk;
    // Wraps `disk`, which therefore has to be declared before it.
    platform::FaultyFileSystem fs{disk};
    // Declared last and so destroyed first, while the folder and the file systems it uses still
    // exist.
    std::optional<DataRun> run;
};

// The default depends on the type asked for: empty text, -1 for numbers, false for a boolean.
// Loading alone creates no file.
TEST_F(KeyValueFileTest, WithNoFileEveryKeyIsAbsentAndReadsItsDefault) {
    MyGameSave::LoadData();
    EXPECT_TRUE(MyGameSave::isLoaded());
    EXPECT_FALSE(MyGameSave::HasKey("race_live_ops"));
    EXPECT_EQ(MyGameSave::Load<std::string>("race_live_ops"), "");
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("race_live_ops"), -1);
    EXPECT_EQ(MyGameSave::Load<float>("race_live_ops"), -1.0F);
    EXPECT_EQ(MyGameSave::Load<bool>("race_live_ops"), false);
    EXPECT_EQ(MyGameSave::Load<std::int64_t>("race_live_ops"), -1);
    EXPECT_EQ(MyGameSave::FileText(), "");
    EXPECT_FALSE(onDisk());
}

// The key saved twice keeps its first position and takes the second value. The start time exceeds
// the 32-bit range and must come back as a 64-bit number, and 0.5 is exact in binary, so it can be
// compared for equality.
TEST_F(KeyValueFileTest, EveryTypeSurvivesARestartInOneCompactObject) {
    MyGameSave::LoadData();
    MyGameSave::Save("race_live_ops", R"({"a":1})", true);
    MyGameSave::Save("halloween_live_ops_start_time", std::int64_t{1'700'000'000'123}, true);
    MyGameSave::Save("count", 7, true);
    MyGameSave::Save("ratio", 0.5F, true);
    MyGameSave::Save("halloween_live_ops_finished", false, true);
    MyGameSave::Save("race_live_ops", std::string(R"({"a":2})"), true);
    // The inner JSON is stored as text with escaped quotes, not as a nested object.
    EXPECT_EQ(onDisk(), R"({"race_live_ops":"{\"a\":2}","halloween_live_ops_start_time":1700000000123,)"
                        R"("count":7,"ratio":0.5,"halloween_live_ops_finished":false})");

    start();
    MyGameSave::LoadData();
    EXPECT_EQ(MyGameSave::Load<std::string>("race_live_ops"), R"({"a":2})");
    EXPECT_EQ(MyGameSave::Load<std::int64_t>("halloween_live_ops_start_time"), 1'700'000'000'123);
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("count"), 7);
    EXPECT_EQ(MyGameSave::Load<float>("ratio"), 0.5F);
    // A boolean saved as false still counts as present.
    EXPECT_TRUE(MyGameSave::HasKey("halloween_live_ops_finished"));
    EXPECT_FALSE(MyGameSave::Load<bool>("halloween_live_ops_finished"));
}

// Text is not converted to a number, and the number 1 is not taken as a boolean. 5,000,000,000 is
// above 2,147,483,647, so it gives -1 as a 32-bit number but reads correctly as a 64-bit one. A
// whole number does pass as a float.
TEST_F(KeyValueFileTest, AValueReadAsAnotherTypeGivesTheDefault) {
    writeText(file(), R"({"text":"7","big":5000000000,"whole":3,"flag":1})");
    MyGameSave::LoadData();
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("text"), -1);
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("big"), -1);
    EXPECT_EQ(MyGameSave::Load<std::int64_t>("big"), 5'000'000'000);
    EXPECT_EQ(MyGameSave::Load<std::int64_t>("whole"), 3);
    EXPECT_EQ(MyGameSave::Load<float>("whole"), 3.0F);
    EXPECT_EQ(MyGameSave::Load<std::string>("whole"), "");
    EXPECT_FALSE(MyGameSave::Load<bool>("flag"));
}

TEST_F(KeyValueFileTest, TheFileIsReadOncePerRunUnlessForced) {
    writeText(file(), R"({"k":1})");
    MyGameSave::LoadData();
    // Changes the file behind the store's back: the second plain load must not notice, the forced
    // one must.
    writeText(file(), R"({"k":2})");
    MyGameSave::LoadData();
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("k"), 1);
    MyGameSave::ForceLoadData();
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("k"), 2);
}

// Writing a store that has not been loaded would replace the file and lose "k". The early value is
// not held back for later either: it is gone after the load.
TEST_F(KeyValueFileTest, ASaveBeforeTheFirstLoadIsNotWritten) {
    writeText(file(), R"({"k":1})");
    MyGameSave::Save("early", true, true);
    MyGameSave::SaveData();
    EXPECT_EQ(onDisk(), R"({"k":1})");
    MyGameSave::LoadData();
    EXPECT_FALSE(MyGameSave::HasKey("early"));
    EXPECT_EQ(MyGameSave::Load<std::int32_t>("k"), 1);
}

TEST_F(KeyValueFileTest, ADamagedFileIsKeptAndTheStoreStartsEmpty) {
    // Broken syntax, two valid JSON values that are not objects, and 100,000 nested openings that
    // the parser has to refuse without exhausting the stack.
    for (const std::string& bytes : {std::string("{not json"), std::string("[1,2]"), std::string("\"text\""),
                                     std::string(100000, '{')}) {
        // The file is read once per run, so each damaged text needs a new run.
        start();
        // Takes away the copy from the round before, so that the check below sees only this
        // round's.
        std::filesystem::remove(folder / "Data" / "_Save" / "youarenoob.damaged");
        writeText(file(), bytes);
        MyGameSave::LoadData();
        EXPECT_TRUE(MyGameSave::isLoaded());
        EXPECT_FALSE(MyGameSave::HasKey("k")) << bytes.substr(0, 10);
        EXPECT_EQ(readText(folder / "Data" / "_Save" / "youarenoob.damaged"), bytes) << bytes.substr(0, 10);
        MyGameSave::Save("k", 1, true);
        EXPECT_EQ(onDisk(), R"({"k":1})");
    }
    // Blank text is no content, not damage.
    start();
    writeText(file(), " \n");
    std::filesystem::remove(folder / "Data" / "_Save" / "youarenoob.damaged");
    MyGameSave::LoadData();
    EXPECT_FALSE(std::filesystem::exists(folder / "Data" / "_Save" / "youarenoob.damaged"));
}

TEST_F(KeyValueFileTest, DeletingAKeyWritesOnlyWhenItWasThere) {
    MyGameSave::LoadData();
    MyGameSave::Save("a", 1, true);
    MyGameSave::Save("b", 2, true);
    // Counts renames, the step that puts a new file in place, so an unchanged count means that the
    // file was not replaced.
    const int writes = fs.calls(FileOp::Rename);
    MyGameSave::DeleteKey("missing");
    EXPECT_EQ(fs.calls(FileOp::Rename), writes);
    MyGameSave::DeleteKey("a");
    EXPECT_FALSE(MyGameSave::HasKey("a"));
    EXPECT_EQ(onDisk(), R"({"b":2})");
}

// A refused text must leave both the values in memory and the file as they were.
TEST_F(KeyValueFileTest, AReplacementTextIsCheckedBeforeItIsApplied) {
    MyGameSave::LoadData();
    MyGameSave::Save("mine", 1, true);
    for (const char* refused : {"{not json", "[1]", "42"}) {
        EXPECT_FALSE(MyGameSave::ReplaceFileText(refused)) << refused;
        EXPECT_EQ(MyGameSave::Load<std::int32_t>("mine"), 1);
        EXPECT_EQ(onDisk(), R"({"mine":1})");
    }
    ASSERT_TRUE(MyGameSave::ReplaceFileText(R"({"theirs":2})"));
    EXPECT_FALSE(MyGameSave::HasKey("mine"));
    EXPECT_EQ(MyGameSave::FileText(), R"({"theirs":2})");
    EXPECT_EQ(onDisk(), R"({"theirs":2})");

    // Blank text is accepted, unlike the refused ones: it empties the store and removes the file.
    ASSERT_TRUE(MyGameSave::ReplaceFileText("  "));
    EXPECT_FALSE(MyGameSave::HasKey("theirs"));
    EXPECT_FALSE(onDisk());
    EXPECT_EQ(MyGameSave::FileText(), "");
}

TEST_F(KeyValueFileTest, AWriteFailingAtAnyStepKeepsTheLastGoodFileAndIsTriedAgain) {
    for (const FileOp op : {FileOp::MakeDirs, FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename}) {
        start();
        MyGameSave::LoadData();
        // Has to succeed, since it makes the good file that the failing write must not harm.
        MyGameSave::Save("k", 1, true);
        // The failure hits the next call of that step only, so a later attempt can succeed.
        fs.failNth(op, 1);
        MyGameSave::Save("k", 2, true);
        EXPECT_EQ(onDisk(), R"({"k":1})") << static_cast<int>(op);
        // Memory already holds the new value while the file still has the old one.
        EXPECT_EQ(MyGameSave::FileText(), R"({"k":2})") << static_cast<int>(op);
        // The flush makes the second attempt and reports success.
        EXPECT_TRUE(run->writer.flush()) << static_cast<int>(op);
        EXPECT_EQ(onDisk(), R"({"k":2})") << static_cast<int>(op);
    }
}

} // namespace
} // namespace kerb::data
