// The end-of-level screens' component types as their layouts name them, with their fields.
#include "game/ui/win_types.hpp"

#include "engine/anim/anim_library.hpp"
#include "engine/anim/part_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/leave_event.hpp"
#include "game/ui/lose_ui.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/replay_popup.hpp"
#include "game/ui/type_registration.hpp"
#include "game/ui/win_tuning.hpp"
#include "game/ui/win_ui.hpp"

#include <map>
#include <memory>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

// The rigs of the run, read once per file.
struct Rigs {
    // Shared pointers let the layouts that name the same file use one loaded library.
    std::map<std::string, std::shared_ptr<const kerb::engine::anim::AnimationLibrary>, std::less<>> files;
};

// Finds the rig named by the layout's "rigFile" and "rig" fields. The file is looked up in the
// run's map and loaded from the assets folder on first use; the rig is then picked from that
// library by name. Two pop-ups naming different rigs of one file therefore cost a single load.
std::shared_ptr<const kerb::engine::anim::Rig> rigOf(Object& o, const LayoutFields& f) {
    const std::string file = f.string("rigFile", {});
    const std::string name = f.string("rig", {});
    auto& files = o.world().statics<Rigs>().files;
    auto it = files.find(file);
    if (it == files.end()) {
        try {
            // The library is loaded before the entry is made, so a failed load leaves nothing in
            // the map and a later layout naming the file tries again.
            it = files
                     .emplace(file,
                              std::make_shared<const kerb::engine::anim::AnimationLibrary>(
                                  kerb::engine::anim::AnimationLibrary::load(AssetsOf(o.world()) / file)))
                     .first;
        } catch (const std::exception& e) {
            // The code below relies on fail not returning from here, because the iterator still
            // stands at the map's end.
            f.fail("rigFile", e.what());
        }
    }
    auto rig = it->second->rig(name);
    // The message carries both the rig and the file, since the file itself loaded and only the
    // name within it is unknown.
    if (!rig) f.fail("rig", "\"" + name + "\" is not a rig of " + file);
    return rig;
}

} // namespace

void registerResultsTypes(kerb::engine::LayoutRegistry& registry) {
    // The tuning is read before any screen can be built from these types. Without a current world
    // there are no run values to fill, and only the registration takes place.
    if (kerb::engine::World* world = kerb::engine::World::current()) ResultsTuning::Load(*world);
    // A rig of the pop-up characters, played on real time, so it moves on while game time stands still; the
    // win screen's, and any other pop-up's.
    const auto popupAnimation = [](Object& o, const LayoutFields& f) {
        auto& animation = o.add<kerb::engine::PartAnimation>();
        animation.unscaled = true;
        animation.setRig(rigOf(o, f));
    };
    // Both names share one builder, so a change to it affects the win screen's animation and the
    // other pop-ups' alike.
    registry.add("WinAnimation", popupAnimation);
    registry.add("PopupAnimation", popupAnimation);
    registry.add("PopupWinAnim", [](Object& o, const LayoutFields& f) {
        linkPart(f, "_skeletonGraphic", o.add<PopupWinAnim>()._skeletonGraphic);
    });
    registry.add("WinUi", [](Object& o, const LayoutFields& f) {
        // The star pictures have no field here: WinUi::start collects them by name from inside the
        // rating pop-up, so the layout must name those parts as that code expects.
        auto& w = o.add<WinUi>();
        linkPart(f, "background", w.background);
        linkPartObject(f, "buttonGroup", w.buttonGroup);
        linkPart(f, "nextLevelBtn", w.nextLevelBtn);
        linkPart(f, "skeletonAnimation", w.skeletonAnimation);
        linkPart(f, "ratingPopup", w.ratingPopup);
        linkPartObject(f, "ticket", w.ticket);
        linkPart(f, "coinsText", w.coinsText);
    });
    registry.add("LoseUi", [](Object& o, const LayoutFields& f) {
        auto& l = o.add<LoseUi>();
        linkPart(f, "continuePopup", l.continuePopup);
        linkPart(f, "failedPopup", l.failedPopup);
        // The component's own text is handed over as the fallback for a layout that gives none.
        l.description1 = f.string("description1", l.description1);
        l.spriteContinue1 = f.sprite("spriteContinue1");
        linkPart(f, "iconContinue", l.iconContinue);
        linkPart(f, "descriptionText", l.descriptionText);
        linkPart(f, "closeContinueBtn", l.closeContinueBtn);
        linkPart(f, "watchContinueBtn", l.watchContinueBtn);
        linkPart(f, "buyContinueBtn", l.buyContinueBtn);
        linkPart(f, "freeContinueBtn", l.freeContinueBtn);
        linkPart(f, "replayLevelBtn", l.replayLevelBtn);
    });
    registry.add("Replay",
                 [](Object& o, const LayoutFields& f) { linkPart(f, "popup", o.add<Replay>().popup); });
    registry.add("ConfirmExitLiveOps", [](Object& o, const LayoutFields& f) {
        linkPart(f, "popup", o.add<ConfirmExitLiveOps>().popup);
    });
    // This type goes through the plain helper because it has no layout fields to link here.
    addPlainType<ExitLiveOpsButton>(registry, "ExitLiveOpsButton");
}

} // namespace Game::Gameplay::Scripts::Ui
