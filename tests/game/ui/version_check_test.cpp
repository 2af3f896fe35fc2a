// The version check and the update pop-ups: versions read and compared, the prompt for an older app with
// its store link, the gift on the first run that is up to date again (given when claimed, so quitting first
// keeps it due), nothing for an empty or unreadable remote version or a failed fetch, the wait for play;
// and the sync scene, which restores an accepted cloud copy (and nothing of a refused one) and goes back to
// the play scene.
#include "data/event_manager.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/sync_data_scene.hpp"
#include "game/ui/update_popups.hpp"
#include "game/ui/version_check.hpp"
#include "game/ui/win_tuning.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/remote_config_manager.hpp"
#include "settings_test_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using kerb::services::RemoteConfigManager;

TEST(Versions, ReadTwoToFourNonNegativeParts) {
    using V = std::vector<std::int64_t>;
    EXPECT_EQ(ParseVersion("1.2"), V({1, 2}));
    EXPECT_EQ(ParseVersion("1.2.10.4"), V({1, 2, 10, 4}));
    for (const char* bad :
         {"", "1", "1.2.3.4.5", "1..2", "1.2.", ".1.2", "1.-2", "1.+2", "1.2a", "v1.2", " 1.2"})
        EXPECT_FALSE(ParseVersion(bad)) << bad;
}

class VersionCheckTest : public SettingsScreenTest {
  protected:
    explicit VersionCheckTest(const std::string& appVersion = "1.2.9") : SettingsScreenTest(appVersion) {}

    // The remote values as `remote.json` serves them, fetched as at start-up; then the play screen.
    void startWith(const std::string& remote, GamePhase phase = GamePhase::Play) {
        kerb::platform::testing::writeText(folder.path() / "remote.json", remote);
        RemoteConfigManager::Instance()->Initialize();
        ASSERT_TRUE(framesUntil(RemoteConfigManager::isFetched));
        buildScreens(phase);
        run(0.5);
    }
    [[nodiscard]] bool promptShown() const { return shown("UpdatePromptFrame"); }
    [[nodiscard]] bool giftShown() const { return shown("UpdateGiftFrame"); }
};

TEST_F(VersionCheckTest, AnOlderAppIsPromptedOnceAndTheUpdateButtonOpensTheStorePage) {
    startWith(R"({"latestVersion": "1.2.10"})");
    ASSERT_TRUE(promptShown());
    EXPECT_TRUE(shown("UpdateCover"));
    EXPECT_FALSE(Profile::LatestVersion());
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(world.time().timeScale, 1) << "the update pop-ups leave game time alone";
    EXPECT_TRUE(CheckNewVersion::isChecked());

    press("update");
    EXPECT_EQ(device.opened, std::vector<std::string>{"market://details?id=test.kerbside"});
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(shown("UpdateCover"));
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Play);

    // The play scene comes again in the same run: no second check.
    engine::findPartObject(*hud, "HomeUi").add<CheckNewVersion>();
    run(0.5);
    EXPECT_FALSE(promptShown());
}

TEST_F(VersionCheckTest, AsShippedTheUpdatePromptOpensThePageThatTheRatingRequestOpens) {
    services = kerb::platform::Settings(fs, sourceAssets / "settings.json", folder.path());
    ResultsTuning::Load(world);
    startWith(R"({"latestVersion": "99.0"})");
    ASSERT_TRUE(promptShown());
    press("update");
    ASSERT_EQ(device.opened.size(), 1U);
    EXPECT_EQ(device.opened.front(), ResultsTuning::Of(world).StoreLink(world));
    EXPECT_EQ(device.opened.front(), "market://details?id=" + services.getString("appIdentifier", "none"));
}

TEST_F(VersionCheckTest, TheCheckWaitsUntilTheLevelIsInPlay) {
    startWith(R"({"latestVersion": "2.0"})", GamePhase::Init);
    EXPECT_FALSE(promptShown());
    gameplay->ChangeState(GamePhase::Play);
    frames(2);
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Pause);
}

TEST_F(VersionCheckTest, AnEmptyRemoteVersionOpensNothingAndGivesNoGift) {
    Profile::LatestVersion(false);
    startWith(R"({"latestVersion": ""})");
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(giftShown());
    EXPECT_FALSE(Profile::LatestVersion());
}

// The app's version counts as greater: 1.2 against 1.2.0, and an older remote version.
class NewerAppTest : public VersionCheckTest {
  protected:
    NewerAppTest() : VersionCheckTest("1.2.0") {}
};

TEST_F(NewerAppTest, AShorterOrOlderRemoteVersionOpensNothing) {
    startWith(R"({"latestVersion": "1.2"})");
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(giftShown());
    EXPECT_TRUE(Profile::LatestVersion());
}

TEST_F(VersionCheckTest, AnUnreadableRemoteVersionEndsTheCheck) {
    startWith(R"({"latestVersion": "two"})");
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(giftShown());
    EXPECT_TRUE(Profile::LatestVersion());
}

TEST_F(VersionCheckTest, AFailedFetchOpensNothingAndLeavesTheCheckUndone) {
    Profile::LatestVersion(false);
    startWith("not json at all");
    EXPECT_FALSE(RemoteConfigManager::isFetchSuccessfully());
    EXPECT_FALSE(promptShown());
    EXPECT_FALSE(giftShown());
    EXPECT_FALSE(CheckNewVersion::isChecked());
}

int announced = 0;
void count(const std::any& /*data*/) {
    ++announced;
}

// The run after an update: the app is 1.2.10 now.
class UpdatedAppTest : public VersionCheckTest {
  protected:
    UpdatedAppTest() : VersionCheckTest("1.2.10") {}
};

TEST_F(UpdatedAppTest, TheFirstUpToDateRunAfterAPromptGivesTheGiftWhenClaimed) {
    Profile::LatestVersion(false);
    Profile::CoinAmount(100);
    announced = 0;
    kerb::data::EventManager::Subscribe(kerb::data::EventType::CoinAmountChanged,
                                        kerb::data::EventHandler(count));
    startWith(R"({"latestVersion": "1.2.10"})");
    ASSERT_TRUE(giftShown());
    EXPECT_EQ(engine::findPart<engine::Text>(part("UpdateGiftFrame"), "Amount").text, "5,000");
    // Shown but not claimed: the gift is still due, should the player quit now.
    EXPECT_FALSE(Profile::LatestVersion());
    EXPECT_EQ(Profile::CoinAmount(), 100);

    press("claim");
    EXPECT_EQ(Profile::CoinAmount(), 5100);
    EXPECT_TRUE(Profile::LatestVersion());
    EXPECT_FALSE(giftShown());
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Play);
    frames(3);
    EXPECT_GE(announced, 1);
    // Claiming a closed gift gives nothing.
    HomeUiManager::Instance()->updateVersionGift->ClosePopup();
    EXPECT_EQ(Profile::CoinAmount(), 5100);
}

TEST_F(UpdatedAppTest, ARunThatWasNeverPromptedGetsNoGift) {
    startWith(R"({"latestVersion": "1.2.10"})");
    EXPECT_FALSE(giftShown());
    EXPECT_FALSE(promptShown());
}

// --- the sync scene ----------------------------------------------------------------------------------

class SyncSceneTest : public SettingsScreenTest {
  protected:
    SyncSceneTest() {
        registerSyncDataScene(world);
        world.registerScene(std::string(GameplaySceneName),
                            {{}, [this](engine::World&, engine::Scene&) { ++gameplayLoads; }});
        kerb::data::MyGameSave::LoadData();
    }
    // Puts a copy of this run's data, with these coins, in the cloud slot and downloads it again.
    void downloadCopyWith(std::int32_t coins, const std::string& damage = {}) {
        const std::int32_t before = Profile::CoinAmount();
        Profile::CoinAmount(coins);
        kerb::data::MyGameSave::Save<std::int32_t>("race_tickets", 9, true);
        frames(2);
        std::string blob = kerb::services::CloudDataController::LocalDataToString();
        if (!damage.empty()) blob = damage;
        Profile::CoinAmount(before);
        kerb::data::MyGameSave::Save<std::int32_t>("race_tickets", 1, true);
        frames(2);
        signInQuietly();
        putInSlot(blob);
        bool loaded = false;
        kerb::services::CloudDataController::LoadCloudData(
            [&](bool, std::string_view, std::string_view) { loaded = true; });
        ASSERT_TRUE(framesUntil([&] { return loaded; }));
    }
    int gameplayLoads = 0;
};

TEST_F(SyncSceneTest, AnAcceptedCopyIsRestoredAndThePlaySceneLoadsAgain) {
    Profile::CoinAmount(50);
    preferences.setString("_saved_playing_level", "a level in progress");
    downloadCopyWith(777);
    world.time().timeScale = 0;
    world.loadScene(std::string(SyncDataScene::SceneName));
    frames(3);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(Profile::CoinAmount(), 50) << "the scene waits before it restores";
    run(1.1);
    EXPECT_EQ(Profile::CoinAmount(), 777);
    EXPECT_EQ(kerb::data::MyGameSave::Load<std::int32_t>("race_tickets"), 9);
    EXPECT_TRUE(Setting::isSyncData());
    EXPECT_FALSE(preferences.hasKey("_saved_playing_level"));
    EXPECT_EQ(gameplayLoads, 0);
    run(1.1);
    EXPECT_EQ(gameplayLoads, 1);
}

TEST_F(SyncSceneTest, ARefusedCopyChangesNothingAndThePlaySceneComesBack) {
    Profile::CoinAmount(50);
    downloadCopyWith(777, "only one part");
    world.loadScene(std::string(SyncDataScene::SceneName));
    run(2.5);
    EXPECT_EQ(Profile::CoinAmount(), 50);
    EXPECT_EQ(kerb::data::MyGameSave::Load<std::int32_t>("race_tickets"), 1);
    EXPECT_FALSE(Setting::isSyncData());
    EXPECT_EQ(gameplayLoads, 1);
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
