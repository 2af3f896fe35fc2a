// The event hub: delivery at once and in subscription order, repeated and removed handlers, handlers on
// components that are gone, and raising with nobody listening.
#include "engine/core/world.hpp"
#include "game/puzzle/game_events.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts {
namespace {

// Handlers append a line to this shared log, and the tests compare the whole of it, so a missing,
// extra or misplaced delivery fails. Listeners are components that put their own name in front of
// each entry, which tells apart two that share a handler. Tests subscribe handlers, raise an event
// through the hub's On... methods, then read the log.
std::vector<std::string> heard;

struct Listener : kerb::engine::Component {
    std::string name;
    void OnGuestRescued(ObjectColor color, std::int32_t qty) {
        // The colour's number comes before the x and the quantity after it, so Red (6) with six
        // guests reads "6x6".
        heard.push_back(name + ":" + std::to_string(static_cast<int>(color)) + "x" + std::to_string(qty));
    }
    void OnGarageOut() { heard.push_back(name + ":garage"); }
};

void freeGarageOut() {
    heard.push_back("free:garage");
}

class GameEventsTest : public ::testing::Test {
  protected:
    GameEventsTest() {
        world.makeCurrent();
        // The log outlives each fixture, so entries from an earlier test would otherwise spoil the
        // next comparison.
        heard.clear();
    }
    Listener& listener(std::string name) {
        // The name is used for the object before the next line moves it away; the reverse order
        // would pass on a moved-from string.
        auto& l = world.createObject(name).add<Listener>();
        l.name = std::move(name);
        return l;
    }
    kerb::engine::World world;
    GameEvents& hub = *GameEvents::Instance();
};

TEST_F(GameEventsTest, RaisingWithNobodyListeningDoesNothing) {
    hub.OnShowPopup(PopupType::LiveOpsRace);
    // The callback logs if it is ever run, so the empty log also shows that raising does not claim
    // the reward by itself.
    hub.OnShowPopupReward(50, std::nullopt, [] { heard.push_back("claimed"); });
    hub.OnConeBroken(true, {1, 2, 0});
    hub.OnFree1HourPurchased();
    EXPECT_TRUE(heard.empty());
}

TEST_F(GameEventsTest, HandlersHearTheSameArgumentsInOrderInsideTheRaisersCall) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    hub.GuestRescued.Subscribe(a, &Listener::OnGuestRescued);
    hub.GuestRescued.Subscribe(b, &Listener::OnGuestRescued);
    hub.OnGuestRescued(ObjectColor::Red, 6);
    // Written once the raising call has returned; a delivery put off to a later frame would not
    // stand before it.
    heard.push_back("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:6x6", "b:6x6", "after"}));
}

TEST_F(GameEventsTest, ATwiceSubscribedHandlerIsCalledTwiceAndUnsubscribingRemovesItsLastOccurrence) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    hub.GarageOut.Subscribe(a, &Listener::OnGarageOut);
    hub.GarageOut.Subscribe(b, &Listener::OnGarageOut);
    hub.GarageOut.Subscribe(a, &Listener::OnGarageOut);
    hub.GarageOut.Subscribe(freeGarageOut);
    hub.OnGarageOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:garage", "b:garage", "a:garage", "free:garage"}));

    heard.clear();
    // The order was a, b, a, free. Dropping the last a leaves a, b, whereas dropping the first
    // would leave b, a.
    hub.GarageOut.Unsubscribe(a, &Listener::OnGarageOut);
    hub.GarageOut.Unsubscribe(freeGarageOut);
    // A handler that is not there changes nothing.
    hub.GarageOut.Unsubscribe(freeGarageOut);
    hub.OnGarageOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:garage", "b:garage"}));
}

TEST_F(GameEventsTest, AHandlerOnADestroyedComponentIsSkipped) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    hub.GarageOut.Subscribe(a, &Listener::OnGarageOut);
    hub.GarageOut.Subscribe(b, &Listener::OnGarageOut);
    // Nothing unsubscribes a, so its subscription is still in place when its object goes. From
    // here on the reference must not be used.
    a.object().destroy();
    world.frame(1.0F / 60);
    hub.OnGarageOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"b:garage"}));
}

TEST_F(GameEventsTest, AHandlerThatRaisesAnotherEventNestsItsDelivery) {
    struct Chain : kerb::engine::Component {
        void OnGarageOut() {
            heard.push_back("garage");
            // Raised from inside a handler, this runs the belt handler to its end before
            // returning, so "belt" lands between the two garage entries.
            GameEvents::Instance()->OnConveyorOut();
            heard.push_back("garage done");
        }
        void OnConveyorOut() { heard.push_back("belt"); }
    };
    auto& c = world.createObject("chain").add<Chain>();
    hub.GarageOut.Subscribe(c, &Chain::OnGarageOut);
    hub.ConveyorOut.Subscribe(c, &Chain::OnConveyorOut);
    hub.OnGarageOut();
    EXPECT_EQ(heard, (std::vector<std::string>{"garage", "belt", "garage done"}));
}

} // namespace
} // namespace Game::Gameplay::Scripts
