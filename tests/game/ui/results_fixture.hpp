// The end-of-level screens built from their layouts into the play screen's pop-up layer, with the
// upward calls, the player's passes, the device's link opener and the rewarded advertisements recorded, and
// a stand-in "Gameplay" scene that counts its loads.
#pragma once

#include "engine/ui/text.hpp"
#include "game/ui/booster_ads.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/lose_ui.hpp"
#include "game/ui/screen_flow.hpp"
#include "game/ui/win_ui.hpp"
#include "json_events.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/typed_store.hpp"
#include "screen_fixture.hpp"
#include "services/outside_services.hpp"

#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::Ui::testing {

struct RecordingScreens : ScreenFlow {
    std::vector<std::string> interstitials;
    // The profile attributes reported, as "key=value".
    std::vector<std::string> attributes;
    bool raceCompleted = false;
    void ShowInterstitial(std::string_view placement) override { interstitials.emplace_back(placement); }
    void UpdateCustomAttributes(std::string_view key, double value) override {
        attributes.push_back(std::string(key) + "=" + std::to_string(static_cast<long long>(value)));
    }
    bool RaceLiveOpsCompleted() override { return raceCompleted; }
};

struct TestPerks : Perks {
    bool free1Hour = false;
    std::int64_t free1HourLeft = 0;
    bool coinReduce = false;
    [[nodiscard]] bool IsFree1HourActive() const override { return free1Hour; }
    [[nodiscard]] std::int64_t Free1HourTimeRemaining() const override { return free1HourLeft; }
    [[nodiscard]] bool IsCoinReduce() const override { return coinReduce; }
};

struct RecordingDevice : kerb::platform::Device {
    std::vector<std::string> links;
    void setHapticsEnabled(bool /*enabled*/) override {}
    void vibrate(std::chrono::milliseconds /*duration*/) override {}
    bool setClipboardText(std::string_view /*text*/) override { return true; }
    bool openLink(std::string_view url) override {
        links.emplace_back(url);
        return kerb::platform::isOpenableLink(url);
    }
};

// An advertisement that stays on the screen until the test ends it.
struct HeldAds : RewardedAds {
    std::vector<std::string> placements;
    Done pending;
    bool showing = false;
    bool Show(std::string_view placement, Done done) override {
        placements.emplace_back(placement);
        pending = std::move(done);
        showing = true;
        return true;
    }
    [[nodiscard]] bool IsShowing() const override { return showing; }
    // Closes it; the game hears about it when `callBack` (it does not when it failed to show).
    void end(bool rewarded, bool callBack = true) {
        showing = false;
        if (callBack && pending) std::exchange(pending, nullptr)(rewarded);
    }
};

class ResultsTest : public ScreenTest {
  protected:
    ResultsTest() {
        kerb::platform::LocalStores::Of(world) = {&preferences, &typedStore, &settings, &device};
        auto f = std::make_unique<RecordingScreens>();
        flow = f.get();
        LevelFlow::Install(world, std::move(f));
        auto p = std::make_unique<TestPerks>();
        perks = p.get();
        Perks::Install(world, std::move(p));
        auto a = std::make_unique<HeldAds>();
        ads = a.get();
        RewardedAds::Install(world, std::move(a));
        kerb::services::OutsideServices::Of(world).jsonAnalytics = &json;
        world.registerScene("Gameplay", {nullptr, [this](engine::World&, engine::Scene&) { ++loads; }});
        hud = &buildHud();
        for (const char* file : {"WinUi", "LoseUi", "ReplayPopup", "ConfirmExitLiveOps"})
            engine::Layout::load(sourceAssets / "layouts/popups" / (std::string(file) + ".json"),
                                 engine::LayoutRegistry::of(world))
                .build(world, &engine::findPartObject(*hud, "Popups"));
        frames(1);
    }

    WinUi& win() { return *CanvasManager::Instance()->winUi; }
    LoseUi& lose() { return *CanvasManager::Instance()->loseUi; }
    [[nodiscard]] bool covered() const { return CanvasManager::Instance()->panel->activeSelf(); }
    [[nodiscard]] float timeScale() { return world.time().timeScale; }
    // A part of the play screen: the first object named by the path's first step, then the rest of the path
    // below it ("ContinuePopup/Normal/buy").
    engine::Object& part(std::string_view path) {
        const auto slash = path.find('/');
        engine::Object& first = engine::findPartObject(*hud, path.substr(0, slash));
        return slash == std::string_view::npos ? first
                                               : engine::findPartObject(first, path.substr(slash + 1));
    }
    [[nodiscard]] bool shown(std::string_view path) { return part(path).activeInHierarchy(); }
    // Taps the centre of that part through the real input path.
    void press(std::string_view path) { tap(centreOf(part(path))); }
    [[nodiscard]] std::string textOf(std::string_view path) {
        engine::Text* text = part(path).get<engine::Text>();
        return text ? text->text : std::string();
    }
    [[nodiscard]] std::string toast() { return textOf("Message/Text"); }

    kerb::platform::Preferences preferences{fs, writer, folder.path()};
    kerb::platform::TypedStore typedStore{fs, writer, folder.path()};
    RecordingDevice device;
    RecordingScreens* flow = nullptr;
    TestPerks* perks = nullptr;
    HeldAds* ads = nullptr;
    JsonEvents json;
    engine::Object* hud = nullptr;
    int loads = 0;
};

} // namespace Game::Gameplay::Scripts::Ui::testing
