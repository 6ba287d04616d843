#pragma once

#include <functional>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace LiveOps::UI {

class LiveOpsUI;
class PageCampaign;
class RaceButton;

/// What the race screens hand to the scene.
struct RaceScreens {
    RaceButton* button = nullptr;  ///< the home page's race button
    /// Makes the race strip, shown, under a popup (the start popup and the pause panel each keep theirs).
    std::function<Engine::GameObject*(Engine::Transform* parent)> makeBottomUI;
};

/// Builds the race screens of the home scene: registers the race screen and the join popup as templates
/// loaded on demand by `hub` (under `hubRect`), builds the race introduction and the three ranked chest
/// popups the hub lacks, puts the race button on `campaign` and answers the strip's maker.
RaceScreens BuildRaceScreens(LiveOpsUI& hub, Engine::Transform* hubRect, PageCampaign* campaign);

} // namespace LiveOps::UI
