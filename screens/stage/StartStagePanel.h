#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/StageRecords.h"

namespace Engine {
class CanvasGroup;
class TextLabel;
} // namespace Engine

namespace Fendrel::Runtime::UI {
class UIEffect;
}

namespace Quenza::Gulmora {

/// The intro over a built level: 1.4 s of the stage, the level's name for 1 s, "Start!" for 0.5 s, then the
/// stage starts (`startStage`) and the HUD's fadeable part comes back 0.5 s later. All in game time.
class StartStagePanel : public Engine::Cloneable<StartStagePanel, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::TextLabel> stageName;        ///< "Level N" / "Custom Level", then "Start!"
    std::shared_ptr<ScriptableEventNoParam> startStage = std::make_shared<ScriptableEventNoParam>("startStage");
    Engine::Ref<Engine::CanvasGroup> hidablePanel;   ///< the HUD's fadeable part
    Engine::Ref<Fendrel::Runtime::UI::UIEffect> closeEffect;    ///< closes the panel; none: the panel deactivates

    /// Starts the intro for a loaded stage.
    void OnStageLoad(std::shared_ptr<LoadStageParameter> request);

private:
    Engine::IEnumerator OnStageLoadAsync(std::shared_ptr<LoadStageParameter> request);
};

/// The intro's name of a request: "Level " and the stage number, or "Custom Level" for a developer load.
std::string IntroLevelName(const LoadStageParameter& request);

} // namespace Quenza::Gulmora
