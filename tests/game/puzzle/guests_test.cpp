// The guest queue: how it fills and starts play, how it moves up as the front guest boards, how guests
// come out of the pool, and the emojis.
#include "element_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

// Gives all guests colour 1, so a level built here lets tests count and time guests but not tell
// them apart by colour. Zero gives an empty colour list, not a missing key.
Json guestLevel(int guests) {
    return {{"GuestColor", std::vector<int>(static_cast<std::size_t>(guests), 1)},
            {"CarInfo", Json::array()}};
}

class GuestsTest : public ElementTest {};

TEST_F(GuestsTest, QueueFillsHalfASecondAfterTheStartATenthApartThenPlayBegins) {
    // Twenty guests for sixteen places, so four are still waiting outside when the queue is full.
    Gameplay& g = startLevel(guestLevel(20));
    GuestManager& m = makeQueue(16);
    // Guest k (from 1) comes at 0.5 + 0.1 k seconds; play begins 0.1 s after the last.
    const std::vector<std::pair<float, std::size_t>> shownAt = {
        {0.55F, 0}, {0.65F, 1}, {0.75F, 2}, {1.05F, 5}, {2.05F, 15}};
    // The checkpoints are absolute times, so each step runs just the difference to the one before.
    // They lie midway between two arrivals: guest 1 comes at 0.6 s, so 0.55 s sees none and 0.65 s
    // sees one.
    float t = 0;
    for (const auto& [when, count] : shownAt) {
        run->seconds(when - t);
        t = when;
        EXPECT_EQ(m.guestList.size(), count) << "at " << when << " s";
        EXPECT_EQ(g.CurrentPhase(), GamePhase::Init) << "at " << when << " s";
    }
    // Guest 16 comes at 0.5 + 1.6 = 2.1 s and play begins at 2.2 s. At 2.15 s the queue is
    // therefore full but still in Init, and the next 0.1 s crosses the change of phase.
    run->seconds(2.15F - t);
    EXPECT_EQ(m.guestList.size(), 16U);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Init);
    run->seconds(0.1F);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
    // Every shown guest stands at its place with the colour of its index, and only the front one is ready.
    const auto guests = shownGuests(m);
    for (std::size_t i = 0; i < guests.size(); ++i) {
        const glm::vec3 place = m.waitingPosition[i]->transform().position();
        EXPECT_NEAR(guests[i]->transform().position().x, place.x, 1e-4) << "guest " << i;
        EXPECT_EQ(guests[i]->standInFirst, i == 0) << "guest " << i;
    }
    // Four guests are still without a place, yet a queue with all sixteen places taken accepts no
    // more.
    EXPECT_FALSE(m.CanAddGuest());
}

TEST_F(GuestsTest, ALevelWithoutGuestsStillPlaysAfterSixTenths) {
    Gameplay& g = startLevel(guestLevel(0));
    GuestManager& m = makeQueue(16);
    // With no guests the same timing leaves 0.5 + 0.1 = 0.6 s, which 0.55 s and 0.65 s enclose.
    run->seconds(0.55F);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Init);
    run->seconds(0.1F);
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
    EXPECT_TRUE(m.guestList.empty());
    // An empty queue answers with None and a null pointer, so a caller has to check before using
    // the guest.
    EXPECT_EQ(m.GetFirstGuestColor(), ObjectColor::None);
    EXPECT_EQ(m.GetFirstGuest(), nullptr);
}

TEST_F(GuestsTest, FewerGuestsThanPlacesAreAllShownAndNoneIsAddedAfterABoarding) {
    Gameplay& g = startLevel({{"GuestColor", {1, 2, 3}}});
    GuestManager& m = makeQueue(16);
    // The third guest comes at 0.8 s and play begins at 0.9 s, so one second is past both.
    run->seconds(1.0F);
    ASSERT_EQ(m.guestList.size(), 3U);
    // Thirteen places are free here; the answer is no because the level has no further guest to
    // show.
    EXPECT_FALSE(m.CanAddGuest());
    EXPECT_EQ(m.GetFirstGuestColor(), ObjectColor::Blue);
    // Asking for the colour leaves the queue as it is, but taking the front guest removes it: the
    // list drops from three to two, and its colour leaves the level's guest list as well.
    Guest* front = m.GetFirstGuest();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->guestColor, ObjectColor::Blue);
    EXPECT_EQ(m.guestList.size(), 2U);
    EXPECT_EQ(g.guest, (std::vector{ObjectColor::Cyan, ObjectColor::Green}));
    EXPECT_FALSE(m.CanAddGuest());
    EXPECT_EQ(m.GetFirstGuestColor(), ObjectColor::Cyan);
}

TEST_F(GuestsTest, GuestsMoveUpAsTheFrontOneLeavesAndTheNewFrontIsReadyOnlyAtThePathsEnd) {
    Gameplay& g = startLevel({{"GuestColor", {1, 2, 3}}});
    // Two places for three guests keep the third one out of sight until the front guest goes.
    GuestManager& m = makeQueue(2);
    run->seconds(1.0F);
    ASSERT_EQ(m.guestList.size(), 2U);
    // Kept as a plain pointer so that the same guest can be recognised after its index in the list
    // changes.
    Guest* second = m.guestList[1].get();
    EXPECT_FALSE(second->standInFirst);

    Guest* front = m.GetFirstGuest();
    front->Deactivate();
    EXPECT_EQ(g.guest, (std::vector{ObjectColor::Cyan, ObjectColor::Green}));
    // No frame has run since the front guest was taken, so the list is closed up and refilled at
    // once; walking to the new places is what takes time.
    ASSERT_EQ(m.guestList.size(), 2U);
    EXPECT_EQ(m.guestList[0].get(), second);
    Guest* third = m.guestList[1].get();
    EXPECT_EQ(third->guestColor, ObjectColor::Green);

    // The second guest walks one place on (0.68 units at 4.5 units a second): not ready on its way.
    run->frames(4);
    EXPECT_FALSE(second->standInFirst);
    // One place takes 0.68 / 4.5, about 0.15 s, so another 0.3 s surely brings the guest to the
    // end of its path, where it becomes ready.
    run->seconds(0.3F);
    EXPECT_TRUE(second->standInFirst);
    EXPECT_NEAR(second->transform().position().x, m.waitingPosition[0]->transform().position().x, 1e-4);
    // The third walks in from the entrance and stops at the second place.
    run->seconds(1.5F);
    // Arriving is not enough to be ready: this guest has stopped, but at the second place.
    EXPECT_FALSE(third->standInFirst);
    EXPECT_NEAR(third->transform().position().x, m.waitingPosition[1]->transform().position().x, 1e-4);
}

TEST_F(GuestsTest, TheSortedListRecoloursTheShownGuestsInOrder) {
    Gameplay& g = startLevel({{"GuestColor", {1, 2, 3}}});
    GuestManager& m = makeQueue(16);
    run->seconds(1.0F);
    // The same three colours in another order, so each shown guest has to take the colour at its
    // own index.
    g.guest = {ObjectColor::Green, ObjectColor::Blue, ObjectColor::Cyan};
    m.UpdateGuestColor();
    std::vector<ObjectColor> shown;
    for (Guest* guest : shownGuests(m))
        shown.push_back(guest->guestColor);
    EXPECT_EQ(shown, g.guest);
    // The animation controller must follow the new colour too; the colour field alone would not
    // change what is drawn.
    EXPECT_EQ(m.guestList[0]->guestAnimation->controller()->name(), "GuestGreen");
}

TEST_F(GuestsTest, APooledGuestComesBackAsNew) {
    startLevel({{"GuestColor", {1, 2}}});
    GuestManager& m = makeQueue(16);
    run->seconds(1.0F);
    Guest* front = m.GetFirstGuest();
    // Puts the guest in its seated state and asserts it, so that the resets checked below have
    // something to undo.
    front->SetInCarState();
    ASSERT_TRUE(front->isInCar);
    front->Deactivate();
    run->frames(1);

    kerb::engine::Object* again = run->world.system<kerb::engine::ObjectPool>().get(Guest::PoolName);
    // The pool must hand out this same object again, otherwise the checks that follow would say
    // nothing about a reused guest.
    ASSERT_EQ(again, &front->object());
    EXPECT_FALSE(front->isInCar);
    EXPECT_FALSE(front->standInFirst);
    EXPECT_EQ(front->guestColor, ObjectColor::None);
    EXPECT_FALSE(front->guestAnimation->GetBool("Sit"));
    EXPECT_FLOAT_EQ(front->guestDisplay->object().transform().localScale.x, GuestStandingScale);
}

TEST_F(GuestsTest, AStillGuestSwitchesItsAnimatorOffAndAWalkingOneKeepsItOn) {
    startLevel({{"GuestColor", {1, 2}}});
    GuestManager& m = makeQueue(16);
    // The first guest comes at 0.6 s and the second at 0.7 s, so at 0.62 s there is exactly one,
    // still on its way in.
    run->seconds(0.62F);
    ASSERT_EQ(m.guestList.size(), 1U);
    Guest* walker = m.guestList[0].get();
    run->frames(2);
    EXPECT_TRUE(walker->guestAnimation->enabled());
    EXPECT_TRUE(walker->guestAnimation->isInState("Walk"));
    run->seconds(1.5F);
    // The switched-off animator still reports its last state, which has to be Idle and not a
    // frozen Walk.
    EXPECT_FALSE(walker->guestAnimation->enabled());
    EXPECT_TRUE(walker->guestAnimation->isInState("Idle"));
}

TEST_F(GuestsTest, EmojisGoToTheOnlyGuestOrNeverTwiceInARowToTheSame) {
    // A single guest has to be picked again and again, while with three guests two picks in a row
    // must differ.
    for (const int guests : {1, 3}) {
        restart();
        startLevel(guestLevel(guests));
        GuestManager& m = makeQueue(16);
        run->seconds(1.0F);
        ASSERT_EQ(m.guestsInGame.size(), static_cast<std::size_t>(guests));
        // One long burst, and no further one.
        m.minEmojiTime = m.maxEmojiTime = 1000;
        // A timer at zero is due, so the burst begins with the frames run below.
        m.emojiTimer = 0;
        m.guestNeedShowEmoji = 30;
        std::vector<int> picked;
        // Starts at 33, above the 30 emojis still to show, so the first frame's pick is recorded
        // even if the count still reads 30 after it.
        int left = m.guestNeedShowEmoji + 3;
        // The limit of 5400 frames makes a burst that does not end fail the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 60 * 90 && (frame == 0 || m.guestNeedShowEmoji > 0); ++frame) {
            run->frames(1);
            // A fall in the remaining count marks an emoji shown in this frame, and guestShowed
            // then holds the index of the guest that got it.
            if (m.guestNeedShowEmoji < left) picked.push_back(m.guestShowed);
            left = m.guestNeedShowEmoji;
        }
        EXPECT_EQ(m.guestNeedShowEmoji, 0);
        ASSERT_GE(picked.size(), 30U) << guests << " guests";
        for (std::size_t i = 0; i < picked.size(); ++i) {
            if (guests == 1) {
                EXPECT_EQ(picked[i], 0);
            } else if (i > 0) {
                EXPECT_NE(picked[i], picked[i - 1]) << "emoji " << i;
            }
        }
    }
}

TEST_F(GuestsTest, EmojiBurstsEndOnceNoGuestIsLeft) {
    startLevel(guestLevel(1));
    GuestManager& m = makeQueue(16);
    run->seconds(1.0F);
    ASSERT_EQ(m.guestsInGame.size(), 1U);
    m.emojiTimer = 0;
    run->frames(1);
    // Without this check a burst that had not begun would pass the final expectation as well.
    ASSERT_TRUE(m.emojiRoutine.running());
    // The only guest leaves while the burst still has emojis to show.
    m.guestNeedShowEmoji = 5;
    // Taking the guest out of the queue and deactivating it also has to clear it from
    // guestsInGame, which the burst depends on.
    m.GetFirstGuest()->Deactivate();
    run->seconds(2.5F);
    EXPECT_FALSE(m.emojiRoutine.running());
    EXPECT_TRUE(m.guestsInGame.empty());
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
