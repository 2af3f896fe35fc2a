// The local analytics record: one readable line per call with the wall clock's time, its size bound with the
// rotation to the older file, going on from an earlier run's file, whole files after a failed write, the
// switch that turns it off, and the local services' completions on later frames.
#include "engine/core/world.hpp"
#include "platform/analytics_log.hpp"
#include "platform/local_analytics.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace kerb::platform {
namespace {

using testing::readText;
using testing::TempFolder;
using testing::writeText;

// 2024-03-05 14:07:09.250 UTC.
constexpr std::int64_t startMillis = 1'709'647'629'250;

// A missing file gives an empty list. A line that does not parse stays in the list as the string
// "unreadable" instead of being skipped, so the count and the positions still match the file.
std::vector<Json> linesOf(const std::optional<std::string>& text) {
    std::vector<Json> out;
    std::istringstream in(text.value_or(""));
    for (std::string line; std::getline(in, line);)
        out.push_back(parseJsonBounded(line).value_or(Json("unreadable")));
    return out;
}

// The log is built on the world, the file system and the writer, and the analytics on the log.
// Members are destroyed in reverse order of declaration, so both go first while everything beneath
// them still exists; keep them last.
class AnalyticsLogTest : public ::testing::Test {
  protected:
    // The cast is unchecked and holds only because the world below is given a VirtualWallClock;
    // another clock there would make it undefined behaviour.
    AnalyticsLogTest() { clock = static_cast<engine::VirtualWallClock*>(&world.wallClock()); }

    // The analytics object was built from *log, so it is dropped before the log. A second call
    // puts a new log on the same folder, which is how a test plays a restart.
    void open(AnalyticsLogOptions options = {}) {
        analytics.reset();
        log.reset();
        log.emplace(world, fs, writer, folder.path(), options);
        analytics.emplace(*log);
    }
    void frame() { world.frame(1.0F / 60.0F); }
    [[nodiscard]] std::vector<Json> current() const { return linesOf(readText(log->currentFile())); }
    [[nodiscard]] std::vector<Json> previous() const { return linesOf(readText(log->previousFile())); }

    TempFolder folder;
    PosixFileSystem disk;
    FaultyFileSystem fs{disk};
    // Synchronous mode finishes the write inside the call that hands it over, so a test can read
    // the file straight after frame() without a flush.
    DurableWriter writer{fs, WriteMode::Synchronous};
    engine::World world{1, std::make_unique<engine::VirtualWallClock>(startMillis)};
    // Not owned: the world holds the clock, and this pointer only lets a test move the time by
    // hand.
    engine::VirtualWallClock* clock = nullptr;
    std::optional<AnalyticsLog> log;
    std::optional<LocalEventAnalytics> analytics;
};

TEST_F(AnalyticsLogTest, EachCallIsOneLineWithItsTimeNameAndTypedParametersInOrder) {
    open();
    const std::vector<AnalyticsParameter> parameters = {
        {"adType", std::string("BANNERS")}, {"value", 0.25}, {"timeSinceInstall", std::int64_t{12}}};
    analytics->logEvent("adShow", parameters);
    // The time is taken when the call is made, not when the frame writes the line. Both lines
    // reach the disk in the same frame, yet the second must read 14:07:10.750, which is 09.250
    // plus 1.5 seconds.
    clock->advanceMillis(1500);
    analytics->setUserProperty("newUser", "1");
    EXPECT_FALSE(std::filesystem::exists(log->currentFile()))
        << "lines reach the disk at the end of the frame";
    frame();

    const auto lines = current();
    ASSERT_EQ(lines.size(), 2U);
    // Comparing the dumped text pins the order of the keys and the number format along with the
    // values.
    EXPECT_EQ(lines[0].dump(),
              R"({"time":"2024-03-05T14:07:09.250Z","sdk":"events","kind":"event","name":"adShow",)"
              R"("parameters":[{"name":"adType","type":"text","value":"BANNERS"},)"
              R"({"name":"value","type":"float","value":0.25},)"
              R"({"name":"timeSinceInstall","type":"int","value":12}]})");
    EXPECT_EQ(lines[1].dump(), R"({"time":"2024-03-05T14:07:10.750Z","sdk":"events","kind":"userProperty",)"
                               R"("name":"newUser","value":"1"})");
}

TEST_F(AnalyticsLogTest, JsonEventsKeepTheirBodyAndProfilesTheirAttributes) {
    open();
    LocalJsonEventAnalytics json(*log);
    json.reportEvent("LevelStart", R"({"levelDisplay":12,"level":9})");
    json.reportEvent("Odd", "not json");
    const std::vector<ProfileAttribute> attributes = {{"CurrentLevel", 12}};
    json.reportProfile(attributes);
    json.sendBufferedEvents();
    frame();
    const auto lines = current();
    ASSERT_EQ(lines.size(), 4U);
    // A body that parses is stored as nested JSON under "body"; one that does not is kept as plain
    // text under "text", so a malformed event still leaves a line.
    EXPECT_EQ(lines[0]["body"].dump(), R"({"levelDisplay":12,"level":9})");
    EXPECT_EQ(lines[1]["text"], "not json");
    EXPECT_EQ(lines[2]["attributes"].dump(), R"([{"name":"CurrentLevel","value":12.0}])");
    // The send call is recorded as a line of its own, which makes four lines for four calls.
    EXPECT_EQ(lines[3]["kind"], "send");
}

TEST_F(AnalyticsLogTest, TheFileStaysWithinItsBoundByRotatingToTheOlderFile) {
    open({.enabled = true, .maxFileBytes = 1024});
    for (int i = 0; i < 40; ++i) {
        analytics->setUserProperty("counter", std::to_string(i));
        frame();
    }
    const auto now = readText(log->currentFile()).value_or("");
    const auto before = readText(log->previousFile()).value_or("");
    EXPECT_LE(now.size(), 1024U);
    EXPECT_LE(before.size(), 1024U);
    // With a two-digit counter a line takes 103 bytes including its newline. Nine lines make 927
    // bytes and pass both checks; eight make 824 and fail here, and ten make 1030 and break the
    // bound.
    EXPECT_GT(before.size(), 900U) << "the older file was filled before it was rotated";

    // Nothing is lost but what two rotations pushed out; the newest line is last.
    const auto lines = current();
    // Calling front() or back() on an empty vector is undefined, so the test has to stop here if
    // there are no lines.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["value"], "39");
    // The two files must join without a gap or a repeat: if the current file starts at 37, the
    // older one has to end at 36.
    EXPECT_EQ(previous().back()["value"].get<std::string>(),
              std::to_string(std::stoi(lines.front()["value"].get<std::string>()) - 1));

    // A single line over the bound is dropped rather than written.
    analytics->setUserProperty("huge", std::string(2000, 'x'));
    frame();
    // Finding 39 still last shows two things: the long line was not written, and it did not cause
    // a rotation that would have taken 39 out of the current file.
    EXPECT_EQ(current().back()["value"], "39");
}

// The new log must add to the text already on disk. Starting the file afresh would leave only
// "second".
TEST_F(AnalyticsLogTest, ALaterRunGoesOnFromTheFileItFinds) {
    open();
    analytics->setUserProperty("run", "first");
    frame();
    open(); // a restart on the same folder
    analytics->setUserProperty("run", "second");
    frame();
    const auto lines = current();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]["value"], "first");
    EXPECT_EQ(lines[1]["value"], "second");
}

TEST_F(AnalyticsLogTest, AFailedWriteLeavesTheOldFileWholeAndTheLinesComeWithTheNextWrite) {
    open();
    analytics->setUserProperty("n", "1");
    frame();
    // The count starts from this call, so the write already done for "1" does not use it up and
    // the one for "2" fails.
    fs.failNth(FileOp::Write, 1);
    analytics->setUserProperty("n", "2");
    frame();
    // One line means the earlier file survived untouched, with no part of the failed text in it.
    EXPECT_EQ(current().size(), 1U);
    analytics->setUserProperty("n", "3");
    frame();
    const auto lines = current();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[2]["value"], "3");
}

TEST_F(AnalyticsLogTest, SwitchedOffItWritesNothing) {
    open(AnalyticsLogOptions::From(Settings(Json{{"analyticsEnabled", false}})));
    LocalJsonEventAnalytics json(*log);
    analytics->setUserProperty("newUser", "1");
    json.reportEvent("LevelStart", "{}");
    frame();
    // The folder itself must be absent too, so a log that is switched off may not prepare anything
    // on disk in advance.
    EXPECT_FALSE(std::filesystem::exists(folder / "analytics"));
}

TEST_F(AnalyticsLogTest, TheBoundComesFromTheSettingsInKilobytes) {
    const auto options = AnalyticsLogOptions::From(Settings(Json{{"analyticsMaxFileKilobytes", 64}}));
    // Only the size is given in these settings, so this also checks that a missing switch means
    // enabled.
    EXPECT_TRUE(options.enabled);
    EXPECT_EQ(options.maxFileBytes, 64U * 1024U);
}

TEST_F(AnalyticsLogTest, TheLocalServicesAnswerOnALaterFrame) {
    open();
    Preferences preferences(fs, writer, folder.path());
    LocalAttribution attribution(world, *log, preferences);
    LocalSocial social(world, *log);

    std::optional<Json> found;
    std::string id;
    bool socialDone = false;
    attribution.start(
        {.appToken = "t", .sandbox = true, .attributionChanged = [&](const Json& a) { found = a; }});
    attribution.requestDeviceId([&](std::string given) { id = std::move(given); });
    social.initialize([&] { socialDone = true; }, {});
    // No callback may run inside the call that asked for it, and the social service must not
    // report itself initialized early either. All of it becomes true in the one frame that
    // follows.
    EXPECT_FALSE(found || !id.empty() || socialDone || social.isInitialized());
    frame();
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["network"], "Organic");
    EXPECT_EQ(id.size(), 36U);
    EXPECT_TRUE(socialDone && social.isInitialized());

    // The device id stays the same from then on.
    std::string again;
    attribution.requestDeviceId([&](std::string given) { again = std::move(given); });
    frame();
    // The variable starts empty and the first id has 36 characters, so equality also proves that
    // the second callback ran.
    EXPECT_EQ(again, id);
    const auto lines = current();
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0]["sdk"], "attribution");
    EXPECT_EQ(lines[0]["sandbox"], true);
    // Lines follow the order of the calls. The device id request came between the two starts, so
    // finding the social line second shows that the request left no line there.
    EXPECT_EQ(lines[1]["sdk"], "social");
}

} // namespace
} // namespace kerb::platform
