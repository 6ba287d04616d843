/*
 * Shows the day's standings and lets the player collect the reward once the day is over. Each
 * enabling runs Refresh, which copies the standings into m_records, hands the list rows a supplier
 * that reads from that vector, and sets up the own row and the claim button. A separate routine
 * keeps the time label current. A claim press goes to the model first, then closes the panel and
 * passes the rewards to the hub.
 */
#include "screens/tournament/PanelDailyTournament.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::UI {

namespace {
// A non-null result also guarantees loaded competition data, which is why callers use model->data
// without a check of their own.
Data::CompetitionModel* Model() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition : nullptr;
}
/// Whether the tournament's day is over with its reward not yet taken.
bool AwaitsClaim(const Data::TournamentData& day) { return day.Duration <= 0 && !day.Rewarded(); }
} // namespace

// m_records is left out, so a copy starts with no standings and gets them from its own Refresh.
PanelDailyTournament::PanelDailyTournament(const PanelDailyTournament& other)
    : Cloneable(other), m_btnInfo(other.m_btnInfo), m_popupIntroduction(other.m_popupIntroduction), m_scrollView(other.m_scrollView),
      m_myRecordView(other.m_myRecordView), m_txtDuration(other.m_txtDuration), m_btnClaim(other.m_btnClaim),
      m_txtClaim(other.m_txtClaim) {}

// Covers each reference the copy constructor takes over; a new Ref field has to be added in both
// places, or a clone would keep pointing at the source's object.
void PanelDailyTournament::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnInfo);
    remap(m_popupIntroduction);
    remap(m_scrollView);
    remap(m_myRecordView);
    remap(m_txtDuration);
    remap(m_btnClaim);
    remap(m_txtClaim);
}

void PanelDailyTournament::Start() {
    const Engine::Ref<PanelDailyTournament> self(this);
    // The introduction goes over the panel, which stays shown under it.
    if (Zandu::UI::JustButton* info = m_btnInfo.Get())
        info->onClick.Add([self] {
            PanelDailyTournament* panel = self.Get();
            LiveOpsUI* hub = LiveOpsUI::Instance();
            if (panel && hub && panel->m_popupIntroduction) hub->PushPanelToTop(panel->m_popupIntroduction, false);
        });
    if (Zandu::UI::JustButton* claim = m_btnClaim.Get())
        claim->onClick.Add([self] {
            if (PanelDailyTournament* panel = self.Get()) panel->BtnClaim_Pressed();
        });
}

void PanelDailyTournament::OnEnable() {
    PanelController::OnEnable();
    Refresh();
    StartCoroutine(IECountdown());
}

void PanelDailyTournament::Refresh() {
    Data::CompetitionModel* model = Model();
    const auto standings = model ? model->GetDailyTournamentRecords() : std::nullopt;
    m_records.clear();
    if (standings) {
        m_records = standings->list;
        // Lowest Rank comes first, and records with equal ranks keep the order the model gave
        // them.
        std::stable_sort(m_records.begin(), m_records.end(),
                         [](const Data::LeaderboardRecordData& a, const Data::LeaderboardRecordData& b) { return a.Rank < b.Rank; });
    }
    if (Zandu::UI::OptimizedVerticalScrollView* list = m_scrollView.Get()) {
        // m_records must be filled by now: rows with a supplier from an earlier Refresh look up
        // their record in it by index.
        list->Init(static_cast<int>(m_records.size()), true);
        for (const Engine::Ref<Zandu::UI::OptimizedScrollItem>& item : list->GetListItem()) {
            auto* row = dynamic_cast<LeaderboardRecordView*>(item.Get());
            if (row == nullptr) continue;
            // The record is looked up by the row's current index at each call, so a recycled row
            // gets the right one. With 20 records, indices 0 to 19 give a record and others null.
            // The pointer leads into m_records and holds only until the next Refresh.
            row->onSetData = [this, self = Engine::Ref<LeaderboardRecordView>(row)]() -> const Data::LeaderboardRecordData* {
                const LeaderboardRecordView* view = self.Get();
                if (view == nullptr || view->Index() < 0 || view->Index() >= static_cast<int>(m_records.size())) return nullptr;
                return &m_records[static_cast<std::size_t>(view->Index())];
            };
            // The list placed the rows before they had their supplier.
            row->Refresh();
        }
    }
    if (LeaderboardRecordView* own = m_myRecordView.Get()) {
        own->gameObject()->SetActive(standings.has_value());
        if (standings) own->SetData(standings->own);
    }
    const Data::TournamentData* day = model ? &model->data->dailyTournament : nullptr;
    const bool claim = day && AwaitsClaim(*day);
    if (Zandu::UI::JustButton* button = m_btnClaim.Get()) button->gameObject()->SetActive(claim);
    if (Engine::TextLabel* label = m_txtClaim.Get(); label && claim) {
        const auto rewards = model->GetDailyTournamentRewards();
        // Missing and empty rewards are treated alike: the button stays usable as Continue, since
        // the press still has to close the day.
        label->SetText(rewards && !rewards->empty() ? "Claim" : "Continue");
    }
}

void PanelDailyTournament::BtnClaim_Pressed() {
    Data::CompetitionModel* model = Model();
    // Tested again at the press, because the day's state may have changed since Refresh showed the
    // button.
    if (model == nullptr || !AwaitsClaim(model->data->dailyTournament)) return;
    // The claim starts the next day's tournament; the rewards show once the panel has closed.
    const auto rewards = model->ClaimDailyTournamentRewards();
    Back();
    LiveOpsUI* hub = LiveOpsUI::Instance();
    if (hub && rewards && !rewards->empty()) hub->ShowPopupReward(*rewards);
}

Engine::IEnumerator PanelDailyTournament::IECountdown() {
    for (;;) {
        const Data::CompetitionModel* model = Model();
        const int left = model ? model->data->dailyTournament.Duration : 0;
        if (Engine::TextLabel* text = m_txtDuration.Get()) text->SetText(left > 0 ? Zandu::TimeHelper::FormatDHMs(left, 2) : "Finished");
        // Duration is read anew on each pass, so a long wait adds no drift. 3599 seconds left
        // gives a one-second wait, while 3600, or a finished day, gives sixty.
        co_yield Engine::WaitForSeconds(left > 0 && left < 3600 ? 1.0f : 60.0f);
    }
}

} // namespace LiveOps::UI
