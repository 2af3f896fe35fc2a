// The services in the running game: the start from an empty data folder without a network, the start
// against a loopback server that answers slowly, never, with errors, with garbage or without end, the
// analytics of one level played by real taps, and the cloud copy between two data folders. The App runs
// headless at a virtual 60 frames a second.
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "data/profile.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/level_flow.hpp"
#include "headless_options.hpp"
#include "platform/game_services.hpp"
#include "platform/house_ads.hpp"
#include "platform/http.hpp"
#include "platform/local_stores.hpp"
#include "platform/loopback_server.hpp"
#include "platform/typed_store.hpp"
#include "services/analytics_manager.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/home.hpp"
#include "services/initialize_sdks.hpp"
#include "services/network_providers.hpp"
#include "services/outside_services.hpp"
#include "services/remote_config_manager.hpp"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/socket.h>

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using namespace kerb::engine;
using kerb::app::App;
using kerb::app::TestDriver;
using kerb::testing::Connection;
using kerb::testing::LoopbackServer;
using Json = nlohmann::json;

namespace {
// Sockets of the internet families, the only ones that reach a network. (The device layer's library opens
// a kernel socket of its own for controllers being plugged in; it reaches no network.)
std::atomic<int> socketsOpened{0};
} // namespace

// Every socket of this process is opened here first: the test program's own definition comes before the C
// library's in the dynamic symbol lookup, so the sockets that libcurl or any other library opens are
// counted too.
extern "C" int socket(int domain, int type, int protocol) {
    using Real = int (*)(int, int, int);
    // The lookup runs once, on the first call, and the language makes that initialisation
    // thread-safe. RTLD_NEXT skips this definition and finds the one after it; a plain lookup of
    // the name could return this function and recurse without end. The bits go through memcpy
    // because casting a void* to a function pointer is only conditionally supported in C++.
    static const Real real = [] {
        void* found = ::dlsym(RTLD_NEXT, "socket");
        Real f = nullptr;
        std::memcpy(&f, &found, sizeof f);
        return f;
    }();
    // The count rises before the real call, so an attempt that fails is counted as well. Local
    // families such as AF_UNIX pass through uncounted. The counter is atomic because libraries may
    // open sockets on their own threads.
    if (domain == AF_INET || domain == AF_INET6) socketsOpened.fetch_add(1);
    return real(domain, type, protocol);
}

namespace {

// Turns seconds of game time into frame budgets: 20 * framesPerSecond is 1200 frames. The budgets
// are virtual time, so a slow machine does not shorten them.
constexpr int framesPerSecond = 60;

// A path under the temporary directory that is erased before and after use. The constructor does
// not create the directory, so a test can start from a path that does not exist; whoever stages
// files there must create it first. Declare it before the Session that uses it: destruction runs
// in reverse, so the App has ended before its data is erased.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name)
        : path(fs::temp_directory_path() / ("kerb-services-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what an interrupted run with the same process id may have left; a path that does
        // not exist is no error.
        fs::remove_all(path);
    }
    ~Folder() { fs::remove_all(path); }
};

// Owns one running game. The driver works on the App by reference, so it is declared after it and
// is destroyed first; tests that end the game early reset the two in that same order.
struct Session {
    std::unique_ptr<App> app;
    std::unique_ptr<TestDriver> driver;
    // Between frames, wait a few milliseconds for the network, as a real frame's length would.
    bool waitOnNetwork = false;

    explicit Session(const fs::path& data) {
        const kerb::app::AppOptions o = kerb::testing::headlessOptions(data, 5);
        app = std::make_unique<App>(o);
        driver = std::make_unique<TestDriver>(*app);
    }

    World& world() { return app->world(); }
    // Returns an empty string while no scene is active, so callers can compare names without a
    // null check.
    std::string scene() { return world().activeScene() ? world().activeScene()->name() : ""; }
    // Empty as long as the world holds no Gameplay object. An empty optional compares unequal to
    // every phase, so phase() == Win is simply false then.
    std::optional<gs::GamePhase> phase() {
        auto* g = world().findFirst<gs::Gameplay>();
        return g ? std::optional(g->CurrentPhase()) : std::nullopt;
    }
    bool inPlay() { return scene() == "Gameplay" && phase() == gs::GamePhase::Play; }
    // Runs frames until `done` holds; the frames it took, or none when `maxFrames` ran out.
    template <class F> std::optional<int> framesUntil(F&& done, int maxFrames) {
        // The condition is tested before each frame and once more after the last: with maxFrames 3
        // it is tested up to four times. A condition that already holds gives 0 without running a
        // frame, and that still counts as success, because callers test whether the optional has a
        // value and not the number in it.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            driver->wait(TestDriver::frameSeconds);
            // Frames are virtual and can run far faster than real time, so a whole start could
            // pass before a loopback answer arrives. The pause gives the sockets real time. The
            // client is looked up anew each frame, and the cast yields null, hence no pause, when
            // the game uses another kind of client.
            if (auto* http = dynamic_cast<kerb::platform::CurlHttpClient*>(
                    kerb::services::NetworkProviders::Of(world()).http);
                http && waitOnNetwork)
                http->waitForActivity(std::chrono::milliseconds(5));
        }
        return done() ? std::optional(maxFrames) : std::nullopt;
    }
};

// The loading screen's fill (about 1.8 s and three pauses of at most 0.8 s), the ten seconds after which
// the start stops waiting for a service, and the level's first guests: well within 20 s.
constexpr int startFrameLimit = 20 * framesPerSecond;

} // namespace

// Counts the sockets over the whole life of a game, from before its construction until after its
// destruction, and checks in between that the start went through Loading into play with fresh
// profile values.
TEST(ServicesInGame,
     FromAnEmptyFolderWithoutNetworkTheLoadingScreenLeadsIntoLevelOneAndNoNetworkSocketOpens) {
    Folder f("offline");
    ASSERT_FALSE(fs::exists(f.path));
    // The counter belongs to the whole process and other tests raise it too, so only the
    // difference from this value says anything about this run.
    const int before = socketsOpened.load();
    Session run(f.path);
    run.driver->wait(TestDriver::frameSeconds);
    EXPECT_EQ(run.scene(), "Loading");
    EXPECT_NE(run.world().findFirst<kerb::services::Home>(), nullptr);

    const auto frames = run.framesUntil([&] { return run.inPlay(); }, startFrameLimit);
    ASSERT_TRUE(frames.has_value()) << "the game did not reach play from the loading screen";
    EXPECT_EQ(kerb::data::Profile::Level(), 1);
    EXPECT_EQ(kerb::data::Profile::LevelDisplay(), 1);
    // The start made the attribution service's hidden object, and a copy of the behaviour-analytics
    // template named after that service; both outlived the loading scene.
    const auto attribution = run.world().findAll<kerb::services::AttributionObject>();
    // Uses findAll and a size of exactly one, so a second object made by a repeated start would
    // fail here too.
    ASSERT_EQ(attribution.size(), 1U);
    EXPECT_EQ(attribution.front()->object().name(), "Attribution");
    EXPECT_TRUE(attribution.front()->object().hiddenInHierarchy());
    EXPECT_NE(run.world().findObject("BehaviourAnalytics"), nullptr);
    EXPECT_EQ(run.world().findObject("BehaviourAnalyticsObject"), nullptr);
    const auto& analytics = kerb::services::AnalyticsManager::Instance()->analyticSettings;
    EXPECT_TRUE(analytics.ExtraAnalyticsObject && analytics.JsonAnalyticsObject);
    // A while of play, and the way out.
    run.driver->wait(5);
    // The App is destroyed before the count is read, so a socket opened during shutdown is
    // included.
    run.driver.reset();
    run.app.reset();
    EXPECT_EQ(socketsOpened.load() - before, 0);
}

// Plays each kind of server answer against a full start. All cases must reach play within the same
// frame budget; they differ only in whether the remote value replaces the default.
TEST(ServicesInGame, AServerThatIsSlowSilentFailingOrEndlessNeitherHoldsAFrameNorTheStart) {
    using Script = std::function<void(Connection&)>;
    struct Case {
        const char* name;
        Script script;
        bool fetched; // the remote values arrive and are activated
    };
    // The served value has to differ from the default, or the outcome would not show where it came
    // from: banner 0 means the fetch was applied, 1 means the default stayed. The scripts hold
    // this string by reference, so it must outlive the cases.
    const std::string values = R"({"showBanner":"0"})";
    const std::vector<Case> cases = {
        {"prompt (the control)",
         [&](Connection& c) { c.readRequest(), c.send(kerb::testing::httpResponse(200, values)); }, true},
        {"slow",
         [&](Connection& c) {
             // Sends one byte about every 150 ms, with clientGone serving as the delay. The 18
             // bytes of the body alone take 2.7 s of real time, and the headers come on top. The
             // loop stops as soon as the client hangs up or a send fails.
             c.readRequest();
             for (char byte : kerb::testing::httpResponse(200, values))
                 if (c.clientGone(std::chrono::milliseconds(150)) || !c.send(std::string_view(&byte, 1)))
                     return;
         },
         false},
        {"silent",
         [](Connection& c) {
             // Takes the request and then keeps the connection open without a byte of answer,
             // until the client gives up. Returning at once would end the script, which is a
             // different failure from silence.
             c.readRequest();
             while (!c.clientGone(std::chrono::milliseconds(50))) {
             }
         },
         false},
        {"error", [](Connection& c) { c.readRequest(), c.send(kerb::testing::httpResponse(503, "busy")); },
         false},
        {"garbage",
         [](Connection& c) {
             c.readRequest();
             // The bytes include a zero, so the length is taken from the array: sizeof counts
             // everything, and the 1 removed is the terminator the literal adds. Building the view
             // from the pointer alone would cut the reply at the inner zero.
             static constexpr char reply[] = "\x16\x03\x01 this is no answer \x00\xff\xfe";
             c.send(std::string_view(reply, sizeof reply - 1));
         },
         false},
        {"endless body",
         [](Connection& c) {
             c.readRequest();
             // No Content-Length is given, so by the rules of HTTP the body lasts until the
             // connection closes. The JSON string it opens is never closed either.
             if (!c.send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"showBanner\":\""))
                 return;
             const std::string chunk(64 * 1024, '0');
             // Ends only when a send fails, that is, once the client has dropped the connection.
             while (c.send(chunk)) {
             }
         },
         false},
    };
    for (const Case& k : cases) {
        // Adds the case's name to each failure message below, since all cases share the same
        // assertions.
        SCOPED_TRACE(k.name);
        std::atomic<int> asked{0};
        // Runs once per connection, possibly on a server's thread, hence the atomic. The script is
        // copied, while the counter is held by reference; it is declared before the servers so
        // that it outlives them. The Session comes later still and is destroyed first, which
        // closes the client's connections and lets the waiting scripts end.
        const auto counted = [&asked, script = k.script](Connection& c) {
            ++asked;
            script(c);
        };
        // The remote values over http, and the server time over https from a server that speaks no TLS.
        LoopbackServer remote(counted);
        // Follows the same script as the remote server, but the client opens with a TLS handshake
        // and never gets one back, so the server time fails even in the prompt case.
        LoopbackServer time(counted);
        Folder f(std::string("server-") + k.name);
        fs::create_directories(f.path);
        // Has to be on disk before the Session is built. The temporary stream closes at the end of
        // the statement, which flushes the file. For the time server, substr(4) drops the leading
        // "http" and "https" takes its place, leaving host and port as they were.
        std::ofstream(f.path / "settings.json") << Json{
            {"remoteConfigUrl", remote.url("/remote.json")},
            {"timeServerUrl",
             "https" + time.url().substr(4)}}.dump();
        // Taken once both servers exist, so sockets opened while constructing them do not count as
        // the client's.
        const int socketsBefore = socketsOpened.load();

        Session run(f.path);
        run.waitOnNetwork = true;
        EXPECT_TRUE(run.framesUntil([&] { return run.inPlay(); }, startFrameLimit).has_value())
            << "the game did not start";
        EXPECT_EQ(kerb::data::Profile::Level(), 1);
        EXPECT_EQ(kerb::services::RemoteConfigManager::isFetchSuccessfully(), k.fetched);
        const auto* manager = kerb::services::RemoteConfigManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetIntValue(kerb::services::RemoteConfigKey::showBanner), k.fetched ? 0 : 1)
            << "a fetch that failed leaves the default in force";
        // Both servers were asked, and the counter above sees the client's sockets.
        EXPECT_GE(asked.load(), 2);
        EXPECT_GT(socketsOpened.load() - socketsBefore, 0);
        // The game plays on while the time server keeps failing.
        run.driver->wait(2);
        EXPECT_TRUE(run.inPlay());
    }
}

namespace {

// Points into the source tree through a path fixed at build time, so the test needs that tree when
// it runs.
const fs::path levelOneSolution = fs::path(KERB_SOURCE_DIR) / "tests" / "play" / "solutions" / "Level1.json";

// Each line must be a complete JSON value, since parse throws on a torn one and so fails the test.
// A file that cannot be opened gives an empty list, which the caller has to check.
std::vector<Json> readLines(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

// The names and types of an event's parameters, in order.
std::vector<std::pair<std::string, std::string>> signature(const Json& line) {
    // Kept as a list and not a map, so comparing two signatures also catches a changed order or a
    // repeated name.
    std::vector<std::pair<std::string, std::string>> out;
    for (const Json& p : line["parameters"])
        out.emplace_back(p["name"], p["type"]);
    return out;
}

// Returns the first match, or JSON null if the name is absent. Null equals neither 0 nor an empty
// string, so a parameter that was left out fails an EXPECT_EQ against those instead of passing as
// zero.
Json parameter(const Json& line, std::string_view name) {
    for (const Json& p : line["parameters"])
        if (p["name"] == name) return p["value"];
    return nullptr;
}

// The car of the winning order's tap: by colour and size, nearest its place.
gs::CarControl* carOf(World& w, const Json& tap) {
    // Cars that are moving or cannot be tapped are passed over, and null is returned if none is
    // left. Because the nearest match wins, the recorded place need not agree to the last digit;
    // among cars of equal distance the first found stays.
    gs::CarControl* best = nullptr;
    float bestDistance = 1e9F;
    for (auto* c : w.findAll<gs::CarControl>()) {
        if (!c->canInteract || c->isMove ||
            static_cast<int>(c->carInfo.carColor) != tap["color"].get<int>() ||
            static_cast<int>(c->carInfo.carSize) != tap["size"].get<int>())
            continue;
        const glm::vec3 p = c->transform().position();
        // Distance is measured in x and y only, as the recorded tap has no depth.
        const float d = glm::length(glm::vec2(p) - glm::vec2(tap["x"].get<float>(), tap["y"].get<float>()));
        if (d < bestDistance) bestDistance = d, best = c;
    }
    return best;
}

// True as well when the world holds no cars.
bool carsStill(World& w) {
    for (auto* c : w.findAll<gs::CarControl>())
        if (c->isMove) return false;
    return true;
}

} // namespace

// Replays the recorded winning taps, ends the game, and then reads the event file it left.
TEST(ServicesInGame, OnePlayedLevelLeavesItsEventsInOrderInTheAnalyticsFolder) {
    Folder f("analytics");
    Session run(f.path);
    ASSERT_TRUE(run.framesUntil([&] { return run.inPlay(); }, startFrameLimit).has_value());
    std::ifstream in(levelOneSolution);
    const Json solution = Json::parse(in);
    for (const Json& tap : solution["taps"]) {
        // carOf ignores moving cars, so the taps wait until all have stopped. A result of 0
        // frames, when nothing moves, passes too.
        ASSERT_TRUE(run.framesUntil([&] { return carsStill(run.world()); }, 30 * framesPerSecond));
        run.driver->wait(1);
        gs::CarControl* car = carOf(run.world(), tap);
        ASSERT_NE(car, nullptr) << tap.dump();
        // The recorded place only identifies the car; the tap itself goes to where the car is on
        // screen now.
        const glm::vec2 pixel = Camera::main(run.world())->worldToScreen(car->transform().position());
        run.driver->tap(pixel.x, pixel.y);
    }
    ASSERT_TRUE(run.framesUntil([&] { return run.phase() == gs::GamePhase::Win; }, 60 * framesPerSecond))
        << "level 1 was not won";
    run.driver->wait(0.5);
    // Read while the game is still running, for comparison with the balance in the event. The file
    // is read only after the App has been destroyed, so whatever it writes on its way out is
    // included.
    const std::int32_t coins = kerb::data::Profile::CoinAmount();
    run.driver.reset();
    run.app.reset();

    const auto lines = readLines(f.path / "analytics" / "events.jsonl");
    ASSERT_FALSE(lines.empty());
    // Returns lines.size() when nothing matches. A later search starting there also returns
    // lines.size(), so a miss carries through the chain. With 10 lines and no LevelWin, both
    // levelWin and missionCompleted become 10, and the single check that the last index is below
    // 10 fails for the whole sequence.
    const auto find = [&](std::size_t from, auto&& matches) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (matches(lines[i])) return i;
        return lines.size();
    };
    // Captures by copy, because the returned matcher outlives the parameters it uses. The name is
    // read with a fallback, since lines of other kinds may have none.
    const auto event = [](std::string sdk, std::string kind, std::string name) {
        return [=](const Json& l) {
            return l["sdk"] == sdk && l["kind"] == kind && l.value("name", "") == name;
        };
    };
    // The size is tested before element 0 is touched, so an empty attribute list is merely no
    // match.
    const auto currentLevel = [](const Json& l) {
        return l["sdk"] == "json" && l["kind"] == "profile" && l["attributes"].size() == 1 &&
               l["attributes"][0]["name"] == "CurrentLevel";
    };
    // Json keeps its keys sorted, so the order written here does not affect the text compared
    // below.
    const Json levelOne = {{"levelDisplay", 1}, {"level", 1}};

    const std::size_t gameStarted = find(0, event("events", "event", "game_started"));
    const std::size_t levelStart = find(gameStarted, event("json", "event", "LevelStart"));
    const std::size_t attribute = find(levelStart, currentLevel);
    const std::size_t missionStarted = find(attribute, event("events", "event", "missionStarted"));
    const std::size_t levelWin = find(missionStarted, event("json", "event", "LevelWin"));
    const std::size_t missionCompleted = find(levelWin, event("events", "event", "missionCompleted"));
    ASSERT_LT(missionCompleted, lines.size()) << "the level's events are missing or out of order";
    // Compares the dumped text, which is stricter than comparing values: 1 and 1.0 are equal as
    // JSON numbers but print differently.
    EXPECT_EQ(lines[levelStart]["body"].dump(), levelOne.dump());
    EXPECT_EQ(lines[levelWin]["body"].dump(), levelOne.dump());
    EXPECT_EQ(lines[attribute]["attributes"][0]["value"], 1);

    using Signature = std::vector<std::pair<std::string, std::string>>;
    const auto ints = [](std::initializer_list<const char*> names) {
        Signature s;
        for (const char* n : names)
            s.emplace_back(n, "int");
        return s;
    };
    Signature started = ints({"missionID", "levelID", "missionAttempt", "totalBuses", "totalCharacters",
                              "totalTiles", "totalColors", "coinBalance"});
    started.emplace_back("featureInLevel", "text");
    started.emplace_back("timeSinceInstall", "int");
    EXPECT_EQ(signature(lines[missionStarted]), started);
    Signature completed = ints({"missionID", "levelID", "coinBalance", "booster_sort", "booster_shuffle",
                                "booster_vipSlot", "revive", "totalTiles_used", "totalRVs_watched"});
    completed.emplace_back("featureInLevel", "text");
    completed.emplace_back("timeSinceInstall", "int");
    EXPECT_EQ(signature(lines[missionCompleted]), completed);

    // Level 1: four cars of four seats, sixteen guests, four open spaces, no garage, belt, cone or mystery.
    const Json& s = lines[missionStarted];
    EXPECT_EQ(parameter(s, "missionID"), 1);
    EXPECT_EQ(parameter(s, "levelID"), 1);
    EXPECT_EQ(parameter(s, "missionAttempt"), 1);
    EXPECT_EQ(parameter(s, "totalBuses"), 4);
    EXPECT_EQ(parameter(s, "totalCharacters"), 16);
    EXPECT_EQ(parameter(s, "totalTiles"), 4);
    EXPECT_EQ(parameter(s, "featureInLevel"), "");
    const Json& c = lines[missionCompleted];
    EXPECT_EQ(parameter(c, "missionID"), 1);
    EXPECT_EQ(parameter(c, "levelID"), 1);
    // The event has to report the balance with the win's coins already in it: the same amount the
    // profile holds half a second after the win, and more than at the mission's start.
    EXPECT_EQ(parameter(c, "coinBalance"), coins);
    EXPECT_GT(parameter(c, "coinBalance").get<int>(), parameter(s, "coinBalance").get<int>());
    for (const char* unused :
         {"booster_sort", "booster_shuffle", "booster_vipSlot", "revive", "totalRVs_watched"})
        EXPECT_EQ(parameter(c, unused), 0) << unused;
    EXPECT_EQ(parameter(c, "totalTiles_used"), 4);
    // No lost level came between.
    EXPECT_EQ(find(levelStart, event("json", "event", "LevelLose")), lines.size());
}

// Checks both directions: the loop proves that each table entry has its setting, and the equal
// counts then leave no room for a setting that the table does not list, as long as the table
// repeats no key.
TEST(ServicesInGame, ThePuzzlesDefaultTableIsTheRemoteConfigurationsDefaults) {
    std::ifstream in(fs::path(KERB_SOURCE_DIR) / "assets" / "settings.json");
    const Json settings = Json::parse(in);
    std::size_t defaults = 0;
    for (const auto& [key, value] : settings.items())
        if (key.starts_with("remoteConfigDefault.")) ++defaults;
    EXPECT_EQ(defaults, gs::RemoteDefaults::table.size());
    for (const auto& entry : gs::RemoteDefaults::table) {
        const std::string setting = "remoteConfigDefault." + std::string(entry.key);
        ASSERT_TRUE(settings.contains(setting)) << setting;
        // The settings hold these values as strings; get throws if one is written as a bare
        // number.
        EXPECT_EQ(settings[setting].get<std::string>(), entry.value) << setting;
    }
}

namespace {

constexpr std::string_view purchaseKey = "IsFullParkingLotPurchased";

// Throws instead of asserting, because a function that returns a reference cannot use the fatal
// gtest macros, and there is no object to return. The exception fails the test that called it.
kerb::platform::LocalGameServices& gameServicesOf(Session& s) {
    auto* games = dynamic_cast<kerb::platform::LocalGameServices*>(
        kerb::services::NetworkProviders::Of(s.world()).gameServices);
    if (!games) throw std::logic_error("the game runs without its local game services");
    return *games;
}

// Runs frames, waiting on the game services' file work between them, until `done` holds.
template <class F> bool framesWithWork(Session& s, F&& done) {
    // The wait sits inside the condition, so the file work gets real time before each check,
    // including the first. The limit is 600 virtual frames.
    return s
        .framesUntil(
            [&] {
                gameServicesOf(s).waitForWork(std::chrono::milliseconds(5));
                return done();
            },
            10 * framesPerSecond)
        .has_value();
}

// The sign-in is requested from within the authentication's callback, so it starts only after that
// has answered. Both results are ignored and the state is polled instead. A failed ASSERT here
// leaves only this helper; the calling test goes on.
void signIn(Session& s) {
    auto& games = gameServicesOf(s);
    games.authenticate([&games](bool) { games.signIn([](bool) {}); });
    ASSERT_TRUE(framesWithWork(s, [&] { return games.isSignedIn(); }));
}

// A game on `folder` whose cloud slots are in `cloud`, in play.
std::unique_ptr<Session> playing(const fs::path& folder, const fs::path& cloud) {
    // Only settings.json is rewritten. Other files in the folder stay, which is what lets a second
    // start on the same folder find the data of the first.
    fs::create_directories(folder);
    std::ofstream(folder / "settings.json") << Json{{"cloudFolder", cloud.string()}}.dump();
    auto s = std::make_unique<Session>(folder);
    EXPECT_TRUE(s->framesUntil([&] { return s->inPlay(); }, startFrameLimit).has_value());
    return s;
}

struct Holdings {
    std::int32_t coins = 0, level = 0;
    bool purchased = false;
    bool operator==(const Holdings&) const = default;
};

// Coins and level come from the static Profile and not from the Session passed in, so that Session
// must be the one running.
Holdings holdings(Session& s) {
    return {kerb::data::Profile::CoinAmount(), kerb::data::Profile::Level(),
            kerb::platform::LocalStores::Of(s.world()).typedStore->get<bool>(purchaseKey, false)};
}

} // namespace

// Uses two data folders that share one cloud folder. The games run one after another, each in its
// own scope, because the static Profile serves whichever is running.
TEST(ServicesInGame, ACloudCopyFromOneDataFolderRestoresInAnotherAndADamagedOneChangesNothing) {
    using kerb::services::CloudDataController;
    Folder root("cloud");
    const fs::path cloud = root.path / "synced";
    const Holdings saved{777, 9, true};
    {
        auto a = playing(root.path / "a", cloud);
        kerb::data::Profile::CoinAmount(saved.coins);
        kerb::data::Profile::Level(saved.level);
        kerb::platform::LocalStores::Of(a->world()).typedStore->set<bool>(purchaseKey, true);
        a->driver->wait(0.1);
        signIn(*a);
        // Empty means no answer yet, false means refused; a plain bool could not tell a failed
        // commit from a pending one.
        std::optional<bool> committed;
        CloudDataController::CommitData([&](bool ok) { committed = ok; });
        ASSERT_TRUE(framesWithWork(*a, [&] { return committed.has_value(); }));
        EXPECT_EQ(committed, true);
    }

    const fs::path b = root.path / "b";
    Holdings before;
    {
        auto s = playing(b, cloud);
        before = holdings(*s);
        // Without a difference at the outset, neither the refusal nor the restore below would
        // prove anything.
        ASSERT_NE(before, saved);
        signIn(*s);
        // A copy damaged on the way is refused, and the local data stays as it was.
        auto& games = gameServicesOf(*s);
        std::optional<bool> fetched;
        CloudDataController::LoadCloudData(
            [&](bool ok, std::string_view, std::string_view) { fetched = ok; });
        ASSERT_TRUE(framesWithWork(*s, [&] { return fetched.has_value(); }));
        // A copy, because the loads that follow replace the controller's loaded data.
        const std::string intact = CloudDataController::loadedData();
        ASSERT_FALSE(intact.empty());
        // One copy is cut to its first half, the other was never a copy at all.
        for (const std::string& damaged : {intact.substr(0, intact.size() / 2), std::string("not a copy")}) {
            bool written = false;
            // Writes straight into the slot that CommitData uses, so the damaged bytes reach it
            // without the controller's own encoding.
            games.writeSlot({std::string(CloudDataController::SlotName)}, {damaged.begin(), damaged.end()},
                            "damaged", [&](bool ok) { written = ok; });
            ASSERT_TRUE(framesWithWork(*s, [&] { return written; }));
            std::optional<bool> loaded;
            CloudDataController::LoadCloudData(
                [&](bool ok, std::string_view, std::string_view) { loaded = ok; });
            ASSERT_TRUE(framesWithWork(*s, [&] { return loaded.has_value(); }));
            // Only the refusal by SyncLoadedData is required. The load's own result is left open,
            // so damage may be noticed at either step.
            EXPECT_FALSE(CloudDataController::SyncLoadedData());
            EXPECT_EQ(holdings(*s), before);
        }
        // The intact copy restores coins, level and purchases.
        bool written = false;
        games.writeSlot({std::string(CloudDataController::SlotName)}, {intact.begin(), intact.end()},
                        "intact", [&](bool ok) { written = ok; });
        ASSERT_TRUE(framesWithWork(*s, [&] { return written; }));
        std::optional<bool> loaded;
        CloudDataController::LoadCloudData([&](bool ok, std::string_view, std::string_view) { loaded = ok; });
        ASSERT_TRUE(framesWithWork(*s, [&] { return loaded.has_value(); }));
        ASSERT_EQ(loaded, true);
        ASSERT_TRUE(CloudDataController::SyncLoadedData());
        // No frame runs between the sync and this check, so the restored values must be in force
        // as soon as the call returns.
        EXPECT_EQ(holdings(*s), saved);
    }
    // And the restored data is what the next start of that folder finds.
    auto again = playing(b, cloud);
    // This session does not sign in, so the values have to come from the folder itself.
    EXPECT_EQ(holdings(*again), saved);
}

TEST(ServicesInGame, TheLevelFlowShowsInterstitialsUnderTheirTimingAndSubmitsToTheLeaderboard) {
    Folder f("flow");
    Session run(f.path);
    ASSERT_TRUE(run.framesUntil([&] { return run.inPlay(); }, startFrameLimit).has_value());
    auto& flow = gs::LevelFlow::Of(run.world());
    auto* ads = dynamic_cast<kerb::platform::HouseAdNetwork*>(
        kerb::services::OutsideServices::Of(run.world()).adNetwork);
    ASSERT_NE(ads, nullptr);

    // Before the start delay of 120 s nothing shows; after it one does, and it is counted.
    flow.ShowInterstitial("next_level");
    run.driver->wait(1);
    EXPECT_EQ(ads->card(), nullptr);
    EXPECT_EQ(kerb::data::Profile::TotalInterstitialVideo(), 0);
    // Waits for what remains until 120.5 s of unscaled time: after 10 s of running, that is 110.5
    // s. The start is limited to 20 s, so the remainder is positive.
    run.driver->wait(120.5 - run.world().time().unscaledTime);
    flow.ShowInterstitial("next_level");
    run.driver->wait(0.5);
    EXPECT_NE(ads->card(), nullptr);
    EXPECT_EQ(kerb::data::Profile::TotalInterstitialVideo(), 1);

    // The leaderboard takes the score once the player is signed in.
    std::vector<std::pair<bool, std::string>> answers;
    // The error text is copied, as the view need not stay valid after the callback. Answers are
    // collected in a list, so its size tells the first submission's answer from the second's.
    const auto hear = [&](bool ok, std::string_view error) { answers.emplace_back(ok, std::string(error)); };
    flow.SubmitScore(12, hear);
    ASSERT_TRUE(framesWithWork(run, [&] { return answers.size() == 1; }));
    // A submission without a signed-in player must still be answered, with a failure, or the wait
    // above would run out.
    EXPECT_FALSE(answers[0].first);
    signIn(run);
    flow.SubmitScore(12, hear);
    ASSERT_TRUE(framesWithWork(run, [&] { return answers.size() == 2; }));
    EXPECT_TRUE(answers[1].first) << answers[1].second;
    std::optional<std::vector<kerb::platform::LeaderboardEntry>> top;
    gameServicesOf(run).loadTopScores("highest_level", 10, [&](auto entries) { top = std::move(entries); });
    ASSERT_TRUE(framesWithWork(run, [&] { return top.has_value(); }));
    // The size is asserted before front() is used, which is undefined on an empty list. One entry
    // also shows that the refused submission added none.
    ASSERT_TRUE(top->size() == 1);
    EXPECT_EQ(top->front().score, 12);
}
