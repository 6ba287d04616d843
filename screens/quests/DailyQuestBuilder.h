#pragma once

#include "engine/math/Vector2.h"

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class DailyQuestButton;
class PanelDailyQuest;

/// Builds the home screen's daily quests button under `parent`, anchored at its top right, `position` from it.
DailyQuestButton* BuildDailyQuestButton(Engine::Transform* parent, Engine::Vector2 position);
/// Builds the daily quests panel under `parent` (the hub's object), hidden, with one chest per row of the
/// chest table.
PanelDailyQuest* BuildPanelDailyQuest(Engine::Transform* parent);

} // namespace LiveOps::UI
