// The play screen with the settings and the screens around it built from their layouts, on a data folder
// of its own with the local stores, a recording device and the local network services (sign-in, cloud slot,
// remote values from `remote.json`), as the app sets them up.
#pragma once

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/settings_types.hpp"
#include "platform/device.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/typed_store.hpp"
#include "screen_fixture.hpp"
#include "services/local_network_services.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::Ui::testing {

// Keeps what the game asked of the device.
struct SettingsDevice final : kerb::platform::Device {
    bool haptics = true;
    std::string clipboard;
    std::vector<std::string> opened;
    void setHapticsEnabled(bool enabled) override { haptics = enabled; }
    void vibrate(std::chrono::milliseconds) override {}
    bool setClipboardText(std::string_view text) override {
        clipboard = text;
        return true;
    }
    bool openLink(std::string_view url) override {
        if (!kerb::platform::isOpenableLink(url)) return false;
        opened.emplace_back(url);
        return true;
    }
};

inline kerb::platform::Json settingsScreenServices(const std::string& appVersion) {
    kerb::platform::Json s{{"profilePassPhrase", "a phrase for tests"},
                           {"appVersion", appVersion},
                           {"appIdentifier", "test.kerbside"}};
    for (const char* key : {"interstitialTimer", "interstitialStartTimer", "latestVersion", "showBanner"})
        s[std::string("remoteConfigDefault.") + key] = std::string(key) == "latestVersion" ? "" : "1";
    return s;
}

class SettingsScreenTest : public ScreenTest {
  protected:
    explicit SettingsScreenTest(const std::string& appVersion = "1.2.9")
        : services(settingsScreenServices(appVersion)) {
        kerb::platform::LocalStores::Of(world) = {&preferences, &typedStore, &services, &device};
        network = std::make_unique<kerb::services::LocalNetworkServices>(world, services, fs, writer,
                                                                         folder.path());
        network->install(world);
    }

    // The display with the settings' parts built where the play scene builds them, and the level in Play.
    engine::Object& buildScreens(GamePhase phase = GamePhase::Play) {
        engine::Object& built = buildHud();
        hud = &built;
        for (const char* part : {"settings", "cloud_save", "leaderboard", "update"})
            build(std::string("layouts/popups/") + part + ".json", engine::findPartObject(built, "Popups"));
        build("layouts/popups/leaderboard_button.json", engine::findPartObject(built, "TopBar"));
        gameplay = &level(phase);
        frames(1);
        return built;
    }
    engine::Object& build(const std::string& file, engine::Object& under) {
        return engine::Layout::load(sourceAssets / file, engine::LayoutRegistry::of(world))
            .build(world, &under);
    }

    // Frames until `done`, letting the cloud slot's file work finish between them.
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
            network->gameServices.waitForWork(std::chrono::milliseconds(20));
        }
        return done();
    }
    void settle() {
        framesUntil([] { return false; }, 30);
    }

    // Signs the local player in, as the settings' sign-in would, but without the cloud check it starts.
    void signInQuietly() {
        bool done = false;
        auto& games = network->gameServices;
        games.authenticate([&games, &done](bool) { games.signIn([&done](bool) { done = true; }); });
        ASSERT_TRUE(framesUntil([&] { return done; }));
    }
    // Writes these bytes into the cloud slot of the save (signed in).
    void putInSlot(const std::string& blob) {
        auto& games = network->gameServices;
        bool written = false;
        games.openSlot("parvelodata", [&](std::optional<kerb::platform::SavedGame> slot) {
            ASSERT_TRUE(slot);
            games.writeSlot(*slot, std::vector<std::uint8_t>(blob.begin(), blob.end()), "test",
                            [&](bool ok) { written = ok; });
        });
        ASSERT_TRUE(framesUntil([&] { return written; }));
    }

    // --- reading the screen
    engine::Object& part(std::string_view name) const { return engine::findPartObject(*hud, name); }
    [[nodiscard]] bool shown(std::string_view name) const { return part(name).activeInHierarchy(); }
    [[nodiscard]] std::string toast() const {
        const engine::Object& message = part("Message");
        return message.activeSelf() ? engine::findPart<engine::Text>(message, "Text").text : std::string();
    }
    [[nodiscard]] std::vector<std::string> buttons() {
        std::vector<std::string> names;
        for (const engine::ButtonSpot& spot : events.buttons())
            if (spot.reachable) names.push_back(spot.name);
        return names;
    }
    [[nodiscard]] bool reachable(std::string_view name) {
        const auto names = buttons();
        return std::ranges::find(names, name) != names.end();
    }
    // Taps the reachable button of that name, waiting for a pop-up to open as a player would.
    void press(std::string_view name) {
        for (int waited = 0; waited <= 30; ++waited) {
            for (const engine::ButtonSpot& spot : events.buttons())
                if (spot.name == name && spot.reachable) return tap(spot.centre);
            frames(1);
        }
        ADD_FAILURE() << "no reachable button " << name;
    }

    kerb::platform::Settings services;
    kerb::platform::Preferences preferences{fs, writer, folder.path()};
    kerb::platform::TypedStore typedStore{fs, writer, folder.path()};
    SettingsDevice device;
    std::unique_ptr<kerb::services::LocalNetworkServices> network;
    engine::Object* hud = nullptr;
    Scripts::Gameplay* gameplay = nullptr;
};

} // namespace Game::Gameplay::Scripts::Ui::testing
