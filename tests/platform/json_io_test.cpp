/*
 * Checks the bounded JSON parser and the typed reading of members. The parser tests feed it text
 * at and beyond the depth limit, brackets hidden in strings and malformed input, and expect an
 * empty result where it must refuse. The typed reads expect a value back just when the stored type
 * and range fit the type asked for.
 */
#include "platform/json_io.hpp"

#include <gtest/gtest.h>

namespace kerb::platform {
namespace {

// Opens and closes the same number of brackets: nested(3, '[', ']') is "[[[]]]", with a depth of
// 3.
std::string nested(int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

TEST(ParseJsonBounded, RefusesNestingDeeperThanTheLimit) {
    // The default limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE(parseJsonBounded(nested(64, '[', ']')));
    EXPECT_FALSE(parseJsonBounded(nested(65, '[', ']')));
    EXPECT_TRUE(parseJsonBounded("[[[1]]]", 3));
    // Objects and arrays count together: object, array, object makes 3, one over the limit.
    EXPECT_FALSE(parseJsonBounded(R"({"a":[{"b":1}]})", 2));
    // A depth bomb far past any stack, in both bracket kinds.
    EXPECT_FALSE(parseJsonBounded(nested(1'000'000, '[', ']')));
    // Never closed, so it is no valid JSON either; what matters is that it returns a refusal
    // instead of exhausting the stack.
    EXPECT_FALSE(parseJsonBounded(std::string(1'000'000, '[')));
    std::string objects;
    for (int i = 0; i < 100'000; ++i)
        objects += R"({"k":)";
    EXPECT_FALSE(parseJsonBounded(objects));
}

TEST(ParseJsonBounded, CountsOnlyBracketsOutsideStrings) {
    // The string holds 400 brackets, an escaped quote and four braces. The escaped quote must not
    // end the string, or those braces would count as levels.
    const std::string deepText = "\"" + nested(200, '[', ']') + "\\\"{{{{\"";
    const auto value = parseJsonBounded("{\"text\":" + deepText + "}", 1);
    ASSERT_TRUE(value);
    // 400 + 1 + 4 = 405, as the escaped quote is one character once parsed. The limit of 1 is used
    // up by the outer object.
    EXPECT_EQ((*value)["text"].get<std::string>().size(), 405U);
}

TEST(ParseJsonBounded, RefusesTextThatIsNotJson) {
    // Among them are a trailing comma, text after a complete value and a byte that is not valid
    // UTF-8.
    for (const char* text :
         {"", "{", R"({"a":1,})", R"({"a":1} trailing)", "{\"a\":\"\xff\"}", "[1,2", "nul"})
        EXPECT_FALSE(parseJsonBounded(text)) << text;
}

TEST(ParseJsonBounded, KeepsKeyOrder) {
    // The keys are out of alphabetical order on purpose; a parser that sorts them would give a, m,
    // z.
    const auto value = parseJsonBounded(R"({"z":1,"a":2,"m":3})");
    ASSERT_TRUE(value);
    EXPECT_EQ(dumpCompact(*value), R"({"z":1,"a":2,"m":3})");
}

TEST(JsonAs, ReadsAValueOnlyAsTheTypeItWasStoredWith) {
    const auto value = *parseJsonBounded(
        R"({"int":7,"neg":-3,"big":1099511627776,"huge":18446744073709551615,"float":1.5,"whole":2.0,"flag":false,"text":"7"})");
    EXPECT_EQ(memberAs<std::int32_t>(value, "int"), 7);
    EXPECT_EQ(memberAs<std::int32_t>(value, "neg"), -3);
    EXPECT_EQ(memberAs<std::int64_t>(value, "int"), 7);
    // This is 2 to the power of 40, which fits 64 bits but not 32, so the narrower read below is
    // empty instead of cut off.
    EXPECT_EQ(memberAs<std::int64_t>(value, "big"), 1099511627776);
    EXPECT_FALSE(memberAs<std::int32_t>(value, "big"));
    // The largest unsigned 64-bit value, beyond the signed range; it must not turn into -1.
    EXPECT_FALSE(memberAs<std::int64_t>(value, "huge"));
    EXPECT_EQ(memberAs<float>(value, "float"), 1.5F);
    // A number written as 2.0 is stored as floating point, while 7 is stored as an integer and is
    // not converted.
    EXPECT_EQ(memberAs<float>(value, "whole"), 2.0F);
    EXPECT_FALSE(memberAs<float>(value, "int"));
    EXPECT_FALSE(memberAs<std::int32_t>(value, "float"));
    // Compares the optional with false, so an empty result would fail here and not pass as false.
    EXPECT_EQ(memberAs<bool>(value, "flag"), false);
    EXPECT_FALSE(memberAs<bool>(value, "int"));
    EXPECT_EQ(memberAs<std::string>(value, "text"), "7");
    EXPECT_FALSE(memberAs<std::int32_t>(value, "text"));
    EXPECT_FALSE(memberAs<std::string>(value, "absent"));
}

} // namespace
} // namespace kerb::platform
