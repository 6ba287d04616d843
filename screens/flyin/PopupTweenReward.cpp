/*
 * Flies a copy of a reward to a show point, waits there for the player, then flies it on to its
 * end target. Init makes the copy and stores the request, and activating the object starts
 * IEPopup, which runs the whole sequence. The buttons do not move anything themselves: they set
 * `m_closing`, which the routine waits for. When doubling is offered, an ad watched to the end
 * claims the reward through the model and then closes the popup the same way.
 */
#include "screens/flyin/PopupTweenReward.h"

#include "engine/core/Time.h"
#include "engine/format/NumberFormat.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/SaveDataCollection.h"

namespace LiveOps::UI {

using Engine::Vector3;

namespace {
void Show(const Engine::Ref<Zandu::UI::JustButton>& button, bool shown) {
    if (button && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}
} // namespace

// Copies the setup only; the copy in flight, its target, the callback and the request's flags stay
// with the source.
PopupTweenReward::PopupTweenReward(const PopupTweenReward& other)
    : Cloneable(other), m_imgBackground(other.m_imgBackground), m_btnClose(other.m_btnClose),
      m_btnX2Reward(other.m_btnX2Reward), m_btnSkipX2(other.m_btnSkipX2), m_moveType(other.m_moveType),
      m_showPoint(other.m_showPoint), m_showMoveSpeed(other.m_showMoveSpeed), m_showScale(other.m_showScale),
      m_showPosXCurve(other.m_showPosXCurve), m_showPosYCurve(other.m_showPosYCurve), m_endMoveSpeed(other.m_endMoveSpeed),
      m_endScale(other.m_endScale), m_endPosXCurve(other.m_endPosXCurve), m_endPosYCurve(other.m_endPosYCurve),
      showRewardedAd(other.showRewardedAd) {}

void PopupTweenReward::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgBackground);
    remap(m_btnClose);
    remap(m_btnX2Reward);
    remap(m_btnSkipX2);
    remap(m_showPoint);
}

void PopupTweenReward::Start() {
    const Engine::Ref<PopupTweenReward> self(this);
    for (const auto& button : {m_btnClose, m_btnSkipX2})
        if (button) button->onClick.Add([self] {
                if (self) self->BtnClose_Pressed();
            });
    if (m_btnX2Reward) m_btnX2Reward->onClick.Add([self] {
            if (self) self->BtnX2Reward_Pressed();
        });
}

void PopupTweenReward::Init(const Config::RewardConfig& pRewardCfg, const Engine::GameObject* pOriginal,
                            Engine::Transform* pEndTarget, std::function<void()> pOnCompleted, bool pCanX2) {
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = nullptr;
    if (pOriginal) {
        Engine::GameObject* copy = Instantiate(pOriginal, transform());
        // Placed by world position, so the copy starts exactly over the original although its
        // parent is now the popup.
        copy->transform()->SetPosition(pOriginal->transform()->position());
        copy->SetActive(true);
        m_cloned = copy;
    }
    m_endPoint = pEndTarget;
    m_onCompleted = std::move(pOnCompleted);
    m_canX2 = pCanX2;
    m_rewardCfg = pRewardCfg;
    m_doubledReward = false;
    m_closing = false;
    m_adPending = false;
    // OnEnable starts the routine only when the object goes from inactive to active, so an open
    // popup has to restart it by hand. The request's fields are set above because the routine
    // reads them.
    if (gameObject()->activeSelf()) {
        // Opened again while open: the routine starts over with the new copy.
        StopAllCoroutines();
        StartCoroutine(IEPopup());
    }
    gameObject()->SetActive(true);
    Show(m_btnClose, false);
    Show(m_btnX2Reward, false);
    Show(m_btnSkipX2, false);
}

void PopupTweenReward::OnEnable() { StartCoroutine(IEPopup()); }

void PopupTweenReward::BtnClose_Pressed() {
    // While an ad runs, its answer decides how the popup goes on.
    if (m_adPending) return;
    m_closing = true;
}

void PopupTweenReward::BtnX2Reward_Pressed() {
    // One press, one ad: the button takes no press while its ad runs, and only an ad watched to the end grants.
    if (m_adPending || m_closing || !m_canX2) return;
    m_adPending = true;
    if (m_btnX2Reward) m_btnX2Reward->SetInteractable(false);
    const Engine::Ref<PopupTweenReward> self(this);
    UI::ShowRewardedAd(showRewardedAd, kAdPlacement, [self](bool earned) {
        PopupTweenReward* popup = self.Get();
        // The first answer clears the flag, so a repeated one finds it false and grants nothing.
        if (popup == nullptr || !popup->m_adPending) return;
        popup->m_adPending = false;
        if (popup->m_btnX2Reward) popup->m_btnX2Reward->SetInteractable(true);
        if (!earned) return;
        popup->m_doubledReward = true;
        popup->m_closing = true;
        // The model gets the config with its plain value; only the copy's label is doubled, so 100
        // reads as x200.
        if (auto* saves = Data::SaveDataCollection::Instance()) saves->reward.ClaimRewards("x2_reward", {popup->m_rewardCfg});
        if (Engine::GameObject* copy = popup->m_cloned.Get())
            if (auto* label = copy->GetComponentInChildren<Engine::TextLabel>(true))
                label->SetText("x" + Engine::NumberFormat::ToString(popup->m_rewardCfg.rwValue * 2.0f));
    });
}

Engine::IEnumerator PopupTweenReward::IEMove(bool in) {
    Engine::Transform* copy = m_cloned ? m_cloned->transform() : nullptr;
    if (copy == nullptr) co_return;
    const Vector3 start = copy->position();
    const Vector3 startScale = copy->localScale();
    const Engine::Transform* endPoint = in ? static_cast<Engine::Transform*>(m_showPoint.Get()) : m_endPoint.Get();
    // Without an end point the copy stays where it is.
    const Vector3 end = endPoint ? endPoint->position() : start;
    const float duration = FlightDuration(Vector3::Distance(start, end), static_cast<float>(in ? m_showMoveSpeed : m_endMoveSpeed));
    const float fade = duration / 2.0f;
    const int scale = in ? m_showScale : m_endScale;
    const Engine::AnimationCurve& xs = in ? m_showPosXCurve : m_endPosXCurve;
    const Engine::AnimationCurve& ys = in ? m_showPosYCurve : m_endPosYCurve;
    float elapsed = 0.0f;
    // The check comes before the time is added, so the last step reaches or passes the end: with a
    // duration of 0.5, 0.49 plus a frame of 0.02 gives t = 1.02. The scale is clamped for that,
    // while the curves get t as it is.
    while (elapsed <= duration) {
        elapsed += Engine::Time::deltaTime();
        const float t = duration > 0.0f ? elapsed / duration : 1.0f;
        // Checked every frame, since the copy can be destroyed between two steps.
        if (m_cloned) {
            const Vector3 at = CurveMove(m_moveType, start, end, xs.Evaluate(t), ys.Evaluate(t));
            copy->SetPosition(Vector3(at.x, at.y, start.z));
            if (scale >= 1)
                copy->SetLocalScale(Vector3::Lerp(startScale, Vector3::one() * static_cast<float>(scale), Engine::Mathf::Clamp01(t)));
        }
        if (Engine::Image* back = m_imgBackground.Get()) {
            // The background fades in half the flight time: in a flight of 0.6 seconds, k is 0.5
            // after 0.15.
            const float k = fade > 0.0f ? Engine::Mathf::Clamp01(elapsed / fade) : 1.0f;
            Engine::Color c = back->color();
            c.a = kBackgroundAlpha * (in ? k : 1.0f - k);
            back->SetColor(c);
        }
        co_yield nullptr;
    }
}

Engine::IEnumerator PopupTweenReward::IEPopup() {
    // An activation without a copy waits here.
    co_yield Engine::WaitUntil([this] { return m_cloned.Get() != nullptr; });
    co_yield IEMove(true);
    Show(m_btnClose, !m_canX2);
    Show(m_btnX2Reward, m_canX2);
    Show(m_btnSkipX2, false);
    // The skip button comes two seconds after the ad button; without doubling, the close button
    // shows at once.
    if (m_canX2) {
        co_yield Engine::WaitForSeconds(2.0f);
        Show(m_btnSkipX2, true);
    }
    co_yield Engine::WaitUntil([this] { return m_closing; });
    Show(m_btnClose, false);
    Show(m_btnX2Reward, false);
    Show(m_btnSkipX2, false);
    // Leaves the doubled number on view for a second before the copy flies off.
    if (m_doubledReward) co_yield Engine::WaitForSeconds(1.0f);
    co_yield IEMove(false);
    PunchTarget(m_endPoint.Get());
    if (auto done = std::move(m_onCompleted)) done();
    if (m_cloned) Destroy(m_cloned.Get());
    m_cloned = nullptr;
    // Going inactive lets the next Init start the routine through OnEnable.
    gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
