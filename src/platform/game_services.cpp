/*
 * Provides sign-in, leaderboards and cloud slots from files on the local machine. Small state, the
 * known player and the boards, is loaded in the constructor, kept in memory and saved through the
 * `DurableWriter`. Slot files are read and written by background jobs that `inBackground` chains
 * one after another. Callers get their answers through callbacks: posted to `completions_` when no
 * file work is needed, or run by the Services phase handler once a job has finished. Scores and
 * slots are refused until `signIn` has succeeded.
 */
#include "platform/game_services.hpp"

#include "platform/base64.hpp"
#include "platform/json_io.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {
namespace {

constexpr std::string_view localPlayerId = "local-player";

// A file of the data folder's that may not be there yet; a failure other than its absence is logged.
std::optional<std::string> readIfThere(FileSystem& fs, const std::filesystem::path& file,
                                       std::string_view what) {
    std::error_code error;
    auto text = fs.readFile(file, error);
    // Absence is the normal first start, so it stays out of the log.
    if (!text && error != std::errc::no_such_file_or_directory)
        spdlog::warn("{}: cannot read {}: {}", what, file.string(), error.message());
    return text;
}

// The slot as its file holds it: the description, the time of the write and the bytes in Base64.
struct SlotFile {
    std::string description;
    std::int64_t modified = 0;
    std::vector<std::uint8_t> bytes;
};

std::optional<SlotFile> parseSlot(std::string_view text) {
    const auto json = parseJsonBounded(text);
    if (!json || !json->is_object()) return std::nullopt;
    // Only "data" is required: without it, or when it is not valid Base64, the slot counts as
    // damaged. A missing description or time falls back to an empty text or 0.
    auto data = memberAs<std::string>(*json, "data");
    auto bytes = data ? base64Decode(*data) : std::nullopt;
    if (!bytes) return std::nullopt;
    return SlotFile{memberAs<std::string>(*json, "description").value_or(""),
                    memberAs<std::int64_t>(*json, "modified").value_or(0), std::move(*bytes)};
}

// The slot file's content; no value (logged) when it cannot be read, an empty slot when it is missing.
std::optional<SlotFile> readSlotFile(FileSystem& fs, const std::filesystem::path& file) {
    std::error_code error;
    const auto text = fs.readFile(file, error);
    if (!text) {
        // A slot never written is a valid empty one, so that opening a new name succeeds; no value
        // is left for unreadable or damaged files.
        if (error == std::errc::no_such_file_or_directory) return SlotFile{};
        spdlog::warn("cloud slot: cannot read {}: {}", file.string(), error.message());
        return std::nullopt;
    }
    auto slot = parseSlot(*text);
    if (!slot) spdlog::warn("cloud slot: {} is damaged", file.string());
    return slot;
}

} // namespace

// File work runs one job at a time, in order, off the main thread; the world's Services phase hands each
// finished job's result over on a frame after the one that asked for it.
struct LocalGameServices::Jobs {
    struct Job {
        std::shared_future<void> work;
        // Frame in which the job was started; its result is held back until a later one.
        std::uint64_t askedInFrame = 0;
        std::function<void()> report;
    };
    std::vector<Job> running;
    // The newest job, kept apart from `running` because the next job must wait for it even if it
    // has already been reported.
    std::shared_future<void> last;
    // Set by the destructor; from then on no report runs.
    bool ended = false;
};

LocalGameServices::LocalGameServices(engine::World& world, FileSystem& fs, DurableWriter& writer,
                                     std::filesystem::path dataFolder, Options options)
    : world_(world), fs_(fs), writer_(writer), dataFolder_(std::move(dataFolder)),
      options_(std::move(options)), completions_(world), jobs_(std::make_shared<Jobs>()) {
    if (options_.cloudFolder.empty()) options_.cloudFolder = dataFolder_ / cloudFolderName;
    // The handler holds only a weak pointer, so it does nothing once the services are gone, even
    // if the world still calls it.
    world.onPhase(engine::Phase::Services, [weak = std::weak_ptr<Jobs>(jobs_), &world] {
        const auto jobs = weak.lock();
        if (!jobs || jobs->ended) return;
        const std::uint64_t frame = world.time().frameCount;
        for (std::size_t i = 0; i < jobs->running.size();) {
            Jobs::Job& job = jobs->running[i];
            // A job asked for in frame 7 is reported in frame 8 at the earliest, even if it
            // finished at once, so a callback never runs in the frame of its request.
            if (job.askedInFrame >= frame ||
                job.work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++i;
                continue;
            }
            // The report is moved out and the job erased before the call, because the callback may
            // start another job, and the growing vector would leave `job` dangling. The index
            // stays, as the next job has moved into its place.
            auto report = std::move(job.report);
            jobs->running.erase(jobs->running.begin() + static_cast<std::ptrdiff_t>(i));
            report();
            // The callback may have destroyed the services; the local `jobs` pointer keeps this
            // state alive for the check.
            if (jobs->ended) return;
        }
    });
    loadLeaderboards();
    loadRememberedPlayer();
}

LocalGameServices::~LocalGameServices() {
    // Jobs already started are finished, since they use the file system by reference and a slot
    // write should not be cut off, but their callbacks are dropped.
    jobs_->ended = true;
    for (const Jobs::Job& job : jobs_->running)
        job.work.wait();
}

void LocalGameServices::waitForWork(std::chrono::milliseconds limit) const {
    // Each job waits for the one before it, so waiting for the last covers them all. Results still
    // arrive only through the Services phase.
    if (!jobs_->running.empty()) jobs_->running.back().work.wait_for(limit);
}

// Runs `work` on another thread and later gives its result to `done` in the Services phase. `Jobs`
// has no lock, so the thread touches only what its lambda captured: the previous job's future and
// the shared place for the result.
template <class R>
void LocalGameServices::inBackground(std::function<R()> work, std::function<void(R)> done) {
    auto result = std::make_shared<std::optional<R>>();
    auto previous = jobs_->last;
    jobs_->last = std::async(std::launch::async, [previous, result, work = std::move(work)] {
                      // This wait is what keeps jobs in order: a read asked for after a write sees
                      // the written file.
                      if (previous.valid()) previous.wait();
                      *result = work();
                  }).share();
    // The report runs only once the future is ready, so the result is complete when it is moved
    // out.
    jobs_->running.push_back({jobs_->last, world_.time().frameCount,
                              [result, done = std::move(done)] { done(std::move(**result)); }});
}

// --- sign-in -------------------------------------------------------------------------------------------

void LocalGameServices::authenticate(Done done) {
    completions_.post([this, done = std::move(done)] {
        authenticated_ = true;
        done(true);
    });
}

void LocalGameServices::signIn(Done done) {
    // A remembered player gets in directly. A new one gets false until the completion of
    // `authenticate` has run; the next sign-in then succeeds and stores the player file, so later
    // starts remember them.
    completions_.post([this, done = std::move(done)] {
        // The platform knows a player who signed in before, and lets them in without asking.
        if (remembered_) authenticated_ = true;
        signedIn_ = authenticated_;
        if (!signedIn_)
            spdlog::info("game services: no player known yet; signing in needs the player to ask");
        if (signedIn_ && !remembered_) {
            writer_.submit(dataFolder_ / playerFileName, dumpCompact(Json{{"id", localPlayerId}}));
            remembered_ = true;
        }
        done(signedIn_);
    });
}

void LocalGameServices::loadRememberedPlayer() {
    const auto file = dataFolder_ / playerFileName;
    const auto text = readIfThere(fs_, file, "game services");
    if (!text) return;
    const auto json = parseJsonBounded(*text);
    // Being remembered does not sign the player in; it only lets `signIn` succeed without
    // `authenticate`. With any other content this stays false, and the next successful sign-in
    // replaces the file.
    remembered_ = json && memberAs<std::string>(*json, "id") == std::string(localPlayerId);
    if (!remembered_)
        spdlog::warn("game services: {} names no player; the player signs in again", file.string());
}

std::string LocalGameServices::playerId() const {
    return signedIn_ ? std::string(localPlayerId) : std::string();
}

std::string LocalGameServices::playerName() const {
    return signedIn_ ? options_.playerName : std::string();
}

// --- leaderboards --------------------------------------------------------------------------------------

void LocalGameServices::loadLeaderboards() {
    const auto file = dataFolder_ / leaderboardFileName;
    const auto text = readIfThere(fs_, file, "leaderboards");
    if (!text) return;
    // The top level must be an object, as it maps board names to arrays of entries.
    if (auto json = parseJsonBounded(*text); json && json->is_object()) {
        boards_ = std::move(*json);
        return;
    }
    spdlog::warn("leaderboards: {} is damaged; it is kept as .damaged and the boards start empty",
                 file.string());
    // `kept` holds an error code, so this branch is the failure. The file is moved aside now
    // because `submitScore` later writes all boards to the same name.
    if (auto kept = keepDamaged(fs_, file))
        spdlog::error("could not keep {}: {}", file.string(), kept.message());
}

// `done` gets true for any score from a signed-in player, even one that changes nothing: with a
// best of 120, a 100 is accepted but not stored. Nor does true mean that the file is written yet,
// as the writer may still be busy with it.
void LocalGameServices::submitScore(std::string_view board, std::int64_t score, SubmitDone done) {
    if (!signedIn_) {
        completions_.post([done = std::move(done)] { done(false, "NotSignedIn"); });
        return;
    }
    Json& entries = boards_[std::string(board)];
    // A board not seen before starts as null and becomes an empty list; a value of another type is
    // replaced in the same way.
    if (!entries.is_array()) entries = Json::array();
    const auto mine = std::ranges::find_if(
        entries, [](const Json& e) { return memberAs<std::string>(e, "id") == std::string(localPlayerId); });
    // Each board holds one entry for the player, replaced only by a strictly higher score, so
    // repeating the best keeps its earlier time.
    const bool better = mine == entries.end() || memberAs<std::int64_t>(*mine, "score").value_or(0) < score;
    if (better) {
        const Json entry = {{"id", localPlayerId},
                            {"name", options_.playerName},
                            {"score", score},
                            {"time", world_.wallClock().nowUnixMillis()}};
        if (mine == entries.end())
            entries.push_back(entry);
        else
            *mine = entry;
        const auto scoreOf = [](const Json& e) { return memberAs<std::int64_t>(e, "score").value_or(0); };
        // Highest first. The sort is stable, so a new entry with an equal score goes behind those
        // already there: a 200 added to 300, 200 comes third.
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const Json& a, const Json& b) { return scoreOf(a) > scoreOf(b); });
        // The cut may hit the entry just added: with room for 3, a new fourth place is dropped
        // again.
        if (entries.size() > static_cast<std::size_t>(options_.maxEntries))
            entries.erase(entries.begin() + options_.maxEntries, entries.end());
        writer_.submit(dataFolder_ / leaderboardFileName, dumpCompact(boards_));
    }
    completions_.post([done = std::move(done)] { done(true, ""); });
}

void LocalGameServices::loadTopScores(
    std::string_view board, int count,
    std::function<void(std::optional<std::vector<LeaderboardEntry>>)> done) {
    if (!signedIn_) {
        completions_.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    std::vector<LeaderboardEntry> top;
    // An unknown board gives an empty list; no value is kept for a player who is not signed in.
    if (const auto it = boards_.find(board); it != boards_.end() && it->is_array())
        for (const Json& e : *it) {
            if (static_cast<int>(top.size()) >= count) break;
            // The rank is the position in the stored order, which `submitScore` sorted, so equal
            // scores get different ranks.
            top.push_back({static_cast<int>(top.size()) + 1, memberAs<std::string>(e, "id").value_or(""),
                           memberAs<std::string>(e, "name").value_or(""),
                           memberAs<std::int64_t>(e, "score").value_or(0),
                           memberAs<std::int64_t>(e, "time").value_or(0)});
        }
    completions_.post([done = std::move(done), top = std::move(top)]() mutable { done(std::move(top)); });
}

// --- cloud slots ---------------------------------------------------------------------------------------

bool LocalGameServices::slotNameUsable(std::string_view name) {
    // Without separators, and with "." and ".." excluded, a name can only mean an entry directly
    // in the cloud folder: "save-1.dat" passes, "a/b" does not.
    return !name.empty() && name != "." && name != ".." && std::ranges::all_of(name, [](char c) {
        // `isalnum` is undefined for negative values, which a plain `char` can hold for bytes
        // above 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// The name must have passed `slotNameUsable`; the slot methods check it before they come here.
std::filesystem::path LocalGameServices::slotFile(std::string_view name) const {
    return options_.cloudFolder / std::string(name);
}

void LocalGameServices::openSlot(std::string_view name, std::function<void(std::optional<SavedGame>)> done) {
    if (!signedIn_ || !slotNameUsable(name)) {
        if (signedIn_) spdlog::warn("cloud slot: refused the slot name \"{}\"", name);
        completions_.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    inBackground<std::optional<SavedGame>>(
        [&fs = fs_, file = slotFile(name), name = std::string(name)]() -> std::optional<SavedGame> {
            // The whole file is read and decoded even though only the description and time are
            // passed on, so a damaged slot already fails on opening.
            const auto slot = readSlotFile(fs, file);
            if (!slot) return std::nullopt;
            return SavedGame{name, slot->description, slot->modified};
        },
        std::move(done));
}

void LocalGameServices::readSlot(const SavedGame& slot,
                                 std::function<void(std::optional<std::vector<std::uint8_t>>)> done) {
    if (!signedIn_ || !slotNameUsable(slot.name)) {
        completions_.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    inBackground<std::optional<std::vector<std::uint8_t>>>(
        [&fs = fs_, file = slotFile(slot.name)]() -> std::optional<std::vector<std::uint8_t>> {
            auto content = readSlotFile(fs, file);
            if (!content) return std::nullopt;
            // For a slot that was never written this is an empty list, not a missing value.
            return std::move(content->bytes);
        },
        std::move(done));
}

void LocalGameServices::writeSlot(const SavedGame& slot, std::vector<std::uint8_t> bytes,
                                  std::string description, Done done) {
    if (!signedIn_ || !slotNameUsable(slot.name)) {
        completions_.post([done = std::move(done)] { done(false); });
        return;
    }
    // The text is built before the job starts, so "modified" is the time of the request and not of
    // the write. Of `slot`, only the name is used.
    const Json content = {{"description", std::move(description)},
                          {"modified", world_.wallClock().nowUnixMillis()},
                          {"data", base64Encode(bytes)}};
    inBackground<bool>(
        [&fs = fs_, file = slotFile(slot.name), text = dumpCompact(content)] {
            // Written directly and not through `writer_`, so that `done` learns whether this very
            // write succeeded.
            if (const auto error = replaceFile(fs, file, text)) {
                spdlog::warn("cloud slot: cannot write {}: {}", file.string(), error.message());
                return false;
            }
            return true;
        },
        std::move(done));
}

} // namespace kerb::platform
