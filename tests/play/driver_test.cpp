// The test driver runs the real App headless, as the playtest tool does.
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "engine/core/world.hpp"
#include "headless_options.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using kerb::app::App;
using kerb::app::AppOptions;
using kerb::app::TestDriver;

namespace {

// Gives each test its own data directory: process id plus test name keep parallel runs apart. The
// name comes from the running test, so build it only inside a test body, and declare it before the
// App so that it is destroyed after it.
struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("kerb-driver-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run under the same name; the directory itself is not created
    // here.
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
};

AppOptions headless(const fs::path& data) {
    return kerb::testing::headlessOptions(data, 7);
}

} // namespace

TEST(Driver, AnswersEveryCommandWithOneJsonLine) {
    Folder f;
    App app(headless(f.path));
    TestDriver d(app);
    EXPECT_TRUE(d.execute("wait 0.5")["ok"]);
    auto s = d.execute("state");
    EXPECT_TRUE(s["ok"]);
    // Half a second is about 30 frames, too few to leave the first scene.
    EXPECT_EQ(s["scene"], "Loading");
    EXPECT_TRUE(s["texts"].is_array());
    EXPECT_TRUE(s["buttons"].is_array());
    const fs::path png = f.path / "shot.png";
    EXPECT_TRUE(d.execute("shot " + png.string())["ok"]);
    ASSERT_TRUE(fs::exists(png));
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG begins with the non-ASCII byte 0x89, so the comparison takes bytes 1 to 3.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    for (const char* bad : {"", "jump 1 2", "wait", "wait -1", "tap 1", "press", "shot"}) {
        auto r = d.execute(bad);
        EXPECT_FALSE(r["ok"]) << bad;
        EXPECT_TRUE(r.contains("error")) << bad;
    }
    // Well formed, unlike the list above, but its target does not exist.
    EXPECT_FALSE(d.execute("press nothing-here")["ok"]);
    EXPECT_TRUE(d.execute("away 3600")["ok"]);
    EXPECT_TRUE(d.execute("quit")["ok"]);
    EXPECT_TRUE(d.finished());
}

TEST(Driver, WaitRunsFramesOnTheVirtualClock) {
    Folder f;
    App app(headless(f.path));
    TestDriver d(app);
    const auto before = app.world().wallClock().nowUnixMillis();
    d.wait(2.0);
    // 2.0 s at 60 frames a second; the count is absolute, so no frame may run before the wait.
    EXPECT_EQ(app.world().time().frameCount, 120U);
    EXPECT_NEAR(app.world().time().unscaledTime, 2.0, 1e-4);
    // The 20 ms tolerance is a little over one frame of 16.7 ms.
    EXPECT_NEAR(static_cast<double>(app.world().wallClock().nowUnixMillis() - before), 2000.0, 20.0);
}

TEST(Driver, ASecondGameOnTheSameFolderIsRefused) {
    Folder f;
    App app(headless(f.path));
    // The first App must still be alive here, as it is what holds the folder.
    EXPECT_THROW(App second(headless(f.path)), kerb::app::StartError);
}
