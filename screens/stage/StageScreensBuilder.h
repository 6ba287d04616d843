#pragma once

#include <memory>

#include "screens/stage/StageScreenServices.h"

namespace Engine {
class Transform;
}

namespace Quenza::Gulmora {

class StageManager;
class ScreenLoading;
class StartStagePanel;
class StageCompletePanel;
class WinPanel;
class RandomRewardBox;
class StageLosePanel;
class StageLoseIAPOfferManager;
class RetryPanel;
class PanelInGamePause;
class PauseMenu;

/// The stage screens of one build, all under the canvas given to `BuildStageScreens`.
struct StageScreenSet {
    ScreenLoading* loading = nullptr;          ///< shown by the flow's loads
    StartStagePanel* intro = nullptr;          ///< runs on the flow's level-loaded channel
    StageCompletePanel* complete = nullptr;    ///< hears the flow's results
    WinPanel* win = nullptr;
    RandomRewardBox* wheel = nullptr;
    StageLosePanel* lose = nullptr;            ///< hears the flow's lose channel
    StageLoseIAPOfferManager* loseOffers = nullptr; ///< the lose screen's pack carousel
    RetryPanel* retry = nullptr;
    PanelInGamePause* pause = nullptr;         ///< hidden; the home side shows it and calls `OpenPauseMenu`
    PauseMenu* pauseMenu = nullptr;            ///< hidden; nothing opens it by default
    std::shared_ptr<StageScreenServices> services; ///< shared by all of them; set its openers after the build
};

/// Builds the loading screen, intro, win screen with the wheel, lose screen, retry panel and both pause
/// screens under `canvas` (a 540 x 960 canvas with an event system), and wires them to `flow`: loads show the
/// loading screen (a failed load leaves it and returns home), the intro starts the stage, losses open the
/// lose screen, results the win screen or the retry panel, and every way out ends the stage through the flow.
/// `services` may be null (defaults); its `flow` is set to `flow`. The caller sets `services->openShop` and
/// `services->openLivesRefill`, gives `pause->raceBottomUIFactory` once the race strip exists, and points
/// `hidablePanel` of the intro, complete and lose screens at the HUD's fadeable part.
StageScreenSet BuildStageScreens(Engine::Transform* canvas, StageManager& flow,
                                 std::shared_ptr<StageScreenServices> services = nullptr);

} // namespace Quenza::Gulmora
