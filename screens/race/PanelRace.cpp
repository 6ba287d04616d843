/*
 * Shows the race round held by the competition model and leads the player from it to the reward
 * and the next round. Enabling the panel starts the countdown if the round is racing and fills the
 * lanes if the panel has a parent; when the round stops racing, the countdown fills them again.
 * Claiming closes the panel first, then asks the model for the reward and chains the chest popup
 * to the join popup. The model is looked up anew in each step, so a missing one ends that step
 * quietly.
 */
#include "screens/race/PanelRace.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/race/RaceLaneUI.h"
#include "screens/race/RaceLog.h"

namespace LiveOps::UI {

using RaceState = Data::RaceRoundData::State_;

namespace {
// Gives null until the save collection exists and its competition data is loaded, so callers can
// use `data` after one null check.
Data::CompetitionModel* Model() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition : nullptr;
}
} // namespace

// The references copied here still point at the source panel's objects; OnRemap then redirects
// them to the copy's own. A new reference field has to be added in both places.
PanelRace::PanelRace(const PanelRace& other)
    : Cloneable(other), m_lanes(other.m_lanes), m_txtDuration(other.m_txtDuration), m_btnInfo(other.m_btnInfo),
      m_popupRaceIntro(other.m_popupRaceIntro), m_txtMessage(other.m_txtMessage), showFrom(other.showFrom) {}

void PanelRace::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    for (Engine::Ref<RaceLaneUI>& lane : m_lanes) remap(lane);
    remap(m_txtDuration);
    remap(m_btnInfo);
    remap(m_popupRaceIntro);
    remap(m_txtMessage);
}

void PanelRace::Start() {
    // The click handler goes through a Ref and checks it, so a click after the panel is gone does
    // nothing.
    const Engine::Ref<PanelRace> self(this);
    if (Zandu::UI::JustButton* info = m_btnInfo.Get())
        info->onClick.Add([self] {
            if (PanelRace* panel = self.Get(); panel && panel->m_popupRaceIntro) panel->PushPanelToTop(panel->m_popupRaceIntro, true);
        });
}

void PanelRace::OnEnable() {
    PanelController::OnEnable();
    const Data::CompetitionModel* model = Model();
    // The state is read before Refresh, which may finish the round. A countdown started just
    // before that finds the round no longer racing at its next check, hides its box and ends.
    if (model && model->data->race.round.State() == RaceState::Racing) StartCoroutine(IECountdown());
    if (ParentPanel() != nullptr) Refresh();
}

// The rank counts only for a finished or rewarded round, where 4 or lower down gets the consoling
// text. The goal is used only while racing; other states get the wording without a number.
std::string PanelRace::MessageFor(RaceState state, int rank, int goal) {
    if (state == RaceState::Finished || state == RaceState::Rewarded) {
        switch (rank) {
        case 1: return "Congratulations! You've claimed first place and won a reward!";
        case 2: return "Congratulations! You've claimed second place and won a reward!";
        case 3: return "Congratulations! You've claimed third place and won a reward!";
        default: return "The race has finished! Take the lead and win next time!";
        }
    }
    if (state == RaceState::Racing)
        return "Beat " + std::to_string(goal) + " levels before others to win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!";
    return "Beat the levels before others to win the <gradient=\"GoldenVertical\">Grand Prize</gradient>!";
}

void PanelRace::Refresh() {
    Data::CompetitionModel* model = Model();
    if (model == nullptr) return;
    const auto standings = model->GetRaceRecords();
    if (!standings) return;
    // Read after the standings: building them may have finished the round.
    const Data::RaceRoundData& round = model->data->race.round;
    const int goal = round.goal;
    // Stops at the shorter of the two lists, so surplus lanes keep what they showed before.
    for (std::size_t i = 0; i < standings->list.size() && i < m_lanes.size(); ++i)
        if (RaceLaneUI* lane = m_lanes[i].Get()) lane->Init(standings->list[i], goal);
    if (Engine::TextLabel* text = m_txtMessage.Get()) text->SetText(MessageFor(model->data->race.round.State(), standings->own.Rank, goal));
}

// Runs until the round leaves the racing state. The time left is read from the model on each pass,
// not counted down here, so a late wake-up causes no drift.
Engine::IEnumerator PanelRace::IECountdown() {
    Engine::GameObject* box = m_txtDuration ? m_txtDuration->transform()->parent()->gameObject() : nullptr;
    if (box) box->SetActive(true);
    for (;;) {
        const Data::CompetitionModel* model = Model();
        if (model == nullptr || model->data->race.round.State() != RaceState::Racing) {
            if (box) box->SetActive(false);
            // Redraws the lanes and the message with the final standings, since nothing else here
            // refreshes the panel while it stays open.
            Refresh();
            co_return;
        }
        const int left = model->data->race.round.Duration;
        if (Engine::TextLabel* text = m_txtDuration.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(left, 2));
        // Hours and minutes need no second-by-second redraw.
        co_yield Engine::WaitForSeconds(left < 3600 ? 1.0f : 60.0f);
    }
}

void PanelRace::ClaimRewards(int round, int /*rank*/, const Data::LeaderboardRecordData& record) {
    // Back looks at the round's state, so it runs before the claim. Were the round already marked
    // as rewarded by then, Back would bring up the join popup at once, ahead of the chest.
    Back();
    Data::CompetitionModel* model = Model();
    if (model == nullptr) return;
    // The place is taken from the record, not from the `rank` argument.
    const auto rewards = model->ClaimRaceReward(round, record.Rank);
    if (LiveOpsUI* hub = LiveOpsUI::Instance(); hub && rewards) {
        // The handler has to remove itself, but its id is known only once Add returns. The shared
        // integer is captured first and filled in afterwards.
        if (Zandu::UI::PanelController* popup = hub->ShowPopupRewardRace(record.Rank, *rewards)) {
            // One join popup once the chest has been opened and closed.
            auto token = std::make_shared<int>(0);
            *token = popup->onDidHide.Add([popupRef = Engine::Ref<Zandu::UI::PanelController>(popup), token] {
                if (LiveOpsUI* live = LiveOpsUI::Instance()) live->ShowPopupRaceStart(false).Forget();
                if (Zandu::UI::PanelController* p = popupRef.Get()) p->onDidHide.Remove(*token);
            });
        }
    }
    RaceLog::Claim(model->data->race.round);
}

void PanelRace::Back() {
    PanelController::Back();
    const Data::CompetitionModel* model = Model();
    // Leaving during a race, or with a finished round still unclaimed, offers no new round.
    if (model && model->data->race.round.State() == RaceState::Rewarded)
        if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupRaceStart(false).Forget();
}

void PanelRace::AfterShowing() { RaceLog::Impression(showFrom); }

void PanelRace::AfterHiding() {
    const Data::CompetitionModel* model = Model();
    if (model) RaceLog::Close(model->data->race.round);
}

} // namespace LiveOps::UI
