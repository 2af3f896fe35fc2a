// The player profile: its new record and file format, its setter rules, loading repaired, damaged and
// foreign files, writes failing at each step, the quit, the checked replacement, and a process killed at
// random moments while it saves.
#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "data_run.hpp"
#include "platform/temp_folder.hpp"

#include <csignal>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace kerb::data {
namespace {

using platform::FileOp;
using platform::Json;
using platform::testing::readText;
using platform::testing::TempFolder;
using platform::testing::writeText;
using testing::DataRun;
using testing::decryptedJson;
using testing::testPassPhrase;
using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

// The largest coin total a profile can hold, 2,147,483,647; larger amounts are cut to it.
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

class ProfileTest : public ::testing::Test {
  protected:
    ProfileTest() { start(); }

    // A new run on the same folder: a restart.
    void start(platform::WriteMode mode = platform::WriteMode::Synchronous,
               Json settings = testing::testSettings()) {
        run.reset();
        run.emplace(folder.path(), fs, mode, std::move(settings));
    }
    // Loading marks the profile for saving, and the frame then writes it. Tests that count writes
    // call this first, so that the write caused by the load is already behind them.
    void loadAndWrite() {
        Profile::Initialize();
        run->frames();
    }

    [[nodiscard]] std::filesystem::path saveFile() const { return folder / "save.dat"; }
    [[nodiscard]] std::filesystem::path damagedFile() const { return folder / "save.dat.damaged"; }
    // Reads the file itself, not the profile in memory, so a test can tell a saved change from one
    // that is only held.
    [[nodiscard]] Json onDisk() const { return decryptedJson(readText(saveFile()).value_or("")); }
    void writeProfile(const Json& record, const std::string& passPhrase = testPassPhrase) const {
        writeText(saveFile(), Security::Encrypt(record.dump(), passPhrase));
    }
    // A write goes to a temporary file that is then renamed into place, so the number of rename
    // calls tells how many writes got that far.
    [[nodiscard]] int writes() const { return fs.calls(FileOp::Rename); }

    TempFolder folder;
    platform::PosixFileSystem disk;
    platform::FaultyFileSystem fs{disk};
    // Outlives the runs that `start` replaces, so call counts and planned failures carry over from
    // one run to the next, as does the content of the folder.
    std::optional<DataRun> run;
};

TEST_F(ProfileTest, FirstStartGivesANewProfileWrittenOnTheNextFrame) {
    // Before the start-up load: fallbacks, and setters that do nothing.
    Profile::CoinAmount(50);
    Profile::Level(9);
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_EQ(Profile::Level(), 1);
    // The fallbacks 70 and 60 differ from the 80 and 70 of a new profile, so reading 80 further
    // down proves that the load has taken place.
    EXPECT_EQ(Profile::MaxLevel(), 70);
    EXPECT_EQ(Profile::MaxOldLevel(), 60);

    Profile::Initialize();
    // The 50 coins set before the load were dropped, not kept for later.
    EXPECT_EQ(Profile::CoinAmount(), 0);
    EXPECT_EQ(Profile::Level(), 1);
    EXPECT_EQ(Profile::LevelDisplay(), 1);
    EXPECT_EQ(Profile::HighestPassLevel(), 1);
    EXPECT_EQ(Profile::MaxLevel(), 80);
    EXPECT_TRUE(Profile::LatestVersion());
    // `Initialize` itself writes nothing; the file appears with the next frame.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));

    run->frames();
    ASSERT_TRUE(std::filesystem::exists(saveFile()));
    // The file is one line, the encrypted compact record with its keys in field order.
    const auto text = readText(saveFile()).value_or("");
    // `FileText` must give the very bytes that are on disk.
    EXPECT_EQ(text, Profile::FileText());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // The whole text is compared, which also fixes the key order and number format: the payment
    // stays "0.0". The first time is local and has the month first: 14:07:09 UTC plus one hour
    // gives 15:07:09.
    EXPECT_EQ(Security::Decrypt(text, testPassPhrase),
              R"({"nCoins":0,"maxLevel":80,"maxOldLevel":70,"level":1,"levelDisplay":1,"highestPassLevel":1,)"
              R"("playCount":0,"gameCompleted":false,"firstTime":"03/05/2024 15:07:09","latestVersion":true,)"
              R"("tutorialCompleted":false,"musicSetting":true,"vibrationSetting":false,"totalPayment":0.0,)"
              R"("totalInterstitialVideo":0,"totalRewardVideo":0})");
    EXPECT_EQ(Profile::FirstOpenTime().Ticks(), DateTime(2024, 3, 5, 15, 7, 9).Ticks());
}

// VIP state, the failed level and the shuffled colours live in memory only, so after the restart
// they are back at false, false and empty.
TEST_F(ProfileTest, SavedValuesSurviveARestartAndMemoryFlagsDoNot) {
    loadAndWrite();
    Profile::CoinAmount(1234);
    Profile::Level(17);
    Profile::LevelDisplay(21);
    Profile::HighestPassLevel(16);
    Profile::TotalRewardVideo(5);
    Profile::TutorialCompleted(true);
    Profile::VibrationSetting(true);
    Profile::Vip(true);
    Profile::FailLevel(true);
    // Not in ascending order, so the comparison would also notice a list that had been sorted.
    const std::vector colors{static_cast<Profile::ObjectColor>(3), static_cast<Profile::ObjectColor>(1)};
    Profile::SetListShuffleColor(colors);
    EXPECT_TRUE(std::ranges::equal(Profile::GetListShuffleColor(), colors));
    run->frames();

    start();
    Profile::Initialize();
    EXPECT_EQ(Profile::CoinAmount(), 1234);
    EXPECT_EQ(Profile::Level(), 17);
    EXPECT_EQ(Profile::LevelDisplay(), 21);
    EXPECT_EQ(Profile::HighestPassLevel(), 16);
    EXPECT_EQ(Profile::TotalRewardVideo(), 5);
    EXPECT_TRUE(Profile::TutorialCompleted());
    EXPECT_TRUE(Profile::VibrationSetting());
    EXPECT_FALSE(Profile::Vip());
    EXPECT_FALSE(Profile::FailLevel());
    EXPECT_TRUE(Profile::GetListShuffleColor().empty());
}

// Three kinds of setter show up here. Those for counters ask for a write even if the stored value
// stays the same: level 0 becomes the 1 it already was, and a write still follows. `GameCompleted`
// and `LatestVersion` ask for none when nothing changes. The music and vibration settings ask for
// none even when they do change.
TEST_F(ProfileTest, SettersStoreByTheirRulesAndMarkOnlyWhereTheyShould) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<double()> get;
        // A double can hold each getter's result, whether boolean, float or 32-bit integer,
        // without rounding.
        double expected;
        // Whether the frame after the setter must write the file.
        bool writes;
    };
    const std::vector<Case> cases = {
        {"Level 0", [] { Profile::Level(0); }, [] { return Profile::Level(); }, 1, true},
        {"Level -4", [] { Profile::Level(-4); }, [] { return Profile::Level(); }, 1, true},
        {"LevelDisplay 0", [] { Profile::LevelDisplay(0); }, [] { return Profile::LevelDisplay(); }, 1, true},
        {"HighestPassLevel -1", [] { Profile::HighestPassLevel(-1); },
         [] { return Profile::HighestPassLevel(); }, 1, true},
        {"MaxLevel 0", [] { Profile::MaxLevel(0); }, [] { return Profile::MaxLevel(); }, 1, true},
        {"MaxOldLevel -9", [] { Profile::MaxOldLevel(-9); }, [] { return Profile::MaxOldLevel(); }, 1, true},
        {"PlayCount -3", [] { Profile::PlayCount(-3); }, [] { return Profile::PlayCount(); }, -3, true},
        {"TotalPayment -2.5", [] { Profile::TotalPayment(-2.5F); }, [] { return Profile::TotalPayment(); }, 0,
         true},
        {"TotalInterstitialVideo -1", [] { Profile::TotalInterstitialVideo(-1); },
         [] { return Profile::TotalInterstitialVideo(); }, 0, true},
        {"TotalRewardVideo -7", [] { Profile::TotalRewardVideo(-7); },
         [] { return Profile::TotalRewardVideo(); }, 0, true},
        {"coins past the 32-bit range", [] { Profile::CoinAmount(std::int64_t{5'000'000'000}); },
         [] { return Profile::CoinAmount(); }, int32Max, true},
        {"coins added past the limit",
         [] {
             // Starts 5 below the limit, so adding 10 passes it by 5. The total must stop at the
             // limit and not wrap round to a negative number.
             Profile::CoinAmount(int32Max - 5);
             Profile::AddCoins(10);
         },
         [] { return Profile::CoinAmount(); }, int32Max, true},
        {"a huge amount added", [] { Profile::AddCoins(std::numeric_limits<std::int64_t>::max()); },
         [] { return Profile::CoinAmount(); }, int32Max, true},
        {"GameCompleted unchanged", [] { Profile::GameCompleted(false); },
         [] { return Profile::GameCompleted(); }, 0, false},
        {"GameCompleted changed", [] { Profile::GameCompleted(true); },
         [] { return Profile::GameCompleted(); }, 1, true},
        {"LatestVersion unchanged", [] { Profile::LatestVersion(true); },
         [] { return Profile::LatestVersion(); }, 1, false},
        {"MusicSetting changed", [] { Profile::MusicSetting(false); }, [] { return Profile::MusicSetting(); },
         0, false},
        {"VibrationSetting changed", [] { Profile::VibrationSetting(true); },
         [] { return Profile::VibrationSetting(); }, 1, false},
    };
    for (const auto& c : cases) {
        // The folder is shared, so a case begins with what the earlier ones saved, and their order
        // matters. The huge amount is added to a total already at 2,147,483,647, where even a
        // plain 64-bit sum would overflow. The unchanged `GameCompleted` has to come before the
        // changed one, whose true stays in the file.
        start();
        loadAndWrite();
        // Taken after the write that the load causes, so only a write asked for by the setter can
        // raise the count.
        const int before = writes();
        c.set();
        EXPECT_DOUBLE_EQ(c.get(), c.expected) << c.what;
        run->frames();
        EXPECT_EQ(writes() > before, c.writes) << c.what;
    }
}

TEST_F(ProfileTest, AnUnmarkedChangeReachesTheFileWithTheNextMarkedOne) {
    loadAndWrite();
    Profile::VibrationSetting(true);
    run->frames();
    // The change is in memory, but without a mark the frame has left the file alone.
    EXPECT_FALSE(onDisk()["vibrationSetting"].get<bool>());
    // The coins mark the profile, and since a write holds the whole record, the vibration setting
    // goes out with them.
    Profile::CoinAmount(5);
    run->frames();
    EXPECT_TRUE(onDisk()["vibrationSetting"].get<bool>());
    EXPECT_EQ(onDisk()["nCoins"], 5);
}

// Two setters and an explicit request add up to one mark, and a successful write clears it: the
// three frames that follow write nothing.
TEST_F(ProfileTest, ChangesInOneFrameMakeOneWrite) {
    loadAndWrite();
    const int before = writes();
    Profile::CoinAmount(10);
    Profile::Level(3);
    Profile::RequestSave();
    run->frames();
    EXPECT_EQ(writes(), before + 1);
    run->frames(3);
    EXPECT_EQ(writes(), before + 1);
}

struct Counter {
    int calls = 0;
    void Count(const std::any& /*data*/) { ++calls; }
};

TEST_F(ProfileTest, OnlyLoweringTheCoinsAnnouncesTheChange) {
    loadAndWrite();
    Counter heard;
    EventManager::Subscribe(EventType::CoinAmountChanged, {heard, &Counter::Count});
    Profile::CoinAmount(100);
    // The bus delivers one event a frame, so three frames leave time for an unwanted announcement
    // to show up.
    run->frames(3);
    EXPECT_EQ(heard.calls, 0);
    // From 100 down to 70 is a loss and is announced.
    Profile::CoinAmount(70);
    run->frames(3);
    EXPECT_EQ(heard.calls, 1);
    // A negative amount takes the same path: 70 - 20 gives 50, which is lower and so announced
    // too.
    Profile::AddCoins(-20);
    run->frames(3);
    EXPECT_EQ(heard.calls, 2);
    EXPECT_EQ(Profile::CoinAmount(), 50);
    // `heard` is a local of this test, so its handler leaves the bus before it goes out of scope.
    EventManager::Unsubscribe(EventType::CoinAmountChanged, {heard, &Counter::Count});
}

// The load is more lenient than the setters: `HighestPassLevel` keeps a saved 0, while its setter
// would raise it to 1.
TEST_F(ProfileTest, LoadingRepairsCountersAndToleratesUnknownMissingAndMistypedKeys) {
    struct Case {
        const char* record;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {R"({"nCoins":12,"level":0,"levelDisplay":-2,"totalPayment":-1.5,"totalInterstitialVideo":-3,)"
         R"("totalRewardVideo":-1,"highestPassLevel":0})",
         [] {
             EXPECT_EQ(Profile::CoinAmount(), 12);
             EXPECT_EQ(Profile::Level(), 1);
             EXPECT_EQ(Profile::LevelDisplay(), 1);
             EXPECT_EQ(Profile::TotalPayment(), 0);
             EXPECT_EQ(Profile::TotalInterstitialVideo(), 0);
             EXPECT_EQ(Profile::TotalRewardVideo(), 0);
             EXPECT_EQ(Profile::HighestPassLevel(), 0); // the load repairs only the five above
         }},
        {R"({"nCoins":5,"future":{"nested":[1,2]},"tutorialCompleted":true})",
         [] {
             EXPECT_EQ(Profile::CoinAmount(), 5);
             EXPECT_TRUE(Profile::TutorialCompleted());
             // A key missing from the file takes the value of a new profile, here 80 and true, and
             // the current time for the first start.
             EXPECT_EQ(Profile::MaxLevel(), 80);
             EXPECT_TRUE(Profile::LatestVersion());
             EXPECT_EQ(Profile::FirstOpenTime().Ticks(), DateTime(2024, 3, 5, 15, 7, 9).Ticks());
         }},
        {R"({"nCoins":"lots","level":7,"maxLevel":5000000000,"totalPayment":3,"gameCompleted":1})",
         [] {
             // Text in place of a number gives the default, as does 5,000,000,000, which does not
             // fit 32 bits. A whole 3 is accepted as the payment, but the number 1 is not accepted
             // as a boolean. One bad key does not spoil the others: the level is still 7.
             EXPECT_EQ(Profile::CoinAmount(), 0);
             EXPECT_EQ(Profile::Level(), 7);
             EXPECT_EQ(Profile::MaxLevel(), 80);
             EXPECT_EQ(Profile::TotalPayment(), 3);
             EXPECT_FALSE(Profile::GameCompleted());
         }},
    };
    for (const auto& c : cases) {
        start();
        writeProfile(Json::parse(c.record));
        Profile::Initialize();
        c.check();
        EXPECT_FALSE(std::filesystem::exists(damagedFile())) << c.record;
        // A load is always followed by a write.
        const int before = writes();
        // One more write even where no value needed repair, because the load itself marks the
        // profile.
        run->frames();
        EXPECT_EQ(writes(), before + 1) << c.record;
    }
}

TEST_F(ProfileTest, FirstOpenTimeReadsTheSavedTextOrGivesTheCurrentLocalTime) {
    // The start of the virtual clock in local time. No frame runs in this test, so the clock still
    // stands there when the time is read.
    const auto now = DateTime(2024, 3, 5, 15, 7, 9).Ticks();
    // Month and day come in that order and may have one digit. Month 13, February 30, hour 24,
    // text after the seconds and a year-first date each give the current time instead.
    const std::vector<std::pair<const char*, std::int64_t>> cases = {
        {"11/02/2023 09:15:42", DateTime(2023, 11, 2, 9, 15, 42).Ticks()},
        {"1/2/2023 9:15:42", DateTime(2023, 1, 2, 9, 15, 42).Ticks()},
        {"", now},
        {"13/02/2023 09:15:42", now},
        {"02/30/2024 10:00:00", now},
        {"11/02/2023 24:00:00", now},
        {"11/02/2023 09:15:42 PM", now},
        {"2023-11-02T09:15:42", now},
    };
    for (const auto& [text, expected] : cases) {
        start();
        writeProfile({{"firstTime", text}});
        Profile::Initialize();
        EXPECT_EQ(Profile::FirstOpenTime().Ticks(), expected) << text;
        // The kind is local for a time read from the file and for the fallback alike.
        EXPECT_EQ(Profile::FirstOpenTime().Kind(), DateTimeKind::Local) << text;
    }
}

TEST_F(ProfileTest, AnUnreadableFileIsKeptAsDamagedAndANewProfileStarts) {
    // Holds 77 coins, so the 0 expected below shows that nothing was taken over from an unreadable
    // file.
    const std::string valid = Security::Encrypt(R"({"nCoins":77})", testPassPhrase);
    // The failures lie at different depths: some texts do not decrypt at all, others decrypt into
    // something that is not a JSON object. The last one decrypts into 100,000 nested openings,
    // which the parser has to refuse without exhausting the stack.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"not Base64", "this is not a profile"},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"another pass phrase", Security::Encrypt(R"({"nCoins":77})", "another phrase")},
        {"not JSON", Security::Encrypt("nCoins=77", testPassPhrase)},
        {"a JSON array", Security::Encrypt("[77]", testPassPhrase)},
        {"nested without end", Security::Encrypt(std::string(100000, '['), testPassPhrase)},
    };
    for (const auto& [what, bytes] : files) {
        start();
        // Clears the copy kept in the round before, so that a missing copy in this round cannot go
        // unnoticed.
        std::filesystem::remove(damagedFile());
        writeText(saveFile(), bytes);
        Profile::Initialize();
        EXPECT_EQ(Profile::CoinAmount(), 0) << what;
        EXPECT_EQ(Profile::Level(), 1) << what;
        // The copy must match byte for byte, so nothing of the player's file is lost.
        EXPECT_EQ(readText(damagedFile()), bytes) << what;
        // Only now is the new profile written in place of the unreadable file.
        run->frames();
        EXPECT_EQ(onDisk()["nCoins"], 0) << what;
        EXPECT_EQ(onDisk()["firstTime"], "03/05/2024 15:07:09") << what;
    }
}

// A failed first load starts a new profile, but here one is already loaded. It stays, and the next
// frame writes its 40 coins over the damaged file, whose bytes are kept beside it.
TEST_F(ProfileTest, AFailedSecondLoadKeepsTheProfileInMemory) {
    loadAndWrite();
    Profile::CoinAmount(40);
    run->frames();
    writeText(saveFile(), "damaged on the way back");
    Profile::Initialize();
    EXPECT_EQ(Profile::CoinAmount(), 40);
    EXPECT_EQ(readText(damagedFile()), "damaged on the way back");
    run->frames();
    EXPECT_EQ(onDisk()["nCoins"], 40);
}

// Without the pass phrase the file cannot be judged, so it is neither taken for damaged nor
// overwritten. Even setting coins and running a frame leaves its bytes as they were.
TEST_F(ProfileTest, WithoutItsPassPhraseSettingTheProfileLeavesTheFileAlone) {
    loadAndWrite();
    Profile::CoinAmount(40);
    run->frames();
    const auto before = readText(saveFile());

    // An empty settings object stands for an app without the pass phrase.
    start(platform::WriteMode::Synchronous, Json::object());
    Profile::Initialize();
    EXPECT_EQ(Profile::CoinAmount(), 0);
    Profile::CoinAmount(3);
    run->frames();
    EXPECT_EQ(readText(saveFile()), before);
    EXPECT_FALSE(std::filesystem::exists(damagedFile()));
}

TEST_F(ProfileTest, AWriteFailingAtAnyStepKeepsTheLastGoodFileAndIsTriedAgain) {
    for (const FileOp op :
         {FileOp::MakeDirs, FileOp::Open, FileOp::Write, FileOp::Sync, FileOp::Rename, FileOp::SyncFolder}) {
        start();
        loadAndWrite();
        Profile::CoinAmount(10);
        run->frames();
        // Fails the next call of this step once; the retry in the following frame goes through.
        fs.failNth(op, 1);
        Profile::CoinAmount(20);
        run->frames();
        // Until the rename the old file stands; a failed folder sync comes after it.
        EXPECT_EQ(onDisk()["nCoins"], op == FileOp::SyncFolder ? 20 : 10) << static_cast<int>(op);
        // No setter is called again: the failed write has left the profile due for saving, and
        // this frame repeats it.
        run->frames();
        EXPECT_EQ(onDisk()["nCoins"], 20) << static_cast<int>(op);
        // A retry that succeeds must clear the recorded failure and leave no temporary file
        // behind.
        EXPECT_FALSE(run->writer.failure(saveFile())) << static_cast<int>(op);
        EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.tmp")) << static_cast<int>(op);
    }
}

TEST_F(ProfileTest, AFullDiskIsRetriedEveryFrameUntilItHeals) {
    loadAndWrite();
    Profile::CoinAmount(10);
    run->frames();
    fs.failAlways(FileOp::Write, std::errc::no_space_on_device);
    Profile::CoinAmount(20);
    const int before = fs.calls(FileOp::Write);
    run->frames(5);
    // One attempt a frame, no more and no fewer: five frames give five write calls, while the file
    // keeps its 10 coins.
    EXPECT_EQ(fs.calls(FileOp::Write), before + 5);
    EXPECT_EQ(onDisk()["nCoins"], 10);
    fs.heal();
    run->frames();
    EXPECT_EQ(onDisk()["nCoins"], 20);
}

TEST_F(ProfileTest, QuittingWritesTheMarkedProfile) {
    // The background writer works apart from the frames, so this also checks that the quit waits
    // for the file to be written.
    start(platform::WriteMode::Background);
    loadAndWrite();
    Profile::CoinAmount(33);
    // The run's world is destroyed before its writer, so the quit step can still hand over the 33
    // coins that no frame has saved.
    run.reset(); // quit before the next frame
    start();
    Profile::Initialize();
    EXPECT_EQ(Profile::CoinAmount(), 33);
}

// Empty and blank text are refused here, whereas the key-value store takes blank text as a request
// to empty itself. Otherwise an empty replacement would wipe out the player's progress.
TEST_F(ProfileTest, AReplacementTextIsCheckedBeforeItIsApplied) {
    loadAndWrite();
    Profile::CoinAmount(5);
    run->frames();
    const std::string own = Profile::FileText();
    for (const std::string& refused : {std::string(), std::string("  "), std::string("garbage"),
                                       Security::Encrypt(R"({"nCoins":900})", "another phrase"),
                                       Security::Encrypt("[900]", testPassPhrase)}) {
        EXPECT_FALSE(Profile::ReplaceFileText(refused)) << refused;
        // A refused text must not mark the profile either; a frame would show that as changed
        // bytes in the file.
        run->frames();
        EXPECT_EQ(Profile::CoinAmount(), 5);
        EXPECT_EQ(Profile::FileText(), own);
        EXPECT_EQ(readText(saveFile()), own);
    }

    // The replacement goes through the same repair as a load: level -3 becomes 1, while the
    // displayed level 44 is in range and stays.
    const std::string restored =
        Security::Encrypt(R"({"nCoins":900,"level":-3,"levelDisplay":44})", testPassPhrase);
    ASSERT_TRUE(Profile::ReplaceFileText(restored));
    EXPECT_EQ(Profile::CoinAmount(), 900);
    EXPECT_EQ(Profile::Level(), 1);
    EXPECT_EQ(Profile::LevelDisplay(), 44);
    run->frames();
    EXPECT_EQ(onDisk()["nCoins"], 900);
    EXPECT_EQ(readText(saveFile()), Profile::FileText());

    // Decrypts a given text without applying it, and gives nothing when the text cannot be read.
    const auto json = Profile::GetUserJsonData(Profile::FileText());
    ASSERT_TRUE(json);
    EXPECT_EQ(Json::parse(*json)["levelDisplay"], 44);
    EXPECT_FALSE(Profile::GetUserJsonData("garbage"));
}

// A profile saved under the pass phrase of the shipped settings loads with them.
TEST_F(ProfileTest, AProfileSavedUnderTheShippedPassPhraseLoads) {
    // The data services hold a pointer to this member, so assigning to it is enough for
    // `Initialize` to find the new pass phrase.
    run->settings = platform::Settings(disk, KERB_SOURCE_DIR "/assets/settings.json", folder.path());
    writeText(saveFile(), readText(KERB_SOURCE_DIR "/tests/data/profile-save.dat").value_or(""));
    Profile::Initialize();
    EXPECT_EQ(Profile::CoinAmount(), 1234);
    EXPECT_EQ(Profile::LevelDisplay(), 17);
    EXPECT_TRUE(Profile::TutorialCompleted());
    EXPECT_EQ(Profile::FirstOpenTime().Ticks(), DateTime(2023, 11, 2, 9, 15, 42).Ticks());
    EXPECT_FALSE(std::filesystem::exists(damagedFile()));
}

// The child changes the coins every frame, with the real background writer, until it is killed.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& folder, int report) {
    platform::PosixFileSystem disk;
    {
        // Sits in a scope of its own, because `_exit` runs no destructors: should the loop ever
        // end, the run still quits properly first.
        DataRun child(folder, disk, platform::WriteMode::Background);
        Profile::Initialize();
        child.frames();
        // Waits until the write caused by the load is on disk. The parent relies on this when it
        // takes the first report as a value that a kill can no longer undo.
        child.writer.flush();
        for (int frame = 0; frame < 1'000'000; ++frame) {
            const std::int32_t coins = Profile::CoinAmount();
            // Reports the total before adding to it. Later reports may run ahead of the disk,
            // since the background writer has not necessarily finished with them.
            if (write(report, &coins, sizeof coins) != sizeof coins) break;
            Profile::AddCoins(1);
            child.frames();
        }
    }
    // Leaves at once, so that the forked copy of the test program does not go on to run the
    // remaining tests or the exit handlers.
    _exit(0);
}

TEST(ProfileKilled, AProcessKilledWhileItSavesAlwaysLeavesAProfileThatLoads) {
    TempFolder folder;
    // A fixed seed gives the same sequence of report counts in each run; the exact moment of the
    // kill still varies with timing.
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> framesBeforeKill(0, 120);
    std::string firstTime;
    std::int32_t loaded = 0;
    for (int round = 0; round < 40; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            saveUntilKilled(folder.path(), channel[1]);
        }
        // With the parent's own writing end closed, a child that dies early makes `read` return 0
        // and fail the check, where it would otherwise wait without end.
        close(channel[1]);
        // The first report comes after the first write of this round is on disk.
        std::int32_t written = -1;
        std::int32_t latest = -1;
        // Between 1 and 121 reports are read, so there is at least one and `written` is set.
        for (int reports = framesBeforeKill(random) + 1; reports > 0; --reports) {
            ASSERT_EQ(read(channel[0], &latest, sizeof latest), static_cast<ssize_t>(sizeof latest));
            if (written < 0) written = latest;
        }
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is read, or it could still be changing the
        // file.
        waitpid(child, &status, 0);
        close(channel[0]);
        // Confirms that the signal ended the child, not the end of its own loop.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // The child has to begin with the total the parent loaded in the round before, which is 0
        // in the first round.
        EXPECT_EQ(written, loaded) << "round " << round << ": the child did not start from the last profile";

        platform::PosixFileSystem disk;
        // Lasts until the end of the round, so the next child is forked only after this run has
        // quit.
        DataRun parent(folder.path(), disk);
        Profile::Initialize();
        loaded = Profile::CoinAmount();
        EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.damaged")) << "round " << round;
        // Only the first report is certain to be on disk, so that is the lower bound. The total
        // may even exceed `latest`, as the child kept running between the last report read and the
        // kill.
        EXPECT_GE(loaded, written) << "round " << round;
        EXPECT_LE(written, latest) << "round " << round;
        // No frame has run in the parent yet, so this is still the file as the killed child left
        // it.
        const auto record = decryptedJson(readText(folder / "save.dat").value_or(""));
        ASSERT_TRUE(record.is_object()) << "round " << round;
        if (round == 0) firstTime = record["firstTime"];
        EXPECT_EQ(record["firstTime"], firstTime) << "round " << round << ": a new profile started";
    }
    // Over the 40 rounds at least one added coin must have reached the disk, or the kills would
    // have interrupted no real saving.
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace kerb::data
