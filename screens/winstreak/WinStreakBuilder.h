#pragma once

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace LiveOps::UI {

class LiveOpsUI;
class PanelWinStreakRace;

/// Builds the win-streak race screen (with its reward popup) under `parent`, hidden.
PanelWinStreakRace* BuildPanelWinStreakRace(Engine::Transform* parent);
/// Builds the same screen on `root` itself (the root of a template).
PanelWinStreakRace* BuildPanelWinStreakRaceInto(Engine::RectTransform* root);

/// Makes the win-streak race's screens loadable by the hub: registers their templates with the asset
/// system, points the hub's holders at them (copies go under the hub) and lets the hub tell the screen
/// where it was opened from.
void RegisterWinStreakRaceScreens(LiveOpsUI& hub);

} // namespace LiveOps::UI
