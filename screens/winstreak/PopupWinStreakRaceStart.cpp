/*
 * Offers the next race or, between races, shows the outcome of the last one with the wait for a
 * new round. UpdateMessage reads the race data, picks one of the two parts and sets the seconds
 * left; the countdown then ticks the label of the part that is on. Both share m_duration, so a
 * fresh reading also corrects a countdown already running. Joining closes this popup and hands
 * over to the hub.
 */
#include "screens/winstreak/PopupWinStreakRaceStart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"

namespace LiveOps::UI {

namespace {

// Null until the save data and its competition data exist. Callers ask again at each use instead
// of keeping the pointer.
const Data::WinStreakRaceData* Race() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition.data->winStreakRace : nullptr;
}

} // namespace

PopupWinStreakRaceStart::PopupWinStreakRaceStart(const PopupWinStreakRaceStart& other)
    : Cloneable(other), m_ready(other.m_ready), m_txtEndTime(other.m_txtEndTime), m_btnJoin(other.m_btnJoin), m_wait(other.m_wait),
      m_txtNewRoundTime(other.m_txtNewRoundTime), m_txtNewRoundMessage(other.m_txtNewRoundMessage), m_btnOk(other.m_btnOk) {}

void PopupWinStreakRaceStart::Awake() {
    PanelController::Awake();
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(transform())) {
        rt->SetAnchors(Engine::Vector2::zero(), Engine::Vector2(1.0f, 1.0f));
        rt->SetAnchoredPosition(Engine::Vector2::zero());
        rt->SetSizeDelta(Engine::Vector2::zero());
    }
}

// Mirrors the copy constructor's list; a reference added to one belongs in the other.
void PopupWinStreakRaceStart::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_ready);
    remap(m_txtEndTime);
    remap(m_btnJoin);
    remap(m_wait);
    remap(m_txtNewRoundTime);
    remap(m_txtNewRoundMessage);
    remap(m_btnOk);
}

void PopupWinStreakRaceStart::Start() {
    PanelController::Start();
    const Engine::Ref<PopupWinStreakRaceStart> self(this);
    if (Zandu::UI::JustButton* join = m_btnJoin.Get()) {
        // The handler holds a reference instead of the bare pointer, because a click may come when
        // the popup no longer exists.
        join->onClick.Add([self] {
            PopupWinStreakRaceStart* popup = self.Get();
            if (popup == nullptr) return;
            popup->Back();
            // The hub starts the race and shows the matchmaking first.
            if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPanelWinStreakRace("PopupWinStreakRaceStart", false).Forget();
        });
    }
    if (Zandu::UI::JustButton* ok = m_btnOk.Get()) {
        ok->onClick.Add([self] {
            if (PopupWinStreakRaceStart* popup = self.Get()) popup->BtnBack_Pressed();
        });
    }
}

void PopupWinStreakRaceStart::OnEnable() {
    PanelController::OnEnable();
    // Must run before the countdown starts: the first pass tests m_duration and would end at once
    // on an old value of zero.
    UpdateMessage();
    StartCoroutine(IECountdown());
}

void PopupWinStreakRaceStart::OnApplicationFocus(bool focused) {
    // The countdown subtracts one per wait and does not look at the clock, so time spent in the
    // background is made up here.
    if (focused) UpdateMessage();
}

void PopupWinStreakRaceStart::UpdateMessage() {
    const Data::WinStreakRaceData* race = Race();
    // Without race data the parts, the labels and m_duration stay as they were.
    if (race == nullptr) return;
    // The race's end is kept on the local wall clock, so the time left is counted against the same clock.
    m_duration = race->endAt - Zandu::TimeHelper::GetNowTimestamp(false);
    // A countdown of exactly 0 already counts as ready, and the two parts always get opposite
    // states.
    const bool ready = race->newRoundCountdown <= 0;
    if (Engine::GameObject* part = m_ready.Get()) part->SetActive(ready);
    if (Engine::GameObject* part = m_wait.Get()) part->SetActive(!ready);
    if (ready) {
        if (Engine::TextLabel* text = m_txtEndTime.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(m_duration, 2));
        return;
    }
    // Needs both a state past Racing and the goal reached: with a goal of 7, a score of 5 reads as
    // failed. The comparison relies on the numeric order of the states.
    const bool won = static_cast<int>(race->State()) > static_cast<int>(Data::WinStreakRaceData::State_::Racing) && race->score >= race->goal;
    if (Engine::TextLabel* text = m_txtNewRoundMessage.Get()) text->SetText(won ? "You won! Try again in:" : "You failed! Try again in:");
    if (Engine::TextLabel* text = m_txtNewRoundTime.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(race->newRoundCountdown, 2));
}

// Starting from 3, the loop shows 3, 2 and 1, then refreshes the message once and ends; OnEnable
// starts the next one.
Engine::IEnumerator PopupWinStreakRaceStart::IECountdown() {
    for (;;) {
        if (m_duration <= 0) {
            UpdateMessage();
            co_return;
        }
        const Data::WinStreakRaceData* race = Race();
        if (Engine::GameObject* wait = m_wait.Get(); wait && wait->activeSelf() && race) {
            // The wait is read from the race data on each pass; this loop lowers only m_duration.
            if (Engine::TextLabel* text = m_txtNewRoundTime.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(race->newRoundCountdown, 2));
        } else if (Engine::GameObject* ready = m_ready.Get(); ready && ready->activeSelf()) {
            if (Engine::TextLabel* text = m_txtEndTime.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(m_duration, 2));
        }
        m_duration -= 1;
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

} // namespace LiveOps::UI
