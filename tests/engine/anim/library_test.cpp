// Reading animation files: what a good file gives, and that a broken one is
// refused with a message naming the file and the fault.
#include "anim_fixture.hpp"

#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>

namespace kerb::engine::anim {
namespace {

// Parses a small guest document and looks up its clips, controllers and rigs by name, then feeds
// the parser documents with one fault each and reads the error text, and last goes through a real
// file on disk. Parsing takes the text and a name for it, and that name leads the messages checked
// here, so faults can be traced to their file. Lookups of names the library does not hold come
// back false rather than throwing.
TEST(AnimationLibrary, ReadsClipsControllersAndRigs) {
    const AnimationLibrary lib = AnimationLibrary::parse(testing::guestDocument, "guest.json");
    const auto walk = lib.clip("walk");
    ASSERT_TRUE(walk);
    EXPECT_TRUE(walk->loop);
    EXPECT_FLOAT_EQ(walk->length, 0.5F);
    ASSERT_EQ(walk->tracks.size(), 1U);
    EXPECT_EQ(walk->tracks[0].keys[1].value, glm::vec4(2, 4, 0, 0));
    EXPECT_FLOAT_EQ(lib.clip("wave")->length, 1);

    const auto guest = lib.controller("Guest");
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->states()[static_cast<std::size_t>(guest->defaultState())].name, "Idle");
    EXPECT_EQ(guest->states()[1].clip, walk);
    EXPECT_EQ(guest->fromIndex(2), -1); // "*": from any state
    EXPECT_EQ(guest->transitions()[3].exitTime, 1.0F);

    const auto rig = lib.rig("Congrats");
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->parts[1].parent, "Body");
    EXPECT_EQ(rig->parts[1].scale, glm::vec3(1));
    EXPECT_TRUE(rig->animation("appear"));
    EXPECT_FALSE(lib.clip("appear")); // a rig's animations are its own
    EXPECT_FALSE(lib.controller("Car"));
}

TEST(AnimationLibrary, RefusesBrokenFilesNamingTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Each fault is a fragment of the expected message, so the wording around it may change
    // freely. Key numbers in messages count from zero: times 1 then 0 are reported as key 1, since
    // unordered keys are refused, not sorted. A rig part must likewise come after its parent in
    // the list.
    const Case cases[] = {
        {"{\"clips\": [", "not JSON"},
        {"[]", "not one JSON object"},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "size", "keys": []}]}]})",
         "unknown property \"size\""},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "alpha", "keys": [{"t": 1, "v": 0}, {"t": 0, "v": 1}]}]}]})",
         "key 1 comes before"},
        {R"({"clips": [{"name": "x", "tracks": [{"property": "position", "keys": [{"t": 0, "v": 3}]}]}]})",
         "two to four numbers"},
        {R"({"clips": [{"name": "x"}, {"name": "x"}]})", "\"x\" is listed twice"},
        {R"({"controllers": [{"name": "c", "states": [{"name": "A", "clip": "gone"}]}]})",
         "no clip \"gone\""},
        {R"({"controllers": [{"name": "c", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "needs a condition or an exit time"},
        {R"({"controllers": [{"name": "c", "parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "true"}]}]}]})",
         "does not fit its type"},
        {R"({"controllers": [{"name": "c", "states": []}]})", "has no states"},
        {R"({"rigs": [{"name": "r", "parts": [{"name": "Head", "parent": "Body"}]}]})",
         "not listed before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand rather than with EXPECT_THROW because the message is examined too. An
        // exception of another type escapes the loop and fails the test.
        try {
            (void)AnimationLibrary::parse(c.text, "broken.json");
            ADD_FAILURE() << "accepted";
        } catch (const AnimError& e) {
            // The name given to parse, not a path on disk, opens the message.
            EXPECT_THAT(e.what(), ::testing::StartsWith("broken.json: "));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.fault));
        }
    }
}

TEST(AnimationLibrary, LoadsAFileAndNamesOneItCannotRead) {
    const auto path = std::filesystem::temp_directory_path() / "kerb-anim-library-test.json";
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before load opens it.
    std::ofstream(path) << testing::guestDocument;
    EXPECT_TRUE(AnimationLibrary::load(path).controller("Guest"));
    // Removing the file makes the same path unreadable, which must raise the same error type as a
    // broken document.
    std::filesystem::remove(path);
    EXPECT_THROW((void)AnimationLibrary::load(path), AnimError);
}

} // namespace
} // namespace kerb::engine::anim
