#pragma once

#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/GameplayEvents.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class Player;

/// The sounds the stage's panels and mission HUD give, heard from the flow's channels: a mission item
/// swallowed (quiet, at most one per 0.08 s), a mission done, the win, the loss. Wired to the flow's channels
/// by the session; `hole` follows the loaded hole.
class StageSounds : public Engine::Cloneable<StageSounds, Engine::MonoBehaviour> {
public:
    std::shared_ptr<ScriptableEventCompleteStageParameter> completeStage; ///< results (a win plays `win`)
    std::shared_ptr<ScriptableEventCompleteStageParameter> loseStage;     ///< a loss (plays `lose`)
    Engine::Ref<Player> hole;                                             ///< the hole whose missions count
    float collectSoundGap = 0.08f;                                        ///< seconds between two collect sounds

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEdibleEaten(const EdibleEatenEvent& e);
    int m_completeToken = 0, m_loseToken = 0;
    float m_collectBlocked = 0.0f;
};

} // namespace Quenza::Gulmora
