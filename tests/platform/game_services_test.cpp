/*
 * Runs LocalGameServices against real files in a temporary folder, with a virtual wall clock and
 * one synchronous writer. A test makes a call, receives the answer in a local optional through a
 * callback, and pumps world frames until that optional is filled. Most calls need a completed
 * sign-in first, which the fixture's helper performs. Replacing the service object over the same
 * folder stands for a new run of the app, so what survives must have come from disk.
 */
#include "engine/core/time.hpp"
#include "platform/game_services.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

using namespace std::chrono_literals;
using testing::readText;
using testing::writeText;

// The order of the members matters: the writer refers to the file system, and make() hands folder,
// fs, writer and world to the service, so all four must exist before it. Destruction runs
// backwards, so the service goes first.
struct GameServicesTest : ::testing::Test {
    testing::TempFolder folder;
    PosixFileSystem fs;
    DurableWriter writer{fs, WriteMode::Synchronous};
    engine::World world{1, std::make_unique<engine::VirtualWallClock>(1'700'000'000'000)};
    std::unique_ptr<LocalGameServices> games = make();

    std::unique_ptr<LocalGameServices> make() {
        return std::make_unique<LocalGameServices>(
            world, fs, writer, folder.path(),
            LocalGameServices::Options{.playerName = "Ada", .maxEntries = 3});
    }
    // Frames until `done`, waiting on the file work between them.
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 200) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // last test, after the loop, also counts an answer that came in the final frame.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            world.frame(1.0F / 60);
            games->waitForWork(5ms);
        }
        return done();
    }
    void signIn() {
        // The sign-in is asked from inside the callback of authenticate, so it starts after that
        // has answered. Both results are ignored, because the wait below checks the state itself.
        games->authenticate([this](bool) { games->signIn([](bool) {}); });
        ASSERT_TRUE(framesUntil([this] { return games->isSignedIn(); }));
    }
    std::vector<LeaderboardEntry> top(int count) {
        // The outer optional tells whether the callback came, the inner one whether the load
        // succeeded. With a single optional, a failed load would look like no answer and use up
        // all the frames.
        std::optional<std::optional<std::vector<LeaderboardEntry>>> answer;
        games->loadTopScores("highest_level", count, [&](auto entries) { answer = std::move(entries); });
        EXPECT_TRUE(framesUntil([&] { return answer.has_value(); }));
        return answer && *answer ? **answer : std::vector<LeaderboardEntry>{};
    }
};

TEST_F(GameServicesTest, NothingAnswersInsideTheCallAndNothingWorksBeforeSignIn) {
    std::optional<std::string> submitted;
    games->submitScore("highest_level", 5,
                       [&](bool ok, std::string_view error) { submitted = ok ? "ok" : std::string(error); });
    std::optional<bool> opened;
    games->openSlot("save", [&](std::optional<SavedGame> slot) { opened = slot.has_value(); });
    EXPECT_FALSE(submitted);
    EXPECT_FALSE(opened);
    EXPECT_EQ(games->playerId(), "");
    // Both answers are awaited together, so neither call depends on the other having finished.
    ASSERT_TRUE(framesUntil([&] { return submitted && opened; }));
    EXPECT_EQ(submitted, "NotSignedIn");
    EXPECT_EQ(opened, false);

    signIn();
    EXPECT_TRUE(games->isAuthenticated());
    EXPECT_EQ(games->playerName(), "Ada");
    EXPECT_FALSE(games->playerId().empty());
}

// The start-up sign-in asks nothing of the player: it fails on a first run and succeeds on every run after
// the player once signed in by asking, until the record is lost.
TEST_F(GameServicesTest, ASilentSignInSucceedsForAPlayerWhoSignedInOnAnEarlierRun) {
    // The lambda captures the fixture, not the service, so after games is replaced the same lambda
    // asks the new object.
    const auto silently = [this] {
        std::optional<bool> answer;
        games->signIn([&](bool ok) { answer = ok; });
        EXPECT_TRUE(framesUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    };
    EXPECT_FALSE(silently()) << "nobody has signed in here yet";
    EXPECT_FALSE(games->isSignedIn());

    signIn();
    for (int run = 0; run < 2; ++run) {
        // make() finishes before the assignment destroys the old service, so for a moment two of
        // them exist over the same folder.
        games = make();
        EXPECT_FALSE(games->isSignedIn()) << "not before it is asked";
        EXPECT_TRUE(silently()) << "run " << run;
        EXPECT_TRUE(games->isAuthenticated());
        EXPECT_EQ(games->playerName(), "Ada");
    }

    // An object whose id is a number, text that does not parse, and valid JSON that is not an
    // object: each must end in a failed sign-in, not in an exception.
    for (const char* damaged : {"{\"id\": 7}", "not json", "[]"}) {
        SCOPED_TRACE(damaged);
        writeText(folder / "player.json", damaged);
        games = make();
        EXPECT_FALSE(silently());
    }
}

TEST_F(GameServicesTest, TheLeaderboardKeepsThePlayersBestScoreAcrossRuns) {
    signIn();
    // The best score comes third, so both a lower score before it (5) and one after it (20) have a
    // chance to replace it wrongly.
    for (const std::int64_t score : {10, 5, 30, 20})
        games->submitScore("highest_level", score, [](bool, std::string_view) {});
    // The submissions were not waited for, so this also shows that a load asked after them sees
    // them all. Four scores still give one entry, as a player has one place on the board.
    auto entries = top(10);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].score, 30);
    EXPECT_EQ(entries[0].rank, 1);
    EXPECT_EQ(entries[0].playerName, "Ada");

    games = make();
    signIn();
    entries = top(10);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].score, 30) << "kept in the data folder";
}

TEST_F(GameServicesTest, ACloudSlotIsAFileWrittenWholeAndReadBack) {
    signIn();
    std::optional<SavedGame> opened;
    games->openSlot("parvelodata", [&](std::optional<SavedGame> slot) { opened = std::move(slot); });
    ASSERT_TRUE(framesUntil([&] { return opened.has_value(); }));
    EXPECT_EQ(opened->modifiedUnixMillis, 0) << "a slot that holds nothing yet";

    // The zero byte and 0xFF catch any step that would treat the data as a C string or as UTF-8
    // text.
    const std::vector<std::uint8_t> bytes = {'a', 0, 0xFF, 'z'};
    std::optional<bool> written;
    games->writeSlot(*opened, bytes, "saved game at noon", [&](bool ok) { written = ok; });
    ASSERT_TRUE(framesUntil([&] { return written.has_value(); }));
    EXPECT_TRUE(*written);
    EXPECT_TRUE(std::filesystem::exists(folder / "cloud" / "parvelodata"));

    // Without the reset the wait below would end at once on the slot from the first opening, and
    // its empty description would be checked.
    opened.reset();
    games->openSlot("parvelodata", [&](std::optional<SavedGame> slot) { opened = std::move(slot); });
    ASSERT_TRUE(framesUntil([&] { return opened.has_value(); }));
    EXPECT_EQ(opened->description, "saved game at noon");
    // This is the value the fixture's clock was built with, so the time comes from the world's
    // clock and not from the machine's.
    EXPECT_EQ(opened->modifiedUnixMillis, 1'700'000'000'000);
    std::optional<std::optional<std::vector<std::uint8_t>>> read;
    games->readSlot(*opened, [&](auto got) { read = std::move(got); });
    ASSERT_TRUE(framesUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, bytes);
}

TEST_F(GameServicesTest, ASlotNameThatIsNotAPlainFileNameOrADamagedSlotFailsToOpen) {
    signIn();
    // The name is a plain one and the file is valid JSON, so it is the undecodable data that must
    // make the opening fail.
    writeText(folder / "cloud" / "damaged", "{\"data\": \"not base64!\"}");
    for (const char* name : {"../outside", "a/b", "..", "", "damaged"}) {
        SCOPED_TRACE(name);
        std::optional<bool> opened;
        games->openSlot(name, [&](std::optional<SavedGame> slot) { opened = slot.has_value(); });
        ASSERT_TRUE(framesUntil([&] { return opened.has_value(); }));
        EXPECT_FALSE(*opened);
    }
    std::optional<bool> written;
    // The slot is built by hand and never opened, so the write has to refuse the name by itself.
    games->writeSlot({"../outside"}, {1, 2}, "", [&](bool ok) { written = ok; });
    ASSERT_TRUE(framesUntil([&] { return written.has_value(); }));
    EXPECT_FALSE(*written);
    // From the cloud folder, "../outside" leads to this path, so a file here would mean that the
    // write had escaped.
    EXPECT_FALSE(std::filesystem::exists(folder / "outside"));
}

} // namespace
} // namespace kerb::platform
