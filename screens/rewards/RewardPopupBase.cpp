/*
 * Reveals rewards through a pool of views and later passes those views' rewards to the fly-ins.
 * IEReveal fills a view for each reward except skins, lets the arranger spread them, rests and
 * calls its finish callback. The views' own active flags are the record of what is shown:
 * ShownViews reads them, HandOver builds its lists from them and ReturnViews clears them.
 * ReturnViews therefore has to run before a new reveal.
 */
#include "screens/rewards/RewardPopupBase.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/layout/UICircleArranger.h"
#include "framework/utilities/ComponentExtension.h"
#include "liveops/audio/AudioPlayer.h"
#include "liveops/audio/SfxIDs.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/flyin/BurstFX.h"
#include "screens/flyin/TweenFXManager.h"
#include "screens/rewards/RewardView.h"

namespace LiveOps::UI {

RewardPopupBase::RewardPopupBase(const RewardPopupBase& other)
    : Cloneable(other), m_rewardViews(other.m_rewardViews), m_rwViewsAlignment(other.m_rwViewsAlignment),
      m_txtTapToOpen(other.m_txtTapToOpen), m_rewardOpenFx(other.m_rewardOpenFx), showRewardedAd(other.showRewardedAd) {}

void RewardPopupBase::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    for (auto& v : m_rewardViews) remap(v);
    remap(m_rwViewsAlignment);
    remap(m_txtTapToOpen);
    remap(m_rewardOpenFx);
}

void RewardPopupBase::SetShown(Engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// Tests activeSelf, which stays true when only the parent is hidden. HandOver depends on this, as
// the popups call it after hiding.
std::vector<RewardView*> RewardPopupBase::ShownViews() const {
    std::vector<RewardView*> shown;
    for (const auto& v : m_rewardViews)
        if (v && v->gameObject()->activeSelf()) shown.push_back(v.Get());
    return shown;
}

// The index counts shown views, not rewards: a skin earlier in the list moves later rewards down
// by one.
RewardView* RewardPopupBase::RewardViews(std::size_t index) const {
    const auto shown = ShownViews();
    return index < shown.size() ? shown[index] : nullptr;
}

void RewardPopupBase::ReturnViews() {
    for (auto& v : m_rewardViews)
        if (v) v->gameObject()->SetActive(false);
}

void RewardPopupBase::OnDisable() {
    PanelController::OnDisable();
    // A burst left active would appear again with the popup's next enabling, before any reveal.
    if (BurstFX* burst = m_rewardOpenFx.Get()) {
        burst->Stop();
        burst->gameObject()->SetActive(false);
    }
}

// Takes the rewards by value because the routine runs over several frames and the caller's list
// may change or go meanwhile.
Engine::IEnumerator RewardPopupBase::IEReveal(Rewards rewards, std::function<void()> finish) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySFX(SfxIDs::sfx_chest_opening);
    if (BurstFX* burst = m_rewardOpenFx.Get()) {
        burst->gameObject()->SetActive(true);
        burst->Play();
    }
    // With no rewards or no template view, the rest and the finish callback still run, so the
    // popup gets unlocked.
    if (!rewards.empty() && !m_rewardViews.empty() && m_rewardViews.front()) {
        Engine::Transform* parent = m_rwViewsAlignment ? m_rwViewsAlignment->transform() : transform();
        int shown = 0;
        for (const Config::RewardConfig& reward : rewards) {
            if (reward.rwType == IDs::RwType::r_Skin) continue; // a skin gets no view
            RewardView* view = Zandu::ComponentExtension::Obtain(m_rewardViews, parent, std::nullopt);
            view->Init(reward);
            view->gameObject()->SetActive(true);
            // Every view starts at the arranger's centre, from where the spread moves it out.
            view->transform()->SetLocalPosition(Engine::Vector3::zero());
            ++shown;
        }
        const auto* saves = Data::SaveDataCollection::Instance();
        if (saves && saves->player.data && saves->player.data->hapticOn) Engine::Haptics::Impact(Engine::HapticImpact::Light);
        // A list of skins alone leaves shown at 0, and the routine skips a wait for a spread that
        // has nothing to move.
        if (shown > 0 && m_rwViewsAlignment) {
            // The arranger reports through a flag the routine owns (the wait captures only its address).
            m_spreadDone = false;
            bool* spread = &m_spreadDone;
            const Engine::Ref<RewardPopupBase> self(this);
            m_rwViewsAlignment->ArrangeFromCenterWithTween([self] {
                if (self) self->m_spreadDone = true;
            });
            co_yield Engine::WaitUntil([spread] { return *spread; });
        }
    }
    co_yield Engine::WaitForSeconds(kRevealRest);
    if (finish) finish();
}

void RewardPopupBase::HandOver() const {
    TweenFXManager* fx = TweenFXManager::Instance();
    if (fx == nullptr) return;
    Rewards rewards;
    std::vector<Engine::Transform*> from;
    for (RewardView* view : ShownViews()) {
        rewards.push_back(view->reward());
        // A view without an icon gives its own transform, which keeps both lists the same length
        // and entry i of each about the same reward.
        from.push_back(view->m_imgIcon ? view->m_imgIcon->transform() : view->transform());
    }
    if (!rewards.empty()) fx->TweenRewards(rewards, from);
}

} // namespace LiveOps::UI
