/*
 * Invites the player to the next race round, with a message and a countdown. Both rest on
 * UpdateMessage, which sets the text and the remaining seconds in `m_duration`; the coroutine then
 * shows and lowers that same field once a second. Joining closes the popup and opens the race
 * panel through the hub.
 */
#include "screens/race/PopupRaceStart.h"

#include <string>

#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::UI {

using RaceState = Data::RaceRoundData::State_;

PopupRaceStart::PopupRaceStart(const PopupRaceStart& other)
    : Cloneable(other), m_txtDuration(other.m_txtDuration), m_btnJoin(other.m_btnJoin), m_txtMessage(other.m_txtMessage),
      m_duration(other.m_duration) {}

void PopupRaceStart::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_txtDuration);
    remap(m_btnJoin);
    remap(m_txtMessage);
}

void PopupRaceStart::Start() {
    const Engine::Ref<PopupRaceStart> self(this);
    if (Zandu::UI::JustButton* join = m_btnJoin.Get())
        join->onClick.Add([self] {
            if (PopupRaceStart* popup = self.Get()) popup->Back();
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelRace("PopupRaceStart", false).Forget();
        });
}

void PopupRaceStart::OnEnable() {
    PanelController::OnEnable();
    // Has to come before the coroutine starts, which ends at once if `m_duration` is still zero.
    UpdateMessage();
    StartCoroutine(IECountdown());
}

void PopupRaceStart::OnApplicationFocus(bool focused) {
    // The countdown only subtracts one per wait, so it falls behind while the application is
    // paused. Working the time out afresh on return puts it right.
    if (focused) UpdateMessage();
}

void PopupRaceStart::UpdateMessage() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const Data::CompetitionModel* model = saves && saves->competition.data ? &saves->competition : nullptr;
    if (model == nullptr) return;
    // The model keeps `endAt` on the local wall clock.
    m_duration = model->data->race.endAt - Zandu::TimeHelper::GetNowTimestamp(false);
    const Data::RaceRoundData& round = model->data->race.round;
    std::string message;
    if (round.id != 0 && round.State() == RaceState::Rewarded) {
        switch (round.rank) {
        case 1: message = "You've won the first place!\nYou can start a new Grand Prix!"; break;
        case 2: message = "You've won the second place!\nYou can start a new Grand Prix!"; break;
        case 3: message = "You've won the third place!\nYou can start a new Grand Prix!"; break;
        default: break;
        }
    }
    // Reached with no message when there was no earlier round (id 0), when the round isn't
    // rewarded yet, or when the rank was outside 1 to 3.
    if (message.empty())
        message = "Beat " + std::to_string(model->GetNextRoundTarget()) +
                  " levels before others to win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!";
    if (Engine::TextLabel* text = m_txtMessage.Get()) text->SetText(message);
}

Engine::IEnumerator PopupRaceStart::IECountdown() {
    // The last text written is the one for 1 second; the label isn't cleared when the loop ends.
    while (m_duration > 0) {
        if (Engine::TextLabel* text = m_txtDuration.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(m_duration, 2));
        --m_duration;
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

} // namespace LiveOps::UI
