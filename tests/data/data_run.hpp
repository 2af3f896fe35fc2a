// One run of the player data on a data folder: the writer, the save files and the settings that the app
// would own, and a world with a virtual clock that is told about them. Destroying it and making another on
// the same folder is a restart. The world goes first, so that its quit step still finds the writer.
#pragma once

#include "data/data_services.hpp"
#include "data/security.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace kerb::data::testing {

inline constexpr const char* testPassPhrase = "a phrase for tests";
// 2024-03-05 14:07:09 UTC, one hour east of UTC: 15:07:09 local.
inline constexpr std::int64_t testStartMillis = 1'709'647'629'000;
inline constexpr int testUtcOffset = 3600;

inline platform::Json testSettings() {
    return platform::Json{{"profilePassPhrase", testPassPhrase}};
}

class DataRun {
  public:
    DataRun(const std::filesystem::path& folder, platform::FileSystem& fs,
            platform::WriteMode mode = platform::WriteMode::Synchronous,
            platform::Json values = testSettings())
        : writer(fs, mode), saveFiles(fs, writer, folder), settings(std::move(values)),
          world(1, std::make_unique<engine::VirtualWallClock>(testStartMillis, testUtcOffset)) {
        world.makeCurrent();
        DataServices::Of(world) = DataServices{&fs, &writer, &saveFiles, &settings, folder};
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.frame(1.0F / 60.0F);
    }

    platform::DurableWriter writer;
    platform::SaveFileManager saveFiles;
    platform::Settings settings;
    engine::World world;
};

// The JSON inside an encrypted profile text; discarded when it does not decrypt or parse.
inline platform::Json decryptedJson(const std::string& text, const std::string& passPhrase = testPassPhrase) {
    try {
        return platform::parseJsonBounded(Security::Decrypt(text, passPhrase)).value_or(platform::Json());
    } catch (const DecryptError&) {
        return platform::Json(platform::Json::value_t::discarded);
    }
}

} // namespace kerb::data::testing
