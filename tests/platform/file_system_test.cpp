/*
 * Checks the file operations that saving rests on: replacing a file whole, setting a damaged one
 * aside, and plain reading and removing. Replacement is run once for every step that can fail,
 * with and without an earlier file, and the disk is inspected after each. The helpers return an
 * error code, so EXPECT_TRUE on a result means that it failed.
 */
#include "platform/file_system.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

struct StepFailure {
    FileOp op;
    bool renamed; // the new file is in place although the step failed
};

// A replace that fails at any one step reports the failure and leaves the old file whole (or no file when
// there was none), or the new file whole once the rename is done; no temporary file is left behind.
TEST(ReplaceFile, FailureAtEachStepLeavesOldOrNewFileWhole) {
    // Listed in the order in which a replacement goes through them. Only the folder sync comes
    // after the rename, so it alone reports a failure with the new text already in place.
    const StepFailure steps[] = {{FileOp::MakeDirs, false}, {FileOp::Open, false},
                                 {FileOp::Write, false},    {FileOp::Sync, false},
                                 {FileOp::Rename, false},   {FileOp::SyncFolder, true}};
    const std::string oldText = "old content, long enough to be cut in half";
    const std::string newText = "the new content, also long enough to be cut";
    for (const bool hadFile : {true, false}) {
        for (const auto& step : steps) {
            SCOPED_TRACE(::testing::Message()
                         << "op " << static_cast<int>(step.op) << " hadFile " << hadFile);
            const TempFolder dir;
            const auto file = dir / "state.json";
            if (hadFile) writeText(file, oldText);
            PosixFileSystem posix;
            FaultyFileSystem faulty(posix);
            faulty.failNth(step.op, 1);

            EXPECT_TRUE(replaceFile(faulty, file, newText));
            const auto onDisk = readText(file);
            if (step.renamed)
                EXPECT_EQ(onDisk, newText);
            else if (hadFile)
                EXPECT_EQ(onDisk, oldText);
            else
                EXPECT_FALSE(onDisk);
            EXPECT_FALSE(std::filesystem::exists(withSuffix(file, ".tmp")));

            // The fault was set for one call only, so the same replacement now has to succeed from
            // whatever state the failure left behind.
            EXPECT_FALSE(replaceFile(faulty, file, newText));
            EXPECT_EQ(readText(file), newText);
        }
    }
}

TEST(ReplaceFile, CreatesMissingFoldersAndOverwritesALeftOverTemporary) {
    const TempFolder dir;
    const auto file = dir / "Data" / "_Save" / "youarenoob";
    // The left-over text is longer on purpose: if the temporary file were not cut to zero length
    // first, its tail would follow "new".
    writeText(withSuffix(file, ".tmp"), "left by a crash, and longer than the new text");
    PosixFileSystem fs;
    ASSERT_FALSE(replaceFile(fs, file, "new"));
    EXPECT_EQ(readText(file), "new");
}

TEST(KeepDamaged, MovesTheFileAsideReplacingAnOlderDamagedCopy) {
    const TempFolder dir;
    const auto file = dir / "store.json";
    writeText(file, "second damage");
    writeText(withSuffix(file, ".damaged"), "first damage");
    PosixFileSystem fs;
    ASSERT_FALSE(keepDamaged(fs, file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // One damaged copy is kept per file, and the latest damage wins over the earlier one.
    EXPECT_EQ(readText(withSuffix(file, ".damaged")), "second damage");
}

TEST(PosixFileSystem, ReportsAMissingFileAndRemovesFoldersWhole) {
    const TempFolder dir;
    PosixFileSystem fs;
    std::error_code error;
    EXPECT_FALSE(fs.readFile(dir / "absent", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // Removing something that is not there counts as success, while reading it is an error.
    EXPECT_FALSE(fs.remove(dir / "absent"));

    writeText(dir / "folder" / "inner" / "file", "x");
    EXPECT_FALSE(fs.remove(dir / "folder"));
    EXPECT_FALSE(fs.exists(dir / "folder"));
}

} // namespace
} // namespace kerb::platform
