// The lines of open buttons: a place along a line in each direction, and a container that shrinks what it
// holds to its own length only while more shows than fits.
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "framework/button_line.hpp"

#include <gtest/gtest.h>

namespace Vandrel {
namespace {

using kerb::engine::Object;
using kerb::engine::RectTransform;

class ButtonLineTest : public kerb::engine::testing::UiTest {};

TEST_F(ButtonLineTest, APlaceAlongEachDirectionLeavesTheOtherCoordinate) {
    Object& o = rect("Button", {.position = {5, -7}, .size = {118, 138}});
    auto& r = *o.get<RectTransform>();
    struct Case {
        LineDirection direction;
        glm::vec2 at;
        float length;
    };
    for (const Case c : {Case{LineDirection::Down, {5, -40}, 138}, Case{LineDirection::Right, {40, -40}, 118},
                         Case{LineDirection::Left, {-40, -40}, 118}}) {
        PlaceAlong(r, c.direction, 40);
        EXPECT_EQ(r.anchoredPosition(), c.at);
        EXPECT_EQ(OffsetAlong(r, c.direction), 40);
        EXPECT_EQ(LengthAlong(r, c.direction), c.length);
    }
}

TEST_F(ButtonLineTest, ALineShrinksToItsLengthOnlyWhileMoreShowsThanFits) {
    // A row of 300 pixels from its right edge, with buttons of 100 and a group whose parts follow them.
    Object& row =
        rect("Row", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {300, 100}});
    auto& line = row.add<ShrinkLineToFit>();
    line.direction = LineDirection::Left;
    const auto button = [&](Object& parent, float offset) -> Object& {
        Object& b = rect(parent, "Button",
                         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {100, 100}});
        b.add<kerb::engine::Image>();
        PlaceAlong(*b.get<RectTransform>(), LineDirection::Left, offset);
        return b;
    };
    button(row, 0);
    button(row, 110);
    // A group that draws nothing itself, 150 long, holding nothing yet: no reach of its own.
    Object& group =
        rect(row, "Group", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {150, 0}});
    PlaceAlong(*group.get<RectTransform>(), LineDirection::Left, 220);
    frame();
    EXPECT_FLOAT_EQ(row.transform().localScale.x, 1);
    // Two parts in the group reach 220 + 210 = 430: the row shrinks to 300 / 430.
    button(group, 0);
    button(group, 110);
    frame();
    EXPECT_FLOAT_EQ(row.transform().localScale.x, 300.0F / 430.0F);
    EXPECT_FLOAT_EQ(row.transform().localScale.y, 300.0F / 430.0F);
    // The group hides: the rest fits again, at full size.
    group.setActive(false);
    frame();
    EXPECT_FLOAT_EQ(row.transform().localScale.x, 1);
}

} // namespace
} // namespace Vandrel
