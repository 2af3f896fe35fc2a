// The first-level tutorial: it waits for Play, guides one car of each queue colour in the order of first
// appearance with the hand over it, lets no other car go, completes after the fourth guided car starts,
// ends at once when no car of the next colour stands on the map, and never starts once completed.
#include "engine/ui/canvas.hpp"
#include "framework/canvas_extensions.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/tutorial.hpp"
#include "screen_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;
using Color = ObjectColor;

class TutorialTest : public ScreenTest {
  protected:
    // The level waits in Init with this queue and one car of each colour on the map, in this order.
    void setUp(const std::vector<Color>& queue, const std::vector<Color>& cars) {
        gameplay = &level(GamePhase::Init);
        gameplay->guest = queue;
        park = &world.createObject("ParkingLotManager").add<ParkingLotManager>();
        frames(1);
        float x = -4;
        for (const Color color : cars) {
            engine::Object& o = world.createObject("Car");
            o.transform().localPosition = {x, -2, 0};
            x += 1.5F;
            CarControl& car = o.add<CarControl>();
            car.carInfo.carColor = color;
            park->carsInGame.push_back(car.handle<CarControl>());
        }
        hud = &buildHud();
        frames(1);
        tutorial = Tutorial::Instance();
        hand = &engine::findPartObject(*hud, "Hand");
    }
    void play() {
        gameplay->currentPhase = GamePhase::Play;
        frames(1);
    }
    // The car the hand points at now: the last one made a target.
    [[nodiscard]] CarControl* pointed() const {
        CarControl* last = nullptr;
        for (const auto& car : park->carsInGame)
            if (car->tutorialTarget && std::ranges::find(seen, car.get()) == seen.end()) last = car.get();
        return last;
    }
    // Advances as a guided car starting to drive does, and gives the colour pointed at next.
    std::optional<Color> next() {
        if (CarControl* car = pointed()) seen.push_back(car);
        tutorial->GetHandPosition();
        frames(1);
        if (CarControl* car = pointed()) return car->carInfo.carColor;
        return std::nullopt;
    }

    Scripts::Gameplay* gameplay = nullptr;
    ParkingLotManager* park = nullptr;
    engine::Object* hud = nullptr;
    engine::Object* hand = nullptr;
    Tutorial* tutorial = nullptr;
    std::vector<CarControl*> seen;
};

TEST_F(TutorialTest, GuidesOneCarPerColourInQueueOrderThenCompletes) {
    setUp({Color::Red, Color::Red, Color::Blue, Color::Green, Color::Red, Color::Yellow},
          {Color::Yellow, Color::Green, Color::Red, Color::Blue, Color::Red});
    frames(5);
    EXPECT_FALSE(hand->activeSelf()) << "before Play the guests are not in line";

    play();
    EXPECT_TRUE(hand->activeSelf());
    ASSERT_NE(pointed(), nullptr);
    EXPECT_EQ(pointed()->carInfo.carColor, Color::Red);
    // The first red car on the map, not the second.
    EXPECT_EQ(pointed(), park->carsInGame[2].get());
    EXPECT_FALSE(park->carsInGame[4]->tutorialTarget);

    EXPECT_EQ(next(), Color::Blue);
    EXPECT_EQ(next(), Color::Green);
    EXPECT_EQ(next(), Color::Yellow);
    EXPECT_FALSE(Profile::TutorialCompleted());
    EXPECT_TRUE(hand->activeSelf());

    // The fourth guided car starts: every car is free and the hand goes.
    next();
    EXPECT_TRUE(Profile::TutorialCompleted());
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(tutorial->tutorialStep, 5);
}

TEST_F(TutorialTest, TheHandStaysOverThePointedCar) {
    setUp({Color::Blue, Color::Pink}, {Color::Pink, Color::Blue});
    play();
    CarControl& car = *park->carsInGame[1];
    const auto canvasPoint = [&] {
        return Vandrel::CanvasExtensions::WorldToCanvas(*canvas->get<engine::Canvas>(),
                                                        car.transform().position());
    };
    EXPECT_NEAR(hand->transform().position().x, canvasPoint().x, 0.01F);
    EXPECT_NEAR(hand->transform().position().y, canvasPoint().y, 0.01F);
    car.transform().localPosition = {2, 3, 0};
    frames(1);
    EXPECT_NEAR(hand->transform().position().x, canvasPoint().x, 0.01F);
    EXPECT_NEAR(hand->transform().position().y, canvasPoint().y, 0.01F);
}

TEST_F(TutorialTest, OnlyThePointedCarCanBeSentWhileItRuns) {
    setUp({Color::Red, Color::Blue}, {Color::Blue, Color::Red});
    play();
    CarControl& other = *park->carsInGame[0];
    other.MoveToEntrance();
    EXPECT_FALSE(other.isMove);
    EXPECT_TRUE(other.canInteract);
    EXPECT_TRUE(park->carsInGame[1]->tutorialTarget);
}

TEST_F(TutorialTest, WithNoCarOfTheNextColourItCompletesRatherThanLockingEveryCar) {
    const std::vector<std::pair<std::vector<Color>, std::vector<Color>>> cases{
        // The second colour has no car on the map.
        {{Color::Red, Color::Cyan, Color::Green}, {Color::Red, Color::Green}},
        // Fewer than four colours in the queue.
        {{Color::Red, Color::Green}, {Color::Red, Color::Green}},
        // No car at all for the first colour.
        {{Color::Violet}, {Color::Red}},
    };
    for (const auto& [queue, cars] : cases) {
        Profile::TutorialCompleted(false);
        setUp(queue, cars);
        play();
        for (int step = 0; step < 4 && !Profile::TutorialCompleted(); ++step)
            next();
        EXPECT_TRUE(Profile::TutorialCompleted()) << queue.size() << " colours";
        EXPECT_FALSE(hand->activeSelf());
        for (engine::Object* o : world.objects())
            if (o->name() == "Car" || o->name() == "Hud" || o->name() == "Gameplay" ||
                o->name() == "ParkingLotManager")
                o->destroy();
        seen.clear();
        frames(1);
    }
}

TEST_F(TutorialTest, OnceCompletedItNeverStarts) {
    Profile::TutorialCompleted(true);
    setUp({Color::Red}, {Color::Red});
    play();
    frames(3);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(park->carsInGame[0]->tutorialTarget);
    EXPECT_EQ(tutorial->tutorialStep, 0);
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
