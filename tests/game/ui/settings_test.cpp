// The settings pop-up and what it reaches: the switches with their stored states and what they switch, the
// opening from the play screen's button, sign-in, saving to the cloud slot and finding a copy there (with
// damaged copies refused and the settings left usable), the hidden player id, the privacy button, and the
// leaderboard button with its sign-in and board.
#include "data/profile.hpp"
#include "data/security.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/cloud_save_check.hpp"
#include "game/ui/leaderboard_button_board.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/settings_tuning.hpp"
#include "game/ui/sound_library.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/outside_services.hpp"
#include "settings_test_fixture.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using kerb::services::CloudDataController;

// Taps through the settings pop-up and the leaderboard button and checks what they reach: sprites,
// sound, device, stored files and the cloud slot. The screens are built in the constructor, so a
// test starts from the play screen with the settings closed. Cloud requests may answer some frames
// later: a tap raises LoadingFullScreen, the test waits with framesUntil until it has gone, and
// then reads the toast and the frames. Copies for the slot are made by copyOf, and consent is
// answered by a small test network. The last test formats leaderboard lines without any screen.
class SettingsTest : public SettingsScreenTest {
  protected:
    SettingsTest() { buildScreens(); }

    Setting& setting() { return *Setting::Instance(); }
    Popup& frame() { return *setting().frame; }
    // Names the sprite the switch shows at the moment, which is how the tests read its on or off
    // state; a missing sprite gives an empty name and so matches neither.
    [[nodiscard]] std::string face(std::string_view button) {
        const auto& image = engine::findPart<engine::Image>(part(button), "Face");
        return image.sprite ? image.sprite->name : "";
    }
    // False when the library has no clip for the background music, as well as when its source is
    // not playing, so a missing clip fails the positive checks.
    [[nodiscard]] bool musicPlaying() {
        const auto& music = SoundLibrary::Instance()->audioLibrary.ClipOf(SoundClip::Background_music);
        return music && audio.sounds().findSource(*music).isPlaying();
    }
    void open() {
        press("settings");
        run(0.3);
        ASSERT_TRUE(frame().IsOpen());
    }
    // Signs in through the settings' button and waits for every answer (the cloud check included).
    void signIn() {
        press("login");
        ASSERT_TRUE(framesUntil([this] { return !shown("LoadingFullScreen"); }));
    }
    // The settings hide behind the cloud preview by alpha while staying open, so IsOpen alone
    // would not show it.
    [[nodiscard]] float frameAlpha() { return frame().object().get<engine::CanvasGroup>()->alpha; }
    [[nodiscard]] float toastAlpha() { return part("Message").get<engine::CanvasGroup>()->alpha; }
    engine::RectTransform& rect(std::string_view name) { return *part(name).get<engine::RectTransform>(); }
    std::filesystem::path slot() { return network->gameServices.slotFile(CloudDataController::SlotName); }
    // The settings' own sign-in, with its cloud check.
};

TEST_F(SettingsTest, WithNothingStoredMusicAndSoundAreOnAndVibrationOff) {
    EXPECT_TRUE(Setting::IsBackgroundMusicEnable());
    EXPECT_TRUE(Setting::IsMusicEnable());
    EXPECT_FALSE(Profile::VibrationSetting());
    EXPECT_EQ(face("vibration"), "kit.toggle_off");
    EXPECT_EQ(face("sound"), "kit.toggle_on");
    EXPECT_EQ(face("music"), "kit.toggle_on");
    EXPECT_FALSE(device.haptics);
    EXPECT_TRUE(musicPlaying());
    EXPECT_FLOAT_EQ(audio.sounds().volume(engine::audio::Track::Effects), 1);
}

TEST_F(SettingsTest, EachSwitchFlipsWhatItSwitchesAndIsStoredAtOnce) {
    open();
    press("vibration");
    press("sound");
    press("music");
    EXPECT_EQ(face("vibration"), "kit.toggle_on");
    EXPECT_EQ(face("sound"), "kit.toggle_off");
    EXPECT_EQ(face("music"), "kit.toggle_off");
    EXPECT_TRUE(device.haptics);
    // The sound switch mutes the effects track, while the music switch stops the music's source.
    EXPECT_FLOAT_EQ(audio.sounds().volume(engine::audio::Track::Effects), 0);
    EXPECT_FALSE(musicPlaying());

    // The preferences are on disk, and the profile holds the vibration switch once its write has run.
    frames(2);
    // A second store over the same folder reads what was written to disk, not the values the first
    // one holds in memory.
    kerb::platform::Preferences reread(fs, writer, folder.path());
    // With -1 as the default, a switch stored as off (0) differs from a key that was never
    // written.
    EXPECT_EQ(reread.getInt(Setting::MusicKey, -1), 0);
    EXPECT_EQ(reread.getInt(Setting::BackgroundMusicKey, -1), 0);
    const auto saved = Profile::GetUserJsonData(Profile::FileText());
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"vibrationSetting\":true"), std::string::npos) << *saved;

    press("music");
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(face("music"), "kit.toggle_on");
}

TEST_F(SettingsTest, TheHudButtonOpensItOnlyInPlayAndClosingCountsForTheTestTool) {
    EXPECT_EQ(CanvasManager::Instance()->setting.get(), &frame());
    open();
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(world.time().timeScale, 0);
    press("close");
    EXPECT_FALSE(frame().IsOpen());
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(setting().enableCount(), 1);

    // Another pop-up has paused the game: the button does nothing.
    gameplay->ChangeState(GamePhase::Pause);
    // Called directly, without a tap, so the refusal comes from the button's own code and not from
    // a tap that failed to arrive.
    engine::findPart<SettingButton>(part("Settings"), "").OpenSettingPopup();
    EXPECT_FALSE(frame().IsOpen());
}

TEST_F(SettingsTest, SignInThenAnEmptyCloudSaysNothingToSyncAndHidesTheSyncButtonForGood) {
    open();
    EXPECT_TRUE(shown("login"));
    EXPECT_FALSE(shown("LoggedIn"));
    // Both places are read while the two buttons are visible, because the expected place is their
    // midpoint: save at -100 and sync at 100 would give 0.
    const float saveBesideSync = rect("save").anchoredPosition().x;
    const float syncPlace = rect("sync").anchoredPosition().x;
    press("login");
    EXPECT_TRUE(shown("LoadingFullScreen"));
    // The cloud's answer replaces the sign-in's toast in the frame it is handled, as a second toast does.
    float signInPeak = 0;
    // The predicate also samples the toast's opacity as the frames pass, since the sign-in message
    // is gone when the wait ends.
    ASSERT_TRUE(framesUntil([&] {
        if (toast() == "Login Successful!") signInPeak = std::max(signInPeak, toastAlpha());
        return !shown("LoadingFullScreen");
    }));
    EXPECT_EQ(toast(), "Nothing to sync!");
    EXPECT_LT(signInPeak, 1);
    EXPECT_FALSE(shown("login"));
    EXPECT_TRUE(shown("LoggedIn"));
    EXPECT_FALSE(shown("sync"));
    EXPECT_TRUE(Setting::isSyncData());
    EXPECT_TRUE(frame().IsOpen());
    // Without the sync button the save button stands alone in the middle of their row.
    EXPECT_FLOAT_EQ(rect("save").anchoredPosition().x, (saveBesideSync + syncPlace) / 2);

    press("close");
    open();
    EXPECT_FALSE(shown("sync"));
    // Still the midpoint after a second opening: moving the button by a fixed step each time would
    // carry it from 0 on to 100 in the example above.
    EXPECT_FLOAT_EQ(rect("save").anchoredPosition().x, (saveBesideSync + syncPlace) / 2);
}

TEST_F(SettingsTest, SavingFillsTheSlotAndAFoundCopyIsPreviewedUntilCancelled) {
    Profile::CoinAmount(1234);
    Profile::LevelDisplay(7);
    // Gives the profile's delayed write time to run before anything is saved to the cloud.
    frames(2);
    // The login button's own cloud check would find an empty slot and hide the sync button, which
    // is needed below.
    signInQuietly();
    open();
    press("save");
    EXPECT_TRUE(shown("LoadingFullScreen"));
    ASSERT_TRUE(framesUntil([this] { return !shown("LoadingFullScreen"); }));
    EXPECT_EQ(toast(), "Save data successful!");
    ASSERT_TRUE(std::filesystem::exists(slot()));

    press("sync");
    ASSERT_TRUE(framesUntil([this] { return !shown("LoadingFullScreen"); }));
    run(0.3);
    ASSERT_TRUE(shown("CloudSaveFrame"));
    EXPECT_EQ(engine::findPart<engine::Text>(part("CloudSaveFrame"), "Level").text, "Level 7");
    EXPECT_EQ(engine::findPart<engine::Text>(part("CloudSaveFrame"), "Coins").text, "1234");
    EXPECT_EQ(engine::findPart<engine::Text>(part("CloudSaveFrame"), "Time").text.size(), 19U);
    // The settings stay open behind it, invisible and out of reach.
    EXPECT_EQ(frameAlpha(), 0);
    EXPECT_FALSE(reachable("save"));
    EXPECT_TRUE(reachable("confirm"));

    // With the preview on top, this ends the preview and not the settings, so the phase stays
    // Pause.
    press("close");
    EXPECT_FALSE(shown("CloudSaveFrame"));
    EXPECT_EQ(frameAlpha(), 1);
    EXPECT_TRUE(reachable("save"));
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Pause);
}

// A cloud copy made of these texts: each part Base64 of GZip, or the raw text when `packed` is false.
std::string copyOf(const std::string& profile, bool packed = true) {
    // Three parts joined by the separator, the profile first and two empty JSON objects after it.
    // The last two are well formed in each copy, so a refusal is caused by the profile part.
    const std::string sep(CloudDataController::Separator);
    const std::string first = packed ? kerb::platform::TypedStore::compress(profile) : profile;
    return first + sep + kerb::platform::TypedStore::compress("{}") + sep +
           kerb::platform::TypedStore::compress("{}");
}

TEST_F(SettingsTest, ACopyThatCannotBeReadIsRefusedAndTheSettingsStayUsable) {
    // Encrypted with the pass phrase of the test settings, so decryption succeeds and the copy is
    // refused for its missing fields.
    const std::string noFields = kerb::data::Security::Encrypt(R"({"nCoins":5})", "a phrase for tests");
    // Ordered by how far reading gets: the first fails at decompression, the second at decryption,
    // the third once the fields are looked up.
    const std::vector<std::pair<std::string, std::string>> copies{
        {"does not decompress", copyOf("this is no base64 of gzip!", false)},
        {"does not decrypt", copyOf("not an encrypted profile")},
        {"lacks the level", copyOf(noFields)},
    };
    signInQuietly();
    open();
    for (const auto& [why, blob] : copies) {
        putInSlot(blob);
        press("sync");
        ASSERT_TRUE(framesUntil([this] { return !shown("LoadingFullScreen"); })) << why;
        EXPECT_EQ(toast(), "Something went wrong!") << why;
        EXPECT_FALSE(shown("CloudSaveFrame")) << why;
        EXPECT_EQ(frameAlpha(), 1) << why;
        EXPECT_TRUE(reachable("save")) << why;
        // Two seconds let the error toast go, so the next copy is judged by its own message and
        // the blank profile below can expect no text.
        run(2);
    }

    // A blank profile part: the overlay goes and nothing else happens.
    putInSlot(copyOf(""));
    press("sync");
    ASSERT_TRUE(framesUntil([this] { return !shown("LoadingFullScreen"); }));
    EXPECT_EQ(toast(), "");
    EXPECT_FALSE(shown("CloudSaveFrame"));
    EXPECT_TRUE(reachable("sync"));
}

TEST_F(SettingsTest, WithoutSignInTheCloudAnswersWithAnErrorAndASaveFails) {
    open();
    press("sync");
    // A single frame suffices: without a sign-in the error comes back at once instead of after a
    // wait.
    frames(1);
    EXPECT_FALSE(shown("LoadingFullScreen"));
    EXPECT_EQ(toast(), "Something went wrong!");
    EXPECT_TRUE(shown("sync"));
    press("save");
    frames(1);
    EXPECT_EQ(toast(), "Something went wrong! Save data failed!");
    EXPECT_FALSE(shown("LoadingFullScreen"));
}

TEST_F(SettingsTest, TappingTheTitleOftenEnoughRevealsTheIdWhichCanBeCopied) {
    open();
    // Starts at 1 to stop one tap short: for a setting of 5 it taps 4 times, and the tap after the
    // check is the fifth.
    for (int i = 1; i < SettingsTuning::Of(world).userIdTaps; ++i)
        press("title");
    EXPECT_FALSE(shown("UserId"));
    press("title");
    ASSERT_TRUE(shown("UserId"));
    EXPECT_EQ(engine::findPart<engine::Text>(part("UserId"), "Id").text, "Not login!");
    press("copy");
    EXPECT_EQ(device.clipboard, "Not login!");
    EXPECT_FALSE(shown("UserId"));

    signIn();
    for (int i = 0; i < SettingsTuning::Of(world).userIdTaps; ++i)
        press("title");
    EXPECT_EQ(engine::findPart<engine::Text>(part("UserId"), "Id").text, network->gameServices.playerId());
    EXPECT_FALSE(network->gameServices.playerId().empty());
}

// An advertisement service that only answers the consent questions.
struct ConsentOnly final : kerb::platform::AdNetwork {
    bool applies = false;
    int dialogs = 0;
    void setExtraParameter(std::string_view, std::string_view) override {}
    void initialize(std::string_view, std::function<void()>) override {}
    [[nodiscard]] bool isInitialized() const override { return false; }
    void setListener(kerb::platform::AdListener*) override {}
    void showMediationDebugger() override {}
    void createBanner(std::string_view, engine::Color) override {}
    void hideBanner(std::string_view) override {}
    void load(kerb::platform::AdFormat, std::string_view) override {}
    [[nodiscard]] bool isReady(kerb::platform::AdFormat, std::string_view) const override { return false; }
    void show(kerb::platform::AdFormat, std::string_view, std::string_view) override {}
    [[nodiscard]] bool consentApplies() const override { return applies; }
    void showConsentDialog(std::function<void()> closed) override {
        // The dialog counts as closed immediately; an empty callback is skipped, because calling
        // one would throw.
        ++dialogs;
        if (closed) closed();
    }
};

TEST_F(SettingsTest, ThePrivacyButtonShowsOnlyWhereConsentApplies) {
    ConsentOnly ads;
    kerb::services::OutsideServices::Of(world).adNetwork = &ads;
    open();
    EXPECT_FALSE(shown("privacy"));
    press("close");
    ads.applies = true;
    open();
    ASSERT_TRUE(shown("privacy"));
    press("privacy");
    EXPECT_EQ(ads.dialogs, 1);
    // Cleared before the local network goes out of scope, as the fixture's world outlives it.
    kerb::services::OutsideServices::Of(world).adNetwork = nullptr;
}

TEST_F(SettingsTest, TheLeaderboardButtonSignsInAndShowsTheBoardBestFirst) {
    // Not signed in: the button signs in, the connectivity check passes, and the board is empty.
    press("leaderboard");
    ASSERT_TRUE(framesUntil([this] { return shown("LeaderboardFrame") && shown("Empty"); }));
    EXPECT_TRUE(network->gameServices.isSignedIn());
    press("close");
    run(0.3);

    bool submitted = false;
    network->gameServices.submitScore("highest_level", 12,
                                      [&](bool ok, std::string_view) { submitted = ok; });
    // The score has to be accepted before the board is opened, or the board could still come up
    // empty. The wait also keeps the captured flag alive until the callback has written it.
    ASSERT_TRUE(framesUntil([&] { return submitted; }));

    press("leaderboard");
    ASSERT_TRUE(framesUntil([this] { return shown("LeaderboardFrame") && shown("Row1"); }));
    const std::string row = engine::findPart<engine::Text>(part("Row1"), "Text").text;
    // Rank, own mark and level are looked for one by one, which leaves the player's name open.
    EXPECT_NE(row.find("1. "), std::string::npos) << row;
    EXPECT_NE(row.find("(you)"), std::string::npos) << row;
    EXPECT_NE(row.find("Level 12"), std::string::npos) << row;
    EXPECT_FALSE(shown("Row2"));
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Pause);
    press("close");
    EXPECT_EQ(gameplay->CurrentPhase(), GamePhase::Play);
}

TEST(LeaderboardLines, MarkTheOwnRowOnly) {
    // Rows are matched by id, not by name: with own id b, the entry of rank 2 gets the mark and
    // its score 9 becomes Level 9.
    const std::vector<kerb::platform::LeaderboardEntry> entries{{1, "a", "Ann", 40, 0}, {2, "b", "Bo", 9, 0}};
    EXPECT_EQ(LeaderboardBoard::Lines(entries, "b"),
              (std::vector<std::string>{"1. Ann  Level 40", "2. Bo (you)  Level 9"}));
    EXPECT_EQ(LeaderboardBoard::Lines(entries, "")[1], "2. Bo  Level 9");
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
