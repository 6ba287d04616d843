/*
 * Draws the button as locked, counting down, finished or rewarded, and decides what a press does.
 * Enabling it subscribes to the tournament event and runs Refresh, which picks the look from the
 * save data and starts the countdown while a day runs. When the time is used up, the countdown
 * calls Refresh again. The two share m_countdownRunning, which tells Refresh whether an earlier
 * routine has to be stopped first.
 */
#include "screens/tournament/DailyTournamentButton.h"

#include <string>

#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

namespace {
// Without loaded player data the level reads as 1, so the button counts as locked.
int Level() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}
const Data::TournamentData* Tournament() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition.data->dailyTournament : nullptr;
}
} // namespace

void DailyTournamentButton::Start() {
    const Engine::Ref<DailyTournamentButton> self(this);
    if (Zandu::UI::JustButton* press = m_btnOpen.Get())
        press->onClick.Add([self] {
            if (DailyTournamentButton* button = self.Get()) button->OnClick();
        });
}

void DailyTournamentButton::OnEnable() {
    m_stateChanged = Zandu::EventDispatcher::Subscribe<Config::TournamentStateChangedEvent>(
        [this](const Config::TournamentStateChangedEvent&) { Refresh(); });
    // A button enabled at level 9999 or above is already unlocked and needs no level subscription.
    if (Level() < kUnlockLevel)
        m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>([this](const Config::LevelChangedEvent&) {
            if (Level() == kUnlockLevel) Refresh();
        });
    Refresh();
}

// The event handlers hold a raw this, so their subscriptions end here. With the flag cleared, the
// next OnEnable starts a countdown without stopping the old handle.
void DailyTournamentButton::OnDisable() {
    m_stateChanged.Reset();
    m_levelChanged.Reset();
    m_countdownRunning = false;
}

void DailyTournamentButton::Refresh() {
    if (Level() < kUnlockLevel) {
        look.ShowLocked(kUnlockLevel);
        return;
    }
    look.SetTone(false);
    const Data::TournamentData* day = Tournament();
    // The day runs while its time left does; the countdown routine refreshes the button when it ends.
    const bool running = day && Zandu::TimeHelper::GetNowTimestamp(false) < day->endAt && day->Duration > 0;
    if (running) {
        look.ShowBadge(false);
        look.ShowStatus(true, Zandu::TimeHelper::FormatDHMs(day->Duration, 2));
        // A state event can call Refresh in mid-countdown; without this stop two routines would
        // write the same label.
        if (m_countdownRunning) StopCoroutine(m_countdown);
        m_countdownRunning = true;
        m_countdown = StartCoroutine(IECountdown());
    } else if (day && day->Rewarded()) {
        look.ShowBadge(true);
        look.ShowStatus(false);
    } else {
        look.ShowBadge(false);
        look.ShowStatus(true, "Finished");
    }
}

Engine::IEnumerator DailyTournamentButton::IECountdown() {
    for (;;) {
        const Data::TournamentData* day = Tournament();
        const int left = day ? day->Duration : 0;
        if (left <= 0) {
            // The flag drops so that a later Refresh does not stop a finished routine. With
            // Duration at 0 or no day, the Refresh below cannot start another countdown.
            m_countdownRunning = false;
            Refresh();
            co_return;
        }
        if (Engine::TextLabel* text = look.status.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(left, 2));
        // With 3599 seconds left the text renews every second, with 3600 once a minute.
        co_yield Engine::WaitForSeconds(left < 3600 ? 1.0f : 60.0f);
    }
}

void DailyTournamentButton::OnClick() {
    MessagesManager* messages = MessagesManager::Instance();
    // The lock is tested before the connection, so a locked button gives the level hint even
    // offline.
    if (Level() < kUnlockLevel) {
        if (messages) messages->ShowToast("Unlock at level " + std::to_string(kUnlockLevel));
        return;
    }
    if (!Zandu::WebRequestHelper::IsOnline()) {
        if (messages) messages->ShowToast("Require internet connection!");
        return;
    }
    if (open) open();
}

} // namespace LiveOps::UI
