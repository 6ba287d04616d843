#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class OptimizedVerticalScrollView;
}

namespace LiveOps::UI {

class LeaderboardRecordView;

class MainMenu;
class PageLeaderboard;

/// Builds the leaderboard page (its three tabs, the world and country list with the pinned own row, the
/// weekly podium, list, countdown and claim area) and adds it to `menu` as the leaderboard tab's page.
PageLeaderboard* BuildPageLeaderboard(MainMenu* menu);

/// One standings row as the page's lists show it (medal or place, avatar, name, score, own-row mark).
LeaderboardRecordView* BuildLeaderboardRow(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                                           Engine::Vector2 position);
/// A vertical recycling list of such rows filling `rect`.
Zandu::UI::OptimizedVerticalScrollView* BuildLeaderboardList(Engine::RectTransform* rect);

} // namespace LiveOps::UI
