// What the player data is told by the app: the data folder, the file services that write into it and the
// settings. The app sets it on the world's statics before the profile or the key-value file first loads, so
// each run (and each test) brings its own folder.
#pragma once

#include "engine/core/world.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"

#include <filesystem>

namespace kerb::data {

struct DataServices {
    platform::FileSystem* fileSystem = nullptr;
    platform::DurableWriter* writer = nullptr;
    platform::SaveFileManager* saveFiles = nullptr;
    const platform::Settings* settings = nullptr;
    std::filesystem::path dataFolder;

    // The world's services; empty until the app sets them.
    static DataServices& Of(engine::World& world) { return world.statics<DataServices>(); }
};

} // namespace kerb::data
