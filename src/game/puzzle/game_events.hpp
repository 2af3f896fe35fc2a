// The play scene's hub of typed events, through which the puzzle, the live events, the advertisements and
// the one-hour pass hear of each other without holding each other. Unlike the global bus it delivers at
// once: raising an event calls every handler, in subscription order, inside the raiser's call, so a
// handler that raises another event nests that delivery inside the first.
//
// A handler is a method on an object or a free function; the same handler may be subscribed twice and is
// then called twice, and unsubscribing removes its last occurrence. A handler on a component is skipped
// once the component is destroyed. The hub lives with the scene, so its lists start empty with each load.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/life.hpp"
#include "engine/render/sprite.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/level_enums.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {

// The event pop-ups the hub can ask to show or hide.
enum class PopupType : std::int32_t { LiveOpsRace, LiveOpsRescue };

template <> struct EnumNames<PopupType> {
    static constexpr std::string_view type = "PopupType";
    static constexpr std::array<std::string_view, 2> members = {"LiveOpsRace", "LiveOpsRescue"};
};

// One typed event: its handler list.
template <class... Args> class GameEvent {
  public:
    template <class T> void Subscribe(T& target, void (T::*method)(Args...)) {
        handlers_.push_back(Handler::method(target, method));
    }
    void Subscribe(void (*function)(Args...)) { handlers_.push_back(Handler::free(function)); }
    // A handler that lives while `owner` does; it cannot be unsubscribed.
    void Subscribe(kerb::engine::Watch owner, std::function<void(Args...)> handler) {
        handlers_.push_back(Handler::owned(std::move(owner), std::move(handler)));
    }
    template <class T> void Unsubscribe(T& target, void (T::*method)(Args...)) {
        remove(Handler::method(target, method));
    }
    void Unsubscribe(void (*function)(Args...)) { remove(Handler::free(function)); }

    [[nodiscard]] bool HasHandlers() const { return !handlers_.empty(); }
    [[nodiscard]] std::size_t Count() const { return handlers_.size(); }

    // Calls the handlers subscribed when the call begins, in order.
    void Invoke(Args... args) const {
        const std::vector<Handler> now = handlers_;
        for (const Handler& h : now)
            if (h.alive()) h.call(args...);
    }

  private:
    class Handler {
      public:
        template <class T> static Handler method(T& target, void (T::*m)(Args...)) {
            Handler h;
            h.call = [&target, m](Args... a) { (target.*m)(a...); };
            h.object_ = &target;
            h.key_ = std::make_shared<Key<void (T::*)(Args...)>>(m);
            if constexpr (std::derived_from<T, kerb::engine::Component>) h.life_ = target.lifeWatch();
            return h;
        }
        static Handler owned(kerb::engine::Watch owner, std::function<void(Args...)> f) {
            Handler h;
            h.call = std::move(f);
            h.key_ = std::make_shared<Unique>();
            h.life_ = std::move(owner);
            return h;
        }
        static Handler free(void (*f)(Args...)) {
            Handler h;
            h.call = f;
            h.key_ = std::make_shared<Key<void (*)(Args...)>>(f);
            return h;
        }
        [[nodiscard]] bool alive() const { return !life_ || life_->alive(); }
        [[nodiscard]] bool same(const Handler& o) const {
            return object_ == o.object_ && key_->same(*o.key_);
        }

        std::function<void(Args...)> call;

      private:
        struct KeyBase {
            virtual ~KeyBase() = default;
            [[nodiscard]] virtual bool same(const KeyBase& other) const = 0;
        };
        // Equal to itself only.
        struct Unique final : KeyBase {
            [[nodiscard]] bool same(const KeyBase& other) const override { return &other == this; }
        };
        template <class P> struct Key final : KeyBase {
            explicit Key(P p) : pointer(p) {}
            [[nodiscard]] bool same(const KeyBase& other) const override {
                const auto* o = dynamic_cast<const Key*>(&other);
                return o && o->pointer == pointer;
            }
            P pointer;
        };
        const void* object_ = nullptr;
        std::shared_ptr<const KeyBase> key_;
        std::optional<kerb::engine::Watch> life_;
    };

    void remove(const Handler& h) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
            if (it->same(h)) {
                handlers_.erase(std::next(it).base());
                return;
            }
    }

    std::vector<Handler> handlers_;
};

class GameEvents : public TovanCore::Base::SingletonComponent<GameEvents> {
  public:
    static constexpr std::string_view ClassName = "GameEvents";

    // What the reward pop-up is asked to show: the coins, the gift box's picture and the claim callback.
    using ClaimCallback = std::function<void()>;
    using Picture = std::optional<kerb::engine::Sprite>;

    GameEvent<> UpdateSoundSettings;
    GameEvent<PopupType> ShowPopup;
    GameEvent<PopupType> HidePopup;
    GameEvent<std::int32_t, Picture, ClaimCallback> ShowPopupReward;
    GameEvent<> TicketInteract;
    GameEvent<> RemoveAd;
    GameEvent<ObjectColor, std::int32_t> GuestRescued;
    GameEvent<> MysteryCarDiscovered;
    GameEvent<bool, glm::vec3> ConeBroken;
    GameEvent<> GarageOut;
    GameEvent<> ConveyorOut;
    GameEvent<> TimeServerRequested;
    GameEvent<> Free1HourPuchased;

    // The raisers: each calls its event's handlers, when it has any.
    void OnUpdateSoundSettings();
    void OnShowPopup(PopupType type);
    void OnHidePopup(PopupType type);
    void OnShowPopupReward(std::int32_t rewardCoins, Picture giftBox, ClaimCallback claim);
    void OnTicketInteract();
    void OnRemoveAd();
    void OnGuestRescued(ObjectColor guestColor, std::int32_t guestQty);
    void OnMysteryCarDiscovered();
    void OnConeBroken(bool hasLuckyItem, glm::vec3 position);
    void OnGarageOut();
    void OnConveyorOut();
    void OnTimeServerRequested();
    void OnFree1HourPurchased();
};

} // namespace Game::Gameplay::Scripts
