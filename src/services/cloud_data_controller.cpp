/*
 * Packs the profile, the typed store and the key-value save into one text for a cloud slot, and
 * restores all three from such a text. `LoadCloudData` only fetches the text into the state;
 * `SyncLoadedData` must follow to check it and put it in place. A restore first writes a journal
 * with all three texts, then the stores, and removes the journal last, so `UseLocalData` can
 * finish an interrupted one at the next start. The state belongs to the current world and holds
 * one load and one commit callback, where a new one replaces the old.
 */
#include "services/cloud_data_controller.hpp"

#include "data/data_services.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "platform/json_io.hpp"
#include "platform/local_stores.hpp"
#include "platform/typed_store.hpp"
#include "services/network_providers.hpp"
#include "services/service_hooks.hpp"

#include <chrono>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace kerb::services {
namespace {

using data::MyGameSave;
using data::Profile;

struct State {
    bool isSyncDataComplete = false;
    std::string loadedData;
    CloudDataController::LoadDone load;
    CloudDataController::CommitDone commit;
};

engine::World* world() {
    engine::World* w = engine::World::current();
    if (!w) spdlog::error("the cloud save is used with no world");
    return w;
}

// Without a world the callers get a shared fallback, so the reference is valid in either case;
// what is written there does not reach the state of a world.
State& state() {
    static State none;
    engine::World* w = world();
    return w ? w->statics<State>() : none;
}

// Gives null unless the services exist, are authenticated and are signed in; loading and
// committing both pass through this test first.
platform::GameServices* signedInServices() {
    engine::World* w = world();
    platform::GameServices* games = w ? NetworkProviders::Of(*w).gameServices : nullptr;
    return games && games->isAuthenticated() && games->isSignedIn() ? games : nullptr;
}

const data::DataServices* files() {
    engine::World* w = world();
    if (!w) return nullptr;
    const data::DataServices& s = data::DataServices::Of(*w);
    return s.fileSystem && s.writer ? &s : nullptr;
}

platform::TypedStore* typedStore() {
    engine::World* w = world();
    return w ? platform::LocalStores::Of(*w).typedStore : nullptr;
}

// Local time as "yyyy/MM/dd HH:mm:ss".
std::string localTimeText(std::int64_t unixMillis) {
    // The offset is asked for the moment being shown, not for now, so a time from another part of
    // the year gets the offset of its own date.
    engine::World* w = world();
    const std::int64_t offset = w ? w->wallClock().utcOffsetSeconds(unixMillis / 1000) : 0;
    using namespace std::chrono;
    // The offset is added first and the sum is then split as if it were UTC: 0 ms with an offset
    // of 3600 s gives "1970/01/01 01:00:00". `floor` also holds before 1970: -1000 ms with no
    // offset gives "1969/12/31 23:59:59".
    const auto at = sys_seconds(seconds(unixMillis / 1000 + offset));
    const auto day = floor<days>(at);
    const year_month_day date(day);
    const hh_mm_ss time(at - day);
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::string localNowText() {
    engine::World* w = world();
    return localTimeText(w ? w->wallClock().nowUnixMillis() : 0);
}

// A name must be a single path element: "a/b" and ".." are refused, so the callers do not leave
// the data folder through them.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Blank text passes because a store that was empty when the copy was made is a valid part of it.
bool isObjectOrBlank(std::string_view text) {
    if (platform::isBlank(text)) return true;
    const auto json = platform::parseJsonBounded(text);
    return json && json->is_object();
}

// Why the texts cannot be restored; empty when they can.
std::string refusal(const CloudParts& parts) {
    // Only the profile is required; the other two parts may be blank.
    if (platform::isBlank(parts.profile)) return "it holds no profile";
    // The profile part is still encrypted here. Failed decryption, broken JSON and JSON that is
    // not an object all give the same reason.
    const auto plain = Profile::GetUserJsonData(parts.profile);
    const auto profile = plain ? platform::parseJsonBounded(*plain) : std::nullopt;
    if (!profile || !profile->is_object()) return "its profile does not decrypt";
    // A trial read: the resulting data is dropped and only the list of unreadable values counts,
    // so a bad value is found before a local store is touched.
    std::vector<std::string> unreadable;
    (void)Profile::UserData::FromJson(*profile, &unreadable);
    if (!unreadable.empty())
        return "its profile holds values that cannot be read (" + unreadable.front() + ")";
    if (!isObjectOrBlank(parts.store)) return "its typed store is not a JSON object";
    if (!isObjectOrBlank(parts.save)) return "its key-value save file is not a JSON object";
    return {};
}

std::filesystem::path journalPath(const data::DataServices& s) {
    return s.dataFolder / CloudDataController::JournalFile;
}

std::string journalText(const CloudParts& parts) {
    // The member names must match those in `partsOfJournal`, which reads this text back after an
    // interrupted run.
    return platform::dumpCompact(
        platform::Json{{"profile", parts.profile}, {"store", parts.store}, {"save", parts.save}});
}

std::optional<CloudParts> partsOfJournal(std::string_view text) {
    const auto json = platform::parseJsonBounded(text);
    if (!json || !json->is_object()) return std::nullopt;
    auto profile = platform::memberAs<std::string>(*json, "profile");
    auto store = platform::memberAs<std::string>(*json, "store");
    auto save = platform::memberAs<std::string>(*json, "save");
    // Tests whether each member was read as a string, not whether it holds text: an empty "store"
    // is accepted, a missing one is not.
    if (!profile || !store || !save) return std::nullopt;
    return CloudParts{std::move(*profile), std::move(*store), std::move(*save)};
}

// Puts checked texts in place of the three stores, each file replaced whole, and waits until they are on
// disk. The stores in memory take the texts too, so nothing older is written over them later.
bool apply(const data::DataServices& s, const CloudParts& parts) {
    // Each call stands to the left of `&& ok`, so every present store is attempted even after
    // another has failed, and one failure still makes the result false.
    platform::TypedStore* store = typedStore();
    bool ok = store && store->replaceFileText(parts.store);
    ok = MyGameSave::ReplaceFileText(parts.save) && ok;
    ok = Profile::ReplaceFileText(parts.profile) && ok;
    s.writer->submit(s.dataFolder / Profile::SaveFile, parts.profile);
    // `flush` comes first for the same reason: it waits for the submitted profile even when `ok`
    // is already false.
    return s.writer->flush() && ok;
}

void removeJournal(const data::DataServices& s) {
    const auto journal = journalPath(s);
    if (auto error = s.fileSystem->remove(journal))
        spdlog::error("could not remove {}: {}", journal.string(), error.message());
    // The removal has to reach the disk too. A journal that came back after a crash would make the
    // next start put its old texts over newer data.
    s.fileSystem->syncFolder(s.dataFolder);
}

// A journal left by a run that ended during a restore: the restore is finished now.
void finishInterruptedRestore(const data::DataServices& s) {
    const auto journal = journalPath(s);
    std::error_code error;
    const auto text = s.fileSystem->readFile(journal, error);
    if (!text) {
        // No journal is the normal case and passes silently; other read errors are logged and the
        // journal is left where it is.
        if (error != std::errc::no_such_file_or_directory)
            spdlog::error("cannot read {}: {}", journal.string(), error.message());
        return;
    }
    const auto parts = partsOfJournal(*text);
    // The journal goes through the same checks as a fresh cloud copy, since it is about to replace
    // all the local data.
    if (!parts || !refusal(*parts).empty()) {
        spdlog::error("{} is damaged; it is kept as .damaged and the local data stays", journal.string());
        if (auto kept = platform::keepDamaged(*s.fileSystem, journal))
            spdlog::error("could not keep {}: {}", journal.string(), kept.message());
        return;
    }
    spdlog::warn("a restore from the cloud was interrupted; it is finished now");
    // The journal goes only after a full success. Repeating the restore does no harm, because it
    // writes the same texts again.
    if (apply(s, *parts))
        removeJournal(s);
    else
        spdlog::error("the interrupted restore could not be written; it is tried again at the next start");
}

std::string asciiText(const std::vector<std::uint8_t>& bytes) {
    // The text keeps the length of the input, and a byte of 0x80 or above stays '?': the bytes
    // 0x41 0xC3 become "A?".
    std::string text(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
    return text;
}

void answerLoad(bool success, std::string_view data, std::string_view time) {
    // A copy, since the callback may hand in a new one.
    if (const CloudDataController::LoadDone held = state().load) held(success, data, time);
}

void answerCommit(bool success) {
    // Held as a copy, so the callback can subscribe or unsubscribe while it runs without
    // destroying itself.
    if (const CloudDataController::CommitDone held = state().commit) held(success);
}

} // namespace

// --- start-up ------------------------------------------------------------------------------------------

void CloudDataController::UseLocalData() {
    // Must come before `Profile::Initialize`, so that the profile starts from the restored file
    // and not from the one being replaced.
    if (const data::DataServices* s = files()) finishInterruptedRestore(*s);
    Profile::Initialize();
    if (engine::World* w = world())
        if (const auto count = ServiceHooks::Of(*w).LevelCount()) Profile::MaxLevel(*count);
    // Says that the local data is ready for use; it is set whether or not a cloud copy was ever
    // loaded.
    state().isSyncDataComplete = true;
}

bool CloudDataController::isSyncDataComplete() {
    return state().isSyncDataComplete;
}

// --- the cloud slot ------------------------------------------------------------------------------------

void CloudDataController::LoadCloudData(LoadDone callback) {
    platform::GameServices* games = signedInServices();
    if (!games) {
        // Without a sign-in the callback is answered at once and not stored, so an earlier
        // subscription stays in place.
        if (callback) callback(false, "error", "");
        return;
    }
    // Takes the same place as `SubscribeLoadCloudData`: an empty callback given here clears the
    // subscription.
    state().load = std::move(callback);
    spdlog::info("start load cloud data");
    games->openSlot(SlotName, [games](std::optional<platform::SavedGame> slot) {
        if (!slot) {
            answerLoad(false, "error", "");
            return;
        }
        // The time is copied into the lambda because `slot` may be gone when the bytes arrive.
        games->readSlot(
            *slot, [modified = slot->modifiedUnixMillis](std::optional<std::vector<std::uint8_t>> bytes) {
                // A failed read answers with "error", an empty slot with no text, so a caller can
                // tell a new player from a fault. `loadedData` changes only on success and keeps
                // its earlier text otherwise.
                if (!bytes) {
                    answerLoad(false, "error", "");
                } else if (bytes->empty()) {
                    answerLoad(false, "", "");
                } else {
                    state().loadedData = asciiText(*bytes);
                    answerLoad(true, state().loadedData, localTimeText(modified));
                }
            });
    });
}

void CloudDataController::CommitData(CommitDone callback) {
    platform::GameServices* games = signedInServices();
    if (!games) {
        if (callback) callback(false);
        return;
    }
    state().commit = std::move(callback);
    games->openSlot(SlotName, [games](std::optional<platform::SavedGame> slot) {
        spdlog::info("commit save game opened");
        if (!slot) {
            answerCommit(false);
            return;
        }
        spdlog::info("commit save status success");
        // The local data is packed once the slot is open, not when the commit was asked for, so
        // changes made in between are included.
        games->writeSlot(*slot, LocalDataToBytes(), "saved game at " + localNowText(), [](bool written) {
            spdlog::info(written ? "file successfully saved to the cloud"
                                 : "file failed to saved to the cloud");
            answerCommit(written);
        });
    });
}

// There is one place for the callback: a second subscriber, or a later `LoadCloudData`, replaces
// the first.
void CloudDataController::SubscribeLoadCloudData(LoadDone callback) {
    state().load = std::move(callback);
}
void CloudDataController::UnsubscribeLoadCloudData() {
    state().load = nullptr;
}
void CloudDataController::SubscribeCommitData(CommitDone callback) {
    state().commit = std::move(callback);
}
void CloudDataController::UnsubscribeCommitData() {
    state().commit = nullptr;
}

const std::string& CloudDataController::loadedData() {
    return state().loadedData;
}

// --- the restore ---------------------------------------------------------------------------------------

std::optional<std::string> CloudDataController::ProfilePart(std::string_view blob) {
    // With no separator `find` gives `npos` and the whole text is taken as the profile part.
    const std::string_view first = blob.substr(0, blob.find(Separator));
    // A blank part gives an empty string, which differs from none, the answer when decompression
    // fails. The text returned is not yet decrypted.
    if (platform::isBlank(first)) return std::string();
    return platform::TypedStore::decompress(first);
}

std::optional<CloudParts> CloudDataController::ReadParts(std::string_view blob) {
    std::vector<std::string> texts;
    // Takes at most three parts. With S as the separator, "aSbScSd" gives a, b and c and never
    // looks at d, while "aSb" ends after two parts and is refused below.
    for (std::size_t at = 0; texts.size() < 3;) {
        const std::size_t end = blob.find(Separator, at);
        // With no further separator the count is `npos`, so the last piece runs to the end of the
        // text.
        const std::string_view piece = blob.substr(at, end == std::string_view::npos ? end : end - at);
        auto text = platform::isBlank(piece) ? std::optional<std::string>("")
                                             : platform::TypedStore::decompress(piece);
        if (!text) {
            spdlog::warn("refused a cloud copy: part {} does not decompress", texts.size());
            return std::nullopt;
        }
        texts.push_back(std::move(*text));
        if (end == std::string_view::npos) break;
        at = end + Separator.size();
    }
    if (texts.size() < 3) {
        spdlog::warn("refused a cloud copy of {} parts; it needs three", texts.size());
        return std::nullopt;
    }
    CloudParts parts{std::move(texts[0]), std::move(texts[1]), std::move(texts[2])};
    if (const std::string why = refusal(parts); !why.empty()) {
        spdlog::warn("refused a cloud copy: {}", why);
        return std::nullopt;
    }
    return parts;
}

bool CloudDataController::SyncLoadedData() {
    const data::DataServices* s = files();
    // Checked before the journal is written, because `apply` cannot succeed without the typed
    // store and would leave a journal behind.
    if (!s || !typedStore()) {
        spdlog::error("the restore has no data folder or typed store; nothing is restored");
        return false;
    }
    // Before any load the text is empty; it counts as one blank part, so the restore is refused
    // and nothing changes.
    const auto parts = ReadParts(state().loadedData);
    if (!parts) return false;
    // Until the journal is whole on disk nothing has changed; from then on the restore is finished, by
    // this run or by the next one.
    if (auto error = platform::replaceFile(*s->fileSystem, journalPath(*s), journalText(*parts))) {
        spdlog::error("the restore cannot write its journal: {}; nothing is restored", error.message());
        return false;
    }
    // The journal stays on disk here on purpose: `UseLocalData` finds it and applies it again.
    if (!apply(*s, *parts)) {
        spdlog::error("the restore could not be written in full; it is finished at the next start");
        return false;
    }
    // Must precede `UseLocalData`, which would otherwise find the journal and run the same restore
    // a second time.
    removeJournal(*s);
    UseLocalData();
    return true;
}

// --- the local files -----------------------------------------------------------------------------------

std::string CloudDataController::LocalDataToString() {
    // Text of nothing but blanks is packed as an empty string, so the part is still there and the
    // count of three holds.
    const auto part = [](std::string text) {
        return platform::TypedStore::compress(platform::isBlank(text) ? std::string() : text);
    };
    const platform::TypedStore* store = typedStore();
    // The order profile, typed store, save is the one `ReadParts` relies on; the parts carry no
    // names. A missing typed store gives an empty part, which a restore accepts.
    return part(Profile::FileText()) + std::string(Separator) +
           part(store ? store->fileText() : std::string()) + std::string(Separator) +
           part(MyGameSave::FileText());
}

std::vector<std::uint8_t> CloudDataController::LocalDataToBytes() {
    const std::string text = LocalDataToString();
    return {text.begin(), text.end()};
}

// A refused name, a missing or unreadable file and a blank one all give an empty string, and none
// of them is logged.
std::string CloudDataController::LoadDataFromFile(std::string_view fileName) {
    const data::DataServices* s = files();
    if (!s || !isPlainFileName(fileName)) return {};
    std::error_code error;
    auto text = s->fileSystem->readFile(s->dataFolder / std::string(fileName), error);
    return text && !platform::isBlank(*text) ? std::move(*text) : std::string();
}

bool CloudDataController::SaveFile(std::string_view fileName, std::string_view text) {
    const data::DataServices* s = files();
    if (!s || !isPlainFileName(fileName)) return false;
    // The file is replaced as a whole, so the text must be its complete new content and not an
    // addition.
    if (auto error = platform::replaceFile(*s->fileSystem, s->dataFolder / std::string(fileName), text)) {
        spdlog::error("could not write {}: {}", fileName, error.message());
        return false;
    }
    return true;
}

bool CloudDataController::isCloudDataSync() {
    engine::World* w = world();
    const platform::Preferences* p = w ? platform::LocalStores::Of(*w).preferences : nullptr;
    // Only the value 1 counts as synced; without a world or preferences the answer is false.
    return p && p->getInt(SyncPreference) == 1;
}

void CloudDataController::isCloudDataSync(bool value) {
    engine::World* w = world();
    if (platform::Preferences* p = w ? platform::LocalStores::Of(*w).preferences : nullptr) {
        p->setInt(SyncPreference, value ? 1 : 0);
        // Saved with each change, so the flag does not wait for some later save of the
        // preferences.
        p->save();
    }
}

} // namespace kerb::services
