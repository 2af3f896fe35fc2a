/*
 * Puts the typed store's file in the data folder and gives its text compression a fixed bound when
 * unpacking.
 */
#include "platform/typed_store.hpp"

#include "platform/gzip.hpp"

namespace kerb::platform {

TypedStore::TypedStore(FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder)
    : store_(fs, writer, dataFolder / fileName) {}

std::string TypedStore::compress(std::string_view text) {
    return compressToBase64(text);
}

std::optional<std::string> TypedStore::decompress(std::string_view text) {
    // The limit is 16 * 1024 * 1024 = 16777216 bytes.
    return decompressFromBase64(text, decompressLimit);
}

} // namespace kerb::platform
