// The game-services provider: the player's sign-in, the leaderboards and a cloud slot for saved games.
// Every request completes on a later frame, on the main thread.
//
// The local form has one local player, who is signed in once asked to be. A player who signed in once is
// remembered in `player.json` in the data folder, so that a later run's sign-in without asking (the one at
// start-up) succeeds as a platform's silent sign-in does. Leaderboards are kept in
// `leaderboard.json` in the data folder, the best score of each player. A cloud slot is a file named after
// the slot in `cloud/` under the data folder, or in any folder a setting names (a synced one carries the
// saves to another machine); files are read and written off the main thread, each write whole or not at all.
#pragma once

#include "engine/core/world.hpp"
#include "platform/completion_queue.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::platform {

struct LeaderboardEntry {
    int rank = 0; // from 1
    std::string playerId;
    std::string playerName;
    std::int64_t score = 0;
    std::int64_t unixMillis = 0; // when the score was set
};

// A cloud slot as opened: its name, the description of its last write and when that was (0 for a slot
// that holds nothing yet).
struct SavedGame {
    std::string name;
    std::string description;
    std::int64_t modifiedUnixMillis = 0;
};

class GameServices {
  public:
    GameServices() = default;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
    virtual ~GameServices() = default;

    using Done = std::function<void(bool success)>;

    // --- sign-in: the platform's user first (interactive where the platform asks), then the game services.
    // `signIn` alone is the silent sign-in: it succeeds for a player the platform already knows.
    virtual void authenticate(Done done) = 0;
    virtual void signIn(Done done) = 0;
    [[nodiscard]] virtual bool isAuthenticated() const = 0;
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // Empty while not signed in.
    [[nodiscard]] virtual std::string playerId() const = 0;
    [[nodiscard]] virtual std::string playerName() const = 0;

    // --- leaderboards (signed in only)
    using SubmitDone = std::function<void(bool success, std::string_view error)>;
    virtual void submitScore(std::string_view board, std::int64_t score, SubmitDone done) = 0;
    // The best `count` entries, best first; none on failure.
    virtual void loadTopScores(std::string_view board, int count,
                               std::function<void(std::optional<std::vector<LeaderboardEntry>>)> done) = 0;

    // --- cloud slots (signed in only). A provider that can hold conflicting copies of a slot keeps the one
    // with the longest play time, and reads from its cache when offline.
    virtual void openSlot(std::string_view name, std::function<void(std::optional<SavedGame>)> done) = 0;
    // The slot's bytes (empty for a slot that holds nothing); none when they cannot be read.
    virtual void readSlot(const SavedGame& slot,
                          std::function<void(std::optional<std::vector<std::uint8_t>>)> done) = 0;
    virtual void writeSlot(const SavedGame& slot, std::vector<std::uint8_t> bytes, std::string description,
                           Done done) = 0;
};

class LocalGameServices final : public GameServices {
  public:
    static constexpr std::string_view leaderboardFileName = "leaderboard.json";
    static constexpr std::string_view playerFileName = "player.json";
    static constexpr std::string_view cloudFolderName = "cloud";

    struct Options {
        // Empty: `cloud/` in the data folder.
        std::filesystem::path cloudFolder;
        std::string playerName = "Player";
        int maxEntries = 100;
    };

    LocalGameServices(engine::World& world, FileSystem& fs, DurableWriter& writer,
                      std::filesystem::path dataFolder, Options options);
    // Waits for file work under way; its completions are dropped.
    ~LocalGameServices() override;

    void authenticate(Done done) override;
    void signIn(Done done) override;
    [[nodiscard]] bool isAuthenticated() const override { return authenticated_; }
    [[nodiscard]] bool isSignedIn() const override { return signedIn_; }
    [[nodiscard]] std::string playerId() const override;
    [[nodiscard]] std::string playerName() const override;

    void submitScore(std::string_view board, std::int64_t score, SubmitDone done) override;
    void loadTopScores(std::string_view board, int count,
                       std::function<void(std::optional<std::vector<LeaderboardEntry>>)> done) override;

    void openSlot(std::string_view name, std::function<void(std::optional<SavedGame>)> done) override;
    void readSlot(const SavedGame& slot,
                  std::function<void(std::optional<std::vector<std::uint8_t>>)> done) override;
    void writeSlot(const SavedGame& slot, std::vector<std::uint8_t> bytes, std::string description,
                   Done done) override;

    [[nodiscard]] std::filesystem::path slotFile(std::string_view name) const;
    // Waits at most `limit` for the file work under way to end: for tools and tests that have nothing else
    // to do between frames. Returns at once when there is none.
    void waitForWork(std::chrono::milliseconds limit) const;

  private:
    struct Jobs;
    // Runs `work` off the main thread and hands its result to `done` on a later frame.
    template <class R> void inBackground(std::function<R()> work, std::function<void(R)> done);
    // A plain file name: letters, digits, "_", "-" and ".", and not "." or "..".
    [[nodiscard]] static bool slotNameUsable(std::string_view name);
    void loadLeaderboards();
    void loadRememberedPlayer();

    engine::World& world_;
    FileSystem& fs_;
    DurableWriter& writer_;
    std::filesystem::path dataFolder_;
    Options options_;
    CompletionQueue completions_;
    std::shared_ptr<Jobs> jobs_;
    Json boards_ = Json::object(); // board id -> entries, best first
    bool authenticated_ = false;
    bool signedIn_ = false;
    bool remembered_ = false; // signed in on an earlier run
};

} // namespace kerb::platform
