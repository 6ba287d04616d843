#pragma once

namespace LiveOps::UI {

class MainMenu;
class PageLeaderboard;

/// Builds the leaderboard page (its three tabs, the world and country list with the pinned own row, the
/// weekly podium, list, countdown and claim area) and adds it to `menu` as the leaderboard tab's page.
PageLeaderboard* BuildPageLeaderboard(MainMenu* menu);

} // namespace LiveOps::UI
