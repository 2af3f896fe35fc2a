// The countdown text of the live events and the booster pop-ups: the two largest units with their size tags.
#include "framework/countdown_text.hpp"

#include <gtest/gtest.h>
#include <utility>

namespace {

TEST(CountdownText, WritesTheTwoLargestUnitsWithTheirSizeTags) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {59, "<size='50'>59</size>s"},
        {0, "<size='50'>0</size>s"},
        {-3, "<size='50'>0</size>s"},
        {60, "<size='50'>1</size>m<size='50'>0</size>s"},
        {3599, "<size='50'>59</size>m<size='50'>59</size>s"},
        {3600, "<size='50'>1</size>h"},
        {3660, "<size='50'>1</size>h<size='50'>1</size>m"},
        {86400, "<size='50'>1</size>d"},
        {90000, "<size='50'>1</size>d<size='50'>1</size>h"},
        {172800, "<size='50'>2</size>d"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Vandrel::CountdownText(seconds), text) << seconds;
}

} // namespace
