#include "game/liveops/race_popup.hpp"

#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/countdown_text.hpp"
#include "framework/text.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/liveops/race_header.hpp"
#include "game/liveops/race_item.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"

#include <array>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::LiveOps {

using Gameplay::Scripts::GameEvents;
using Gameplay::Scripts::GamePhase;

namespace {

RaceLiveOps* race() {
    return RaceLiveOps::Instance();
}

// Back to a fresh play scene at full speed with the cover lifted: how a finished race hands back.
void reloadPlay(kerb::engine::World& world) {
    world.time().timeScale = 1;
    if (Gameplay::Scripts::Ui::CanvasManager::HasInstance())
        Gameplay::Scripts::Ui::CanvasManager::Instance()->PanelCover(false);
    world.loadScene(std::string(Gameplay::Scripts::GameplaySceneName));
}

void setActive(kerb::engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

void PopupRaceLiveOps::awake() {
    if (RaceLiveOps* r = race()) {
        r->LiveOpsActive.Subscribe(*this, &PopupRaceLiveOps::OnLiveOpsActive);
        r->CountdownTimeUpdate.Subscribe(*this, &PopupRaceLiveOps::OnCountdownTimeUpdate);
        r->LiveOpsOutOfTime.Subscribe(*this, &PopupRaceLiveOps::OnLiveOpsOutOfTime);
        r->FirstActive.Subscribe(*this, &PopupRaceLiveOps::OnFirstActive);
    }
    if (Gameplay::Scripts::Ui::Popup* window = container.get(); window && buttonClaim)
        window->Bind(*buttonClaim, [this] { HidePopup(popupType); });
    if (Gameplay::Scripts::Ui::Popup* window = container.get(); window && buttonClose)
        window->Bind(*buttonClose, [this] {
            if (backdropCloses) HidePopup(popupType);
        });
}

void PopupRaceLiveOps::start() {
    popupType = PopupType::LiveOpsRace;
    PopupLiveOpsBase::start();
}

void PopupRaceLiveOps::OnCountdownTimeUpdate() {
    if (kerb::engine::TextGraphic* text = countdownText.get())
        if (RaceLiveOps* r = race()) text->text = Vandrel::CountdownText(r->GetCurrentCountdownTime());
}

void PopupRaceLiveOps::OnLiveOpsOutOfTime() {
    if (isShowed) HidePopup(popupType);
}

void PopupRaceLiveOps::OnFirstActive() {
    startRoutine(*this, WaitToShowPopup());
}

kerb::engine::Routine PopupRaceLiveOps::WaitToShowPopup() {
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    ShowPopup(popupType);
}

void PopupRaceLiveOps::ShowResult() {
    RaceLiveOps* r = race();
    setActive(timeContainer.get(), false);
    kerb::engine::Object* finish = finishRaceContainer.get();
    setActive(finish, true);
    const std::int32_t place = r->GetPositionOfPlayer();
    if (finish) {
        kerb::engine::findPart<Vandrel::Text>(*finish, "RankingText").SetData(std::vector<int>{place + 1});
        auto& win = kerb::engine::findPart<Vandrel::Text>(*finish, "DescriptionWin");
        auto& lose = kerb::engine::findPartObject(*finish, "DescriptionLose");
        win.object().setActive(false);
        lose.setActive(false);
        if (place <= 2) {
            static constexpr std::array<const char*, 3> ordinals = {"1st", "2nd", "3rd"};
            win.object().setActive(true);
            win.SetData(std::vector<std::string>{ordinals[static_cast<std::size_t>(place)]});
        } else {
            lose.setActive(true);
        }
    }
    if (place <= 2) {
        popupSkeletonGraphic = popupSkeletonGraphicNormal;
        if (Vandrel::Button* claim = buttonClaim.get()) claim->object().setActive(true);
        // Only the claim leads on: the backdrop no longer closes, and the hint and close button go.
        backdropCloses = false;
        ShowCloseHint(false);
        if (Vandrel::Button* close = buttonClose.get()) close->object().setActive(false);
    } else {
        popupSkeletonGraphic = popupSkeletonGraphicLose;
    }
}

void PopupRaceLiveOps::ShowPopup(PopupType type) {
    PopupLiveOpsBase::ShowPopup(type);
    if (type != popupType) return;
    for (auto* header : {popupSkeletonGraphicNormal.get(), popupSkeletonGraphicLose.get()})
        if (header) header->object().setActive(false);
    RaceLiveOps* r = race();
    if (r && RaceLiveOps::LiveOpsCompleted()) {
        ShowResult();
    } else {
        popupSkeletonGraphic = popupSkeletonGraphicNormal;
    }
    if (RaceHeader* header = popupSkeletonGraphic.get()) {
        header->object().setActive(true);
        header->Play();
    }
    if (!r) return;
    const std::vector<RacePlayerData>& racers = r->GetRacePlayerDatas();
    for (std::size_t i = 0; i < raceItems.size() && i < racers.size(); ++i)
        if (RaceItem* row = raceItems[i].get()) row->SetData(racers[i]);
}

void PopupRaceLiveOps::HidePopup(PopupType type) {
    if (type != popupType || !isShowed) return;
    PopupLiveOpsBase::HidePopup(type);
    if (!RaceLiveOps::LiveOpsCompleted()) return;
    RaceLiveOps* r = race();
    const std::int32_t place = r ? r->GetPositionOfPlayer() : 4;
    const RaceLiveOpsReward* reward = r ? r->RewardOfPlace(place) : nullptr;
    kerb::engine::World& w = world();
    if (reward && GameEvents::HasInstance()) {
        // The result stays due until its prize is paid: the gift box's claim pays the coins and this clears
        // the flag in one frame, so a game closed before meets the result again and one closed after has the
        // coins, and nothing is paid twice. The coins reach the disk before the cleared flag can (the files
        // have no order in the writer), so a game killed in that frame does not lose them either.
        GameEvents::Instance()->OnShowPopupReward(reward->reward, reward->giftBox, [&w] {
            if (!kerb::data::Profile::SaveNow()) spdlog::error("the race's prize is not on disk yet");
            RaceLiveOps::LiveOpsCompleted(false);
            reloadPlay(w);
        });
        return;
    }
    RaceLiveOps::LiveOpsCompleted(false);
    reloadPlay(w);
}

} // namespace Game::LiveOps
