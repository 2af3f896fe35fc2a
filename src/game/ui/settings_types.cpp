// The layout types of the settings, the sign-in and cloud-save screens, the leaderboard, the update pop-ups
// and the sync scene, with their fields.
#include "game/ui/settings_types.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/ui/cloud_save_popup.hpp"
#include "game/ui/leaderboard_button.hpp"
#include "game/ui/leaderboard_button_board.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/sync_data_scene.hpp"
#include "game/ui/type_registration.hpp"
#include "game/ui/update_popups.hpp"
#include "game/ui/version_check.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

// Adds the component first, then fills its handles from the layout. Each quoted name is a key that
// the layouts use, so renaming one here means changing the layouts too. `linkPart` fills a handle
// to a component; the handles declared as `Handle<Object>` take `linkPartObject` instead.
void setting(Object& o, const LayoutFields& f) {
    auto& s = o.add<Setting>();
    linkPart(f, "frame", s.frame);
    linkPart(f, "vibrationImage", s.vibrationImage);
    linkPart(f, "musicImage", s.musicImage);
    linkPart(f, "musicBackgroundImage", s.musicBackgroundImage);
    linkPart(f, "vibrationButton", s.vibrationButton);
    linkPart(f, "musicButton", s.musicButton);
    linkPart(f, "musicBackgroundButton", s.musicBackgroundButton);
    // The two faces are values and not links to parts: one on/off pair for all three switches.
    s.buttonOn = f.sprite("buttonOn");
    s.buttonOff = f.sprite("buttonOff");
    linkPartObject(f, "privacySettingButton", s.privacySettingButton);
    linkPartObject(f, "loginGroup", s.loginGroup);
    linkPartObject(f, "loggedinGroup", s.loggedinGroup);
    linkPartObject(f, "saveDataButton", s.saveDataButton);
    linkPartObject(f, "syncDataButton", s.syncDataButton);
    linkPartObject(f, "userIdContainer", s.userIdContainer);
    linkPart(f, "userIDText", s.userIDText);
}

void leaderboardBoard(Object& o, const LayoutFields& f) {
    auto& b = o.add<LeaderboardBoard>();
    linkPart(f, "popup", b.popup);
    linkPart(f, "emptyText", b.emptyText);
    // "row1", "row2", ... name the rows, best first.
    linkNumberedParts(f, "row", b.rows);
}

void syncDataPopup(Object& o, const LayoutFields& f) {
    auto& p = o.add<SyncDataPopup>();
    linkPart(f, "container", p.container);
    linkPart(f, "timeText", p.timeText);
    linkPart(f, "levelText", p.levelText);
    linkPart(f, "coinText", p.coinText);
}

void homeUiManager(Object& o, const LayoutFields& f) {
    auto& h = o.add<HomeUiManager>();
    linkPartObject(f, "panelCover", h.panelCover);
    linkPart(f, "updateLatestGameVersion", h.updateLatestGameVersion);
    linkPart(f, "updateVersionGift", h.updateVersionGift);
}

// Serves both update pop-ups, so `T` must have a `popup` field. The component is returned so that
// a caller can link further fields, as "UpdateVersionGift" does with `amountText`.
template <class T> T& updatePopup(Object& o, const LayoutFields& f) {
    T& p = o.add<T>();
    linkPart(f, "popup", p.popup);
    return p;
}

} // namespace

// Ties each type name to the function that adds the component and links its fields. It has to run
// before a layout that names one of these types is built. A new type needs its entry here, and a
// new layout field a line in its type's linking code.
void registerSettingsTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("Setting", setting);
    registry.add("SettingButton", [](Object& o, const LayoutFields& f) {
        linkPart(f, "settingButton", o.add<SettingButton>().settingButton);
    });
    // Nothing is linked for this type, nor for `CheckNewVersion` and `SyncDataScene` below: the
    // type name alone adds the component.
    addPlainType<ButtonOpenLeaderboard>(registry, "ButtonOpenLeaderboard");
    registry.add("LeaderboardBoard", leaderboardBoard);
    registry.add("SyncDataPopup", syncDataPopup);
    registry.add("HomeUiManager", homeUiManager);
    // The returned component is dropped, since `popup` is the one field to link here.
    registry.add("UpdateLatestGameVersion",
                 [](Object& o, const LayoutFields& f) { updatePopup<UpdateLatestGameVersion>(o, f); });
    registry.add("UpdateVersionGift", [](Object& o, const LayoutFields& f) {
        linkPart(f, "amountText", updatePopup<UpdateVersionGift>(o, f).amountText);
    });
    addPlainType<CheckNewVersion>(registry, "CheckNewVersion");
    addPlainType<SyncDataScene>(registry, "SyncDataScene");
}

} // namespace Game::Gameplay::Scripts::Ui
