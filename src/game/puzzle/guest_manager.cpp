/*
 * Runs the guest queue from the first arrival to the last boarding. StartLevel fills the waiting
 * places one guest at a time and then opens play; GetFirstGuest takes the front guest, refills the
 * back and moves the rest up. Gameplay's `guest` list holds the colours of the queue in order, and
 * `guestList[i]` wears colour `i`, so both lists must lose their front together. A separate list,
 * `guestsInGame`, supplies the guests that update and ShowEmojis pick for emojis.
 */
#include "game/puzzle/guest_manager.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_element_pool.hpp"

#include <algorithm>
#include <glm/glm.hpp>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// The level waits this long after its start before the first guest comes, and this long between guests.
constexpr double firstGuestDelay = 0.5;
constexpr double guestInterval = 0.1;

// Every point is a node; its normal is the way the guest walks on from it (from the last one, the way it
// came).
std::vector<kerb::engine::SplinePoint> QueuePath(const std::vector<glm::vec3>& at) {
    // Points (0, 0), (0, 2) and (3, 2) get the normals (0, 1), (1, 0) and (1, 0): the last one
    // repeats the step that led to it.
    std::vector<kerb::engine::SplinePoint> points;
    for (std::size_t i = 0; i < at.size(); ++i) {
        const glm::vec3 from = i + 1 < at.size() ? at[i] : (i > 0 ? at[i - 1] : at[i]);
        const glm::vec3 to = i + 1 < at.size() ? at[i + 1] : at[i];
        const glm::vec3 step = to - from;
        // Two points in one spot, or a path of a single point, have no direction; they get a zero
        // normal, as normalizing a zero step would divide by zero.
        const glm::vec3 normal = glm::length(step) > 1e-5F ? glm::normalize(step) : glm::vec3(0.0F);
        points.push_back({at[i], normal, true});
    }
    return points;
}

template <class T> void forgetGone(std::vector<kerb::engine::Handle<T>>& list) {
    std::erase_if(list, [](const kerb::engine::Handle<T>& h) { return !h; });
}

} // namespace

void GuestManager::awake() {
    SingletonComponent::awake();
    // The order of the children is the order of the queue: place `i` belongs to the guest at index
    // `i`, so reordering them in the layout reorders the queue.
    if (const kerb::engine::Object* places = waitingPlaces.get()) {
        waitingPosition.clear();
        for (kerb::engine::Object* place : places->children())
            waitingPosition.push_back(place->handle());
    }
    if (const kerb::engine::Object* root = pathPoints.get()) {
        std::vector<glm::vec3> at;
        for (const kerb::engine::Object* p : root->children())
            at.push_back(p->transform().position());
        splineComputer = std::make_shared<const kerb::engine::SplinePath>(QueuePath(at));
    }
}

void GuestManager::start() {
    kerb::engine::startRoutine(*this, StartLevel());
}

void GuestManager::AddGuestInGame(Guest& guest) {
    const auto h = guest.handle<Guest>();
    // Adding a guest twice has no effect, so one guest cannot be drawn for emojis more often than
    // another.
    if (std::ranges::find(guestsInGame, h) == guestsInGame.end()) guestsInGame.push_back(h);
}

void GuestManager::RemoveGuestInGame(Guest& guest) {
    std::erase(guestsInGame, guest.handle<Guest>());
}

// A guest needs both a colour and a free place: with 5 places and 20 colours the queue stops at 5.
// Without a Gameplay the total is 0 and the answer is no.
bool GuestManager::CanAddGuest() const {
    const Gameplay* gameplay = Gameplay::Instance();
    const std::size_t total = gameplay ? gameplay->guest.size() : 0;
    return guestList.size() < total && guestList.size() < waitingPosition.size();
}

void GuestManager::AddGuest() {
    const Gameplay* gameplay = Gameplay::Instance();
    Guest* guest = gameplay ? TakePooled<Guest>(Guest::PoolName) : nullptr;
    if (!guest) return;
    // Listed before Init, so its index already picks its colour and IndexOf finds it while it is
    // being set up.
    guestList.push_back(guest->handle<Guest>());
    const std::size_t index = guestList.size() - 1;
    const ObjectColor color = index < gameplay->guest.size() ? gameplay->guest[index] : ObjectColor::None;
    guest->Init(color, splineComputer);
    guest->Activate();
}

ObjectColor GuestManager::GetFirstGuestColor() const {
    const Guest* first = guestList.empty() ? nullptr : guestList.front().get();
    return first ? first->guestColor : ObjectColor::None;
}

Guest* GuestManager::GetFirstGuest() {
    // Clears out handles whose guest is gone, so that the front is a live one.
    forgetGone(guestList);
    if (guestList.empty()) return nullptr;
    Guest* first = guestList.front().get();
    guestList.erase(guestList.begin());
    if (Gameplay* gameplay = Gameplay::Instance(); gameplay && !gameplay->guest.empty())
        gameplay->guest.erase(gameplay->guest.begin());
    // Comes after both fronts are erased, or the new guest would take the colour one place off.
    // With 5 places and 8 colours, 4 guests and 7 colours remain, and the new guest gets index 4.
    if (CanAddGuest()) AddGuest();
    RelocateAllGuest();
    return first;
}

void GuestManager::RelocateAllGuest() {
    for (const auto& h : guestList)
        if (Guest* g = h.get()) g->CanMove();
}

void GuestManager::UpdateGuestColor() {
    const Gameplay* gameplay = Gameplay::Instance();
    if (!gameplay) return;
    // Stops at the shorter list, so guests without a colour entry keep the one they have.
    for (std::size_t i = 0; i < guestList.size() && i < gameplay->guest.size(); ++i)
        if (Guest* g = guestList[i].get()) g->ChangeColor(gameplay->guest[i]);
}

bool GuestManager::CanShowEmoji() {
    // Tested before the time is taken off, so a timer that runs out in this call answers true from
    // the next call on. The timer is the one update counts down.
    const bool ranOut = emojiTimer <= 0;
    emojiTimer -= world().time().deltaTime;
    return ranOut;
}

int GuestManager::IndexOf(const Guest& guest) const {
    for (std::size_t i = 0; i < guestList.size(); ++i)
        if (guestList[i].get() == &guest) return static_cast<int>(i);
    return -1;
}

kerb::engine::Routine GuestManager::StartLevel() {
    co_await kerb::engine::seconds(firstGuestDelay);
    const Gameplay* gameplay = Gameplay::Instance();
    const std::size_t count = std::min(waitingPosition.size(), gameplay ? gameplay->guest.size() : 0);
    // Each guest is preceded by its own wait, so the first comes about 0.6 seconds after the start
    // and the tenth at about 1.5.
    for (std::size_t i = 0; i < count; ++i) {
        co_await kerb::engine::seconds(guestInterval);
        AddGuest();
    }
    co_await kerb::engine::seconds(guestInterval);
    // Guests still on their way are put in their places at once, and wait there as those that walked.
    for (std::size_t i = 0; i < guestList.size(); ++i)
        if (Guest* g = guestList[i].get())
            if (const kerb::engine::Object* place = waitingPosition[i].get())
                g->StandAt(static_cast<int>(i), place->transform().position());
    if (Gameplay* g = Gameplay::Instance()) {
        // update does nothing outside this phase, so emojis wait until the queue stands in its
        // places.
        g->ChangeState(GamePhase::Play);
        g->SendEventLevelStart();
    }
    DrawEmojiTimer();
}

void GuestManager::DrawEmojiTimer() {
    emojiTimer = world().random().rangeFloat(minEmojiTime, maxEmojiTime);
}

void GuestManager::update() {
    const Gameplay* gameplay = Gameplay::Instance();
    if (!gameplay || gameplay->CurrentPhase() != GamePhase::Play) return;
    forgetGone(guestsInGame);
    if (guestsInGame.empty()) return;
    if (emojiTimer > 0) {
        emojiTimer -= world().time().deltaTime;
        return;
    }
    DrawEmojiTimer();
    // Adds to what an interrupted burst still owes: 2 faces left and a draw of 3 make 5.
    guestNeedShowEmoji += world().random().rangeInclusive(1, 3);
    // The old burst ends before the new one starts, so two never count down the same number.
    emojiRoutine.stop();
    emojiRoutine = kerb::engine::startRoutine(*this, ShowEmojis());
}

kerb::engine::Routine GuestManager::ShowEmojis() {
    while (guestNeedShowEmoji > 0) {
        const Gameplay* gameplay = Gameplay::Instance();
        // Breaking off leaves the unshown faces in `guestNeedShowEmoji`, and update's next draw
        // adds to them.
        if (!gameplay || gameplay->CurrentPhase() != GamePhase::Play) break;
        forgetGone(guestsInGame);
        // With nobody left to show one the burst is over (a draw for a second guest would never end).
        if (guestsInGame.empty()) break;
        const int count = static_cast<int>(guestsInGame.size());
        int index = 0;
        // With two or more guests the draw repeats until it differs from the last index. A single
        // guest is index 0 without a draw and may show twice running.
        if (count > 1) {
            do {
                index = world().random().rangeExclusive(0, count);
            } while (index == guestShowed);
        }
        guestShowed = index;
        if (Guest* g = guestsInGame[static_cast<std::size_t>(index)].get()) g->ShowEmoji();
        --guestNeedShowEmoji;
        co_await kerb::engine::seconds(world().random().rangeFloat(0, 2));
    }
    emojiRoutine = {};
}

} // namespace Game::Gameplay::Scripts
