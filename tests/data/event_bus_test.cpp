// The global event bus: one delivery a frame in announcement order, drops, repeated and removed
// subscriptions, announcements from handlers, handlers of destroyed components, and scene loads.
#include "data/event_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kerb::data {
namespace {

using Log = std::vector<std::pair<std::string, EventType>>;

// Records what it hears, under its name, with the data when it is an int.
struct Listener {
    Listener(std::string n, Log& l) : name(std::move(n)), log(l) {}
    // Data that is present must hold an int, since `any_cast` throws on another type. Missing data
    // is logged as the zero value of `EventType`.
    void Hear(const std::any& data) {
        log.emplace_back(name,
                         data.has_value() ? static_cast<EventType>(std::any_cast<int>(data)) : EventType{});
    }
    std::string name;
    // Shared by the listeners of a test, so that it also shows the order in which they ran.
    Log& log;
};

class EventBusTest : public ::testing::Test {
  protected:
    // The static calls of `EventManager` name no world, so the fixture's world is made current
    // before any test body runs.
    EventBusTest() { world.makeCurrent(); }
    void frame() { world.frame(1.0F / 60.0F); }
    // Announces the type with itself as data, so that the log shows which event arrived.
    static void Announce(EventType type) { EventManager::Annouce(type, static_cast<int>(type)); }

    engine::World world;
    Log log;
};

// The subscriptions are made in another order than the announcements (coins first, then guests),
// so the logged order can only come from the queue.
TEST_F(EventBusTest, EventsOfOneFrameArriveOnePerFrameOldestFirst) {
    Listener a("a", log);
    for (const auto type :
         {EventType::CoinAmountChanged, EventType::GuestStatistical, EventType::CarEnterParking})
        EventManager::Subscribe(type, {a, &Listener::Hear});
    Announce(EventType::GuestStatistical);
    Announce(EventType::CoinAmountChanged);
    Announce(EventType::CarEnterParking);
    EXPECT_TRUE(log.empty());
    const Log expected = {{"a", EventType::GuestStatistical},
                          {"a", EventType::CoinAmountChanged},
                          {"a", EventType::CarEnterParking}};
    // After frame n the log must be exactly the first n entries, which rules out both a late
    // delivery and two in one frame. The extra frame afterwards shows that nothing is delivered
    // twice.
    for (std::size_t n = 1; n <= 3; ++n) {
        frame();
        EXPECT_EQ(log, Log(expected.begin(), expected.begin() + static_cast<long>(n)));
    }
    frame();
    EXPECT_EQ(log, expected);
}

// The event without a listener still uses up the first frame, which is why the log stays empty
// until the second.
TEST_F(EventBusTest, AnEventNobodyHearsIsDroppedAtItsTurnOnly) {
    Listener a("a", log);
    EventManager::Subscribe(EventType::CoinReduceEvent, {a, &Listener::Hear});
    Announce(EventType::EnablePopupVipForLife);
    Announce(EventType::CoinReduceEvent);
    frame();
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, (Log{{"a", EventType::CoinReduceEvent}}));
}

// The second subscription of b neither adds a call nor moves b behind a: the log reads b, a.
TEST_F(EventBusTest, ASubscriptionCountsOncePerHandlerAndHandlersRunInSubscriptionOrder) {
    Listener a("a", log);
    Listener b("b", log);
    const auto type = EventType::EnablePopupStarterPack;
    EventManager::Subscribe(type, {b, &Listener::Hear});
    EventManager::Subscribe(type, {a, &Listener::Hear});
    EventManager::Subscribe(type, {b, &Listener::Hear});
    Announce(type);
    frame();
    EXPECT_EQ(log, (Log{{"b", type}, {"a", type}}));

    log.clear();
    EventManager::Unsubscribe(type, {b, &Listener::Hear});
    EventManager::Unsubscribe(type, {b, &Listener::Hear}); // no longer there: nothing changes
    Announce(type);
    frame();
    EXPECT_EQ(log, (Log{{"a", type}}));
}

// The first announcement has no listener and takes the first frame, so the second is still queued
// when a unsubscribes. Handlers are therefore looked up at delivery, not at the announcement.
TEST_F(EventBusTest, AHandlerThatLeavesBeforeItsTurnHearsNothing) {
    Listener a("a", log);
    EventManager::Subscribe(EventType::DisablePopupFree1Hour, {a, &Listener::Hear});
    Announce(EventType::CheckShowCoinReduceEvent);
    Announce(EventType::DisablePopupFree1Hour);
    frame();
    EventManager::Unsubscribe(EventType::DisablePopupFree1Hour, {a, &Listener::Hear});
    frame();
    EXPECT_TRUE(log.empty());
}

// Announces another event while it handles one; that event joins the end of the queue.
struct Relay {
    // `Listener` turns the number back into an `EventType`, so 23 has to be the value of
    // `DisablePopupHalloweenDeal` for the log to match.
    void Hear(const std::any& /*data*/) { EventManager::Annouce(EventType::DisablePopupHalloweenDeal, 23); }
};

TEST_F(EventBusTest, AnAnnouncementFromAHandlerJoinsTheEndOfTheQueue) {
    Listener a("a", log);
    Relay relay;
    EventManager::Subscribe(EventType::EnablePopupHalloweenDeal, {relay, &Relay::Hear});
    for (const auto type : {EventType::EnablePopupHalloweenDeal, EventType::DisablePopupHalloweenDeal,
                            EventType::CarEnterParking})
        EventManager::Subscribe(type, {a, &Listener::Hear});
    Announce(EventType::EnablePopupHalloweenDeal);
    Announce(EventType::CarEnterParking);
    // Frame 1 delivers the first event and the relay appends its own, frame 2 brings the car,
    // frame 3 the relayed event. Frame 4 finds the queue empty.
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(log, (Log{{"a", EventType::EnablePopupHalloweenDeal},
                        {"a", EventType::CarEnterParking},
                        {"a", EventType::DisablePopupHalloweenDeal}}));
}

struct Watcher final : engine::Component {
    // Points outside the component, so the count can still be read once the component is gone.
    int* heard = nullptr;
    void Hear(const std::any& /*data*/) { ++*heard; }
};

TEST_F(EventBusTest, AHandlerOnADestroyedComponentIsNeverCalled) {
    int heard = 0;
    engine::Object& object = world.createObject("watcher");
    auto& watcher = object.add<Watcher>();
    watcher.heard = &heard;
    EventManager::Subscribe(EventType::GuestStatistical, {watcher, &Watcher::Hear});
    Announce(EventType::GuestStatistical);
    frame();
    EXPECT_EQ(heard, 1);
    object.destroy();
    frame(); // destruction happens at the end of the frame
    // The announcement comes after the destruction has taken effect, and the count must stay at 1.
    Announce(EventType::GuestStatistical);
    frame();
    frame();
    EXPECT_EQ(heard, 1);
}

// A free function has no object to count in, so the counter's address travels as the event data,
// which must hold an `int*`.
void CountFree(const std::any& data) {
    ++*std::any_cast<int*>(data);
}

TEST_F(EventBusTest, TheBusAndItsQueueOutliveSceneLoads) {
    world.registerScene("First", {nullptr, [](engine::World&, engine::Scene&) {}});
    world.registerScene("Second", {nullptr, [](engine::World&, engine::Scene&) {}});
    world.loadScene("First");
    frame();
    int heard = 0;
    EventManager::Subscribe(EventType::CoinAmountChanged, &CountFree);
    EventManager::Subscribe(EventType::CoinAmountChanged, &CountFree);
    EventManager::Annouce(EventType::CoinAmountChanged, &heard);
    // Both events are queued before the second scene is loaded. Each then raises the count by one,
    // not two, because the repeated subscription of the free function counts once.
    EventManager::Annouce(EventType::CoinAmountChanged, &heard);
    ASSERT_TRUE(EventManager::HasInstance());
    world.loadScene("Second");
    frame();
    EXPECT_EQ(heard, 1);
    frame();
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(EventManager::HasInstance());
}

} // namespace
} // namespace kerb::data
