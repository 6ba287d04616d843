/*
 * Shows the time left in the tournament's day and offers to join it. The seconds are taken from
 * the model on enabling and on regained focus, and in between the countdown routine lowers
 * m_duration by itself.
 */
#include "screens/tournament/PopupDailyTournamentStart.h"

#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"

namespace LiveOps::UI {

PopupDailyTournamentStart::PopupDailyTournamentStart(const PopupDailyTournamentStart& other)
    : Cloneable(other), m_txtDuration(other.m_txtDuration), m_btnJoin(other.m_btnJoin), m_duration(other.m_duration),
      onJoin(other.onJoin) {}

// Only the two control references need remapping; m_duration and onJoin are copied as plain
// values.
void PopupDailyTournamentStart::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_txtDuration);
    remap(m_btnJoin);
}

void PopupDailyTournamentStart::Start() {
    const Engine::Ref<PopupDailyTournamentStart> self(this);
    if (Zandu::UI::JustButton* join = m_btnJoin.Get())
        join->onClick.Add([self] {
            PopupDailyTournamentStart* popup = self.Get();
            if (popup == nullptr) return;
            // The popup is told to close before onJoin runs, so the callback starts after that
            // request.
            popup->Back();
            if (popup->onJoin) popup->onJoin();
        });
}

void PopupDailyTournamentStart::OnEnable() {
    PanelController::OnEnable();
    // Must come before the routine starts, whose loop ends at once when m_duration is 0 or less.
    UpdateMessage();
    StartCoroutine(IECountdown());
}

void PopupDailyTournamentStart::OnApplicationFocus(bool focused) {
    if (focused) UpdateMessage();
}

void PopupDailyTournamentStart::UpdateMessage() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    // Without competition data m_duration keeps its previous value.
    if (saves == nullptr || !saves->competition.data) return;
    // The model keeps `endAt` on the local wall clock.
    m_duration = saves->competition.data->dailyTournament.endAt - Zandu::TimeHelper::GetNowTimestamp(false);
}

Engine::IEnumerator PopupDailyTournamentStart::IECountdown() {
    while (m_duration > 0) {
        if (Engine::TextLabel* text = m_txtDuration.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(m_duration, 2));
        // From 3 the label shows 3, 2 and 1 seconds, then the loop ends with the last text left
        // standing.
        --m_duration;
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

} // namespace LiveOps::UI
