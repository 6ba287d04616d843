#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimationCurve.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/flyin/RewardedAd.h"
#include "screens/flyin/TweenItemCollect.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// One granted reward presented in the middle of the screen, then sent to the counter or button it belongs
/// to: a copy of the object that showed it moves to the show point while a dark background fades in; the
/// player closes the popup or doubles the reward for a rewarded ad watched to the end; the copy then moves to
/// its target while the background fades out, the target gets a punch and the caller is called back. Not a
/// panel: a scene object of the reward effect manager, hidden while idle.
class PopupTweenReward : public Engine::Cloneable<PopupTweenReward, Engine::MonoBehaviour> {
public:
    /// The rewarded ad's placement of the doubling.
    static constexpr const char* kAdPlacement = "RW_ClaimMult";
    /// Highest alpha of the dark background.
    static constexpr float kBackgroundAlpha = 0.98f;

    Engine::Ref<Engine::Image> m_imgBackground;          ///< the dark background
    Engine::Ref<Zandu::UI::JustButton> m_btnClose;       ///< closes
    Engine::Ref<Zandu::UI::JustButton> m_btnX2Reward;    ///< doubles for an ad, then closes
    Engine::Ref<Zandu::UI::JustButton> m_btnSkipX2;      ///< closes without doubling
    TweenMoveType m_moveType = TweenMoveType::Liner;     ///< path of both moves
    Engine::Ref<Engine::RectTransform> m_showPoint;      ///< where the copy is presented
    int m_showMoveSpeed = 500;                           ///< see `FlightDuration`
    int m_showScale = 2;                                 ///< scale at the show point; below 1: unchanged
    Engine::AnimationCurve m_showPosXCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve m_showPosYCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::Transform> m_endPoint;           ///< where the copy goes at the end (set by each Init)
    int m_endMoveSpeed = 1400;                           ///< see `FlightDuration`
    int m_endScale = 0;                                  ///< below 1: unchanged
    Engine::AnimationCurve m_endPosXCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve m_endPosYCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    /// The rewarded ad of the doubling (empty: the ad facade's).
    RewardedAdFn showRewardedAd;

    PopupTweenReward() = default;
    PopupTweenReward(const PopupTweenReward& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Starts the popup for `pRewardCfg`, showing a copy of `pOriginal`, ending at `pEndTarget`; `pOnCompleted`
    /// runs at the very end; `pCanX2` offers the doubling.
    void Init(const Config::RewardConfig& pRewardCfg, const Engine::GameObject* pOriginal, Engine::Transform* pEndTarget,
              std::function<void()> pOnCompleted, bool pCanX2);
    /// The close and skip buttons.
    void BtnClose_Pressed();
    /// The doubling button: a rewarded ad, and when it was watched to the end the reward is granted again.
    void BtnX2Reward_Pressed();

    /// The moving copy (null when none).
    Engine::GameObject* Cloned() const { return m_cloned.Get(); }
    /// Whether the doubling was granted in this opening.
    bool DoubledReward() const { return m_doubledReward; }
    /// Whether a doubling ad runs.
    bool AdPending() const { return m_adPending; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    Engine::IEnumerator IEPopup();
    Engine::IEnumerator IEMove(bool in);
    Engine::Ref<Engine::GameObject> m_cloned;
    std::function<void()> m_onCompleted;
    bool m_canX2 = false;
    bool m_closing = false;
    bool m_doubledReward = false;
    bool m_adPending = false;
    Config::RewardConfig m_rewardCfg;
};

} // namespace LiveOps::UI
