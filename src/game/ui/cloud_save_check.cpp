/*
 * Sorts the answer of a cloud load into one of four findings. ReadCloudAnswer takes the profile
 * part out of the copy, and ReadCloudPreview decrypts it, parses the JSON and picks two integers
 * through integerField. Each step needs the one before it, and a copy that fails any of them
 * becomes an Error.
 */
#include "game/ui/cloud_save_check.hpp"

#include "data/profile.hpp"
#include "platform/json_io.hpp"
#include "services/cloud_data_controller.hpp"

#include <limits>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

std::optional<std::int32_t> integerField(const kerb::platform::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // Read as 64 bits so that the range test sees the whole number: 3000000000 gives no value
    // instead of wrapping to a negative one.
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<CloudPreview> ReadCloudPreview(std::string_view profileText) {
    const std::optional<std::string> json = kerb::data::Profile::GetUserJsonData(profileText);
    if (!json) {
        spdlog::warn("the cloud copy's profile does not decrypt");
        return std::nullopt;
    }
    const std::optional<kerb::platform::Json> object = kerb::platform::parseJsonBounded(*json);
    if (!object || !object->is_object()) {
        spdlog::warn("the cloud copy's profile is not a JSON object");
        return std::nullopt;
    }
    const auto level = integerField(*object, "levelDisplay");
    const auto coins = integerField(*object, "nCoins");
    if (!level || !coins) {
        spdlog::warn("the cloud copy's profile lacks \"levelDisplay\" or \"nCoins\"");
        return std::nullopt;
    }
    return CloudPreview{*level, *coins};
}

CloudCheck ReadCloudAnswer(bool success, std::string_view data) {
    // In a failed load, only the exact text "error" counts as an Error; other text, empty
    // included, means there is no save.
    if (!success) return {data == "error" ? CloudFinding::Error : CloudFinding::Nothing, {}, {}};
    const std::optional<std::string> profile = kerb::services::CloudDataController::ProfilePart(data);
    if (!profile) {
        spdlog::warn("the cloud copy's profile part does not decompress");
        return {CloudFinding::Error, {}, {}};
    }
    // Tested before the preview, so a blank profile gets its own finding and never reaches
    // decryption.
    if (kerb::platform::isBlank(*profile)) return {CloudFinding::Blank, {}, {}};
    const std::optional<CloudPreview> preview = ReadCloudPreview(*profile);
    if (!preview) return {CloudFinding::Error, {}, {}};
    return {CloudFinding::Copy, *profile, *preview};
}

} // namespace Game::Gameplay::Scripts::Ui
