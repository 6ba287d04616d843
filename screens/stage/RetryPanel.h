#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/StageRecords.h"
#include "screens/stage/StageScreenServices.h"

namespace Engine {
class TextLabel;
}

namespace Quenza::Gulmora {

/// After a loss: retry the same stage for a life, or go home. The loss costs one life (none while infinite
/// lives run, never below 0); a retry with no life left and no infinite lives opens the lives refill instead.
class RetryPanel : public Engine::Cloneable<RetryPanel, Engine::MonoBehaviour> {
public:
    std::shared_ptr<StageScreenServices> services;
    std::vector<std::function<void()>> powerUpBtnList; ///< the panel's own power-up choice for the retry
    std::shared_ptr<ScriptableEventLoadStageParameter> retryStage =
        std::make_shared<ScriptableEventLoadStageParameter>("retryStage");
    std::shared_ptr<ScriptableEventNoParam> endStage = std::make_shared<ScriptableEventNoParam>("endStage"); ///< the way home
    Engine::Ref<Engine::TextLabel> stageTitle;
    std::shared_ptr<LoadStageParameter> loadStageParameter;

    /// Shows the panel for `request` (the first two arguments are not used).
    void OpenPanel(int healthLost, int coinLost, std::shared_ptr<LoadStageParameter> request);
    /// Replays the stage when a life (or infinite lives) allows it, else opens the lives refill.
    void Retry();
    /// Hides the panel and takes the loss's life.
    void Close();
    /// Hands the request (with this panel's power-ups) to the flow again.
    void LoadStage();
    /// Closes and goes home.
    void GoHome();
    /// Whether a retry may start now.
    bool CanRetry() const;
};

} // namespace Quenza::Gulmora
