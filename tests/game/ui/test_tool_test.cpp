// The test tool's panel, built from its layout into the play screen and driven by taps and typed text: how
// it is switched on, the level fields (clamped, empty, not a number), the loop level, the coins, the win at
// once and the stored auto-player switch; and the developers' split check.
#include "data/profile.hpp"
#include "engine/ui/input_field.hpp"
#include "framework/log_capture.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "game/ui/dev_components.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/test_tool.hpp"
#include "game/ui/ui_tuning.hpp"
#include "results_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;

// Answers 1 for the test tool's switch and passes every other key to the base class, so a test
// that installs it differs from the ordinary remote values in that one answer.
class TestToolOn final : public RemoteValues {
  public:
    [[nodiscard]] std::int32_t GetIntValue(std::string_view key) const override {
        return key == RemoteDefaults::EnableTestTool ? 1 : RemoteValues::GetIntValue(key);
    }
};

// Each test calls build() or openPanel() first, since the tool's objects do not exist before that.
// The level() helper and the load counter used below come with the base fixture.
class TestToolPanelTest : public ResultsTest {
  protected:
    // The tool as the play scene builds it: its part under the pop-up layer, started with the screen.
    void build() {
        root = &engine::Layout::load(sourceAssets / "layouts/popups/TestTool.json",
                                     engine::LayoutRegistry::of(world))
                    .build(world, &engine::findPartObject(*hud, "Popups"));
        frames(1);
    }
    engine::Object& toolObject() { return engine::findPartObject(*root, "TestTool"); }
    TestTool& tool() { return *toolObject().get<TestTool>(); }
    // Switched on and its panel open.
    void openPanel() {
        build();
        // Activates the object directly, bypassing both the remote switch and the count of
        // settings closings. Tests that come through here therefore need neither TestToolOn nor a
        // settings pop-up.
        toolObject().setActive(true);
        frames(1);
        press("TestTool/tool");
    }
    // The injected text names no field, so the press has to come first: it selects the field that
    // receives the typing.
    void typeInto(std::string_view field, std::string_view text) {
        press(std::string("TestTool/Panel/Card/") + std::string(field));
        input.injectText(text);
        frames(1);
    }
    // Types into a level field and presses its button.
    void jump(std::string_view field, std::string_view button, std::string_view text) {
        // An empty text skips the typing altogether, so the button is pressed with the field as it
        // stands.
        if (!text.empty()) typeInto(field, text);
        press(std::string("TestTool/Panel/Card/") + std::string(button));
    }
    // The stored text need not be a readable level, because the tests only ask whether the key is
    // still there.
    void keepSavedLevel() { preferences.setString(SavedPlayingLevel::Key, "a saved level"); }
    [[nodiscard]] bool savedLevelKept() const { return preferences.hasKey(SavedPlayingLevel::Key); }

    // Null until build() sets it, and replaced by each further build(). A test that builds
    // repeatedly has to destroy the old tree itself.
    engine::Object* root = nullptr;
};

TEST(LevelField, ReadsWholeNumbersOnly) {
    // Spaces around the number and a leading sign are accepted, but a space inside it, a fraction
    // or a trailing letter rejects the whole text. 99999999999 is above the 32-bit maximum of
    // 2147483647 and gives no value, rather than a wrapped or clamped one.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases{
        {"12", 12},
        {" 7 ", 7},
        {"+3", 3},
        {"-2", -2},
        {"0", 0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", std::nullopt},
        {"+", std::nullopt}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseLevelField(text), value) << '"' << text << '"';
}

TEST_F(TestToolPanelTest, ItShowsOnlyAfterTheSettingsClosingsWhileTheRemoteSwitchIsOn) {
    RemoteValues::Install(world, std::make_unique<TestToolOn>());
    build();
    EXPECT_EQ(CanvasManager::Instance()->testTool.get(), &toolObject());
    EXPECT_FALSE(toolObject().activeInHierarchy());
    auto& settingsPopup = world.createObject("Settings", hud).add<Popup>();
    CanvasManager::Instance()->setting = settingsPopup.handle<Popup>();
    // One closing short of the threshold, so the single step added below lands exactly on it.
    // Together the two checks pin the limit as "at least", not "more than".
    settingsPopup.enableCount = UiTuning::Of(world).testToolSettingsClosings - 1;
    frames(2);
    EXPECT_FALSE(toolObject().activeInHierarchy());
    settingsPopup.enableCount += 1;
    frames(1);
    EXPECT_TRUE(toolObject().activeInHierarchy());
    // Switched on, only its button shows until it is pressed.
    EXPECT_FALSE(shown("TestTool/Panel"));
    press("TestTool/tool");
    EXPECT_TRUE(shown("TestTool/Panel"));
    press("TestTool/Panel/Card/close");
    EXPECT_FALSE(shown("TestTool/Panel"));
}

TEST_F(TestToolPanelTest, AStoredAutoPlayerLeavesItOffUntilTheSettingsClosings) {
    RemoteValues::Install(world, std::make_unique<TestToolOn>());
    // Stored before the tool is built, so the tool meets it at start. The stored switch alone must
    // not reveal the tool, yet must be in force once the closings do.
    preferences.setInt(TestTool::AutoTestKey, 1);
    build();
    frames(2);
    EXPECT_FALSE(toolObject().activeInHierarchy());
    EXPECT_FALSE(CanvasManager::Instance()->activeTestTool);
    auto& settingsPopup = world.createObject("Settings", hud).add<Popup>();
    CanvasManager::Instance()->setting = settingsPopup.handle<Popup>();
    settingsPopup.enableCount = UiTuning::Of(world).testToolSettingsClosings;
    frames(2);
    ASSERT_TRUE(toolObject().activeInHierarchy());
    EXPECT_TRUE(tool().isAutoPlay);
    EXPECT_EQ(textOf("TestTool/Panel/Card/auto/Label"), "Auto mode: On");
}

TEST_F(TestToolPanelTest, ALevelTypedInIsPlayedWithinTheLevelsAndForgetsTheSavedLevel) {
    Profile::MaxLevel(40);
    // With 40 as the highest level, 7 passes unchanged, 0 and -5 are raised to 1, and 999 is
    // lowered to 40.
    const std::vector<std::pair<std::string, std::int32_t>> cases{{"7", 7}, {"0", 1}, {"-5", 1}, {"999", 40}};
    for (const auto& [typed, level] : cases) {
        SCOPED_TRACE(typed);
        openPanel();
        keepSavedLevel();
        // The load counter runs on across the cases, so each one is measured from its own starting
        // value.
        const int before = loads;
        jump("level_field", "goto", typed);
        frames(1);
        EXPECT_EQ(loads, before + 1);
        EXPECT_EQ(Profile::Level(), level);
        EXPECT_EQ(Profile::LevelDisplay(), level);
        EXPECT_FALSE(savedLevelKept());
        // The next case builds a fresh tool. Removing this one and running a frame keeps two of
        // them from standing in the world under the same names.
        root->destroy();
        frames(1);
    }
}

TEST_F(TestToolPanelTest, AnEmptyFieldOnlyForgetsTheSavedLevelAndTextThatIsNoNumberChangesNothing) {
    Profile::MaxLevel(40);
    // The two counters differ on purpose: a jump sets both to the same number, so an unwanted one
    // could not leave 9 and 12 in place.
    Profile::Level(9);
    Profile::LevelDisplay(12);
    openPanel();
    for (const char* field : {"level_field", "loop_field"}) {
        const std::string button = std::string(field) == "level_field" ? "goto" : "loop";
        keepSavedLevel();
        jump(field, button, "");
        frames(1);
        EXPECT_FALSE(savedLevelKept()) << field;

        // The press with the empty field has just removed the key, so it is put back before the
        // second half can show that it survives.
        keepSavedLevel();
        // Must be refused whole, not read as 4 up to the letter.
        jump(field, button, "4x");
        frames(1);
        EXPECT_TRUE(savedLevelKept()) << field;
        // Checked after both presses, so it also shows that the empty field loaded nothing.
        EXPECT_EQ(loads, 0) << field;
        // Cleared for the next case.
        engine::findPart<engine::InputField>(*root, field).setText("");
    }
    EXPECT_EQ(Profile::Level(), 9);
    EXPECT_EQ(Profile::LevelDisplay(), 12);
    EXPECT_EQ(LevelSource::Of(world).loopLevel, -1);
}

TEST_F(TestToolPanelTest, TheLoopLevelIsKeptForTheLevelChoiceAndLeavesTheProfileAlone) {
    Profile::MaxLevel(40);
    Profile::Level(9);
    openPanel();
    // 55 is above the highest level and is lowered to 40, the same limit as for the other field.
    jump("loop_field", "loop", "55");
    frames(1);
    EXPECT_EQ(LevelSource::Of(world).loopLevel, 40);
    EXPECT_EQ(Profile::Level(), 9);
    EXPECT_EQ(loads, 1);
}

TEST_F(TestToolPanelTest, CoinsAreAddedAndCountedOnTheDisplay) {
    Profile::CoinAmount(250);
    openPanel();
    press("TestTool/Panel/Card/coins");
    EXPECT_EQ(Profile::CoinAmount(), 10'250);
    // The balance changes with the press, while the display is given a second to count up to
    // 10,250.
    run(1.0);
    EXPECT_EQ(textOf("CoinText"), "10,250");
}

TEST_F(TestToolPanelTest, WinNowEndsTheLevelInPlayWithTheWinScreen) {
    Scripts::Gameplay& g = level(GamePhase::Play);
    Profile::Level(4);
    // Neither 4 nor 5 is a level at which the rating request comes first, so the congratulation
    // can be expected directly after the win.
    Profile::LevelDisplay(4);
    openPanel();
    press("TestTool/Panel/Card/win");
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Win);
    EXPECT_EQ(Profile::Level(), 5);
    run(0.5);
    EXPECT_TRUE(shown("Congratulation"));
}

TEST_F(TestToolPanelTest, TheAutoPlayerSwitchIsStoredAndLabelled) {
    openPanel();
    // The fallback of -1 tells a stored 0 from a missing key, which a fallback of 0 would hide.
    EXPECT_EQ(preferences.getInt(TestTool::AutoTestKey, -1), 0) << "created off when missing";
    EXPECT_EQ(textOf("TestTool/Panel/Card/auto/Label"), "Auto mode: Off");
    press("TestTool/Panel/Card/auto");
    EXPECT_TRUE(tool().isAutoPlay);
    EXPECT_EQ(preferences.getInt(TestTool::AutoTestKey, -1), 1);
    EXPECT_EQ(textOf("TestTool/Panel/Card/auto/Label"), "Auto mode: On");
    press("TestTool/Panel/Card/auto");
    EXPECT_EQ(preferences.getInt(TestTool::AutoTestKey, -1), 0);
    EXPECT_EQ(textOf("TestTool/Panel/Card/auto/Label"), "Auto mode: Off");
}

TEST_F(TestToolPanelTest, ThePanelShowsTheLevelGroup) {
    Scripts::Gameplay& g = level(GamePhase::Play);
    // Set before the panel opens, so the check covers the text shown at opening, not a later
    // change.
    g.configLevelType = 1;
    openPanel();
    EXPECT_EQ(textOf("TestTool/Panel/Card/Info/LevelGroup/LevelType"), "1");
}

TEST(SplitCheck, LogsEveryPartOfTheSampleEmptyOnesIncluded) {
    // The last four dashes are two separators: one empty part lies between them and another after
    // the second, which makes four parts in all.
    EXPECT_EQ(SplitKeepingEmpty("a--b----", "--"), (std::vector<std::string>{"a", "b", "", ""}));
    kerb::test::LogCapture log;
    engine::World world;
    world.makeCurrent();
    // The qualifier is needed: inside a TEST body a plain Test would name the GoogleTest base
    // class.
    world.createObject("Test").add<Ui::Test>();
    world.frame(1.0F / 60);
    EXPECT_TRUE(log.has("split 0: test\n"));
    EXPECT_TRUE(log.has("split 1: test1\n"));
    EXPECT_TRUE(log.has("split 2: \n"));
    // The empty part at index 2 is the last, so the sample yields exactly three lines.
    EXPECT_FALSE(log.has("split 3"));
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
