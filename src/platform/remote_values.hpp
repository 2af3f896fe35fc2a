// The remote-values service: named texts that change the game without a new build, with defaults for the
// names that have no value. The game installs its defaults, fetches once, and activates what it fetched;
// reads give the activated value, else the default. Every step completes on a later frame.
//
// The local form fetches `remote.json` in the data folder (a flat object; no file means no values, so the
// defaults hold), or, when given an address, a flat JSON object from that HTTP(S) address. The last
// activated values are kept in `remote_active.json` and are in force from the start of the next run until
// a fetch is activated.
#pragma once

#include "engine/core/world.hpp"
#include "platform/completion_queue.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/http.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::platform {

// Whether the service can run on this device, and why not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
[[nodiscard]] std::string_view memberName(DependencyStatus status);

// The service project that the values belong to.
struct RemoteServiceOptions {
    std::string apiKey;
    std::string appId;
    std::string messageSenderId;
    std::string projectId;
};

// How the fetch itself ended.
enum class FetchOutcome { Completed, Faulted, Cancelled };

// What the service knows of the latest fetch.
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
struct FetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::Invalid;
    std::int64_t throttledEndUnixMillis = 0;
    std::int64_t fetchTimeUnixMillis = 0;
};

using RemoteTexts = std::map<std::string, std::string, std::less<>>;

class RemoteValues {
  public:
    RemoteValues() = default;
    RemoteValues(const RemoteValues&) = delete;
    RemoteValues& operator=(const RemoteValues&) = delete;
    virtual ~RemoteValues() = default;

    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Addresses the service through an instance of its own under `appName`, for the given project.
    virtual void createInstance(std::string_view appName, const RemoteServiceOptions& options) = 0;
    virtual void setDefaults(RemoteTexts defaults, std::function<void()> done) = 0;
    // Fetches anew, whatever an earlier fetch brought (no cached values are reused).
    virtual void fetch(std::function<void(FetchOutcome)> done) = 0;
    [[nodiscard]] virtual FetchInfo info() const = 0;
    // Puts the fetched values in force; `done` hears whether anything was waiting to be activated.
    virtual void activate(std::function<void(bool activated)> done) = 0;
    // The value in force for the key: the activated one, else the default; none when neither exists.
    [[nodiscard]] virtual std::optional<std::string> value(std::string_view key) const = 0;
};

class LocalRemoteValues final : public RemoteValues {
  public:
    static constexpr std::string_view localFileName = "remote.json";
    static constexpr std::string_view activeFileName = "remote_active.json";

    struct Options {
        // Empty: fetch `remote.json`.
        std::string url;
        std::chrono::milliseconds timeout{8000};
        std::size_t maxBytes = 256 * 1024;
    };

    // `http` may be null when no address is set.
    LocalRemoteValues(engine::World& world, FileSystem& fs, DurableWriter& writer,
                      std::filesystem::path dataFolder, HttpClient* http, Options options);
    ~LocalRemoteValues() override;

    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void createInstance(std::string_view appName, const RemoteServiceOptions& options) override;
    void setDefaults(RemoteTexts defaults, std::function<void()> done) override;
    void fetch(std::function<void(FetchOutcome)> done) override;
    [[nodiscard]] FetchInfo info() const override { return info_; }
    void activate(std::function<void(bool activated)> done) override;
    [[nodiscard]] std::optional<std::string> value(std::string_view key) const override;

  private:
    void fetchFile(std::function<void(FetchOutcome)> done);
    void fetchAddress(std::function<void(FetchOutcome)> done);
    // Records the fetch's end and reports it on a later frame.
    void fetched(std::optional<RemoteTexts> values, FetchFailureReason reason,
                 std::function<void(FetchOutcome)> done);

    engine::World& world_;
    FileSystem& fs_;
    DurableWriter& writer_;
    std::filesystem::path dataFolder_;
    HttpClient* http_;
    Options options_;
    CompletionQueue completions_;
    RemoteTexts defaults_;
    RemoteTexts active_;
    std::optional<RemoteTexts> fetched_;
    FetchInfo info_;
    std::optional<HttpRequestId> request_;
};

// The values of a flat JSON object as texts (a text as it stands, anything else as its JSON); none for
// text that is not a JSON object.
[[nodiscard]] std::optional<RemoteTexts> parseRemoteValues(std::string_view text);

} // namespace kerb::platform
