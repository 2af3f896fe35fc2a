// The banner-aware content area: on the rectangle that holds a screen's content, it decides once the
// remote configuration is fetched whether this player gets a banner, asks for it (only the area marked as
// master does), and raises the rectangle's bottom edge above the banner strip (see
// `platform::bannerHeightFraction`). The edge drops again for good in this scene when advertisements are
// removed or the one-hour pass is bought. A player becomes a banner user on first meeting this area at a
// displayed level of 2 or less, and stays one. An open pop-up never moves under the player's finger: while
// one is open, the area keeps its size and takes the new one as soon as none is.
//
// A screen built from several layout files may not have the area in the file of its content rectangle; the
// area is then built as a marker inside that rectangle and governs the rectangle it is built under
// (`governsParent`).
#pragma once

#include "engine/core/handle.hpp"
#include "engine/routine/routine.hpp"
#include "engine/ui/layout.hpp"
#include "framework/node.hpp"

#include <string_view>

namespace kerb::services {

class UiContent : public Vandrel::Node {
  public:
    static constexpr std::string_view BannerUserKey = "isBannerUser";

    // A stand-in for the banner that only an editor shows; nothing here ever shows it.
    engine::Handle<engine::Object> fakeBanner;
    bool isMaster = false;
    bool hasBanner = true;
    // The rectangle moved is the parent's, not this object's own.
    bool governsParent = false;

    [[nodiscard]] static bool isBannerUser();
    static void isBannerUser(bool value);

    void start() override;
    // Puts the rectangle's anchors in line with `hasBanner`, once no pop-up is open.
    void Refresh();
    void OnRemoveAds();
    void OnFree1HourPurchased();

  private:
    engine::Routine StartRoutine();
    engine::Routine RefreshOnceNoPopupIsOpen();
    void ApplyAnchors();

    bool refreshWaits_ = false;
};

// Registers "UiContent" (fields "isMaster", "governsParent", "fakeBanner") for layouts.
void RegisterServiceLayoutTypes(engine::LayoutRegistry& registry);

} // namespace kerb::services
