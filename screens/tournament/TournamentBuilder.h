#pragma once

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class DailyTournamentButton;
class LiveOpsUI;
class PageCampaign;

/// Builds the daily tournament's button on `campaign`, which opens the panel, its introduction and the join popup
/// (from level 9999 only); those are built hidden under `hubRect` the first time the button opens one, and shown
/// through `hub`.
DailyTournamentButton* BuildDailyTournamentScreens(LiveOpsUI& hub, Engine::Transform* hubRect, PageCampaign* campaign);

} // namespace LiveOps::UI
