/*
 * Draws the current milestone and its item from the saved record, keeps the time left up to date
 * and hands over to the hub when play is pressed. Start binds the button once. Each enable
 * subscribes to collection updates, redraws and starts the countdown; disabling drops the
 * subscription.
 */
#include "screens/collection/PanelCollectionInfo.h"

#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/collection/CollectionClock.h"
#include "screens/collection/CollectionDraw.h"
#include "screens/hub/LiveOpsUI.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

namespace {
// A non-null result guarantees that its data is there too, which the callers below rely on.
Data::QuestsModel* Quests() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}
} // namespace

// m_bound and m_updated are left out on purpose of the list: they belong to one instance, so a
// copy binds its own play button and subscribes for itself.
PanelCollectionInfo::PanelCollectionInfo(const PanelCollectionInfo& other)
    : Cloneable(other), m_imgArchivedItem(other.m_imgArchivedItem), m_txtDuration(other.m_txtDuration),
      m_progressBar(other.m_progressBar), m_txtProgress(other.m_txtProgress), m_imgFutureRw(other.m_imgFutureRw),
      m_txtFutureRw(other.m_txtFutureRw), m_btnPlay(other.m_btnPlay) {}

// Must name every reference the copy constructor takes over; one left out would still refer to the
// template's widget.
void PanelCollectionInfo::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_imgArchivedItem);
    remap(m_txtDuration);
    remap(m_progressBar);
    remap(m_txtProgress);
    remap(m_imgFutureRw);
    remap(m_txtFutureRw);
    remap(m_btnPlay);
}

void PanelCollectionInfo::Start() {
    PanelController::Start();
    if (m_bound) return;
    m_bound = true;
    const Engine::Ref<PanelCollectionInfo> self(this);
    if (m_btnPlay) m_btnPlay->onClick.Add([self] {
            // Back comes first, so this panel is told to close before the popup opens. The hub is
            // looked up at click time and does not depend on self.
            if (self) self->Back();
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupStartGame();
        });
}

void PanelCollectionInfo::OnEnable() {
    PanelController::OnEnable();
    const Engine::Ref<PanelCollectionInfo> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::CollectionUpdatedEvent>([self](const Config::CollectionUpdatedEvent& e) {
        const Data::QuestsModel* quests = Quests();
        // Updates for other milestones are ignored: with the record at milestone 2, an event for 1
        // redraws nothing.
        if (self && quests && e.milestone == quests->data->collection.milestone) self->Refresh();
    });
    Refresh();
    StartCoroutine(IE_Countdown());
}

void PanelCollectionInfo::OnDisable() {
    PanelController::OnDisable();
    m_updated.Reset();
}

void PanelCollectionInfo::Refresh() {
    DrawCurrentMilestone(m_progressBar.Get(), m_txtProgress.Get(), m_imgFutureRw.Get(), m_txtFutureRw.Get());
    const Data::QuestsModel* quests = Quests();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    // Empty when there is no record or no current milestone; the item image then keeps its sprite.
    // A value here also implies that quests is not null, which the lookup below depends on. Unlike
    // PanelCollection, the item is derived from the milestone, not read from itemIdx.
    const auto milestone = quests ? quests->GetCurCollectionMilestone() : std::nullopt;
    if (Engine::Image* item = m_imgArchivedItem.Get(); item && milestone && assets)
        item->SetSprite(assets->GetCollectionItemIcon(quests->MilestoneItemId(*milestone)));
}

Engine::IEnumerator PanelCollectionInfo::IE_Countdown() {
    // Once a minute while an hour or more is left, else once a second; it goes on after the end.
    while (true) {
        const Data::QuestsModel* quests = Quests();
        const int remaining = quests ? CollectionSecondsLeft(*quests->data) : 0;
        if (remaining > 0 && m_txtDuration) m_txtDuration->SetText(Zandu::TimeHelper::FormatDHMs(remaining, 2));
        // With 3630 seconds left the wait is 60, so the next pass sees about 3570 and goes over to
        // one-second ticks. Zero also takes the short wait.
        co_yield Engine::WaitForSeconds(remaining >= 3600 ? kSlowTick : 1.0f);
    }
}

} // namespace LiveOps::UI
