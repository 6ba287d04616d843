/*
 * Draws one chest from its config and two flags, and gives its button the one handler that fits
 * that state. Init can run again on the same chest: it sets every visual both ways and replaces
 * the handler. Open is the short cut after a successful claim, changing the look at once without
 * waiting for another Init.
 */
#include "screens/quests/DailyQuestRewardView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

// The config and the claimable flag are not copied, so a clone needs its own Init before its
// presses mean anything.
DailyQuestRewardView::DailyQuestRewardView(const DailyQuestRewardView& other)
    : Cloneable(other), m_sptOpened(other.m_sptOpened), m_sptClosed(other.m_sptClosed), m_imgIcon(other.m_imgIcon),
      m_claimed(other.m_claimed), m_txtPoint(other.m_txtPoint), m_particle(other.m_particle), m_effect(other.m_effect),
      m_btnOpen(other.m_btnOpen), m_animator(other.m_animator) {}

void DailyQuestRewardView::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgIcon);
    remap(m_claimed);
    remap(m_txtPoint);
    remap(m_particle);
    remap(m_effect);
    remap(m_btnOpen);
    remap(m_animator);
}

void DailyQuestRewardView::Init(const Config::PointBasedTaskRewardConfig& config, bool claimed, bool unlocked,
                                std::function<void()> onOpen) {
    // Kept as a copy because the info box handler reads the rewards at press time, long after this
    // call.
    m_config = config;
    if (Engine::TextLabel* point = m_txtPoint.Get()) {
        point->SetText(std::to_string(config.pointRequired));
        // The threshold block and the opened mark trade places: one shows exactly when the other
        // is hidden.
        if (Engine::Transform* block = point->transform()->parent()) block->gameObject()->SetActive(!claimed);
    }
    if (Engine::GameObject* mark = m_claimed.Get()) mark->SetActive(claimed);
    if (Engine::Image* icon = m_imgIcon.Get()) icon->SetSprite(claimed ? m_sptOpened : m_sptClosed);
    // Reached but unopened gives true; reached and opened, or not reached, gives false. The glow,
    // the shine, the wobble and the choice of handler follow from this flag.
    m_claimable = unlocked && !claimed;
    if (Engine::GameObject* particle = m_particle.Get()) particle->SetActive(m_claimable);
    if (Engine::Image* effect = m_effect.Get()) effect->SetEnabled(m_claimable);
    if (Engine::Animator* animator = m_animator.Get()) {
        animator->SetTrigger("trigger");
        animator->SetInteger("anim", m_claimable ? 2 : 0);
    }
    Zandu::UI::JustButton* button = m_btnOpen.Get();
    if (button == nullptr) return;
    button->SetEnable(true);
    // Handlers from the last Init must go first, or one press would run both the old and the new.
    // This drops listeners added elsewhere too.
    button->onClick.Clear();
    if (m_claimable) {
        button->onClick.Add([onOpen = std::move(onOpen)] {
            if (onOpen) onOpen();
        });
        return;
    }
    // Not ready (or opened): what it holds, in the box under the chest.
    const Engine::Ref<DailyQuestRewardView> self(this);
    button->onClick.Add([self] {
        DailyQuestRewardView* view = self.Get();
        MessagesManager* messages = MessagesManager::Instance();
        if (view == nullptr || messages == nullptr) return;
        Engine::Image* image = view->m_btnOpen->GetComponent<Engine::Image>();
        // The box is placed by the image's rectangle, or by the button's own transform when it has
        // no image; the cast yields null if that is no RectTransform.
        auto* rect = image ? image->rectTransform() : dynamic_cast<Engine::RectTransform*>(view->m_btnOpen->transform());
        messages->ShowRewardsInfoBox(view->m_config.GetRewards(), rect, false);
    });
}

// Leaves the opened mark and the threshold block alone; those change at the next Init, which also
// enables the button again.
void DailyQuestRewardView::Open() {
    m_claimable = false;
    if (Engine::Image* icon = m_imgIcon.Get()) icon->SetSprite(m_sptOpened);
    if (Engine::GameObject* particle = m_particle.Get()) particle->SetActive(false);
    if (Engine::Image* effect = m_effect.Get()) effect->SetEnabled(false);
    if (Zandu::UI::JustButton* button = m_btnOpen.Get()) {
        button->SetEnable(false);
        button->onClick.Clear();
    }
    if (Engine::Animator* animator = m_animator.Get()) {
        animator->Rebind();
        animator->SetTrigger("trigger");
        animator->SetInteger("anim", 0);
    }
}

} // namespace LiveOps::UI
