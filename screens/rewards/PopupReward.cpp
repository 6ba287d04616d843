#include "screens/rewards/PopupReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/localization/LocalizationCommon.h"

namespace LiveOps::UI {

void PopupReward::Init(const Rewards& rewards) {
    // A copy: the caller's list may be a design-table row, and the popup outlives the call.
    m_rewards = rewards;
    m_showedRewards = false;
    ReturnViews();
    if (Engine::TextLabel* hint = m_txtTapToOpen.Get()) {
        SetShown(hint->gameObject(), false);
        hint->SetText(LocalizationCommon::Get(LocalizationCommon::Tap_to_continue));
    }
    Lock(true);
    if (gameObject()->activeInHierarchy()) StartReveal();
}

void PopupReward::OnEnable() {
    RewardPopupBase::OnEnable();
    // Covers an Init made while the popup was hidden.
    if (!m_showedRewards) StartReveal();
}

void PopupReward::StartReveal() {
    m_showedRewards = true;
    StopAllCoroutines();
    const Engine::Ref<PopupReward> self(this);
    StartCoroutine(IEReveal(m_rewards, [self] {
        if (!self) return;
        if (self->m_txtTapToOpen) SetShown(self->m_txtTapToOpen->gameObject(), true);
        self->Lock(false);
    }));
}

void PopupReward::AfterHiding() {
    RewardPopupBase::AfterHiding();
    HandOver();
}

} // namespace LiveOps::UI
