/*
 * Moves a player's data between device folders through one shared cloud slot and checks that a
 * restore happens whole or not at all. A copy is one text of three parts, profile, typed store and
 * save file, joined by a separator. A restore needs its steps in order: sign in, load the slot,
 * then SyncLoadedData, which works on the text loaded last. The tests cover a good copy, a missing
 * one, damaged ones, and a process killed at each file change in turn, after which the next start
 * must find either the old data or the new.
 */
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "data/security.hpp"
#include "platform/base64.hpp"
#include "platform/temp_folder.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/network_providers.hpp"
#include "services/services_run.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kerb::services {
namespace {

using data::MyGameSave;
using data::Profile;
using platform::Json;
using platform::testing::readText;
using testing::ServicesRun;
namespace fs = std::filesystem;

// A key of the typed store, while the next one belongs to MyGameSave. With the profile's coins and
// level, one Holdings value touches all three parts of a copy.
constexpr std::string_view purchase = "IsParkingLotPurchased";
constexpr std::string_view tickets = "race_tickets";

// What the player has, as the stores in memory tell it.
struct Holdings {
    std::int32_t coins = 0;
    std::int32_t level = 0;
    bool purchased = false;
    std::int32_t tickets = 0;
    // Compares all four fields, so data restored in part equals neither the old holdings nor the
    // new.
    bool operator==(const Holdings&) const = default;
};

Holdings holdings(const ServicesRun& r) {
    return {Profile::CoinAmount(), Profile::Level(), r.typedStore.get<bool>(purchase, false),
            MyGameSave::Load<std::int32_t>(tickets)};
}

// Differs from localData in every field. A mix such as 1234 coins with level 2 therefore matches
// neither and is caught.
const Holdings cloudCopy{1234, 7, true, 9};
const Holdings localData{5, 2, false, 3};

struct CloudDataTest : ::testing::Test {
    platform::testing::TempFolder root;
    platform::PosixFileSystem files;

    // Every device folder in a test gets the same cloud folder, which is how one device's upload
    // reaches another.
    Json settings() const { return testing::testSettings({{"cloudFolder", (root / "synced").string()}}); }
    // Stands for a start of the app on that folder. The kill test counts on it to finish or drop a
    // restore that was cut off. `system` must outlive the run that is returned.
    std::unique_ptr<ServicesRun> run(const fs::path& folder, platform::FileSystem& system) {
        auto r = std::make_unique<ServicesRun>(folder, system, settings());
        CloudDataController::UseLocalData();
        MyGameSave::LoadData();
        return r;
    }
    std::unique_ptr<ServicesRun> run(const fs::path& folder) { return run(folder, files); }

    static void give(ServicesRun& r, const Holdings& h) {
        Profile::CoinAmount(h.coins);
        Profile::Level(h.level);
        // Without a purchase nothing is written, so the typed store stays without the key; passing
        // false does not take back an earlier purchase.
        if (h.purchased) r.typedStore.set<bool>(purchase, true);
        MyGameSave::Save(tickets, h.tickets, true);
        r.frames(2);
    }
    static void signIn(ServicesRun& r) {
        platform::GameServices& games = r.network->gameServices;
        // Signing in is asked for inside the answer to authenticate, so the two cannot overlap.
        // Both results are ignored, since the wait below looks at the signed-in state itself.
        games.authenticate([&](bool) { games.signIn([](bool) {}); });
        ASSERT_TRUE(r.framesUntil([&] { return games.isSignedIn(); }, 10));
    }
    struct Loaded {
        bool success = false;
        std::string data, time;
    };
    // An empty result means that no answer came in time; a refusal comes back as a Loaded with
    // success false. The views are copied into strings because they are promised only for the
    // length of the callback.
    static std::optional<Loaded> load(ServicesRun& r) {
        std::optional<Loaded> answer;
        CloudDataController::LoadCloudData([&](bool ok, std::string_view data, std::string_view time) {
            answer = Loaded{ok, std::string(data), std::string(time)};
        });
        r.framesUntil([&] { return answer.has_value(); }, 100);
        return answer;
    }
    // Puts a copy in the cloud slot as any device would, and downloads it.
    static void putInSlotAndLoad(ServicesRun& r, const std::string& blob) {
        // Writes past CloudDataController, straight to the slot, so a test can place a text that
        // the controller would not make itself.
        platform::GameServices& games = r.network->gameServices;
        bool written = false;
        games.writeSlot({std::string(CloudDataController::SlotName)}, {blob.begin(), blob.end()}, "test",
                        [&](bool ok) { written = ok; });
        ASSERT_TRUE(r.framesUntil([&] { return written; }, 100));
        // Checks only that an answer came. The load matters because SyncLoadedData restores what
        // was loaded last, not what lies in the slot.
        ASSERT_TRUE(load(r));
    }
    // Makes a device's data with the cloud copy's holdings and uploads it; gives the blob.
    std::string uploadCloudCopy() {
        const auto a = run(root / "device-a");
        give(*a, cloudCopy);
        signIn(*a);
        // Optional, to tell an upload that failed from one that has not answered.
        std::optional<bool> committed;
        CloudDataController::CommitData([&](bool ok) { committed = ok; });
        // EXPECT rather than ASSERT, as ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(a->framesUntil([&] { return committed.has_value(); }, 100));
        EXPECT_EQ(committed, true);
        return CloudDataController::LocalDataToString();
    }
};

// The inner block ends the first run on device B before the second starts on the same folder, so
// the last check reads what reached the disk and not what was left in memory.
TEST_F(CloudDataTest, ACopyFromOneDeviceRestoresCoinsLevelAndPurchasesOnAnother) {
    uploadCloudCopy();
    const fs::path b = root / "device-b";
    {
        const auto r = run(b);
        give(*r, localData);
        signIn(*r);
        const auto answer = load(*r);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->success);
        EXPECT_EQ(answer->data, CloudDataController::loadedData());
        // The time follows the run's virtual clock; the seconds are left open because they depend
        // on how many frames came before.
        EXPECT_TRUE(answer->time.starts_with("2024/03/05 14:07:")) << answer->time;
        const auto profile = CloudDataController::ProfilePart(answer->data);
        ASSERT_TRUE(profile && !profile->empty());
        EXPECT_NE(Profile::GetUserJsonData(*profile)->find("\"nCoins\":1234"), std::string::npos);

        ASSERT_TRUE(CloudDataController::SyncLoadedData());
        EXPECT_EQ(holdings(*r), cloudCopy);
        EXPECT_EQ(Profile::MaxLevel(), 42) << "the level count is set again";
        EXPECT_FALSE(fs::exists(b / CloudDataController::JournalFile));
    }
    const auto restarted = run(b);
    EXPECT_EQ(holdings(*restarted), cloudCopy) << "the restored files are on disk";
}

TEST_F(CloudDataTest, WithoutSignInOrACopyTheLoadFailsAsTheSettingsExpect) {
    const auto r = run(root / "device");
    std::optional<Loaded> answer;
    CloudDataController::LoadCloudData([&](bool ok, std::string_view data, std::string_view time) {
        answer = Loaded{ok, std::string(data), std::string(time)};
    });
    // No frame has run since the call, so the refusal came from inside LoadCloudData. The upload
    // below is refused in the same way.
    ASSERT_TRUE(answer) << "not signed in: answered at once";
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->data, "error");
    std::optional<bool> committed;
    CloudDataController::CommitData([&](bool ok) { committed = ok; });
    EXPECT_EQ(committed, false);

    signIn(*r);
    answer = load(*r);
    ASSERT_TRUE(answer);
    // An empty slot and a missing sign-in both fail, but their texts differ: nothing here, "error"
    // above.
    EXPECT_FALSE(answer->success) << "an empty slot";
    EXPECT_EQ(answer->data, "");
    EXPECT_EQ(answer->time, "");
}

// A part that is absent from the copy counts as absent on the source device. Keeping the local
// file would leave a purchase the copied player does not have.
TEST_F(CloudDataTest, ACopyWithoutATypedStoreRemovesTheLocalOne) {
    std::string blob;
    {
        const auto a = run(root / "device-a");
        give(*a, {10, 3, false, 1});
        blob = CloudDataController::LocalDataToString();
    }
    const fs::path b = root / "device-b";
    const auto r = run(b);
    give(*r, localData);
    // give() wrote no purchase for localData, so the store is filled and flushed by hand to have a
    // file that can be removed.
    r->typedStore.set<bool>(purchase, true);
    r->typedStore.flushIfChanged();
    ASSERT_TRUE(fs::exists(b / "store.json"));
    signIn(*r);
    putInSlotAndLoad(*r, blob);
    ASSERT_TRUE(CloudDataController::SyncLoadedData());
    EXPECT_FALSE(fs::exists(b / "store.json"));
    EXPECT_FALSE(r->typedStore.get<bool>(purchase, false));
    EXPECT_EQ(Profile::CoinAmount(), 10);
}

TEST_F(CloudDataTest, ADamagedCopyIsRefusedAndChangesNothing) {
    const std::string good = uploadCloudCopy();
    // Packs a text like a real part, so the damage lies in the content and gets past the
    // unpacking.
    const auto part = [](std::string_view text) { return platform::TypedStore::compress(text); };
    const std::string sep(CloudDataController::Separator);
    // Splits at each separator and keeps empty parts; the last piece runs to the end of the text.
    const auto pieces = [&] {
        std::vector<std::string> out;
        for (std::size_t at = 0;;) {
            const auto end = good.find(sep, at);
            out.push_back(good.substr(at, end == std::string::npos ? end : end - at));
            if (end == std::string::npos) return out;
            at = end + sep.size();
        }
    }();
    ASSERT_EQ(pieces.size(), 3U);
    const std::string strangerProfile =
        data::Security::Encrypt(R"({"nCoins":99999,"level":50})", "another phrase");
    // One entry per way to be wrong, from the outside in: the number of parts, the packing, then
    // the content. The parts around the damaged one are good, so restoring them before checking
    // the rest would change the holdings.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"one part", pieces[0]},
        {"two parts", pieces[0] + sep + pieces[1]},
        {"profile not Base64", "!!" + pieces[0] + sep + pieces[1] + sep + pieces[2]},
        {"store not GZip", pieces[0] + sep + platform::base64Encode("plain bytes") + sep + pieces[2]},
        {"profile cut short", pieces[0].substr(0, pieces[0].size() / 2) + sep + pieces[1] + sep + pieces[2]},
        {"blank profile", sep + pieces[1] + sep + pieces[2]},
        {"profile of another pass phrase", part(strangerProfile) + sep + pieces[1] + sep + pieces[2]},
        {"profile not encrypted", part(R"({"nCoins":99999})") + sep + pieces[1] + sep + pieces[2]},
        {"store not an object", pieces[0] + sep + part("[1,2]") + sep + pieces[2]},
        {"save file not JSON", pieces[0] + sep + pieces[1] + sep + part("{\"race_tickets\":")},
    };

    const fs::path b = root / "device-b";
    const auto r = run(b);
    give(*r, localData);
    // A purchase that Holdings does not cover, checked on its own after each refusal.
    r->typedStore.set<bool>("IsFullParkingLotPurchased", true);
    r->typedStore.flushIfChanged();
    signIn(*r);
    const std::vector<fs::path> kept = {b / "save.dat", b / "store.json",
                                        b / "Data" / "_Save" / "youarenoob"};
    std::vector<std::optional<std::string>> before;
    for (const fs::path& file : kept)
        before.push_back(readText(file));
    for (const auto& [name, blob] : damages) {
        SCOPED_TRACE(name);
        putInSlotAndLoad(*r, blob);
        // Makes sure that the damaged text arrived unchanged, so the refusal below comes from
        // SyncLoadedData and not from a failed load.
        ASSERT_EQ(CloudDataController::loadedData(), blob);
        EXPECT_FALSE(CloudDataController::SyncLoadedData());
        // Lets a write that was put off reach the files before they are compared.
        r->frames(2);
        EXPECT_EQ(holdings(*r), localData);
        EXPECT_TRUE(r->typedStore.get<bool>("IsFullParkingLotPurchased", false));
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Two missing files would compare equal below, so each one must have existed
            // beforehand.
            EXPECT_TRUE(before[i].has_value()) << kept[i];
            EXPECT_EQ(readText(kept[i]), before[i]) << kept[i];
        }
        EXPECT_EQ(data::Profile::GetUserJsonData(readText(b / "save.dat").value_or("")).has_value(), true);
        EXPECT_FALSE(fs::exists(b / CloudDataController::JournalFile));
    }
}

// A file system that ends its process at the nth change it is asked to make, as a power cut or a kill
// would; a write that ends it has written half of its bytes.
class KillingFileSystem final : public platform::FileSystem {
  public:
    // `n` counts from 1: with 1 the very first change ends the process.
    explicit KillingFileSystem(int n) : left_(n) {}

    // Reads and existence checks do not count, since they leave the disk as it is.
    std::optional<std::string> readFile(const fs::path& file, std::error_code& error) override {
        return inner_.readFile(file, error);
    }
    bool exists(const fs::path& path) override { return inner_.exists(path); }
    // The comma runs step() first, so a kill at this change comes before the change is made.
    std::error_code makeDirs(const fs::path& folder) override { return step(), inner_.makeDirs(folder); }
    std::unique_ptr<platform::WritableFile> open(const fs::path& file, std::error_code& error) override {
        step();
        auto opened = inner_.open(file, error);
        // A failed open passes on the null and the error of the real file system; only an opened
        // file is wrapped.
        return opened ? std::make_unique<File>(*this, std::move(opened)) : nullptr;
    }
    std::error_code rename(const fs::path& from, const fs::path& to) override {
        return step(), inner_.rename(from, to);
    }
    std::error_code remove(const fs::path& path) override { return step(), inner_.remove(path); }
    std::error_code syncFolder(const fs::path& folder) override { return step(), inner_.syncFolder(folder); }

  private:
    struct File final : platform::WritableFile {
        File(KillingFileSystem& owner, std::unique_ptr<platform::WritableFile> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        std::error_code write(std::string_view bytes) override {
            // Counts with last() instead of step(), because a fatal write must first leave half of
            // its bytes: of 101 bytes, 50 are written.
            if (owner_.last()) {
                inner_->write(bytes.substr(0, bytes.size() / 2));
                ::raise(SIGKILL);
            }
            return inner_->write(bytes);
        }
        std::error_code sync() override { return owner_.step(), inner_->sync(); }
        KillingFileSystem& owner_;
        std::unique_ptr<platform::WritableFile> inner_;
    };
    // Counts down on each change and is true once, at zero. With n = 3 the calls leave 2, 1 and 0,
    // so the third is fatal; below zero it stays false.
    bool last() { return --left_ == 0; }
    void step() {
        // SIGKILL cannot be caught, so no destructor runs and no store gets a last chance to
        // write.
        if (last()) ::raise(SIGKILL);
    }

    platform::PosixFileSystem inner_;
    int left_;
};

// Repeats the same restore with the kill one change later each time, until a run gets through
// without reaching it.
TEST_F(CloudDataTest, AKillAtAnyPointOfARestoreLeavesTheOldDataOrTheNewWhole) {
    uploadCloudCopy();
    const fs::path pristine = root / "pristine";
    {
        const auto r = run(pristine);
        give(*r, localData);
    }
    const fs::path device = root / "device";
    int keptOld = 0;
    int finishedAfterKill = 0;
    bool completed = false;
    // The bound only stops a restore that would never finish; `completed` ends the loop earlier,
    // and is checked after it.
    for (int n = 1; n < 400 && !completed; ++n) {
        fs::remove_all(device);
        fs::copy(pristine, device, fs::copy_options::recursive);
        // The kill has to hit a process of its own. The child leaves by _exit, which skips the
        // fixture's destructors, so it does not remove the folder the parent still uses.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            spdlog::set_level(spdlog::level::off);
            // Declared outside the block so that it outlives the run, whose closing writes are
            // counted as changes too.
            KillingFileSystem dying(n);
            {
                const auto r = run(device, dying);
                signIn(*r);
                if (load(*r)) CloudDataController::SyncLoadedData();
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // Either the planned kill or a normal exit; a crash or any other exit code stops the test.
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "at change " << n;
        completed = !killed;

        SCOPED_TRACE("killed at change " + std::to_string(n));
        // The next start, on the real file system. Whatever the kill left behind must be settled
        // by the time run() returns.
        const auto after = run(device);
        const Holdings found = holdings(*after);
        EXPECT_TRUE(found == localData || found == cloudCopy)
            << found.coins << " coins, level " << found.level << ", purchased " << found.purchased << ", "
            << found.tickets << " tickets";
        EXPECT_FALSE(Profile::FileText().empty()) << "a profile read from its file";
        EXPECT_FALSE(fs::exists(device / CloudDataController::JournalFile));
        // Only killed runs are counted, each on the side its data ended up on.
        if (killed) (found == localData ? keptOld : finishedAfterKill) += 1;
        if (completed) {
            EXPECT_EQ(found, cloudCopy);
        }
    }
    EXPECT_TRUE(completed) << "the restore ran to its end once no kill came";
    // Together with the next check this shows that kills fell on both sides of the point from
    // which a restore is carried through; otherwise the loop would have proved only half of the
    // rule.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(finishedAfterKill, 0) << "kills after the journal was written were finished by the next start";
}

} // namespace
} // namespace kerb::services
