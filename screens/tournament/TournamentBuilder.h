#pragma once

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class DailyTournamentButton;
class LiveOpsUI;
class PageCampaign;

/// Builds the daily tournament's screens: the panel, its introduction and the join popup (hidden, under
/// `hubRect`, shown through `hub`), and the button on `campaign`, which opens them (from level 9999 only).
DailyTournamentButton* BuildDailyTournamentScreens(LiveOpsUI& hub, Engine::Transform* hubRect, PageCampaign* campaign);

} // namespace LiveOps::UI
