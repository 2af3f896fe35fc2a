/*
 * Checks that DurableWriter loses no newest content and never leaves a partly written file. Tests
 * with a FaultyFileSystem write synchronously, so each failure and retry happens at a known call.
 * Tests with a GatedFileSystem use the writer's default mode and hold its first write open, which
 * fixes what is in progress and what is waiting. The last test kills a child process in the middle
 * of its writes and reads what is left.
 */
#include "platform/durable_writer.hpp"
#include "platform/temp_folder.hpp"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kerb::platform {
namespace {

using testing::readText;
using testing::TempFolder;

// Holds the first file opened for writing until the test lets it go, so that a test knows a write is in
// progress while it submits more.
class GatedFileSystem final : public FileSystem {
  public:
    explicit GatedFileSystem(FileSystem& inner) : inner_(inner), releasedFuture_(released_.get_future()) {}

    // A promise gives out its future once, so this can be called once per object. It returns at
    // once if the open has already happened, so the order of the two threads does not matter.
    void waitUntilHeld() { entered_.get_future().wait(); }
    void release() { released_.set_value(); }
    [[nodiscard]] int opens() const { return opens_; }

    std::optional<std::string> readFile(const std::filesystem::path& f, std::error_code& e) override {
        return inner_.readFile(f, e);
    }
    bool exists(const std::filesystem::path& p) override { return inner_.exists(p); }
    std::error_code makeDirs(const std::filesystem::path& f) override { return inner_.makeDirs(f); }
    std::unique_ptr<WritableFile> open(const std::filesystem::path& f, std::error_code& e) override {
        // Only the first open stops here; later ones pass straight through. The counter is atomic
        // because the writer's thread raises it while the test reads it.
        if (opens_++ == 0) {
            entered_.set_value();
            releasedFuture_.wait();
        }
        return inner_.open(f, e);
    }
    std::error_code rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return inner_.rename(a, b);
    }
    std::error_code remove(const std::filesystem::path& p) override { return inner_.remove(p); }
    std::error_code syncFolder(const std::filesystem::path& f) override { return inner_.syncFolder(f); }

  private:
    FileSystem& inner_;
    std::promise<void> entered_;
    std::promise<void> released_;
    // Taken from released_ in the constructor, so it must stay declared after that promise:
    // members are initialised in the order of declaration.
    std::future<void> releasedFuture_;
    std::atomic<int> opens_ = 0;
};

class DurableWriterTest : public ::testing::Test {
  protected:
    TempFolder dir;
    PosixFileSystem posix;
    FaultyFileSystem faulty{posix};
    std::filesystem::path file = dir / "preferences.json";
};

TEST_F(DurableWriterTest, AFailedWriteIsReportedKeptAndRetriedOnFlush) {
    DurableWriter writer(faulty, WriteMode::Synchronous);
    // The rename is the step that puts the new file in place, so failing it leaves no file under
    // the final name, although the content was already written elsewhere.
    faulty.failNth(FileOp::Rename, 1, std::errc::no_space_on_device);
    writer.submit(file, "v1");
    EXPECT_EQ(writer.failure(file), std::make_error_code(std::errc::no_space_on_device));
    EXPECT_FALSE(readText(file));

    EXPECT_TRUE(writer.flush());
    EXPECT_FALSE(writer.failure(file));
    EXPECT_EQ(readText(file), "v1");
}

TEST_F(DurableWriterTest, AFailedWriteIsRetriedWhenAnotherPathIsSubmitted) {
    DurableWriter writer(faulty, WriteMode::Synchronous);
    faulty.failNth(FileOp::Write, 1);
    writer.submit(file, "prefs");
    // Handing over a different path is enough to retry the failed one; no flush is needed.
    writer.submit(dir / "store.json", "store");
    EXPECT_EQ(readText(file), "prefs");
    EXPECT_EQ(readText(dir / "store.json"), "store");
}

TEST_F(DurableWriterTest, FlushReportsALastingFailureUntilTheDiskRecovers) {
    DurableWriter writer(faulty, WriteMode::Synchronous);
    faulty.failAlways(FileOp::Open);
    writer.submit(file, "v1");
    // With a disk that keeps failing, flush gives up and returns false instead of trying for ever,
    // and the content stays pending for the next attempt.
    EXPECT_FALSE(writer.flush());
    EXPECT_FALSE(writer.flush());
    EXPECT_TRUE(writer.failure(file));
    faulty.heal();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(readText(file), "v1");
}

TEST_F(DurableWriterTest, NewerContentReplacesFailedOlderContent) {
    DurableWriter writer(faulty, WriteMode::Synchronous);
    faulty.failNth(FileOp::Sync, 1);
    writer.submit(file, "older");
    writer.submit(file, "newer");
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(readText(file), "newer");
    // The sync comes before the rename, so "older" never got that far. The single rename belongs
    // to "newer"; a retry of the old content would make it two.
    EXPECT_EQ(faulty.calls(FileOp::Rename), 1);
}

TEST_F(DurableWriterTest, OnlyTheNewestContentWaitingForAPathIsWritten) {
    GatedFileSystem gated(posix);
    DurableWriter writer(gated);
    writer.submit(file, "first");
    gated.waitUntilHeld();
    writer.submit(file, "second");
    writer.submit(file, "third");
    gated.release();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(readText(file), "third");
    // One open is for "first" and one for "third". "second" was replaced while it waited and never
    // reached the disk.
    EXPECT_EQ(gated.opens(), 2);
}

TEST_F(DurableWriterTest, DestructionWritesWhatIsPending) {
    GatedFileSystem gated(posix);
    {
        DurableWriter writer(gated);
        writer.submit(dir / "a", "a");
        gated.waitUntilHeld();
        writer.submit(dir / "b", "b");
        // This must come before the block ends: the writer's destructor finishes its work, and
        // with the gate still shut it would wait for ever.
        gated.release();
    }
    EXPECT_EQ(readText(dir / "a"), "a");
    EXPECT_EQ(readText(dir / "b"), "b");
}

// Removing a folder while a write into it is in progress and another waits must leave nothing behind.
TEST_F(DurableWriterTest, RemoveDropsPendingContentAndOutwaitsTheWriteInProgress) {
    GatedFileSystem gated(posix);
    DurableWriter writer(gated);
    const auto folder = dir / "Data" / "_Save";
    writer.submit(folder / "youarenoob", "in progress");
    gated.waitUntilHeld();
    writer.submit(folder / "youarenoob", "waiting");
    writer.submit(folder / "other", "waiting too");
    // The removal waits for the held write, so it runs on another thread; called here, it would
    // block before release() is reached. It may start before or after the release, and the result
    // must be the same.
    auto removal = std::async(std::launch::async, [&] { return writer.remove(folder); });
    gated.release();
    EXPECT_FALSE(removal.get());
    // A flush after the removal would bring the folder back if any dropped content were still
    // queued.
    EXPECT_TRUE(writer.flush());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// The number stands at both ends and also sets the length and the fill letter. For n = 1000001
// there are 27920 letters 'p', since 1000001 * 7919 leaves 27919 when divided by 60000 and 1000001
// leaves 15 when divided by 26.
std::string version(long n) {
    // Sizes vary so that a cut file could not pass for a whole one.
    const auto size = static_cast<std::size_t>(1 + (n * 7919) % 60000);
    return "version " + std::to_string(n) + "\n" + std::string(size, static_cast<char>('a' + n % 26)) +
           "\nend " + std::to_string(n);
}

// Reads the number from the first line, builds that version again and compares the whole text, so
// a cut file or a mix of two versions gives nullopt.
std::optional<long> wholeVersion(const std::string& text) {
    long n = 0;
    if (std::sscanf(text.c_str(), "version %ld", &n) != 1) return std::nullopt;
    return text == version(n) ? std::optional(n) : std::nullopt;
}

// Rewrites the file until killed; tells the parent through `ready` once the first version is on disk, so
// that every kill lands while later versions are being written.
[[noreturn]] void rewriteForever(const std::filesystem::path& file, long first, int ready) {
    try {
        PosixFileSystem fs;
        DurableWriter writer(fs);
        writer.submit(file, version(first));
        writer.flush();
        const char byte = 1;
        if (::write(ready, &byte, 1) != 1) _exit(2);
        for (long n = first + 1;; ++n) {
            writer.submit(file, version(n));
            if (n % 3 == 0) writer.flush();
        }
    } catch (...) {
        _exit(3);
    }
}

// A game killed at any moment leaves its file as one of the versions it wrote, whole.
TEST(DurableWriterKill, AProcessKilledAtRandomMomentsLeavesACompleteVersion) {
    const TempFolder dir;
    const auto file = dir / "store.json";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    for (int round = 1; round <= 120; ++round) {
        // Rounds share one file but use separate number ranges. In round 2 a file holding 1000057
        // would be whole yet left from round 1, and the last check of the loop would catch it.
        const long first = round * 1'000'000L;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteForever(file, first, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        // With the parent's own write end closed, this returns 0 if the child dies early;
        // otherwise it would block for ever.
        const auto got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ASSERT_EQ(got, 1) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, nothing can change the file while it is read below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself with code 2 or 3 fails here, so an error in the writer is
        // not mistaken for a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        const auto text = readText(file);
        ASSERT_TRUE(text) << "round " << round;
        const auto seen = wholeVersion(*text);
        ASSERT_TRUE(seen) << "round " << round << " left a damaged file of " << text->size() << " bytes";
        EXPECT_GE(*seen, first) << "round " << round;
    }
}

} // namespace
} // namespace kerb::platform
