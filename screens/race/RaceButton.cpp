/*
 * Keeps a home page button in step with the player's level and the race round, both read from the
 * save data at each use. Start wires the press, and OnEnable subscribes to the events and draws
 * once. Later events draw again through Refresh, which starts a coroutine while a round runs. That
 * coroutine rewrites the time left and hands back to Refresh when the round leaves Racing, with
 * m_countdownRunning keeping it to one at a time.
 */
#include "screens/race/RaceButton.h"

#include <string>

#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

using RaceState = Data::RaceRoundData::State_;

namespace {
// Without save data this gives level 1, which is below kUnlockLevel, so the button stays locked
// until the data exists.
int Level() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? saves->player.data->Level() : 1;
}
RaceState State() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? saves->competition.data->race.round.State() : RaceState::None;
}
int Duration() {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? saves->competition.data->race.round.Duration : 0;
}
} // namespace

void RaceButton::Start() {
    const Engine::Ref<RaceButton> self(this);
    if (Zandu::UI::JustButton* open = m_btnOpen.Get())
        open->onClick.Add([self] {
            if (RaceButton* button = self.Get()) button->OnClick();
        });
}

void RaceButton::OnEnable() {
    m_roundChanged = Zandu::EventDispatcher::Subscribe<Config::RaceRoundChangedEvent>([this](const Config::RaceRoundChangedEvent&) { Refresh(); });
    // Once unlocked the button has no more use for level changes.
    if (Level() < kUnlockLevel)
        m_levelChanged = Zandu::EventDispatcher::Subscribe<Config::LevelChangedEvent>([this](const Config::LevelChangedEvent&) {
            if (Level() == kUnlockLevel) Refresh();
        });
    Refresh();
}

void RaceButton::OnDisable() {
    // Both handlers capture this, so they must not outlive the enabled time. OnEnable subscribes
    // afresh and redraws, which covers changes missed meanwhile.
    m_roundChanged.Reset();
    m_levelChanged.Reset();
    // Routines stop with their object.
    m_countdownRunning = false;
}

void RaceButton::Refresh() {
    if (Level() < kUnlockLevel) {
        look.ShowLocked(kUnlockLevel);
        return;
    }
    look.SetTone(false);
    switch (State()) {
    case RaceState::Racing:
        look.ShowBadge(false);
        look.ShowStatus(true, Zandu::TimeHelper::FormatDHMs(Duration(), 2));
        // Round events can arrive while a countdown runs. Stopping the old one first keeps two
        // routines from writing the same label.
        if (m_countdownRunning) StopCoroutine(m_countdown);
        m_countdownRunning = true;
        m_countdown = StartCoroutine(IECountdown());
        break;
    case RaceState::Finished:
        look.ShowBadge(false);
        look.ShowStatus(true, "Finished");
        break;
    default:
        look.ShowBadge(true);
        look.ShowStatus(false);
        break;
    }
}

Engine::IEnumerator RaceButton::IECountdown() {
    for (;;) {
        if (State() != RaceState::Racing) {
            // Cleared before Refresh, so that neither this call nor a later round tries to stop a
            // routine that is ending by itself.
            m_countdownRunning = false;
            Refresh();
            co_return;
        }
        const int left = Duration();
        if (Engine::TextLabel* text = look.status.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(left, 2));
        // Below an hour the label needs a tick each second: 3599 waits 1 second, 3600 waits 60.
        co_yield Engine::WaitForSeconds(left < 3600 ? 1.0f : 60.0f);
    }
}

void RaceButton::OnClick() {
    MessagesManager* messages = MessagesManager::Instance();
    if (Level() < kUnlockLevel) {
        if (messages) messages->ShowToast("Unlock at level " + std::to_string(kUnlockLevel));
        return;
    }
    if (!Zandu::WebRequestHelper::IsOnline()) {
        if (messages) messages->ShowToast("Require internet connection!");
        return;
    }
    LiveOpsUI* hub = LiveOpsUI::Instance();
    if (hub == nullptr) return;
    const RaceState state = State();
    if (state == RaceState::Racing || state == RaceState::Finished) hub->ShowPanelRace("RaceButton", false).Forget();
    else hub->ShowPopupRaceStart(false).Forget();
}

} // namespace LiveOps::UI
