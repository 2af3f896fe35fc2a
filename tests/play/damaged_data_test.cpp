// Damaged and unwritable saves in the running game. A folder is played into shape once (coins, level 7, a
// purchase, a key-value flag, a preference, a level in progress, fetched remote values, a cloud copy);
// then a seeded mutator damages one file the game reads at a time: the profile, the preferences, the
// typed store, the key-value save file, the saved level in progress, the cached and the fetched remote
// values, the settings, a level file, an interrupted restore's journal, the cloud copy and the remote
// server's answer. Each damaged folder is started headless in a child process (so that a crash, a
// sanitizer's report or a hang fails its case alone), and must reach play, name the damaged file in a
// warning when the damage is of a kind a reader can see, keep a refused file's bytes, and keep what
// the other files hold. The whole folder is also started read-only and on a full disk (a file-size
// limit in the child).
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "child_runs.hpp"
#include "damage_mutator.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "data/security.hpp"
#include "engine/core/world.hpp"
#include "framework/log_capture.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "headless_options.hpp"
#include "platform/game_services.hpp"
#include "platform/http.hpp"
#include "platform/json_io.hpp"
#include "platform/local_stores.hpp"
#include "platform/loopback_server.hpp"
#include "platform/typed_store.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/network_providers.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using kerb::app::App;
using kerb::app::TestDriver;
using kerb::data::MyGameSave;
using kerb::data::Profile;
using kerb::playtest::Channel;
using kerb::playtest::ChildJob;
using kerb::playtest::Damage;
using kerb::playtest::Mutator;
using kerb::services::CloudDataController;
using Json = kerb::platform::Json;
using Layout = Mutator::Layout;

// The helper until counts its limit in waits with this: 30 seconds become 1800 rounds.
constexpr int framesPerSecond = 60;
// With the 3072 MB each child may hold, four at once can take up to 12 GB of the machine.
constexpr std::size_t parallelChildren = 4;
// Wall-clock time for one child, measured by the parent. A batch of thirty cloud copies is a
// single job, so the whole batch has to fit in it.
constexpr auto childLimit = std::chrono::seconds(240);
// This key and the next two each live in a different store (typed store, key-value save,
// preferences), so a value that goes missing points at one file.
constexpr std::string_view purchaseKey = "IsFullParkingLotPurchased";
constexpr std::string_view vipKey = "is_vip_for_life_purchased";
constexpr std::string_view markerKey = "damage_marker";
// The level file's path is built from this, but the table below spells out "Level7.json" and
// assets/levels/Level must hold that level, so a change here has to be carried there.
constexpr int playedLevel = 7;

// A file that cannot be opened gives an empty string, the same as an empty file. Callers that must
// tell the two apart look at the directory entry instead, as sameEntry does.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
// Replaces the whole content and creates the parent folders first, so a file can be planted in a
// folder where the game has not yet run.
void writeBytes(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Only a top-level object counts; an array, a bare number or text that does not parse gives no
// value. The decoders below build on this, so it also decides which damaged files the game is
// expected to refuse.
std::optional<Json> objectOf(std::string_view text) {
    auto json = kerb::platform::parseJsonBounded(text);
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

// Taken from the source tree's settings rather than the data folder's, so damage to the folder's
// settings.json cannot change how the test reads the profile. It is read once per process; the
// parent reads it when it collects the prepared holdings, and children forked later inherit the
// result.
std::string passPhrase() {
    static const std::string phrase = [] {
        const auto settings = objectOf(readBytes(fs::path(KERB_SOURCE_DIR) / "assets" / "settings.json"));
        return settings ? settings->value(std::string(Profile::PassPhraseSetting), std::string())
                        : std::string();
    }();
    return phrase;
}
// Text that does not decrypt and text that decrypts to something other than an object both give no
// value, because to the caller either one is an unreadable profile.
std::optional<Json> profileJson(std::string_view text) {
    try {
        return objectOf(kerb::data::Security::Decrypt(text, passPhrase()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
// Encrypts again after a value was damaged, so the damage reaches the game's JSON reader inside an
// intact envelope instead of stopping at decryption.
std::string profileText(const Json& json) {
    return kerb::data::Security::Encrypt(kerb::platform::dumpCompact(json), passPhrase());
}

// --- the folder's files ----------------------------------------------------------------------------------

const fs::path profileFile = Profile::SaveFile;
// These paths are relative to the data folder: data / file gives the place in one case's own copy.
const fs::path preferencesFile = kerb::platform::Preferences::fileName;
const fs::path typedStoreFile = kerb::platform::TypedStore::fileName;
const fs::path keyValueFile = fs::path("Data") / MyGameSave::folderName / MyGameSave::fileName;
const fs::path remoteCacheFile = kerb::platform::LocalRemoteValues::activeFileName;
const fs::path remoteFetchFile = kerb::platform::LocalRemoteValues::localFileName;
const fs::path settingsFile = kerb::platform::Settings::overrideFileName;
const fs::path journalFile = CloudDataController::JournalFile;
const fs::path levelsFolder = "levels";
// Gives levels/Level7.json. It has to stay directly under levelsFolder, because damagedStart
// recognises the level case by comparing the parent path.
const fs::path levelFile = levelsFolder / ("Level" + std::to_string(playedLevel) + ".json");

// What the player holds, read from the files on disk; no value where a file does not give it.
struct Holdings {
    // An empty optional equals another empty one and differs from every value, so a holding that
    // vanishes from disk counts as a change.
    std::optional<std::int64_t> coins, level, marker;
    std::optional<bool> purchase, vip;
};
// Single bits, so a target can carry several: the profile's Coins | LevelHeld is 3.
enum Held : unsigned { Coins = 1, LevelHeld = 2, Purchase = 4, Vip = 8, Marker = 16 };

// Reads the files and not the running game, so it shows what was really saved. Each file is
// decoded by itself; one that fails leaves only its own fields empty.
Holdings holdingsIn(const fs::path& data) {
    Holdings h;
    if (const auto p = profileJson(readBytes(data / profileFile))) {
        h.coins = kerb::platform::memberAs<std::int64_t>(*p, "nCoins");
        h.level = kerb::platform::memberAs<std::int64_t>(*p, "level");
    }
    if (const auto s = objectOf(readBytes(data / typedStoreFile)))
        h.purchase = kerb::platform::memberAs<bool>(*s, purchaseKey);
    if (const auto k = objectOf(readBytes(data / keyValueFile)))
        h.vip = kerb::platform::memberAs<bool>(*k, vipKey);
    if (const auto p = objectOf(readBytes(data / preferencesFile)))
        h.marker = kerb::platform::memberAs<std::int64_t>(*p, markerKey);
    return h;
}

// The differences in what `after` holds, leaving out what the damaged file carried.
std::string lost(const Holdings& before, const Holdings& after, unsigned carried) {
    // An empty result means that nothing changed. A value that appears counts as a change just
    // like one that disappears.
    std::string out;
    const auto compare = [&](unsigned held, const char* name, const auto& a, const auto& b) {
        // With carried at 3 for the profile, Coins (1) is masked out and not compared, while
        // Purchase (4) gives 3 & 4 = 0 and is compared.
        if (!(carried & held) && a != b) out += std::string(" ") + name + " changed;";
    };
    compare(Coins, "coins", before.coins, after.coins);
    compare(LevelHeld, "level", before.level, after.level);
    compare(Purchase, "purchase", before.purchase, after.purchase);
    compare(Vip, "key-value flag", before.vip, after.vip);
    compare(Marker, "preference", before.marker, after.marker);
    return out;
}

// --- the game in a child ---------------------------------------------------------------------------------

class Game {
  public:
    // Without a levels folder the option stays unset; only the level-file case passes one, so that
    // the damage falls on a copy of the levels.
    explicit Game(const fs::path& data, std::optional<fs::path> levels = std::nullopt) {
        kerb::app::AppOptions o = kerb::testing::headlessOptions(data, 3);
        o.levelsDir = std::move(levels);
        app = std::make_unique<App>(o);
        driver = std::make_unique<TestDriver>(*app);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Quits before tearing down, and the driver goes before the app it refers to. Callers that
    // check the folder after a run do so once this has finished, so that whatever is written on
    // the way out is part of what they see.
    ~Game() {
        if (driver) driver->execute("quit");
        driver.reset();
        app.reset();
    }
    kerb::engine::World& world() { return app->world(); }
    // While no Gameplay object exists, as before the play scene is up, this is simply false, so it
    // can be polled from the first frame.
    bool inPlay() {
        auto* g = world().findFirst<gs::Gameplay>();
        return g && g->CurrentPhase() == gs::GamePhase::Play;
    }
    // Tests before each wait, so a condition that already holds costs no frame, and once more
    // after the last wait. The limit is a count of rounds: 10 seconds allow 600.
    template <class F> bool until(F&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * framesPerSecond); ++i) {
            if (done()) return true;
            driver->wait(TestDriver::frameSeconds);
        }
        return done();
    }
    // The loading screen's fill and its three pauses, a level read, and the pop-ups that open with it.
    bool reachPlay() {
        return until([&] { return inPlay(); }, 30);
    }

    // The driver is declared after the app because members are destroyed in reverse order, which
    // keeps the app alive for as long as the driver refers to it.
    std::unique_ptr<App> app;
    std::unique_ptr<TestDriver> driver;
};

// The level word and the name must stand on the same line. A file named in an info line, or on a
// second line of a warning, does not count.
bool warned(const kerb::test::LogCapture& log, std::string_view name) {
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);)
        if ((line.starts_with("warning") || line.starts_with("error") || line.starts_with("critical")) &&
            line.find(name) != std::string::npos)
            return true;
    return false;
}

kerb::platform::LocalGameServices& gameServicesOf(Game& g) {
    auto* games = dynamic_cast<kerb::platform::LocalGameServices*>(
        kerb::services::NetworkProviders::Of(g.world()).gameServices);
    // The cast also gives null for another kind of service. The exception is caught in the child
    // by runInChildren and arrives as a failure that begins with "threw:".
    if (!games) throw std::logic_error("the game runs without its local game services");
    return *games;
}
// Each round asks the services to wait up to 5 ms for their work, then tests the condition, and
// only then runs a frame. Frames alone could use up the limit before work outside the frame loop
// had any real time to finish.
template <class F> bool withWork(Game& g, F&& done) {
    return g.until(
        [&] {
            gameServicesOf(g).waitForWork(std::chrono::milliseconds(5));
            return done();
        },
        10);
}
// The answers passed to the two callbacks are ignored; isSignedIn decides. The sign-in is started
// from inside the authentication's callback, so the two happen in order.
bool signIn(Game& g) {
    auto& games = gameServicesOf(g);
    games.authenticate([&games](bool) { games.signIn([](bool) {}); });
    return withWork(g, [&] { return games.isSignedIn(); });
}

// --- the prepared folder ---------------------------------------------------------------------------------

struct Prepared {
    fs::path root;     // everything of this run
    fs::path pristine; // the folder as a player left it
    fs::path blob;     // a cloud copy of it
    // Filled in by the parent from disk after the preparing child has ended. The copy which that
    // child receives still has none.
    Holdings holdings;
};

// Used twice: as the fetched values file in the prepared folder, and as the undamaged body from
// which the server cases start.
const std::string remoteValues = R"({"showBanner":"0","interstitialTimer":"90","errorLevels":"41"})";

// Plays a new folder into shape: the holdings, level 7 in progress and saved, remote values fetched and
// kept, a cloud copy committed.
void prepare(Channel& channel, const Prepared& p) {
    channel.at("preparing the folder");
    fs::create_directories(p.pristine);
    // These three files are written before the game is created, so it finds them at its start. The
    // marker is planted here and is later expected back with the value 77.
    writeBytes(p.pristine / preferencesFile, Json{{"config_level_type", 0}, {markerKey, 77}}.dump());
    writeBytes(p.pristine / remoteFetchFile, remoteValues);
    writeBytes(p.pristine / settingsFile, Json{{"cloudFolder", ""}, {"rumbleStrength", 0.25}}.dump());
    // A child leaves with _exit, which runs no destructors, so the game has to be a local of this
    // function: it quits and is torn down on every return, the early failures included.
    Game g(p.pristine);
    if (!g.reachPlay()) return channel.fail("a new folder never reached play");
    // The profile is set before the scene is loaded again, so that the scene opens on level 7 with
    // the tutorial behind it.
    Profile::CoinAmount(4321);
    Profile::Level(playedLevel);
    Profile::LevelDisplay(playedLevel);
    Profile::HighestPassLevel(playedLevel);
    Profile::TutorialCompleted(true);
    // The purchase goes to the typed store and the flag below to the key-value save, so together
    // with the profile three separate files hold something that can be lost.
    kerb::platform::LocalStores::Of(g.world()).typedStore->set<bool>(purchaseKey, true);
    MyGameSave::Save<bool>(vipKey, true, true);
    g.world().loadScene(std::string(gs::GameplaySceneName));
    // The old scene was already in Play, and reachPlay tests before it waits. These few frames
    // keep it from answering for the scene that is being replaced.
    g.driver->wait(0.1);
    if (!g.reachPlay()) return channel.fail("level 7 never reached play");
    // Closes at most eight pop-ups, one after another, and stops at the first press that finds
    // nothing to close. The wait before each press gives the next one time to open.
    for (int i = 0; i < 8; ++i) {
        g.driver->wait(0.6);
        if (!g.driver->execute("press close").value("ok", false)) break;
    }
    // The saved level is taken only when play is on and the board reports itself settled; after 20
    // seconds without both, the preparation fails.
    if (!g.until([&] { return g.inPlay() && gs::SavedPlayingLevel::IsSettled(g.world()); }, 20))
        return channel.fail("level 7 never settled");
    gs::SavedPlayingLevel::SavePlayingLevel();
    if (!signIn(g)) return channel.fail("no sign-in");
    // Empty means not answered yet, which keeps a commit that is still running apart from one that
    // failed. On a timeout withWork returns false and the value is not read.
    std::optional<bool> committed;
    CloudDataController::CommitData([&](bool ok) { committed = ok; });
    if (!withWork(g, [&] { return committed.has_value(); }) || !*committed)
        return channel.fail("the cloud copy was not committed");
    // The copy is stored beside the pristine folder and not in it, so the folders copied for the
    // cases do not contain it.
    writeBytes(p.blob, CloudDataController::LocalDataToString());
    g.driver->wait(0.5);
}

// --- what is damaged -------------------------------------------------------------------------------------

// What becomes of a file that the game refused.
enum class Refused { KeptAsDamaged, LeftInPlace, Dropped };

// One row of the table of damaged files. It tells damage how to open and repack the file, and
// damagedStart what outcome to demand. The decoder is also the judge: damaged bytes that it can no
// longer decode are bytes the game is expected to refuse.
struct Target {
    std::string name;
    std::string logName; // what a warning about it names
    // Where this is empty, damage goes through the preferences helpers, and damagesFor leaves out
    // the folder and the symlink loop, which would otherwise land on the data folder itself.
    fs::path file;       // in the data folder; empty for the saved level, which lives in the preferences
    unsigned carries;    // what the player may lose with it
    Refused refused;
    bool blankIsNothing = false; // an empty file is how the store says "nothing stored"
    // Only with this set does a value of the wrong type call for a warning. If the preferences
    // hold "seven" where 77 stood, the document is still sound for that store and nothing is
    // demanded.
    bool fixedLayout = false;    // its reader takes only values of the types it knows
    // The documents of the file, as its reader decodes them; no value when they do not decode.
    std::function<std::optional<std::vector<Json>>(const std::string&)> decode;
    // The file's bytes with one of its documents replaced.
    std::function<std::string(const std::string&, std::size_t, const Json&)> encode;
    // Sets the folder up for the case before the damage.
    std::function<void(const fs::path&)> arrange;
    // A folder or a loop in its place is left there (and logged) rather than moved aside.
    bool unreadableStays = false;
};

std::optional<std::vector<Json>> plainDecode(const std::string& text) {
    auto j = objectOf(text);
    if (!j) return std::nullopt;
    return std::vector<Json>{*j};
}
// The file is a single document, so the old text and the index are not needed.
std::string plainEncode(const std::string&, std::size_t, const Json& doc) {
    return kerb::platform::dumpCompact(doc);
}

// The saved level: the outer record, and the level and the car park compressed inside it.
std::optional<std::vector<Json>> savedLevelDecode(const std::string& text) {
    // All three documents or none. Their order is a contract with savedLevelEncode: 0 is the outer
    // record, 1 the level, 2 the car park. An outer record that has lost one of its packed texts
    // therefore counts as not decoding.
    auto outer = objectOf(text);
    if (!outer) return std::nullopt;
    std::vector<Json> docs{*outer};
    for (const char* key : {"levelSaveData", "parkingSpaceData"}) {
        const auto packed = kerb::platform::memberAs<std::string>(*outer, key);
        const auto inner = packed ? kerb::platform::TypedStore::decompress(*packed) : std::nullopt;
        auto doc = inner ? objectOf(*inner) : std::nullopt;
        if (!doc) return std::nullopt;
        docs.push_back(*doc);
    }
    return docs;
}
// Damage to the outer record is written as it is. An inner document is compressed again and put
// back in its place, so that the damage gets past decompression and reaches the reader of the
// level.
std::string savedLevelEncode(const std::string& text, std::size_t which, const Json& doc) {
    if (which == 0) return kerb::platform::dumpCompact(doc);
    // The text here is the undamaged original, which has already been decoded, so it surely holds
    // an object.
    Json outer = *objectOf(text);
    outer[which == 1 ? "levelSaveData" : "parkingSpaceData"] =
        kerb::platform::TypedStore::compress(doc.dump(2));
    return kerb::platform::dumpCompact(outer);
}

// Takes away the level in progress, so the start has to read the level file instead of going on
// from the saved state, which could leave the damaged file unread.
void dropSavedLevel(const fs::path& data) {
    Json prefs = *objectOf(readBytes(data / preferencesFile));
    prefs.erase(std::string(gs::SavedPlayingLevel::Key));
    writeBytes(data / preferencesFile, prefs.dump());
}

// The order of these rows fixes the seeds. Cases are numbered from 1000, 25 for each row with a
// file and 23 for the saved level, so a row put in the middle moves the seed of every case after
// it. New rows at the end leave the existing ones alone.
std::vector<Target> targets() {
    const auto profileDecode = [](const std::string& text) -> std::optional<std::vector<Json>> {
        auto j = profileJson(text);
        if (!j) return std::nullopt;
        return std::vector<Json>{*j};
    };
    // The journal is an object with three texts, and it counts as readable only when each text
    // decodes as its own file would. Only the outer object is handed out for JSON damage, so a hit
    // replaces a whole part: a number in place of "profile" makes the journal one to refuse.
    const auto journalDecode = [](const std::string& text) -> std::optional<std::vector<Json>> {
        auto j = objectOf(text);
        if (!j) return std::nullopt;
        const auto profile = kerb::platform::memberAs<std::string>(*j, "profile");
        const auto store = kerb::platform::memberAs<std::string>(*j, "store");
        const auto save = kerb::platform::memberAs<std::string>(*j, "save");
        if (!profile || !store || !save || !profileJson(*profile) || !objectOf(*store) || !objectOf(*save))
            return std::nullopt;
        return std::vector<Json>{*j};
    };
    // Rows are filled by position. The two flags after the Refused value are blankIsNothing and
    // fixedLayout, the closing {} is an empty arrange, which damagedStart skips, and only the last
    // row sets unreadableStays.
    return {
        {"profile",
         "save.dat",
         profileFile,
         Coins | LevelHeld,
         Refused::KeptAsDamaged,
         false,
         true,
         profileDecode,
         [](const std::string&, std::size_t, const Json& doc) { return profileText(doc); },
         {}},
        {"preferences",
         "preferences.json",
         preferencesFile,
         Marker,
         Refused::KeptAsDamaged,
         true,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"typed store",
         "store.json",
         typedStoreFile,
         Purchase,
         Refused::KeptAsDamaged,
         true,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"key-value save file",
         "youarenoob",
         keyValueFile,
         Vip,
         Refused::KeptAsDamaged,
         true,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"saved level",
         "saved level",
         {},
         0,
         Refused::Dropped,
         true,
         true,
         savedLevelDecode,
         savedLevelEncode,
         {}},
        {"cached remote values",
         "remote_active.json",
         remoteCacheFile,
         0,
         Refused::KeptAsDamaged,
         false,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"fetched remote values",
         "remote.json",
         remoteFetchFile,
         0,
         Refused::LeftInPlace,
         false,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"settings",
         "settings.json",
         settingsFile,
         0,
         Refused::LeftInPlace,
         false,
         false,
         plainDecode,
         plainEncode,
         {}},
        {"level file", "Level7.json", levelFile, 0, Refused::LeftInPlace, false, true, plainDecode,
         plainEncode,
         [](const fs::path& data) {
             // Copies the content of the level folder straight into levels, which the game is then
             // given as its levels folder. The damage thus hits the copy and not the source tree.
             fs::copy(fs::path(KERB_SOURCE_DIR) / "assets" / "levels" / "Level", data / levelsFolder,
                      fs::copy_options::recursive);
             dropSavedLevel(data);
         }},
        // A restore cut short by the end of a run; it restores what the folder already holds.
        {"restore journal", "restore.journal", journalFile, 0, Refused::KeptAsDamaged, false, true,
         journalDecode, plainEncode,
         [](const fs::path& data) {
             // The parts are the files' texts as they stand, the profile still encrypted, which is
             // the form journalDecode checks. This has to run before the damage, while all three
             // files are whole.
             writeBytes(data / journalFile,
                        kerb::platform::dumpCompact(Json{{"profile", readBytes(data / profileFile)},
                                                         {"store", readBytes(data / typedStoreFile)},
                                                         {"save", readBytes(data / keyValueFile)}}));
         },
         true},
    };
}

// No saved level and unreadable preferences both give an empty text; SetUp relies on this to find
// out whether the preparation saved a level.
std::string savedLevelText(const fs::path& data) {
    const auto prefs = objectOf(readBytes(data / preferencesFile));
    return prefs ? prefs->value(std::string(gs::SavedPlayingLevel::Key), std::string()) : std::string();
}
// Only the one key changes. The marker in the same file stays as it was, so it must still be there
// after the game has dropped a damaged level.
void writeSavedLevel(const fs::path& data, const std::string& text) {
    Json prefs = *objectOf(readBytes(data / preferencesFile));
    prefs[std::string(gs::SavedPlayingLevel::Key)] = text;
    writeBytes(data / preferencesFile, kerb::platform::dumpCompact(prefs));
}

// Whatever is refusable is also visible, but not the other way round. A profile flag of the wrong
// type still decodes, so a warning is required while no .damaged copy is.
struct DamageDone {
    std::string bytes;      // what the file holds now (byte and JSON damage)
    bool refusable = false; // its documents no longer decode
    bool visible = false;   // a reader can tell that the file is damaged
    std::string note;
};

// Damages the target in the folder as the seed says.
DamageDone damage(const Target& t, Damage d, std::uint64_t seed, const fs::path& data) {
    // Everything random comes from this seed, so a failing case can be repeated from the seed in
    // its label.
    Mutator m(seed);
    const bool inPreferences = t.file.empty();
    const fs::path file = data / t.file;
    const std::string original = inPreferences ? savedLevelText(data) : readBytes(file);
    DamageDone done;
    // These two replace the directory entry itself, so there are no bytes to remember and no
    // decoder to ask; both count as refusable and visible at once.
    if (d == Damage::Directory || d == Damage::SymlinkLoop) {
        d == Damage::Directory ? kerb::playtest::putFolderAt(file) : kerb::playtest::putSymlinkLoopAt(file);
        done.refusable = done.visible = true;
        done.note = std::string(nameOf(d));
        return done;
    }
    Layout layout = Layout::Kept;
    if (d == Damage::Empty) {
        done.note = "emptied";
    } else if (kerb::playtest::isByteDamage(d)) {
        done.bytes = m.bytes(d, original);
        done.note = m.note;
    } else {
        // Safe to dereference because the original comes from the prepared folder, before any
        // damage. For the saved level this gives three documents, and the seed picks one of them.
        std::vector<Json> docs = *t.decode(original);
        const std::size_t which = m.index(docs.size());
        layout = m.json(d, docs[which]);
        done.bytes = t.encode(original, which, docs[which]);
        done.note = "document " + std::to_string(which) + ": " + m.note;
    }
    inPreferences ? writeSavedLevel(data, done.bytes) : writeBytes(file, done.bytes);
    // An emptied file is judged by the row's flag and not by the decoder, which would reject it
    // even for stores that read it as nothing stored. For other damage, a flipped bit inside a
    // text may leave the document readable, and then no warning is demanded.
    done.refusable = d == Damage::Empty ? !t.blankIsNothing : !t.decode(done.bytes);
    // A number turned into "seven" in the profile decodes but breaks the layout, so it must be
    // reported. Layout::Unknown demands nothing, since the reader may either take or refuse such a
    // value.
    done.visible = done.refusable || (t.fixedLayout && layout == Layout::Broken);
    return done;
}

bool sameEntry(const fs::path& path, Damage d, const std::string& bytes) {
    // symlink_status looks at the link itself. Following a link that points at itself would end in
    // an error instead of showing that the link is there. A missing entry matches none of the
    // three checks.
    std::error_code e;
    if (d == Damage::Directory) return fs::is_directory(fs::symlink_status(path, e));
    if (d == Damage::SymlinkLoop) return fs::is_symlink(fs::symlink_status(path, e));
    return fs::is_regular_file(fs::symlink_status(path, e)) && readBytes(path) == bytes;
}

void damagedStart(Channel& channel, const Prepared& p, const Target& t, Damage d, std::uint64_t seed,
                  std::string_view folder = "case") {
    // The case is named before the folder is set up and again once the damage is known, so a crash
    // in between is still reported under the right case.
    const std::string label = t.name + ", " + std::string(nameOf(d)) + ", seed " + std::to_string(seed);
    channel.at(label);
    // The seed keeps folders of parallel children apart, and the prefix separates a kept case from
    // the table's case with the same seed, as both may run at the same time.
    const fs::path data = p.root / (std::string(folder) + "-" + std::to_string(seed));
    fs::copy(p.pristine, data, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    if (t.arrange) t.arrange(data);
    // Taken after arrange and before the damage, so it is the state in which nothing has been
    // lost.
    const Holdings before = holdingsIn(data);
    const DamageDone done = damage(t, d, seed, data);
    channel.at(label + " (" + done.note + ")");
    {
        // Lives longer than the game in the block below, so messages logged while it quits are
        // searched as well.
        const kerb::test::LogCapture log;
        {
            // Only the row whose file lies in the levels folder gets its own levels; the journal
            // has an arrange too but plays with the usual ones.
            Game g(data, t.arrange && t.file.parent_path() == levelsFolder
                             ? std::optional(data / levelsFolder)
                             : std::nullopt);
            if (!g.reachPlay()) channel.fail("never reached play");
            g.driver->wait(1);
        }
        if (done.visible && !warned(log, t.logName)) channel.fail("no warning names " + t.logName);
        // For the restore journal the answer depends on the damage: unreadable bytes are moved
        // aside as .damaged, while a folder or a loop in its place has to stay where it is.
        const Refused fate = t.unreadableStays && (d == Damage::Directory || d == Damage::SymlinkLoop)
                                 ? Refused::LeftInPlace
                                 : t.refused;
        if (done.refusable && fate == Refused::KeptAsDamaged &&
            !sameEntry(kerb::platform::withSuffix(data / t.file, ".damaged"), d, done.bytes))
            channel.fail("the refused file is not kept whole as .damaged");
        // Checked even when the damage can be read, because the game may not rewrite these files
        // in any case. A saved level has the fate Dropped, for which neither of the two checks
        // applies.
        if (fate == Refused::LeftInPlace && !sameEntry(data / t.file, d, done.bytes))
            channel.fail("the damaged file was changed");
    }
    // The game has quit by now, so this compares what is on disk. Only the holdings of the damaged
    // file itself may differ.
    if (const std::string what = lost(before, holdingsIn(data), t.carries); !what.empty())
        channel.fail("lost what other files held:" + what);
    fs::remove_all(data);
}

// The order and the counts here decide which seed meets which damage, so changing them changes
// every later case of the table.
std::vector<Damage> damagesFor(const Target& t) {
    std::vector<Damage> out;
    const auto add = [&](Damage d, int times) { out.insert(out.end(), static_cast<std::size_t>(times), d); };
    add(Damage::FlipBits, 5);
    add(Damage::Truncate, 3);
    add(Damage::InsertBytes, 2);
    add(Damage::DeleteBytes, 2);
    add(Damage::HugeFile, 1);
    add(Damage::WrongType, 5);
    add(Damage::HugeValue, 4);
    add(Damage::Empty, 1);
    // The saved level is a text inside the preferences and has no directory entry of its own to
    // replace.
    if (!t.file.empty()) {
        add(Damage::Directory, 1);
        add(Damage::SymlinkLoop, 1);
    }
    return out;
}

// --- the cloud copy and the server's answer
// -----------------------------------------------------------------

// What a cloud copy's parts hold; the preferences are not part of it.
Holdings holdingsOfParts(const kerb::services::CloudParts& parts, const Holdings& local) {
    // Works out what the folder must hold after a copy has been restored, by decoding the parts in
    // the same way as the files on disk.
    Holdings h;
    if (const auto p = profileJson(parts.profile)) {
        h.coins = kerb::platform::memberAs<std::int64_t>(*p, "nCoins");
        h.level = kerb::platform::memberAs<std::int64_t>(*p, "level");
        // A damaged copy may say level 0 or -5; after the restore the folder is then expected to
        // say 1.
        if (h.level && *h.level < 1) h.level = 1; // the profile's own repair
    }
    if (const auto s = objectOf(parts.store)) h.purchase = kerb::platform::memberAs<bool>(*s, purchaseKey);
    if (const auto k = objectOf(parts.save)) h.vip = kerb::platform::memberAs<bool>(*k, vipKey);
    h.marker = local.marker;
    return h;
}

// One game signs in and is offered damaged cloud copies one after the other; each is refused (or restores
// the same holdings) and leaves what the folder holds.
void damagedCloudCopies(Channel& channel, const Prepared& p, std::uint64_t firstSeed, int count) {
    channel.at("cloud copies: starting");
    const fs::path data = p.root / ("cloud-" + std::to_string(firstSeed));
    fs::copy(p.pristine, data, fs::copy_options::recursive);
    const std::string blob = readBytes(p.blob);
    Game g(data);
    if (!g.reachPlay() || !signIn(g)) return channel.fail("the game for the cloud copies did not start");
    // Moves along with the batch: once a damaged copy has been restored, its holdings are the
    // state that the next copy is measured against.
    Holdings current = holdingsIn(data);
    auto& games = gameServicesOf(g);
    // A slot holds bytes and is not a file, so the folder and the symlink loop have no place here.
    const std::array kinds = {Damage::FlipBits,  Damage::Truncate,  Damage::InsertBytes, Damage::DeleteBytes,
                              Damage::WrongType, Damage::HugeValue, Damage::Empty};
    for (int i = 0; i < count; ++i) {
        // One seed for each copy: its first draw picks the kind and the later ones do the damage,
        // so a single copy can be repeated without the ones before it.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(i);
        Mutator m(seed);
        const Damage d = kinds[m.index(kinds.size())];
        std::string damaged;
        if (kerb::playtest::isByteDamage(d)) {
            damaged = m.bytes(d, blob);
        } else if (kerb::playtest::isJsonDamage(d)) {
            // A document inside one of the three parts.
            auto parts = *CloudDataController::ReadParts(blob);
            // Damages a document inside one part and packs that part again, so the copy still
            // opens and the fault shows only when its content is read.
            const std::size_t which = m.index(3);
            std::string& part = which == 0 ? parts.profile : which == 1 ? parts.store : parts.save;
            Json doc = which == 0 ? *profileJson(part) : *objectOf(part);
            (void)m.json(d, doc);
            part = which == 0 ? profileText(doc) : kerb::platform::dumpCompact(doc);
            // Puts the copy together in the form that ReadParts takes apart: profile, store and
            // save in this order, each compressed, with the separator between them.
            const std::string sep(CloudDataController::Separator);
            damaged = kerb::platform::TypedStore::compress(parts.profile) + sep +
                      kerb::platform::TypedStore::compress(parts.store) + sep +
                      kerb::platform::TypedStore::compress(parts.save);
        }
        channel.at("cloud copy, " + std::string(nameOf(d)) + ", seed " + std::to_string(seed) + " (" +
                   m.note + ")");
        bool written = false;
        games.writeSlot({std::string(CloudDataController::SlotName)}, {damaged.begin(), damaged.end()},
                        "damaged", [&](bool ok) { written = ok; });
        std::optional<bool> loaded;
        if (!withWork(g, [&] { return written; })) return channel.fail("the slot was not written");
        CloudDataController::LoadCloudData([&](bool ok, std::string_view, std::string_view) { loaded = ok; });
        if (!withWork(g, [&] { return loaded.has_value(); })) return channel.fail("the slot was not read");
        // Restoring is tried only after a successful load. A refusal at either step counts as
        // refused, and then the folder must not have changed.
        const bool restored = *loaded && CloudDataController::SyncLoadedData();
        g.driver->wait(0.2);
        if (!g.inPlay()) channel.fail("the game left play");
        // A refused copy leaves the folder as it was; a taken one leaves exactly what the copy held.
        Holdings expected = current;
        if (restored) {
            // The expectation comes from the damaged copy itself and not from the original, since
            // damage that still reads may bring back other coins or another level.
            const auto parts = CloudDataController::ReadParts(damaged);
            if (!parts) return channel.fail("a copy that does not read was restored");
            expected = holdingsOfParts(*parts, current);
        }
        // Read while the game is still running, so a restore has to be on disk by now and not only
        // in memory.
        current = holdingsIn(data);
        if (const std::string what = lost(expected, current, 0); !what.empty())
            channel.fail(std::string(restored ? "restored" : "refused") + " and then:" + what);
    }
}

// The remote values from a loopback server whose answer is damaged.
void damagedServerAnswer(Channel& channel, const Prepared& p, Damage d, std::uint64_t seed) {
    Mutator m(seed);
    std::string body = remoteValues;
    if (kerb::playtest::isByteDamage(d)) {
        body = m.bytes(d, body);
    } else {
        Json doc = *objectOf(body);
        (void)m.json(d, doc);
        body = kerb::platform::dumpCompact(doc);
    }
    channel.at("server answer, " + std::string(nameOf(d)) + ", seed " + std::to_string(seed) + " (" + m.note +
               ")");
    // The handler holds the body by reference. It is declared before the server and not changed
    // after this point, so each request gets the same damaged answer.
    kerb::testing::LoopbackServer server([&body](kerb::testing::Connection& c) {
        c.readRequest();
        c.send(kerb::testing::httpResponse(200, body));
    });
    const fs::path data = p.root / ("server-" + std::to_string(seed));
    fs::copy(p.pristine, data, fs::copy_options::recursive);
    // Replaces the prepared settings altogether; from here on the file holds only the address of
    // the loopback server.
    writeBytes(data / settingsFile, Json{{"remoteConfigUrl", server.url("/remote.json")}}.dump());
    const Holdings before = holdingsIn(data);
    const kerb::test::LogCapture log;
    {
        Game g(data);
        auto* http = dynamic_cast<kerb::platform::CurlHttpClient*>(
            kerb::services::NetworkProviders::Of(g.world()).http);
        if (!g.until(
                [&] {
                    // Gives the transfer a little real time in each round. With another kind of
                    // client the pointer is null and the loop only runs frames.
                    if (http) http->waitForActivity(std::chrono::milliseconds(2));
                    return g.inPlay();
                },
                30))
            channel.fail("never reached play");
        g.driver->wait(1);
    }
    // A warning is demanded only when the body is no longer an object. Values of a wrong type
    // inside a sound object may pass without one.
    if (!objectOf(body) && !warned(log, "remote values")) channel.fail("no warning names the remote values");
    if (const std::string what = lost(before, holdingsIn(data), 0); !what.empty())
        channel.fail("lost:" + what);
    fs::remove_all(data);
}

// --- the unwritable folder -------------------------------------------------------------------------------

void setModes(const fs::path& root, bool writable) {
    // Writable means 755 for folders and 644 for files, read-only 555 and 444. Folders keep read
    // and execute either way, so the walk that gives the rights back can still enter them.
    const auto mode = [&](const fs::path& path) {
        std::error_code e;
        const bool folder = fs::is_directory(fs::symlink_status(path, e));
        fs::permissions(
            path,
            writable ? (folder ? fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                     fs::perms::group_exec | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read)
                     : (folder ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                               : fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
            e);
    };
    // Links are left out because fs::permissions follows them and would change what they point at.
    // The walk does not visit the root itself, so that one is set separately.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink()) mode(entry.path());
    mode(root);
}

// Starts the game on a folder it cannot write, plays a little (the coins change), and quits.
void unwritableStart(Channel& channel, const fs::path& data, const std::string& expectedWord) {
    const kerb::test::LogCapture log;
    try {
        // The game is a local of the try block, so it has quit, with any saving that belongs to
        // it, before the log is searched. A StartError gets its own message; other exceptions go
        // on to runInChildren.
        Game g(data);
        if (!g.reachPlay()) channel.fail("never reached play");
        // Changes the profile so that there is something to save and the failed write has a reason
        // to be logged.
        Profile::CoinAmount(Profile::CoinAmount() + 50);
        g.driver->wait(1);
    } catch (const kerb::app::StartError& e) {
        return channel.fail(std::string("did not start: ") + e.what());
    }
    // Two separate demands: a warning with the system's reason, and one that names the profile
    // file or the data folder.
    if (!warned(log, expectedWord)) channel.fail("nothing logged says that saves cannot be written");
    if (!warned(log, "save.dat") && !warned(log, data.string()))
        channel.fail("no warning names what could not be written");
}

// The folder is prepared once for the suite and each case works on a copy. Children receive the
// paths by value, and the results come back as text through the channel.
class DamagedData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps two runs on the same machine out of each other's folders.
        prepared_.root = fs::temp_directory_path() / ("kerb-damage-" + std::to_string(::getpid()));
        fs::remove_all(prepared_.root);
        prepared_.pristine = prepared_.root / "pristine";
        prepared_.blob = prepared_.root / "blob.txt";
        const Prepared p = prepared_;
        // Even the preparation plays the game in a child, because the parent has to stay free of
        // threads for the forks that follow.
        prepareFailures_ =
            kerb::playtest::runInChildren({{"prepare", [p](Channel& c) { prepare(c, p); }}}, 1, childLimit);
        prepared_.holdings = holdingsIn(prepared_.pristine);
    }
    static void TearDownTestSuite() {
        std::error_code e;
        // Gives the rights back first: the content of a read-only folder cannot be deleted, and a
        // test that stopped early may have left one behind.
        if (fs::exists(prepared_.root, e)) setModes(prepared_.root, true);
        fs::remove_all(prepared_.root, e);
    }
    // Runs before each test, so a failed preparation fails every one of them with its reason.
    void SetUp() override {
        for (const std::string& f : prepareFailures_)
            ADD_FAILURE() << f;
        ASSERT_TRUE(prepareFailures_.empty());
        // Two missing values count as equal in lost, so without these checks an empty folder would
        // pass every comparison.
        const Holdings& h = prepared_.holdings;
        ASSERT_EQ(h.coins, 4321);
        ASSERT_EQ(h.level, playedLevel);
        ASSERT_EQ(h.purchase, true);
        ASSERT_EQ(h.vip, true);
        ASSERT_EQ(h.marker, 77);
        ASSERT_FALSE(savedLevelText(prepared_.pristine).empty()) << "no level in progress was saved";
        // The cached values are one of the files to be damaged, so the prepared run must have
        // stored them.
        ASSERT_TRUE(fs::exists(prepared_.pristine / remoteCacheFile));
    }
    // Reports every failure without stopping, so one run shows all the cases that went wrong.
    static void expectNone(const std::vector<std::string>& failures) {
        for (const std::string& f : failures)
            ADD_FAILURE() << f;
    }

    static inline Prepared prepared_;
    static inline std::vector<std::string> prepareFailures_;
};

// Damage that once went wrong, kept by its seed whatever becomes of the table above it.
struct Found {
    // Has to match a Target's name exactly; a name that matches no row adds no job.
    std::string_view target;
    Damage damage;
    std::uint64_t seed;
};
// The seeds are those of the table at the time: the profile's cases start at 1000 and the first 13
// are damage to bytes, so 1015 is one of its five wrong types, at offsets 13 to 17.
constexpr std::array<Found, 5> found = {{
    {"profile", Damage::WrongType, 1015},              // a flag of another type: reset without a word
    {"profile", Damage::HugeValue, 1019},              // a count beyond every float: reset without a word
    {"key-value save file", Damage::FlipBits, 1076},   // refused without naming the file
    {"cached remote values", Damage::Directory, 1146}, // never moved aside, so never written again
    {"cached remote values", Damage::SymlinkLoop, 1147},
}};

TEST_F(DamagedData, EveryFileDamagedInTurnStillStartsSaysWhatIsWrongAndKeepsTheRest) {
    const Prepared p = prepared_;
    std::vector<ChildJob> jobs;
    std::uint64_t seed = 1000;
    for (const Target& t : targets())
        for (Damage d : damagesFor(t)) {
            // A copy for the closure. The job runs much later, when the counter has long moved on.
            const std::uint64_t s = seed++;
            jobs.push_back({t.name, [p, t, d, s](Channel& c) { damagedStart(c, p, t, d, s); }});
        }
    for (const Found& f : found)
        for (const Target& t : targets())
            if (t.name == f.target)
                jobs.push_back(
                    {t.name, [p, t, f](Channel& c) { damagedStart(c, p, t, f.damage, f.seed, "found"); }});
    for (Damage d : {Damage::FlipBits, Damage::Truncate, Damage::InsertBytes, Damage::WrongType,
                     Damage::HugeValue, Damage::HugeFile}) {
        const std::uint64_t s = seed++;
        jobs.push_back({"server answer", [p, d, s](Channel& c) { damagedServerAnswer(c, p, d, s); }});
    }
    for (int batch = 0; batch < 2; ++batch) {
        // Each batch reserves the thirty seeds it will use: after 248 table cases and six server
        // answers the first has 1254 to 1283 and the second 1284 to 1313.
        const std::uint64_t s = seed;
        seed += 30;
        jobs.push_back({"cloud copies", [p, s](Channel& c) { damagedCloudCopies(c, p, s, 30); }});
    }
    const auto started = std::chrono::steady_clock::now();
    expectNone(kerb::playtest::runInChildren(jobs, parallelChildren, childLimit));
    std::printf("%zu damaged starts and batches in %.1f s\n", jobs.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

TEST_F(DamagedData, AReadOnlyFolderStartsSaysSoAndIsLeftAsItWas) {
    const fs::path data = prepared_.root / "read-only";
    fs::copy(prepared_.pristine, data, fs::copy_options::recursive);
    // Done after the copy, which needs to write here.
    setModes(data, false);
    // The rights are dropped in the child alone, so the parent can still restore and delete the
    // folder. The order matters: groups first, then the group id, and the user id last, since
    // without root the other two calls would be refused.
    expectNone(kerb::playtest::runInChildren({{"read-only folder",
                                               [data](Channel& c) {
                                                   // Root writes anywhere; the game runs as nobody, as a
                                                   // player without rights would.
                                                   if (::geteuid() == 0 &&
                                                       (::setgroups(0, nullptr) != 0 ||
                                                        ::setgid(65534) != 0 || ::setuid(65534) != 0))
                                                       return c.fail("cannot give up root");
                                                   // Part of the system's text "Permission denied".
                                                   unwritableStart(c, data, "denied");
                                               }}},
                                             1, childLimit));
    setModes(data, true);
    const Holdings after = holdingsIn(data);
    EXPECT_EQ(lost(prepared_.holdings, after, 0), "");
}

TEST_F(DamagedData, AFullDiskStartsSaysSoAndLosesNothing) {
    // With 0 no file can take a single byte; with 200 a write can begin and break off partway,
    // which would leave a cut file if it went straight to its final place.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{200}}) {
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        const fs::path data = prepared_.root / ("full-" + std::to_string(limit));
        fs::copy(prepared_.pristine, data, fs::copy_options::recursive);
        expectNone(kerb::playtest::runInChildren({{"full disk",
                                                   [data, limit](Channel& c) {
                                                       // Going over the limit raises this signal, whose
                                                       // default action ends the process. When it is
                                                       // ignored, the write fails with an error instead, as
                                                       // the game would see on a full disk. Both settings
                                                       // belong to the child only, and its pipe to the
                                                       // parent is not subject to the limit.
                                                       std::signal(SIGXFSZ, SIG_IGN);
                                                       const rlimit files{limit, limit};
                                                       if (::setrlimit(RLIMIT_FSIZE, &files) != 0)
                                                           return c.fail("cannot limit file sizes");
                                                       // Part of the system's text "File too large", the
                                                       // error for a write beyond the limit.
                                                       unwritableStart(c, data, "large");
                                                   }}},
                                                 1, childLimit));
        // The run raised the coins to 4371 in memory, but none of that could be saved, so the disk
        // must still say 4321.
        EXPECT_EQ(lost(prepared_.holdings, holdingsIn(data), 0), "");
        // The next start, with room again, finds everything.
        expectNone(kerb::playtest::runInChildren({{"after the full disk",
                                                   [data](Channel& c) {
                                                       // A fresh child has the normal limit again, so this
                                                       // start reads the folder just as the cramped run
                                                       // left it.
                                                       Game g(data);
                                                       if (!g.reachPlay()) c.fail("never reached play");
                                                       if (Profile::CoinAmount() != 4321 ||
                                                           Profile::Level() != playedLevel)
                                                           c.fail("the profile changed");
                                                   }}},
                                                 1, childLimit));
    }
}

} // namespace
