// The live events' component types as the layouts name them, with their fields.
#pragma once

namespace kerb::engine {
class LayoutFields;
class LayoutRegistry;
} // namespace kerb::engine

namespace Game::LiveOps {

class ButtonOpenPopup;
class PopupLiveOpsBase;

// Links the fields every event pop-up has: "container" (the window's pop-up), "backgroundCloseButton"
// (the backdrop's button) and "popupType" ("LiveOpsRace" or "LiveOpsRescue").
void linkEventPopup(PopupLiveOpsBase& popup, const kerb::engine::LayoutFields& fields);

// Links the fields every event open button has: "popupType" (as above, the button's own type when left out)
// and "columnGap" (pixels below the shown button above it in the event-button column).
void linkOpenButton(ButtonOpenPopup& button, const kerb::engine::LayoutFields& fields);

void registerLiveOpsTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::LiveOps
