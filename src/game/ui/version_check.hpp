// The version check: once per run, after the remote configuration has been fetched, the play scene compares
// the app's version (the setting "appVersion") with the newest one named by the remote value
// `latestVersion`. An app that is older opens the update prompt and is marked in the profile; the first run
// that finds the app no longer older after such a prompt opens the update gift. An empty remote value means
// nothing is known, so neither opens; a value that is not a version is logged and the check ends.
//
// Versions are two to four dot-separated non-negative integers (major, minor, build, revision), compared
// part by part, a missing part counting lower than any present one: 1.2 is older than 1.2.0.
#pragma once

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts::Ui {

// The parts of a version text; none when it is not two to four dot-separated non-negative integers.
[[nodiscard]] std::optional<std::vector<std::int64_t>> ParseVersion(std::string_view text);

class CheckNewVersion final : public kerb::engine::Component {
  public:
    std::string latestVersion;
    std::string currentVersion;

    // The check has run in this app run.
    [[nodiscard]] static bool isChecked();
    static void isChecked(bool checked);

    // True when the app is up to date (also when the remote value is empty), false when it is older (the
    // profile is marked), none when either version cannot be read.
    [[nodiscard]] std::optional<bool> CheckApplicationVersion();

    void start() override;

  private:
    kerb::engine::Routine Run();
};

} // namespace Game::Gameplay::Scripts::Ui
