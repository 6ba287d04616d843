/*
 * Draws one milestone row by comparing its number with the record's current milestone. Init stores
 * the milestone and fills in number, icon and value, and Refresh sets the state objects and the
 * background. While enabled, the row also redraws on update events that carry its own milestone
 * number. Init and OnEnable may come in either order, as Refresh does nothing until a milestone is
 * stored.
 */
#include "screens/collection/CollectionItemView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/rewards/RewardView.h"

namespace LiveOps::UI {

// The milestone, the kept background and the subscription are not copied: a clone needs its own
// Init and keeps the background of its own image.
CollectionItemView::CollectionItemView(const CollectionItemView& other)
    : Cloneable(other), m_questsModel(other.m_questsModel), m_goActivated(other.m_goActivated),
      m_goCompleted(other.m_goCompleted), m_goLock(other.m_goLock), m_txtLevel(other.m_txtLevel),
      m_imgRwIcon(other.m_imgRwIcon), m_txtRwValue(other.m_txtRwValue), m_availableEffect(other.m_availableEffect),
      m_imgRwBg(other.m_imgRwBg), m_sptFinalRwBg(other.m_sptFinalRwBg) {}

// The model pointer and the final background sprite are left out: they are not objects of the
// cloned tree, so clones share them.
void CollectionItemView::OnRemap(const Engine::RefRemap& remap) {
    remap(m_goActivated);
    remap(m_goCompleted);
    remap(m_goLock);
    remap(m_txtLevel);
    remap(m_imgRwIcon);
    remap(m_txtRwValue);
    remap(m_availableEffect);
    remap(m_imgRwBg);
}

Data::QuestsModel* CollectionItemView::Model() const {
    if (m_questsModel) return m_questsModel;
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}

void CollectionItemView::OnEnable() {
    Refresh();
    const Engine::Ref<CollectionItemView> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::CollectionUpdatedEvent>([self](const Config::CollectionUpdatedEvent& e) {
        CollectionItemView* view = self.Get();
        if (view && view->m_config && view->m_config->milestone == e.milestone) view->Refresh();
    });
}

void CollectionItemView::OnDisable() { m_updated.Reset(); }

void CollectionItemView::Init(const Config::CollectionMilestoneConfig& config) {
    m_config = config;
    if (Engine::TextLabel* level = m_txtLevel.Get()) level->SetText(std::to_string(config.milestone));
    if (Engine::Image* icon = m_imgRwIcon.Get()) {
        const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
        icon->SetSprite(assets ? assets->GetRewardIcon(config) : nullptr);
    }
    if (Engine::TextLabel* value = m_txtRwValue.Get()) value->SetText(RewardValueText(config));
    Refresh();
}

void CollectionItemView::Refresh() {
    const Data::QuestsModel* quests = Model();
    if (!m_config || quests == nullptr) return;
    const int m = m_config->milestone;
    const int c = quests->data->collection.milestone;
    // With milestone 3 current, row 2 is activated and completed, row 3 is activated and glows,
    // and row 4 is locked.
    if (Engine::GameObject* lock = m_goLock.Get()) lock->SetActive(c < m);
    if (Engine::GameObject* activated = m_goActivated.Get()) activated->SetActive(c >= m);
    if (Engine::Image* effect = m_availableEffect.Get()) effect->gameObject()->SetActive(c == m);
    if (Engine::GameObject* completed = m_goCompleted.Get()) completed->SetActive(m < c);
    if (Engine::Image* bg = m_imgRwBg.Get()) {
        // Kept once, before the first swap. Read again later, the last row would take its final
        // background for the ordinary one.
        if (!m_bgKept) {
            m_sptRwBg = bg->sprite();
            m_bgKept = true;
        }
        const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
        const bool last = config && !config->collectionMilestones.empty() && config->collectionMilestones.back().milestone == m;
        bg->SetSprite(last && m_sptFinalRwBg ? m_sptFinalRwBg : m_sptRwBg);
    }
}

void CollectionItemView::SetVisibility(bool visible) {
    // Switches the image's drawing, not its object, which Refresh controls; neither undoes the
    // other.
    if (Engine::Image* effect = m_availableEffect.Get(); effect && effect->enabled() != visible) effect->SetEnabled(visible);
}

} // namespace LiveOps::UI
