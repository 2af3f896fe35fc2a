// The level maker's guest preview: each colour's named colour, set again by a colour change, and no
// colour for a value outside the enumeration.
#include "game/level/level_tool_records.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Game::Gameplay::Scripts {
namespace {

TEST(GuestPreview, ShowsTheNamedColourOfEachGuestColour) {
    // Channels run from 0 to 1, so Green's 128 of 255 is about 0.502. None and Black share the
    // same red, green and blue and differ only in alpha, 0 against 1.
    const struct {
        ObjectColor colour;
        kerb::engine::Color preview;
    } cases[] = {
        {ObjectColor::None, {0, 0, 0, 0}},
        {ObjectColor::Blue, {0, 0, 1, 1}},
        {ObjectColor::Green, {0, 128.0F / 255, 0, 1}},
        {ObjectColor::Orange, {1, 165.0F / 255, 0, 1}},
        {ObjectColor::Violet, {238.0F / 255, 130.0F / 255, 238.0F / 255, 1}},
        {ObjectColor::Grey, {128.0F / 255, 128.0F / 255, 128.0F / 255, 1}},
        {ObjectColor::Black, {0, 0, 0, 1}},
    };
    // One preview goes through all the cases, so each change must replace all four channels left
    // by the case before.
    GuestPreview changed(ObjectColor::Red);
    for (const auto& c : cases) {
        const GuestPreview made(c.colour);
        EXPECT_EQ(made.guestColor, c.colour);
        EXPECT_EQ(made.colorPreview, c.preview) << memberName(c.colour);
        changed.ChangeGuestPreviewColor(c.colour);
        EXPECT_EQ(changed.colorPreview, c.preview) << memberName(c.colour);
    }
}

TEST(GuestPreview, AValueOutsideTheColoursIsAnErrorAndChangesNothing) {
    GuestPreview preview(ObjectColor::Red);
    EXPECT_THROW(preview.ChangeGuestPreviewColor(static_cast<ObjectColor>(11)), std::out_of_range);
    EXPECT_THROW(GuestPreview(static_cast<ObjectColor>(-1)), std::out_of_range);
    // The colour must be looked up before either field is assigned. Storing guestColor first would
    // leave the value 11 beside a red preview once the exception is thrown.
    EXPECT_EQ(preview.guestColor, ObjectColor::Red);
    EXPECT_EQ(preview.colorPreview, (kerb::engine::Color{1, 0, 0, 1}));
}

} // namespace
} // namespace Game::Gameplay::Scripts
