/*
 * Turns the saved weekly contest into a dot and a message box on a menu tab. Start, later enables
 * and the contest-changed event all run the same two checks, and both read the save data afresh
 * through Week. The box's callback closes the loop: it copies the current place over the previous
 * one, so the next rank check finds no difference.
 */
#include "screens/leaderboard/LeaderboardNotification.h"

#include <string>

#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WebRequestHelper.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/toasts/MessagesManager.h"

namespace LiveOps::UI {

namespace {

Data::WeeklyContestData* Week() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition.data->weeklyContest : nullptr;
}

} // namespace

void LeaderboardNotification::Start() {
    m_started = true;
    if (Engine::GameObject* dot = m_noti.Get()) dot->SetActive(false);
    // The handler captures a bare this, so the subscription must not outlive the object; OnDestroy
    // resets it. It stays active while the component is disabled.
    m_weeklyChanged = Zandu::EventDispatcher::Subscribe<Config::WeeklyContestChangedEvent>(
        [this](const Config::WeeklyContestChangedEvent&) {
            CheckReward();
            CheckRank();
        });
    CheckReward();
    CheckRank();
}

void LeaderboardNotification::OnEnable() {
    // The first frame runs both checks once the dot has been hidden.
    if (!m_started) return;
    CheckReward();
    CheckRank();
}

void LeaderboardNotification::OnDestroy() { m_weeklyChanged.Reset(); }

void LeaderboardNotification::CheckReward() {
    // Offline, the dot keeps whatever state it had.
    if (!Zandu::WebRequestHelper::IsOnline()) return;
    const Data::WeeklyContestData* week = Week();
    Engine::GameObject* dot = m_noti.Get();
    if (week == nullptr || dot == nullptr) return;
    // An end time of 0 counts as no end. With endAt 1000 the week is over from the moment now
    // reaches 1000.
    const bool ended = week->endAt != 0 && week->endAt <= Zandu::TimeHelper::GetNowTimestamp(false);
    dot->SetActive(ended && !week->Rewarded());
}

void LeaderboardNotification::CheckRank() {
    if (!Zandu::WebRequestHelper::IsOnline()) return;
    Data::WeeklyContestData* week = Week();
    MessagesManager* messages = MessagesManager::Instance();
    Engine::RectTransform* icon = m_imgLeaderboard.Get();
    // A first place in a new week (no place before it) is no change to report.
    if (week == nullptr || messages == nullptr || icon == nullptr || week->preRank <= 0) return;
    // Going from place 8 to 5 gives 3 and "Moved up 3 positions"; going from 5 to 8 gives -3 and
    // the fixed loss text without a number.
    const int difference = week->preRank - week->rank;
    if (difference == 0) return;
    const std::string message =
        difference > 0 ? "Moved up " + std::to_string(difference) + " positions" : std::string(kLost);
    // The callback holds a Ref instead of this because it is handed to the box and may run after
    // the notice is gone. It also reads the week again, as the data may have been replaced since
    // the box opened.
    MessageInfoBox* box = messages->ShowMessageInfoBox(message, icon, true, [self = Engine::Ref<LeaderboardNotification>(this)] {
        LeaderboardNotification* notice = self.Get();
        if (notice == nullptr || notice->menu == nullptr || notice->menu->CurrentPage() != MenuTab::Leaderboard) return false;
        // Opening the page counts the change as seen.
        if (Data::WeeklyContestData* seen = Week()) seen->preRank = seen->rank;
        notice->m_messageInfoBox = nullptr;
        return true;
    });
    if (box == nullptr) return;
    box->transform()->SetParent(icon, true);
    m_messageInfoBox = box;
}

} // namespace LiveOps::UI
