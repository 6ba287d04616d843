/*
 * Shows the win streak race as a ladder of avatars and replays the steps the player has not yet
 * seen. AfterShowing takes the standings, chooses the opponents, stands them at the last level
 * seen and starts the coroutines for the replay, the countdown and, until it has been completed,
 * the tutorial. IELadder moves `processedScore` up to `step`, sending winners up and losers into
 * pools, and then calls Settle, which pays out, declares the loss or leaves the race open.
 * `processedScore` lives in the save data, so a later opening starts from where the replay had got
 * to.
 */
#include "screens/winstreak/PanelWinStreakRace.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/winstreak/PopupWinStreakRaceReward.h"
#include "sdk/tween/Shortcuts.h"
#include "services/analytics/Tracker.h"

namespace LiveOps::UI {

using Record = Data::LeaderboardRecordData;
using StreakState = Data::WinStreakRaceData::State_;
using Live = Analytics::Feature_LIVE_OPS;

/// Rim of the player's avatar on the ladder and of everyone else's.
const Engine::Color kOwnRim(1.0f, 0.8f, 0.2f, 1.0f);
const Engine::Color kOtherRim(0.22f, 0.6f, 0.98f, 1.0f);

namespace {

// Gives the race inside the save data itself, not a copy, so what the panel writes to it is kept
// there. It is null until the competition data exist, and the callers have to check.
Data::WinStreakRaceData* Race() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->competition.data ? &saves->competition.data->winStreakRace : nullptr;
}

// Fills in what the race's events have in common; callers pass empty strings for a milestone or
// result that does not apply.
void LogLiveOps(Live::ACTION_TYPE type, Live::ACTION_NAME name, const std::string& viewFrom, const std::string& milestone,
                const std::string& result) {
    Live record;
    record.eventName = Live::EVENT_NAME::live_ops;
    record.event_name = "win_streak_race";
    record.action_type = type;
    record.action_name = name;
    record.view_from = viewFrom;
    record.milestone = milestone;
    record.result = result;
    Analytics::Tracker::LogEvent(record);
}

} // namespace

// Copies the wiring only. The records, the chosen opponents and the state of a running replay are
// left out, since AfterShowing sets them up anew for each showing.
PanelWinStreakRace::PanelWinStreakRace(const PanelWinStreakRace& other)
    : Cloneable(other), m_btnInfo(other.m_btnInfo), m_txtDuration(other.m_txtDuration), m_txtLevel(other.m_txtLevel),
      m_txtPlayerCount(other.m_txtPlayerCount), m_rtLevels(other.m_rtLevels), m_playerAvatars(other.m_playerAvatars),
      m_sinkAvatars(other.m_sinkAvatars), m_popupWinStreakRaceInfo(other.m_popupWinStreakRaceInfo),
      m_popupWinStreakRaceReward(other.m_popupWinStreakRaceReward), m_goOn(other.m_goOn), m_failed(other.m_failed),
      m_tutorial(other.m_tutorial), m_tutAvatars(other.m_tutAvatars), m_steps(other.m_steps),
      m_btnNextTutorial(other.m_btnNextTutorial) {}

// After a copy the references still name the source's objects; this points them at the copy's own.
// A new reference field needs a line here and one in the copy constructor, or the copy would drive
// the original's parts or have none.
void PanelWinStreakRace::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnInfo);
    remap(m_txtDuration);
    remap(m_txtLevel);
    remap(m_txtPlayerCount);
    remap(m_rtLevels);
    remap(m_playerAvatars);
    remap(m_sinkAvatars);
    remap(m_popupWinStreakRaceInfo);
    remap(m_popupWinStreakRaceReward);
    remap(m_goOn);
    remap(m_failed);
    remap(m_tutorial);
    remap(m_tutAvatars);
    remap(m_steps);
    remap(m_btnNextTutorial);
}

// --- first frame, showing and hiding ------------------------------------------------------------------------

void PanelWinStreakRace::Awake() {
    PanelController::Awake();
    // The screen covers its parent, wherever the copy was made.
    if (auto* rt = dynamic_cast<Engine::RectTransform*>(transform())) {
        rt->SetAnchors(Engine::Vector2::zero(), Engine::Vector2(1.0f, 1.0f));
        rt->SetAnchoredPosition(Engine::Vector2::zero());
        rt->SetSizeDelta(Engine::Vector2::zero());
    }
}

void PanelWinStreakRace::Start() {
    PanelController::Start();
    if (Zandu::UI::JustButton* info = m_btnInfo.Get()) {
        // The introduction is optional: without it the button would promise a screen that is not there.
        info->gameObject()->SetActive(m_popupWinStreakRaceInfo.Get() != nullptr);
        // The listener holds a Ref and not `this`, so a press that arrives after the panel is gone
        // does nothing.
        const Engine::Ref<PanelWinStreakRace> self(this);
        info->onClick.Add([self] {
            if (PanelWinStreakRace* panel = self.Get(); panel && panel->m_popupWinStreakRaceInfo)
                panel->PushPanelToTop(panel->m_popupWinStreakRaceInfo, true);
        });
    }
    // Pools start hidden because IELadder reads an active pool as one that is still swallowing.
    for (const Engine::Ref<SinkAvatar>& sink : m_sinkAvatars)
        if (sink) sink->gameObject()->SetActive(false);
}

void PanelWinStreakRace::AfterShowing() {
    LogLiveOps(Live::ACTION_TYPE::_start, Live::ACTION_NAME::_impression, showFrom, {}, {});
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    Data::WinStreakRaceData* race = Race();
    auto standings = saves ? saves->competition.GetWinStreakRaceRecords() : std::nullopt;
    if (!standings || race == nullptr) return; // below level 45: only the frame shows
    // The records must be in place before ChooseOpponents, and the choice before SetPlayerSpots,
    // as each works on what the one before it stored.
    m_myRecord = standings->own;
    m_allRecords = std::move(standings->list);
    ChooseOpponents();
    if (Engine::TextLabel* text = m_txtLevel.Get()) text->SetText(fmt::format("{0}/{1}", race->step, race->goal));
    // Counts and places are drawn for the last level seen, not the current one, so that IELadder
    // has the difference to play.
    if (Engine::TextLabel* text = m_txtPlayerCount.Get()) text->SetText(std::to_string(CountAtLeast(race->processedScore)));
    SetPlayerSpots(race->processedScore);
    if (Engine::GameObject* banner = m_goOn.Get()) banner->SetActive(false);
    if (Engine::GameObject* banner = m_failed.Get()) banner->SetActive(false);
    StartCoroutine(IELadder());
    StartCoroutine(IECountdown());
    if (!race->completedTut) StartCoroutine(IETutorial());
    // The player is still in when their score has kept up with the step: 3 wins at step 3 show the
    // banner, 2 wins do not.
    if (m_myRecord.Score() >= race->step) {
        if (Engine::GameObject* banner = m_goOn.Get()) banner->SetActive(true);
    }
}

void PanelWinStreakRace::AfterHiding() {
    // "wait" stands for a missing race and for any state not named below. A finished race is
    // judged by its score alone: with a goal of 7, a score of 7 reports "win" and 6 reports
    // "lose".
    std::string result = "wait";
    if (const Data::WinStreakRaceData* race = Race()) {
        const StreakState state = race->State();
        if (state == StreakState::Racing) result = "racing";
        else if (state == StreakState::Finished || state == StreakState::Rewarded) result = race->score < race->goal ? "lose" : "win";
    }
    LogLiveOps(Live::ACTION_TYPE::_end, Live::ACTION_NAME::_close_popup, showFrom, {}, result);
}

// --- the chosen opponents -----------------------------------------------------------------------------------

void PanelWinStreakRace::ChooseOpponents() {
    m_selectedRecords.clear();
    const Data::WinStreakRaceData* race = Race();
    // Groups by score in standing order, so the groups come highest score first.
    std::vector<std::vector<Record>> groups;
    for (const Record& record : m_allRecords) {
        // The player is left out here and put in front at the end, so they can neither be drawn as
        // an opponent nor appear twice.
        if (record.Id() == m_myRecord.Id()) continue;
        // Only neighbours are compared, so the records have to arrive with equal scores side by
        // side; otherwise one score would be split over several groups and drawn more often.
        if (groups.empty() || groups.back().front().Score() != record.Score()) groups.emplace_back();
        groups.back().push_back(record);
    }
    // The race's seed fixes the choice, so the same opponents stand on the ladder at every opening of one
    // race; the shared generator is left as it was.
    std::vector<Record> chosen;
    {
        const Engine::Random::State saved = Engine::Random::state();
        Engine::Random::InitState(race ? race->randomSeed : 0);
        // One from every score per pass: the ladder shows as many different scores as it can.
        bool left = true;
        // Scores 5, 5, 3, 1 make three groups. The first pass draws one of each and `left` stays
        // true because a 5 remains; the second pass takes that 5, finds nothing more and ends the
        // loop. It also ends as soon as enough are chosen, even in the middle of a pass.
        while (static_cast<int>(chosen.size()) < kShownOpponents && left) {
            left = false;
            for (std::vector<Record>& group : groups) {
                if (group.empty()) continue;
                const int index = Engine::Random::Range(0, static_cast<int>(group.size()));
                chosen.push_back(group[static_cast<std::size_t>(index)]);
                group.erase(group.begin() + index);
                left = left || !group.empty();
                if (static_cast<int>(chosen.size()) == kShownOpponents) break;
            }
        }
        Engine::Random::state(saved);
    }
    // The draw mixes the scores across passes, so the chosen are put back in standing order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Record& a, const Record& b) { return a.CompareTo(b) < 0; });
    // The player always comes first, which gives them the first avatar and the first spot in
    // SetPlayerSpots and the first picture in the tutorial.
    m_selectedRecords.push_back(m_myRecord);
    m_selectedRecords.insert(m_selectedRecords.end(), chosen.begin(), chosen.end());
}

// Counts over the whole standings and not just the avatars shown. With scores 3, 2, 2, 0 a level
// of 2 gives 3.
int PanelWinStreakRace::CountAtLeast(int score) const {
    return static_cast<int>(std::count_if(m_allRecords.begin(), m_allRecords.end(), [score](const Record& r) { return r.Score() >= score; }));
}

// --- standing the avatars -----------------------------------------------------------------------------------

void PanelWinStreakRace::FreeAvatars() {
    const AvatarView* tpl = m_playerAvatars.empty() ? nullptr : m_playerAvatars.front().Get();
    Engine::Transform* home = tpl ? tpl->transform()->parent() : nullptr;
    for (const Engine::Ref<AvatarView>& view : m_playerAvatars) {
        if (!view) continue;
        // A jump still running would go on moving the avatar after it has been given a new place,
        // so it is stopped first.
        Sdk::Tween::Tweens::Kill(view->transform());
        view->gameObject()->SetActive(false);
        if (home && view->transform()->parent() != home) view->transform()->SetParent(home, false);
    }
    m_usedAvatars = 0;
}

// Hands out avatars in order and makes another from the first one when the list runs out, so the
// list grows to the largest number needed and is used again afterwards. Null means there is no
// first avatar to copy.
AvatarView* PanelWinStreakRace::ObtainAvatar() {
    if (m_playerAvatars.empty() || !m_playerAvatars.front()) return nullptr;
    if (m_usedAvatars >= m_playerAvatars.size()) {
        const AvatarView* tpl = m_playerAvatars.front().Get();
        m_playerAvatars.emplace_back(Engine::Object::Instantiate(tpl, tpl->transform()->parent()));
    }
    AvatarView* view = m_playerAvatars[m_usedAvatars++].Get();
    // A reused avatar may still be turned from its last use.
    view->transform()->SetLocalRotation(Engine::Quaternion::identity());
    return view;
}

// Sets the ladder up for one score without any movement. Levels below it are hidden, except the
// first and the top one: at score 3, levels 1 and 2 disappear while level 0 stays. The score is
// clamped only for finding a level; the records are compared with the score as given.
void PanelWinStreakRace::SetPlayerSpots(int score) {
    FreeAvatars();
    const int level = std::clamp(score, 0, kLevels - 1);
    for (int i = 0; i < static_cast<int>(m_rtLevels.size()); ++i)
        if (WinStreakRaceSpots* spots = m_rtLevels[static_cast<std::size_t>(i)].Get())
            spots->gameObject()->SetActive(i >= level || i == 0 || i == kLevels - 1);
    WinStreakRaceSpots* spots = level < static_cast<int>(m_rtLevels.size()) ? m_rtLevels[static_cast<std::size_t>(level)].Get() : nullptr;
    std::size_t next = 0;
    for (const Record& record : m_selectedRecords) {
        AvatarView* view = ObtainAvatar();
        if (view == nullptr) return;
        // Someone already out at this score still uses up an avatar but keeps it hidden, so avatar
        // i goes with record i.
        if (record.Score() < score) {
            view->gameObject()->SetActive(false);
            continue;
        }
        view->Init(record.Avatar(), record.AvatarFrame(), record.Score());
        // The player finds themself by the gold rim.
        if (auto* disc = view->gameObject()->GetComponent<Engine::Image>()) disc->SetColor(record.IsMyRecord() ? kOwnRim : kOtherRim);
        view->gameObject()->SetActive(true);
        // When the level has more players than spots, the rest stay active where they are, and
        // IELadder still handles them.
        if (spots == nullptr || next >= spots->Spots().size()) continue;
        Engine::Transform* spot = spots->Spots()[next++].Get();
        if (spot == nullptr) continue;
        view->transform()->SetParent(spot, true);
        view->transform()->SetPosition(spot->position());
    }
}

// Picks the pools nearest to `position`, with ties in list order; nothing here is random. Fewer
// than `number` come back when there are not enough pools, and none for 0, so callers must go by
// the size of the result.
std::vector<SinkAvatar*> PanelWinStreakRace::GetRandomSinkSpots(Engine::Vector3 position, int number) const {
    std::vector<std::pair<float, SinkAvatar*>> byDistance;
    for (const Engine::Ref<SinkAvatar>& sink : m_sinkAvatars)
        if (SinkAvatar* s = sink.Get()) byDistance.emplace_back((s->transform()->position() - position).magnitude(), s);
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SinkAvatar*> result;
    for (const auto& [distance, sink] : byDistance) {
        if (static_cast<int>(result.size()) >= number) break;
        result.push_back(sink);
    }
    return result;
}

// --- the replay ---------------------------------------------------------------------------------------------

Engine::IEnumerator PanelWinStreakRace::IELadder() {
    const Engine::Ref<PanelWinStreakRace> self(this);
    // Marks the replay as running and locks the panel; both are undone after the loop, just before
    // Settle.
    m_animating = true;
    Lock(true);
    co_yield Engine::WaitForSeconds(0.5f);
    Data::WinStreakRaceData* race = Race();
    // A step moves the winners from level p to p + 1, so the top level ends the replay: steps past it
    // (a stage recorded after the last win) have nothing left to show and are only marked as seen.
    while (race && race->processedScore < race->step && race->processedScore < kLevels - 1) {
        // With 2 seen and a step of 4 there are two rounds: p = 2 moves winners to level 3, then p
        // = 3 moves them to level 4.
        const int p = std::max(race->processedScore, 0);
        WinStreakRaceSpots* from = p < static_cast<int>(m_rtLevels.size()) ? m_rtLevels[static_cast<std::size_t>(p)].Get() : nullptr;
        WinStreakRaceSpots* to = p + 1 < static_cast<int>(m_rtLevels.size()) ? m_rtLevels[static_cast<std::size_t>(p + 1)].Get() : nullptr;
        // The target level has to be active before anyone jumps, as an avatar placed under a
        // hidden parent would not be seen.
        if (to) to->gameObject()->SetActive(true);
        // A score equal to p means the streak ended on this level, so one pool is wanted for each
        // such avatar.
        int losers = 0;
        for (std::size_t i = 0; i < m_usedAvatars; ++i)
            if (AvatarView* v = m_playerAvatars[i].Get(); v && v->gameObject()->activeSelf() && v->Score() == p) ++losers;
        // The pools are chosen around the first spot of the next level, or around the panel's own
        // position when there is no such spot.
        const bool hasTarget = to && !to->Spots().empty() && to->Spots().front();
        const std::vector<SinkAvatar*> sinks =
            GetRandomSinkSpots(hasTarget ? to->Spots().front()->position() : transform()->position(), losers);
        // Separate counters let winners and losers fill their places without gaps: for a winner, a
        // loser and a winner, the winners take spots 0 and 1 and the loser takes pool 0.
        std::size_t nextFrom = 0, nextTo = 0, nextSink = 0;
        for (std::size_t i = 0; i < m_usedAvatars; ++i) {
            AvatarView* view = m_playerAvatars[i].Get();
            if (view == nullptr || !view->gameObject()->activeSelf()) continue;
            Engine::Transform* t = view->transform();
            // Each active avatar is first set on the next spot of the level it is leaving, so the
            // row is packed in avatar order. Once the spots run out, the others start from where
            // they are.
            if (from && nextFrom < from->Spots().size())
                if (Engine::Transform* spot = from->Spots()[nextFrom++].Get()) {
                    t->SetParent(spot, true);
                    t->SetPosition(spot->position());
                }
            if (view->Score() > p && to && nextTo < to->Spots().size() && to->Spots()[nextTo]) {
                // A win: up to the next level.
                Engine::Transform* spot = to->Spots()[nextTo++].Get();
                // The jump ends at local zero, so the spot has to be the parent first for the
                // avatar to land on it.
                t->SetParent(spot, true);
                Sdk::Tween::LocalJump(t, Engine::Vector3::zero(), kJumpPower, kJumpDuration).SetEase(Sdk::Tween::Ease::OutQuad);
                // The short pause makes the avatars leave one after another.
                co_yield Engine::WaitForSeconds(0.1f);
            } else if (view->Score() == p && nextSink < sinks.size()) {
                // A loss: into a pool, and under.
                SinkAvatar* sink = sinks[nextSink++];
                sink->gameObject()->SetActive(true);
                t->SetParent(sink->transform(), true);
                // The callbacks below run after this frame, when either object may be gone, so
                // they carry Refs and look them up again.
                const Engine::Ref<AvatarView> avatar(view);
                const Engine::Ref<SinkAvatar> pool(sink);
                Sdk::Tween::LocalJump(t, Engine::Vector3::zero(), kJumpPower, kJumpDuration)
                    .SetEase(Sdk::Tween::Ease::OutQuad)
                    .OnComplete([self, avatar, pool] {
                        SinkAvatar* s = pool.Get();
                        AvatarView* a = avatar.Get();
                        if (s == nullptr || a == nullptr) return;
                        // The avatar goes under the pool's holder before the sinking starts, at
                        // the pool's position.
                        if (Engine::Transform* holder = s->Holder()) {
                            a->transform()->SetParent(holder, true);
                            a->transform()->SetPosition(s->transform()->position());
                        }
                        s->Sink([self, avatar] {
                            AvatarView* sunk = avatar.Get();
                            PanelWinStreakRace* panel = self.Get();
                            if (sunk == nullptr) return;
                            // The avatar is taken out of the pool before it is hidden, so it is no
                            // longer tied to that pool when it is used again.
                            if (panel) sunk->transform()->SetParent(panel->transform(), true);
                            sunk->gameObject()->SetActive(false);
                        });
                    });
                co_yield Engine::WaitForSeconds(0.1f);
            } else if (view->Score() < p) {
                // A loser who found no pool free stayed standing during their own step; on the
                // next one their score is below p and they are put away here.
                view->gameObject()->SetActive(false);
            }
            // The panel may have been destroyed during the pauses, and its members must not be
            // touched after that.
            if (!self) co_return;
        }
        // Raised before the wait for the pools, so closing the panel during that wait does not
        // bring this step back at the next opening.
        race->processedScore += 1;
        if (Engine::TextLabel* text = m_txtPlayerCount.Get()) text->SetText(std::to_string(CountAtLeast(race->processedScore)));
        // The next step waits until every pool of this one has swallowed its avatar.
        for (;;) {
            bool shown = false;
            // A pool has finished once its object is inactive. A step without losers has no pools
            // and passes straight through.
            for (SinkAvatar* sink : sinks) shown = shown || sink->gameObject()->activeSelf();
            if (!shown) break;
            co_yield Engine::WaitForSeconds(0.1f);
            if (!self) co_return;
        }
    }
    if (race && race->processedScore < race->step) race->processedScore = race->step;
    Lock(false);
    m_animating = false;
    Settle();
}

// Decides the race once the replay is over. With a goal of 7: a score of 7 is paid even at step 8,
// a score of 2 at step 3 is lost, and a score of 3 at step 3 changes nothing, so the race goes on.
// A race already rewarded returns early, so it is not claimed again.
void PanelWinStreakRace::Settle() {
    Data::WinStreakRaceData* race = Race();
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    if (race == nullptr || saves == nullptr || race->State() == StreakState::Rewarded) return;
    const int own = m_myRecord.Score();
    // The goal is looked at first: a streak that reached it is paid even when a later stage was recorded.
    if (own >= race->goal) {
        // The claim comes before the popup, which needs the coins and finishers it returns.
        // Without finishers neither the popup nor the currency refresh follows.
        Data::CompetitionModel::WinStreakClaim claim = saves->competition.ClaimWinStreakRaceReward();
        if (claim.finishers) {
            if (PopupWinStreakRaceReward* popup = PushPanelToTop(m_popupWinStreakRaceReward, false)) {
                popup->Init(claim.coins, *claim.finishers);
                const Engine::Ref<PanelWinStreakRace> self(this);
                // Closing the reward popup closes the race panel behind it too.
                popup->onDidHide.Add([self] {
                    if (PanelWinStreakRace* panel = self.Get()) panel->Back();
                });
            }
            // Raised even if the popup could not be opened, since the claim has already been made
            // by then.
            Zandu::EventDispatcher::Raise(Config::RefreshCurrencyViewEvent(IDs::Currency::c_Coin));
        }
        LogLiveOps(Live::ACTION_TYPE::_action, Live::ACTION_NAME::_claim_reward, showFrom, std::to_string(own), "win");
    } else if (own < race->step) {
        if (Engine::GameObject* banner = m_goOn.Get()) banner->SetActive(false);
        if (Engine::GameObject* banner = m_failed.Get()) banner->SetActive(true);
        saves->competition.LoseWinStreakRaceReward();
        // The close of a lost race raises nothing of its own; the race's button must learn of the wait now.
        Zandu::EventDispatcher::Raise(Config::WinStreakRaceEvent{});
        LogLiveOps(Live::ACTION_TYPE::_action, Live::ACTION_NAME::_claim_reward, showFrom, std::to_string(own), "lose");
    }
}

// --- countdown and tutorial ---------------------------------------------------------------------------------

Engine::IEnumerator PanelWinStreakRace::IECountdown() {
    for (;;) {
        const Data::WinStreakRaceData* race = Race();
        // The remaining time is read again on every pass and not counted down here. At 0 the
        // coroutine ends and the last text stays.
        if (race == nullptr || race->Duration <= 0) co_return;
        if (Engine::TextLabel* text = m_txtDuration.Get()) text->SetText(Zandu::TimeHelper::FormatDHMs(race->Duration, 2));
        // Under an hour the text is renewed every second, otherwise once a minute: 3599 waits 1 s,
        // 3600 waits 60 s.
        co_yield Engine::WaitForSeconds(race->Duration < 3600 ? 1.0f : 60.0f);
    }
}

Engine::IEnumerator PanelWinStreakRace::IETutorial() {
    const Engine::Ref<PanelWinStreakRace> self(this);
    Engine::GameObject* layer = m_tutorial.Get();
    // Leaves before locking anything, as without the layer there would be no page to press
    // through.
    if (layer == nullptr) co_return;
    if (Engine::Button* next = m_btnNextTutorial.Get()) {
        // The tutorial can run again at a later opening, so the old listener is cleared to keep
        // them from piling up.
        next->onClick.Clear();
        next->onClick.Add([self] {
            if (PanelWinStreakRace* panel = self.Get()) panel->m_nextPressed = true;
        });
    }
    Lock(true);
    layer->SetActive(true);
    if (auto* group = layer->GetComponent<Engine::CanvasGroup>()) {
        group->alpha = 0.0f;
        Sdk::Tween::Fade(group, 1.0f, 0.15f).SetDelay(0.85f);
    }
    // Stops at the shorter of the two lists; the player is entry 0 and comes first.
    for (std::size_t i = 0; i < m_tutAvatars.size() && i < m_selectedRecords.size(); ++i)
        if (AvatarView* view = m_tutAvatars[i].Get()) {
            const Record& r = m_selectedRecords[i];
            view->Init(r.Avatar(), r.AvatarFrame(), r.Score());
        }
    for (const Engine::Ref<Engine::GameObject>& page : m_steps)
        if (page) page->SetActive(false);
    for (const Engine::Ref<Engine::GameObject>& page : m_steps) {
        if (!page) continue;
        page->SetActive(true);
        // Reset for each page, so that one press turns one page and an earlier press does not skip
        // the next.
        m_nextPressed = false;
        while (!m_nextPressed) {
            // Checks once a frame; the button's listener sets the flag in between.
            co_yield nullptr;
            if (!self) co_return;
        }
        if (page) page->SetActive(false);
    }
    Lock(false);
    if (Engine::GameObject* l = m_tutorial.Get()) l->SetActive(false);
    // Set only after the last page, so a tutorial that was cut short is shown again at the next
    // opening.
    if (Data::WinStreakRaceData* race = Race()) race->completedTut = true;
}

} // namespace LiveOps::UI
