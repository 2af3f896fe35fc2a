/*
 * Checks object pooling, a dictionary stored as lists, and number-keyed local storage through
 * their visible results. The pooling tests give a spawner a prefab that counts what it builds, so
 * reuse shows as a counter that stands still; switching an item off is what makes it available
 * again. The manager tests add a layer above, where a registered table gives each listed kind its
 * own spawner. The storage test runs two worlds in turn over one folder, so values must pass
 * through saved preferences.
 */
#include "fixture.hpp"
#include "framework/engine_serialized_dictionary.hpp"
#include "framework/local_storage.hpp"
#include "framework/spawner.hpp"
#include "framework/spawner_manager.hpp"
#include "log_capture.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb;
using namespace TovanCore::ObjectPooling;

namespace {

enum class Kind { Car, Cone, Guest };

using Info = SpawnerInfo<Kind>;
using Table = SpawnerTable<Kind, Info>;
using Manager = SpawnerManager<Kind, Info, Table>;

// Makes plain objects and counts them.
engine::Prefab counting(const std::string& name, int& made) {
    // The name is copied into the lambda but the counter is held by reference, so the counter has
    // to outlive any use of the prefab.
    return {name, [name, &made](engine::World& w, engine::Object* parent) -> engine::Object& {
                ++made;
                return w.createObject(name, parent);
            }};
}

// Members are built in declaration order, so the counter and the spawner both exist before the
// constructor body passes them to Init.
struct PoolTest : test::FrameworkTest {
    int made = 0;
    engine::Object& pool = object("pool");
    Spawner& spawner = pool.add<Spawner>();
    PoolTest() { spawner.Init(counting("Car", made)); }
};

struct Scores : TovanCore::Base::EngineSerializedDictionary<std::string, int> {};

} // namespace

TEST_F(PoolTest, PopReusesTheNewestSwitchedOffItemOrMakesOne) {
    engine::Object* a = spawner.Pop();
    engine::Object* b = spawner.Pop();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a->parent(), &pool);
    // b is both made and switched off last, so the next Pop returns b and the one after it a. Both
    // are then active again, which leaves the third Pop nothing to reuse: made goes from 2 to 3.
    a->setActive(false);
    b->setActive(false);
    EXPECT_EQ(spawner.Pop(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(spawner.Pop(), a);
    EXPECT_NE(spawner.Pop(), a);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(spawner.spawnList.size(), 3U);
}

TEST_F(PoolTest, PopSkipsItemsThatOtherCodeDestroyed) {
    engine::Object* a = spawner.Pop();
    engine::Object* b = spawner.Pop();
    a->setActive(false);
    b->setActive(false);
    b->destroy();
    // Destruction takes effect at the end of the frame, so one has to pass before Pop meets an
    // entry whose object is gone.
    frames(1);
    EXPECT_EQ(spawner.Pop(), a);
    EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, PopUnderAParentTakesItsPlace) {
    engine::Object& slot = object("slot");
    slot.transform().localPosition = {3, -2, 0};
    engine::Object* item = spawner.Pop();
    // This offset must not survive the reuse: under the slot the item ends at exactly 3, -2, 0.
    item->transform().localPosition = {9, 9, 0};
    item->setActive(false);
    ASSERT_EQ(spawner.Pop(&slot), item);
    EXPECT_EQ(item->parent(), &slot);
    EXPECT_EQ(item->transform().position(), glm::vec3(3, -2, 0));
    engine::Object* fresh = spawner.Spawn(&slot);
    EXPECT_EQ(fresh->parent(), &slot);
}

TEST_F(PoolTest, AManagerMakesOneSpawnerPerKindAndReportsKindsItLacks) {
    auto table = std::make_shared<Table>();
    int cones = 0;
    table->infoList = {{Kind::Car, counting("Car", made)}, {Kind::Cone, counting("Cone", cones)}};
    // Comes before the first Instance() call, because the manager finds its table by this name and
    // type.
    Vandrel::Resources::Register<Table>("SpawnerTable", table);
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetTableData(), table.get());
    EXPECT_EQ(manager->GetLengthTable(), 2);

    engine::Object* car = manager->Spawn(Kind::Car);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->parent()->name(), "CarSpawner");
    EXPECT_EQ(car->parent()->parent(), &manager->object());
    car->setActive(false);
    EXPECT_EQ(manager->Spawn(Kind::Car), car);
    EXPECT_NE(manager->Spawn(Kind::Cone), nullptr);
    EXPECT_EQ(manager->object().children().size(), 2U);

    test::LogCapture log;
    EXPECT_EQ(manager->Spawn(Kind::Guest), nullptr);
    EXPECT_EQ(manager->Spawn(Kind::Guest), nullptr);
    EXPECT_FALSE(manager->HasSpawner(Kind::Guest));
    // A kind is logged as its number, and Guest is the third enumerator, hence 2. Two lines for
    // two Spawn calls also show that HasSpawner logs nothing.
    EXPECT_EQ(log.text(), "error error. hasn't 2 in spawner table\nerror error. hasn't 2 in spawner table\n");
}

TEST_F(PoolTest, AManagerWithoutATableHasNoKinds) {
    Vandrel::Resources::Register<int>("SpawnerTable", std::make_shared<int>(4)); // not a table
    test::LogCapture log;
    Manager* manager = Manager::Instance();
    EXPECT_EQ(manager->GetTableData(), nullptr);
    EXPECT_EQ(manager->Spawn(Kind::Car), nullptr);
    EXPECT_TRUE(log.has("error. hasn't 0 in spawner table"));
}

TEST(SerializedDictionary, StoresAsParallelListsAndLoadsOnlyPairs) {
    Scores scores;
    scores["b"] = 2;
    scores["a"] = 1;
    scores.OnBeforeSerialize();
    EXPECT_EQ(scores.keyData, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scores.valueData, (std::vector<int>{1, 2}));

    // Loading replaces the old a and b entries. Pairs are taken in order: x gets 1, y gets 2, the
    // repeated x overwrites 1 with 3, and z has no value beside it and is dropped.
    scores.keyData = {"x", "y", "x", "z"};
    scores.valueData = {1, 2, 3};
    scores.OnAfterDeserialize();
    EXPECT_EQ(scores.size(), 2U);
    EXPECT_EQ(scores.at("x"), 3);
    EXPECT_EQ(scores.at("y"), 2);
    EXPECT_FALSE(scores.contains("z"));
}

TEST(LocalStorage, KeysAreTheDecimalTextOfTheirNumbers) {
    namespace LS = TovanCore::Base::LocalStorage;
    using Key = TovanCore::Base::LocalStorageKey;
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    platform::DurableWriter writer(fs, platform::WriteMode::Synchronous);
    {
        engine::World run;
        run.makeCurrent();
        EXPECT_THROW(LS::SetInt(Key{1}, 1), std::logic_error); // no store in this run yet
        platform::Preferences preferences(fs, writer, folder.path());
        platform::LocalStores::Of(run).preferences = &preferences;
        EXPECT_EQ(LS::GetInt(Key{7}), 0);
        EXPECT_EQ(LS::GetFloat(Key{7}), 0.0F);
        EXPECT_EQ(LS::GetString(Key{7}), "");
        LS::SetInt(Key{7}, 42);
        LS::SetFloat(Key{12}, 0.5F);
        LS::SetString(Key{-3}, "hello");
        EXPECT_EQ(preferences.getInt("7"), 42);
        EXPECT_EQ(preferences.getString("-3"), "hello");
        // The next run builds its own Preferences over the same folder, so the values have to be
        // stored there before this one goes away.
        preferences.save();
    }
    engine::World restart;
    restart.makeCurrent();
    platform::Preferences preferences(fs, writer, folder.path());
    platform::LocalStores::Of(restart).preferences = &preferences;
    EXPECT_EQ(LS::GetInt(Key{7}), 42);
    EXPECT_EQ(LS::GetFloat(Key{12}), 0.5F);
    EXPECT_EQ(LS::GetString(Key{-3}), "hello");
    EXPECT_EQ(LS::GetString(Key{7}), ""); // an integer read as a text
}
