/*
 * Fills in one reward's icon and value text and switches its two effects. Init hides both, OnStart
 * shows the trail and OnFinish swaps it for the aura. Update cancels the parent's scale, but only
 * in a view that has a trail.
 */
#include "screens/rewards/RewardView.h"

#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

std::string RewardValueText(const Config::RewardConfig& reward) {
    if (reward.rwType == IDs::RwType::r_InfLiveDuration) return Zandu::TimeHelper::FormatDHMs(reward.rwValue, 2);
    return "x" + Engine::NumberFormat::ToString(reward.rwValue);
}

void RewardView::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgIcon);
    remap(m_txtValue);
    remap(m_fxTrail);
    remap(m_fxAura);
}

void RewardView::Init(const Config::RewardConfig& reward) {
    m_reward = reward;
    if (Engine::Image* icon = m_imgIcon.Get()) {
        const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
        // Without the collection the icon gets a null sprite instead of keeping the previous
        // reward's.
        icon->SetSprite(assets ? assets->GetRewardIcon(reward) : nullptr);
    }
    if (Engine::TextLabel* value = m_txtValue.Get()) value->SetText(RewardValueText(reward));
    if (m_fxTrail) m_fxTrail->SetActive(false);
    if (m_fxAura) m_fxAura->SetActive(false);
}

void RewardView::OnStart() {
    if (m_fxTrail) m_fxTrail->SetActive(true);
    if (m_fxAura) m_fxAura->SetActive(false);
}

void RewardView::OnFinish() {
    if (m_fxTrail) m_fxTrail->SetActive(false);
    if (m_fxAura) m_fxAura->SetActive(true);
}

void RewardView::Update() {
    // The view keeps its size while the arranger scales its parent.
    const Engine::Transform* parent = transform()->parent();
    // A view without a trail isn't counter-scaled and follows its parent's size.
    if (parent == nullptr || !m_fxTrail) return;
    const Engine::Vector3 s = parent->localScale();
    // A parent scale of 0.5 gives 2, so the product is 1. An axis at 0 has no inverse and takes 1.
    const auto inv = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
    transform()->SetLocalScale(Engine::Vector3(inv(s.x), inv(s.y), inv(s.z)));
}

} // namespace LiveOps::UI
