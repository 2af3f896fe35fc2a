// Cones: the count down from the departed guests of their colour, what other colours do, the break and
// its report, and the set-up from the level and the car table.
#include "element_fixture.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "framework/text.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/game_events.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

struct BrokenCones {
    std::vector<std::pair<bool, glm::vec3>> heard;
    void OnConeBroken(bool lucky, glm::vec3 at) { heard.emplace_back(lucky, at); }
};

Json coneLevel(int value, int type = 0, bool lucky = false) {
    return {{"GuestColor", {1}},
            {"ConeInfo",
             {{{"conePosition", position(1.5F, -3)},
               {"coneColor", 1},
               {"coneType", type},
               {"coneValue", value},
               {"hasLuckyItem", lucky}}}}};
}

class ConesTest : public ElementTest {
  protected:
    Cone& placeCone(const Json& level) {
        gameplay = &startLevel(level);
        ParkingLotManager& lot = makeCarPark();
        run->frames(1);
        GameEvents::Instance()->ConeBroken.Subscribe(broken, &BrokenCones::OnConeBroken);
        if (lot.cones.empty() || !lot.cones.front()) throw std::runtime_error("the car park placed no cone");
        return *lot.cones.front();
    }
    std::string label(Cone& cone) { return cone.coneCount->object().get<kerb::engine::WorldText>()->text; }
    // The numbers the cone shows over `seconds`, each change once.
    std::vector<std::string> shownOver(Cone& cone, float seconds) {
        std::vector<std::string> shown{label(cone)};
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            run->frames(1);
            if (label(cone) != shown.back()) shown.push_back(label(cone));
        }
        return shown;
    }

    Gameplay* gameplay = nullptr;
    BrokenCones broken;
};

TEST_F(ConesTest, CountsDownFromTheDepartedGuestsOfItsColourAndBreaksOnceAtZero) {
    Cone& cone = placeCone(coneLevel(5, 0, true));
    EXPECT_EQ(label(cone), "5");
    gameplay->StatisticalGuest(ObjectColor::Blue, 2);
    EXPECT_EQ(shownOver(cone, 3), (std::vector<std::string>{"5", "4", "3"}));
    EXPECT_EQ(cone.currentValue, 3);
    EXPECT_EQ(cone.GetRealValue(), 3);
    EXPECT_TRUE(broken.heard.empty());
    EXPECT_TRUE(cone.object().activeSelf());

    gameplay->StatisticalGuest(ObjectColor::Blue, 4);
    std::vector<std::string> shown{label(cone)};
    for (int f = 0; f < 180 && shown.back() != "0"; ++f) {
        run->frames(1);
        if (label(cone) != shown.back()) shown.push_back(label(cone));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // A departure while it breaks (its count done, its break under way) neither counts it again nor
    // breaks it a second time.
    for (int f = 0; f < 60 && broken.heard.empty(); ++f)
        run->frames(1);
    ASSERT_EQ(broken.heard.size(), 1U);
    ASSERT_TRUE(cone.object().activeSelf());
    gameplay->StatisticalGuest(ObjectColor::Red, 1);
    run->seconds(1);
    ASSERT_EQ(broken.heard.size(), 1U);
    EXPECT_TRUE(broken.heard[0].first);
    EXPECT_FLOAT_EQ(broken.heard[0].second.x, 1.5F);
    EXPECT_FLOAT_EQ(broken.heard[0].second.y, -3);
    // Gone once the break has played: its obstacle too.
    EXPECT_FALSE(cone.object().activeSelf());
    EXPECT_FALSE(cone.coneCollider->enabled());
    EXPECT_EQ(cone.GetRealValue(), -1);
    // Breaking makes no sound of its own: the clips are the cars', the win's and the pop-ups'.
    EXPECT_EQ(std::ranges::count(calls(), "PlaySound(Popup_apear)"), 0);
}

TEST_F(ConesTest, AnotherColourChangesNothingAndALaterDepartureCountsOnFromTheShownNumber) {
    Cone& cone = placeCone(coneLevel(6));
    gameplay->StatisticalGuest(ObjectColor::Red, 4);
    EXPECT_EQ(shownOver(cone, 1.5F), (std::vector<std::string>{"6"}));

    gameplay->StatisticalGuest(ObjectColor::Blue, 1);
    run->seconds(0.3F);
    gameplay->StatisticalGuest(ObjectColor::Blue, 3);
    const std::vector<std::string> shown = shownOver(cone, 4);
    // Never up, whole numbers only, and on to the new target.
    for (std::size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i]), std::stoi(shown[i - 1]));
    EXPECT_EQ(shown.back(), "2");
    EXPECT_EQ(cone.currentValue, 2);
    EXPECT_TRUE(broken.heard.empty());
}

TEST_F(ConesTest, TakesItsPictureAndObstacleShapeFromTheCarTableByShape) {
    for (const int type : {0, 1}) {
        restart();
        Cone& cone = placeCone(coneLevel(3, type));
        const CarConfig& table = *gameplay->carConfig;
        const auto shape = static_cast<ConeType>(type);
        EXPECT_EQ(cone.coneCollider->points(), table.GetConeConfig(shape)->coneColliderPoints);
        EXPECT_TRUE(cone.coneCollider->enabled());
        EXPECT_EQ(cone.coneCollider->object().tag(), "CarObstacle");
        ASSERT_TRUE(cone.coneRenderer->sprite);
        EXPECT_EQ(cone.coneRenderer->sprite->art,
                  table.GetConeTypeConfig(shape, ObjectColor::Blue)->coneSprite->art);
        EXPECT_FLOAT_EQ(cone.GetConeInfo().conePosition.x, 1.5F);
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
