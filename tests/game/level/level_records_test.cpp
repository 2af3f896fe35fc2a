// The copy operations of the level records: the colour remap of queued cars, and lists that the copy
// and the source no longer share; and the hand-over of a saved level's lists.
#include "game/level/data_elements.hpp"
#include "game/level/level_records.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

// Red and Blue swap; anything else the remap does not know comes back as it was.
ObjectColor swapRedBlue(ObjectColor c) {
    if (c == ObjectColor::Red) return ObjectColor::Blue;
    if (c == ObjectColor::Blue) return ObjectColor::Red;
    return c;
}

std::vector<CarInfo> queue() {
    return {{ObjectColor::Red, CarSize::Big10Slots, {1, 2, 0}, Directions::Left, CarArea::InGarage, true},
            {ObjectColor::Green, CarSize::Small4Slots, {}, Directions::Top, CarArea::InGarage, false},
            {ObjectColor::Blue, CarSize::Medium6Slots, {}, Directions::Top, CarArea::InGarage, false}};
}

std::vector<ObjectColor> colours(const std::vector<CarInfo>& cars) {
    std::vector<ObjectColor> out;
    for (const CarInfo& c : cars)
        out.push_back(c.carColor);
    return out;
}

TEST(LevelRecords, BeltAndGarageCopiesRemapTheirQueueAndLeaveTheSourceAlone) {
    const ConveyorBeltInfo belt{{0, -7, 0}, queue(), 1.5F, 0.5F};
    const GarageInfo garage{{-5, 1, 0}, Directions::TopLeft, queue()};

    ConveyorBeltInfo beltCopy = belt.Copy(swapRedBlue);
    GarageInfo garageCopy = garage.GetGarageInfoAfterShuffle(swapRedBlue);

    const std::vector<ObjectColor> remapped{ObjectColor::Blue, ObjectColor::Green, ObjectColor::Red};
    EXPECT_EQ(colours(beltCopy.cars), remapped);
    EXPECT_EQ(colours(garageCopy.cars), remapped);
    EXPECT_EQ(beltCopy.conveyorBeltPosition, belt.conveyorBeltPosition);
    EXPECT_EQ(beltCopy.conveyorSpeedFactor, 1.5F);
    EXPECT_EQ(beltCopy.conveyorTimeFactor, 0.5F);
    EXPECT_EQ(garageCopy.garagePosition, garage.garagePosition);
    EXPECT_EQ(garageCopy.direction, Directions::TopLeft);
    // Everything but the colour travels with each car.
    CarInfo first = queue()[0];
    first.carColor = ObjectColor::Blue;
    EXPECT_EQ(beltCopy.cars[0], first);

    beltCopy.cars.erase(beltCopy.cars.begin());
    garageCopy.cars.clear();
    EXPECT_EQ(belt.cars, queue());
    EXPECT_EQ(garage.cars, queue());
}

TEST(LevelRecords, ChangeLevelDataTakesTheBundlesLists) {
    DataElements elements{{ObjectColor::Pink, ObjectColor::Pink},
                          queue(),
                          {{{-5, 1, 0}, Directions::Right, queue()}},
                          {{{0, -7, 0}, queue(), 1, 1}},
                          {{{2, 2, 0}, ObjectColor::Pink, ConeType::Horizontal, -1, false}}};
    const DataElements expected = elements;
    LevelSaveDataItem item;
    item.GuestList = {ObjectColor::Black};
    item.ChangeLevelData(0.9F, 6, std::move(elements));

    EXPECT_EQ(item.LevelScaleFactor, 0.9F);
    EXPECT_EQ(item.ParkingSpaceInit, 6);
    EXPECT_EQ(item.GuestList, expected.guestData);
    EXPECT_EQ(item.CarList, expected.carData);
    EXPECT_EQ(item.GarageList, expected.garageData);
    EXPECT_EQ(item.ConveyorBeltList, expected.conveyorData);
    EXPECT_EQ(item.ConeList, expected.coneData);
}

} // namespace
} // namespace Game::Gameplay::Scripts
