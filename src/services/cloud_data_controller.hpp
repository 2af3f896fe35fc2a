// The cloud save: the player's three save files copied into one cloud slot of the game services, and
// brought back. The settings start both directions; a downloaded copy is previewed, and when the player
// accepts it the sync scene restores it and reloads the player data. The start-up step that loads the local
// profile lives here too. The preferences are not part of the cloud save.
//
// The slot's bytes are ASCII text: three parts joined by `Separator`, each Base64 of GZip of a file's text,
// in this order: the profile file (encrypted, as stored), the typed store's file and the key-value save file.
// A missing file counts as empty text.
//
// A restore is all or nothing. It reads and checks all three parts before it touches a file, and refuses a
// copy with fewer than three parts, a part that does not decompress or holds no JSON object, and a profile
// that is missing or does not decrypt. It then writes the checked texts to a journal, applies them (each
// file replaced whole) and removes the journal; a run that starts with a journal left by one that was
// killed finishes the restore first. The player is never left without a profile, nor with half a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::services {

// The three texts of a cloud copy.
struct CloudParts {
    std::string profile;
    std::string store;
    std::string save;
};

class CloudDataController {
  public:
    CloudDataController() = delete;

    static constexpr std::string_view SlotName = "parvelodata";
    static constexpr std::string_view Separator = "qorv_vandrel_2024";
    static constexpr std::string_view JournalFile = "restore.journal";
    static constexpr std::string_view SyncPreference = "sync_data";

    using LoadDone = std::function<void(bool success, std::string_view data, std::string_view time)>;
    using CommitDone = std::function<void(bool success)>;

    // --- start-up
    // Finishes a restore that a killed run left, loads the profile, sets its level count and raises
    // `isSyncDataComplete`.
    static void UseLocalData();
    [[nodiscard]] static bool isSyncDataComplete();

    // --- the cloud slot (answers on a later frame; at once when the player is not signed in)
    // Success gives the copy's text and its last write as local "yyyy/MM/dd HH:mm:ss". Failure gives
    // "error" when the slot cannot be opened or read, and empty texts when it holds nothing.
    static void LoadCloudData(LoadDone callback);
    static void CommitData(CommitDone callback);
    // Only the newest callback of each kind is held: a later request replaces it.
    static void SubscribeLoadCloudData(LoadDone callback);
    static void UnsubscribeLoadCloudData();
    static void SubscribeCommitData(CommitDone callback);
    static void UnsubscribeCommitData();
    // The last downloaded copy, kept for the restore.
    [[nodiscard]] static const std::string& loadedData();

    // --- the restore
    // Restores `loadedData` onto the device and reloads the profile; false (nothing changed) when the copy
    // is refused or cannot be written. The caller reloads the key-value save file afterwards.
    static bool SyncLoadedData();
    // The three texts of a copy, checked as a restore checks them; none when the copy is refused.
    [[nodiscard]] static std::optional<CloudParts> ReadParts(std::string_view blob);
    // The first part's text (the encrypted profile) of a copy; empty when it is blank, none when it does
    // not decompress.
    [[nodiscard]] static std::optional<std::string> ProfilePart(std::string_view blob);

    // --- the local files
    [[nodiscard]] static std::vector<std::uint8_t> LocalDataToBytes();
    [[nodiscard]] static std::string LocalDataToString();
    // A file of the data folder by plain name: its text, or empty when it is missing or blank.
    [[nodiscard]] static std::string LoadDataFromFile(std::string_view fileName);
    // Replaces the file of the data folder (a plain name) with the text, whole.
    static bool SaveFile(std::string_view fileName, std::string_view text);

    // The preference "sync_data" is 1. Nothing uses it.
    [[nodiscard]] static bool isCloudDataSync();
    static void isCloudDataSync(bool value);
};

} // namespace kerb::services
