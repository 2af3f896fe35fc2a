/*
 * Keeps the level and coin labels current and animates changes of the balance. onEnable subscribes
 * to coin changes and writes the present amount; each event then starts a count towards the new
 * balance, and onDisable ends both the subscription and the count. currentCoin is the balance last
 * read, which can differ from the number on screen while count_ runs. The icon's pulse is separate
 * and touches only its scale.
 */
#include "game/ui/gameplay_ui.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/text.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/ui/ui_tuning.hpp"

#include <cmath>
#include <fmt/format.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::data::Profile;

void write(const kerb::engine::Handle<kerb::engine::Text>& text, std::string value) {
    if (kerb::engine::Text* t = text.get()) t->text = std::move(value);
}

} // namespace

std::string FormatCoins(std::int64_t coins) {
    const bool negative = coins < 0;
    // Negating as unsigned also covers the smallest 64-bit value, whose positive counterpart does
    // not fit the signed type.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(coins) : static_cast<std::uint64_t>(coins);
    std::string digits = std::to_string(magnitude);
    // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4 and
    // then 1, giving 1,234,567. The index is signed because it drops to 0 or below, and stopping
    // there spares 123 a leading comma.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return negative ? "-" + digits : digits;
}

void GameplayUI::onEnable() {
    EventManager::Subscribe(EventType::CoinAmountChanged,
                            EventHandler(*this, &GameplayUI::OnCoinAmountChange));
    // In other modes the label keeps the text it had.
    if (GameModeManager::IsNormal()) write(levelText, fmt::format("Level {}", Profile::LevelDisplay()));
    // Taken over without a count, so changes made while this was disabled are not animated.
    currentCoin = Profile::CoinAmount();
    write(coinText, FormatCoins(currentCoin));
}

void GameplayUI::onDisable() {
    if (EventManager::HasInstance())
        EventManager::Unsubscribe(EventType::CoinAmountChanged,
                                  EventHandler(*this, &GameplayUI::OnCoinAmountChange));
    count_.kill();
}

void GameplayUI::OnCoinAmountChange(const std::any& /*data*/) {
    // Must be read before currentCoin is overwritten, or the count would start at its own target.
    const std::int64_t from = currentCoin;
    currentCoin = Profile::CoinAmount();
    const std::int64_t to = currentCoin;
    // The latest change decides: a count still running gives way to one from its target.
    count_.kill();
    auto& tweens = world().system<kerb::engine::TweenSystem>().manager();
    count_ =
        tweens
            .fromTo<float>(
                [this, from, to](const float& t) {
                    // Only the difference is scaled, then rounded to whole coins: from 100 to 200,
                    // a `t` of 0.25 shows 125.
                    write(coinText, FormatCoins(from + std::llround(static_cast<double>(to - from) * t)));
                },
                0.0F, 1.0F, static_cast<float>(UiTuning::Of(world()).coinCountSeconds))
            .setUnscaled(true)
            .setOwner(activityWatch())
            .onComplete([this, to] { write(coinText, FormatCoins(to)); });
}

void GameplayUI::PlayAnimCoin() {
    kerb::engine::startRoutine(*this, PulseCoin());
}

kerb::engine::Routine GameplayUI::PulseCoin() {
    kerb::engine::Object* icon = coinIcon.get();
    if (!icon) co_return;
    const UiTuning& tuning = UiTuning::Of(world());
    const auto seconds = static_cast<float>(tuning.coinPulseSeconds);
    auto& tweens = world().system<kerb::engine::TweenSystem>().manager();
    // The tween's functions hold a handle, not the raw pointer, so they can test whether the icon
    // still exists at each step.
    const kerb::engine::Handle<kerb::engine::Object> target = icon->handle();
    auto scaleTo = [&](float scale) {
        return tweens
            .to<glm::vec3>([target] { return target ? target->transform().localScale : glm::vec3(1.0F); },
                           [target](const glm::vec3& s) {
                               if (target) target->transform().localScale = s;
                           },
                           glm::vec3(scale), seconds)
            .setUnscaled(true)
            .setOwner(target->lifeWatch());
    };
    scaleTo(static_cast<float>(tuning.coinPulseScale)).setEase(kerb::engine::Ease::OutBack);
    // Waits as long as the growing tween lasts, so the two tweens do not pull at the same scale
    // together.
    co_await kerb::engine::realtime(seconds);
    scaleTo(1.0F);
    co_await kerb::engine::realtime(seconds);
}

} // namespace Game::Gameplay::Scripts::Ui
