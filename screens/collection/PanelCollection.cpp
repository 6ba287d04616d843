/*
 * Lists the milestone table as rows cloned from one template, draws the current milestone from the
 * saved record and counts down the time left. The first enable lays the rows out unless Init has
 * already run. Each enable then subscribes to collection updates, redraws at once and starts the
 * countdown, and disabling drops the subscription. Meanwhile Update matches each shown row's
 * visibility to the list's mask.
 */
#include "screens/collection/PanelCollection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/collection/CollectionClock.h"
#include "screens/collection/CollectionDraw.h"
#include "screens/collection/CollectionItemView.h"
#include "screens/hub/LiveOpsUI.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

namespace {
// Null unless both the save singleton and its quest data exist, so one check of the result is
// enough before reading quests->data.
Data::QuestsModel* Quests() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}
} // namespace

// Carries over the widget references only. m_inited, m_bound and m_updated keep their defaults, so
// a copy lays out its own rows, binds its own button and makes its own subscription; a copied
// m_bound of true would make Start skip the click handler.
PanelCollection::PanelCollection(const PanelCollection& other)
    : Cloneable(other), m_btnInfo(other.m_btnInfo), m_txtDuration(other.m_txtDuration),
      m_imgArchivedItem(other.m_imgArchivedItem), m_currentItemProgress(other.m_currentItemProgress),
      m_txtCurrentItemProgress(other.m_txtCurrentItemProgress), m_imgFutureRw(other.m_imgFutureRw),
      m_txtFutureRw(other.m_txtFutureRw), m_archiveItemViews(other.m_archiveItemViews),
      m_scrollRectMask(other.m_scrollRectMask) {}

// The copy constructor takes the references as they stand, and this pass hands each one to remap,
// the rows one by one. A new reference field has to be added in both places.
void PanelCollection::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnInfo);
    remap(m_txtDuration);
    remap(m_imgArchivedItem);
    remap(m_currentItemProgress);
    remap(m_txtCurrentItemProgress);
    remap(m_imgFutureRw);
    remap(m_txtFutureRw);
    for (auto& view : m_archiveItemViews) remap(view);
    remap(m_scrollRectMask);
}

// Rows are reused by position and the vector only grows. With 3 rows held and 5 milestones, 2 rows
// are cloned; if a later run finds 3 milestones, the rows at index 3 and 4 stay inactive.
void PanelCollection::Init() {
    m_inited = true;
    // Every row goes back to the pool, then one row per milestone comes out of it, in table order.
    for (auto& view : m_archiveItemViews)
        if (view) view->gameObject()->SetActive(false);
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    // The front row is both the template and the first row shown. Without it there is nothing to
    // clone and no parent to place rows under.
    if (config == nullptr || m_archiveItemViews.empty() || !m_archiveItemViews.front()) return;
    CollectionItemView* templ = m_archiveItemViews.front().Get();
    Engine::Transform* parent = templ->transform()->parent();
    std::size_t i = 0;
    for (const Config::CollectionMilestoneConfig& row : config->collectionMilestones) {
        // templ points at the row object, not at its slot in the vector, so it stays valid when
        // emplace_back reallocates. By the time a clone is needed, the template already holds the
        // first milestone, so the clone relies on its own Init below.
        if (i == m_archiveItemViews.size()) m_archiveItemViews.emplace_back(Engine::Object::Instantiate(templ, parent));
        CollectionItemView* view = m_archiveItemViews[i++].Get();
        if (view == nullptr) continue;
        view->transform()->SetParent(parent, false);
        // i was advanced when the row was fetched, so i - 1 is this milestone's index: the first
        // gets sibling index 0. The explicit index keeps reused and new rows in table order.
        view->transform()->SetSiblingIndex(static_cast<int>(i - 1));
        view->Init(row);
        view->gameObject()->SetActive(true);
    }
}

// The order comes from Init, which gives slot n to milestone n. The pointers are borrowed from the
// panel, so use them at once rather than keep them.
std::vector<CollectionItemView*> PanelCollection::ShownViews() const {
    std::vector<CollectionItemView*> shown;
    for (const auto& view : m_archiveItemViews)
        if (view && view->gameObject()->activeSelf()) shown.push_back(view.Get());
    return shown;
}

void PanelCollection::Start() {
    PanelController::Start();
    // A second Start must not add the handler again, or one click would ask for the introduction
    // twice.
    if (m_bound) return;
    m_bound = true;
    if (m_btnInfo) m_btnInfo->onClick.Add([] {
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelCollectionInfo();
        });
}

void PanelCollection::OnEnable() {
    PanelController::OnEnable();
    // A scene panel is never made from a template, so it lays its rows out when it first shows.
    if (!m_inited) Init();
    // The handler holds a Ref rather than a bare this, so it can test whether the panel still
    // exists when an event arrives.
    const Engine::Ref<PanelCollection> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::CollectionUpdatedEvent>([self](const Config::CollectionUpdatedEvent& e) {
        const Data::QuestsModel* quests = Quests();
        if (self && quests && e.milestone == quests->data->collection.milestone) self->Refresh();
    });
    // No events reach the panel while it is disabled, so this redraw picks up whatever changed in
    // the meantime.
    Refresh();
    StartCoroutine(IE_Countdown());
}

void PanelCollection::OnDisable() {
    PanelController::OnDisable();
    m_updated.Reset();
}

// The item comes from itemIdx in the record. If the image, the record or the assets are missing,
// the sprite already there stays.
void PanelCollection::Refresh() {
    DrawCurrentMilestone(m_currentItemProgress.Get(), m_txtCurrentItemProgress.Get(), m_imgFutureRw.Get(), m_txtFutureRw.Get());
    const Data::QuestsModel* quests = Quests();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (Engine::Image* item = m_imgArchivedItem.Get(); item && quests && assets)
        item->SetSprite(assets->GetCollectionItemIcon(quests->data->collection.itemIdx));
}

void PanelCollection::Update() {
    // The rows' glows draw only while the row lies inside the list's visible part.
    const Engine::RectTransform* mask = m_scrollRectMask.Get();
    if (mask == nullptr) return;
    // A row is judged by its transform's position alone: one that is partly in view counts as
    // outside once that point leaves the mask.
    for (CollectionItemView* view : ShownViews()) {
        const Engine::Vector3 p = view->transform()->position();
        const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, p);
        view->SetVisibility(Engine::RectTransformUtility::RectangleContainsScreenPoint(mask, screen));
    }
}

// Reads the record anew on each pass and keeps looping at zero, so the text resumes if time
// becomes available again. With nothing left, the last text stays.
Engine::IEnumerator PanelCollection::IE_Countdown() {
    while (true) {
        const Data::QuestsModel* quests = Quests();
        const int remaining = quests ? CollectionSecondsLeft(*quests->data) : 0;
        if (remaining > 0 && m_txtDuration) m_txtDuration->SetText(Zandu::TimeHelper::FormatDHMs(remaining, 2));
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

} // namespace LiveOps::UI
