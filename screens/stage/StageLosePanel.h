#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/StageRecords.h"
#include "screens/stage/StageScreenServices.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora {

/// A lost stage: play on for coins or a rewarded ad (more time, same stage), or give up through the warning
/// steps that have something to say (the streak about to be lost, the life and coins it costs), which passes
/// the loss on and resets the win streak.
class StageLosePanel : public Engine::Cloneable<StageLosePanel, Engine::MonoBehaviour> {
public:
    std::shared_ptr<StageScreenServices> services;
    Engine::Ref<Engine::CanvasGroup> hidablePanel;      ///< the HUD's fadeable part
    Engine::Ref<Engine::GameObject> coinItem, lifeItem;
    Engine::Ref<Engine::GameObject> boxPhase0, boxPhase1, boxPhase2;
    Engine::Ref<Engine::Image> winStreakIcon;
    std::vector<std::shared_ptr<Engine::Sprite>> winStreakSprites; ///< by streak length; the last for longer ones
    Engine::Ref<Engine::TextLabel> healthLostText, coinLostText, loseDes, revivePrice;
    Engine::Ref<Zandu::UI::JustButton> playOnBtn, playOnRwad;
    std::shared_ptr<ScriptableEventCompleteStageParameter> completeStage; ///< the flow's result channel
    std::shared_ptr<Engine::Sprite> bombIconSmall, bombIconBig, timeIconSmall, timeIconBig;
    Engine::Ref<Engine::Image> iconSmall, iconBig;
    Engine::Ref<Engine::TextLabel> desSmall, desBig;
    std::shared_ptr<CompleteStageParameter> completeStageParameter;
    int phase = 0;
    /// The popup's body: as tall as the play-on offer needs, shorter for the warning steps.
    Engine::Ref<Engine::RectTransform> popupBody;
    float heightWithOffer = 0.0f, heightOfSteps = 0.0f; ///< canvas units; 0 leaves the body as built

    void OpenPanel(std::shared_ptr<CompleteStageParameter> record);
    /// Play on for the scenario's price; too few coins open the shop and change nothing.
    void PlayOn();
    /// Play on for a rewarded ad.
    void PlayOnRWAds();
    /// Resumes the stage with `time` more seconds.
    void PlayOnNoCondition(int time);
    /// The give-up steps.
    void Close();
    /// Whether the play-on ad is offered now.
    bool OffersAd() const;
    /// Whether the play-on ad is on.
    bool AdPending() const { return m_adPending; }

private:
    bool Resumable() const;
    void FitBody(bool offer);
    /// Whether giving up costs a life or coins (the cost step's matter).
    bool CostsSomething() const;
    bool m_adPending = false;
};

} // namespace Quenza::Gulmora
