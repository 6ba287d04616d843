#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "game/play/StageRecords.h"
#include "screens/stage/StageScreenServices.h"
#include "sdk/skeletal/SkeletonAnimation.h"
#include "services/analytics/TrackerManager.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora {

class RetryPanel;
class SyncText;
class WinPanel;

/// Stars of a won stage: the ones the save records for it (more than two thirds of the time left gives 3,
/// more than a third 2, else 1; a coin level always 3).
int WinStars(const CompleteStageParameter& record, bool isIAA);
/// A stage result as the analytics tracker reads it.
TrackedLevelEnd ToTrackedLevelEnd(const CompleteStageParameter& record);

/// Every stage result arrives here: it logs the level end, plays the win (logo, then the win screen) or
/// opens the retry panel for a loss.
class StageCompletePanel : public Engine::Cloneable<StageCompletePanel, Engine::MonoBehaviour> {
public:
    /// "Well Done!" under the logo, mirrored onto its shade.
    Engine::Ref<SyncText> stageCompleteText;
    Engine::Ref<Engine::GameObject> logo;               ///< the logo figure's object
    std::shared_ptr<Sdk::Skeletal::AnimationState> m_logoAnimation = std::make_shared<Sdk::Skeletal::AnimationState>();
    std::string m_logoAppearAnim = "appear";
    Engine::Ref<RetryPanel> retryPanel;
    Engine::Ref<WinPanel> winPanel;
    Engine::Ref<Engine::CanvasGroup> hidablePanel;      ///< the HUD's fadeable part

    /// Entry point of every stage result.
    void OnStageComplete(std::shared_ptr<CompleteStageParameter> record);

protected:
    void OnDisable() override;

private:
    Engine::IEnumerator WinSequence(std::shared_ptr<CompleteStageParameter> record);
};

/// The multiplier wheel: a pointer swings over five zones; a claim (for a rewarded ad) stops it and the win
/// screen pays the stage's coins times the zone's multiplier. The coins it shows are the coins it pays.
class RandomRewardBox : public Engine::Cloneable<RandomRewardBox, Engine::MonoBehaviour> {
public:
    Engine::Ref<WinPanel> winPanel;
    Engine::Ref<Engine::Transform> arrow;        ///< the pointer
    float speed = 120.0f;                        ///< degrees per second
    Engine::Ref<Engine::TextLabel> rewardText;   ///< the coins a claim pays, eased
    Engine::Ref<Engine::TextLabel> left15, right15, left2, right2, middle3; ///< zone labels
    Engine::Ref<Engine::TextLabel> baseRWText;   ///< the stage's coins
    Engine::Ref<Zandu::UI::JustButton> claimButton; ///< disabled while its ad is pending
    std::shared_ptr<StageScreenServices> services;

    bool isRotating = true;
    float direction = -1.0f;
    float eulerZ = 0.0f;
    float currentMultiplier = 1.0f;
    float currentCoin = 0.0f, targetCoin = 0.0f;
    int baseCoin = 10;

    /// The outer zones' multiplier: the scenario's end-of-stage multiplier from 2 up, else 1.5.
    float OuterMultiplier() const;
    /// The multiplier of the zone at pointer angle `degrees`.
    float MultiplierAt(float degrees) const;
    /// The claim: stops the pointer and asks for the rewarded ad "RW_ClaimMult".
    void OnClaim();
    /// Whether the claim's ad is on.
    bool AdPending() const { return m_adPending; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::IEnumerator ContinueAfter(float seconds, float multiplier);
    bool m_adPending = false;
};

/// The win screen: stars by the time left, the wheel offer, the way home. The stage's coins were paid with
/// the stage result; closing pays only the wheel's extra.
class WinPanel : public Engine::Cloneable<WinPanel, Engine::MonoBehaviour> {
public:
    std::shared_ptr<StageScreenServices> services;
    std::vector<Engine::Ref<Engine::GameObject>> stars; ///< three; each's first child marks it earned
    Engine::Ref<Engine::GameObject> proceedBtn;         ///< the wheel's claim button
    Engine::Ref<RandomRewardBox> randomRewardBox;
    std::shared_ptr<ScriptableEventNoParam> endStage = std::make_shared<ScriptableEventNoParam>("endStage");
    Engine::Ref<Zandu::UI::JustButton> m_btnGoHome;
    std::shared_ptr<CompleteStageParameter> completeStageParameter;
    float currentMultiplier = 1.0f;
    /// Stars shown by the last opening.
    int shownStars = 0;
    /// The popup's body: its top stays, its height fits what the opening shows (with or without the wheel).
    Engine::Ref<Engine::RectTransform> popupBody;
    float heightWithWheel = 0.0f, heightWithoutWheel = 0.0f; ///< canvas units; 0 leaves the body as built

    void OpenPanel(std::shared_ptr<CompleteStageParameter> record);
    /// Pays at `multiplier` and closes.
    void Continue(float multiplier);
    /// Ends the stage, hides, pays the wheel's extra and may show an interstitial.
    void Close();
    /// Whether the wheel is offered for `record` now.
    bool OffersWheel(const CompleteStageParameter& record) const;

private:
    Engine::IEnumerator StarRoutine(std::shared_ptr<CompleteStageParameter> record);
    void FitBody(bool wheel);
    bool m_closed = false;
};

} // namespace Quenza::Gulmora
