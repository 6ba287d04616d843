/*
 * Runs the daily quests panel: a pool of task rows, a point bar with chests along it, and a
 * countdown to the next day. Enabling it subscribes to DailyQuestUpdatedEvent, starts the
 * countdown and redraws. Refresh rebuilds the rows and ends in RefreshQuestProgress, which redraws
 * the bar and chests and can also run alone. A chest's press comes back through ClaimReward, which
 * asks the quest model for the rewards before it changes anything on screen. The model is the
 * source of truth; the panel keeps no points or claims itself.
 */
#include "screens/quests/PanelDailyQuest.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/data/SessionData.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/CanvasMaster.h"
#include "screens/hub/LiveOpsUI.h"
#include "screens/quests/DailyQuestRewardView.h"
#include "screens/quests/DailyQuestView.h"
#include "services/analytics/Tracker.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

namespace {

using LiveOpsRecord = Analytics::Feature_LIVE_OPS;

// A null viewFrom leaves view_from unset in the record rather than sending an empty string.
void LogPanel(LiveOpsRecord::ACTION_TYPE type, LiveOpsRecord::ACTION_NAME name, const char* viewFrom) {
    LiveOpsRecord record;
    record.eventName = LiveOpsRecord::EVENT_NAME::live_ops;
    record.event_name = std::string("daily_quest");
    record.action_type = type;
    record.action_name = name;
    if (viewFrom) record.view_from = std::string(viewFrom);
    Analytics::Tracker::LogEvent(record);
}

} // namespace

// The bound flag and the subscription are not copied, as handlers and subscriptions belong to the
// instance that made them.
PanelDailyQuest::PanelDailyQuest(const PanelDailyQuest& other)
    : Cloneable(other), m_sessionModel(other.m_sessionModel), m_questsModel(other.m_questsModel),
      m_questViews(other.m_questViews), m_questViewsContainer(other.m_questViewsContainer), m_completed(other.m_completed),
      m_txtCooldown(other.m_txtCooldown), m_rewardMilestones(other.m_rewardMilestones), m_progressBar(other.m_progressBar),
      m_progressBarBackground(other.m_progressBarBackground), m_btnInfo(other.m_btnInfo),
      m_popupIntroduction(other.m_popupIntroduction), m_btnReset(other.m_btnReset) {}

// The base class remaps its own references first. Both lists are walked by reference so that the
// stored entries themselves change, not copies of them.
void PanelDailyQuest::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    for (auto& view : m_questViews) remap(view);
    remap(m_questViewsContainer);
    remap(m_completed);
    remap(m_txtCooldown);
    for (auto& view : m_rewardMilestones) remap(view);
    remap(m_progressBar);
    remap(m_progressBarBackground);
    remap(m_btnInfo);
    remap(m_popupIntroduction);
    remap(m_btnReset);
}

// Non-null means that the save collection's quest data is loaded too, so callers can read data
// straight away. An injected model is returned without that test.
Data::QuestsModel* PanelDailyQuest::Quests() const {
    if (m_questsModel) return m_questsModel;
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}

Zandu::Data::JObject::SessionModel* PanelDailyQuest::Session() const {
    if (m_sessionModel) return m_sessionModel;
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves ? saves->session : nullptr;
}

// --- lifecycle ----------------------------------------------------------------------------------------------

void PanelDailyQuest::OnEnable() {
    PanelController::OnEnable();
    // The panel is enabled again on later showings; without this flag each one would add another
    // click handler, and one press would act several times.
    if (!m_bound) {
        m_bound = true;
        // The introduction lies over the panel, which waits hidden under it in the hub's stack.
        if (Zandu::UI::JustButton* info = m_btnInfo.Get()) {
            // With no introduction to open, the info button is hidden.
            info->gameObject()->SetActive(static_cast<bool>(m_popupIntroduction));
            const Engine::Ref<PanelDailyQuest> self(this);
            info->onClick.Add([self] {
                LiveOpsUI* hub = LiveOpsUI::Instance();
                if (self && hub && self->m_popupIntroduction) hub->PushPanel(self->m_popupIntroduction.Get(), true);
            });
        }
        if (Zandu::UI::JustButton* reset = m_btnReset.Get()) {
            reset->onClick.Add([this] {
                if (Data::QuestsModel* quests = Quests()) quests->ResetDailyQuests();
            });
        }
    }
    // Developer only: shown once the debug console is up.
    if (Zandu::UI::JustButton* reset = m_btnReset.Get())
        reset->gameObject()->SetActive(CanvasMaster::consoleInitialized && CanvasMaster::consoleInitialized());
    const Engine::Ref<PanelDailyQuest> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::DailyQuestUpdatedEvent>([self](const Config::DailyQuestUpdatedEvent& e) {
        PanelDailyQuest* panel = self.Get();
        if (panel == nullptr) return;
        // One task changed: its row redraws itself, the bar follows; a new day's list: every row anew.
        if (e.data) panel->RefreshQuestProgress();
        else panel->Refresh();
    });
    StartCoroutine(IE_Countdown());
    Refresh();
}

void PanelDailyQuest::OnDisable() {
    PanelController::OnDisable();
    // Ends the updates while the panel is off; the Refresh in OnEnable catches up on whatever
    // changed meanwhile.
    m_updated.Reset();
}

void PanelDailyQuest::AfterShowing() {
    LogPanel(LiveOpsRecord::ACTION_TYPE::_start, LiveOpsRecord::ACTION_NAME::_impression, "button");
}

void PanelDailyQuest::AfterHiding() {
    LogPanel(LiveOpsRecord::ACTION_TYPE::_end, LiveOpsRecord::ACTION_NAME::_close_popup, nullptr);
}

Engine::IEnumerator PanelDailyQuest::IE_Countdown() {
    while (true) {
        // Looked up again on each pass, so a session that appears later is picked up. The text is
        // written before the wait, so the first value shows without a second's delay.
        const Zandu::Data::JObject::SessionModel* session = Session();
        if (Engine::TextLabel* text = m_txtCooldown.Get(); text && session)
            text->SetText(std::string(kRefreshIn) + Zandu::TimeHelper::FormatDHMs(session->secondsTillNextDay, 2));
        co_yield Engine::WaitForSeconds(1.0f);
    }
}

// --- drawing ------------------------------------------------------------------------------------------------

std::vector<DailyQuestView*> PanelDailyQuest::ShownRows() const {
    std::vector<DailyQuestView*> rows;
    for (const auto& view : m_questViews)
        if (view && view->gameObject()->activeSelf()) rows.push_back(view.Get());
    return rows;
}

void PanelDailyQuest::Refresh() {
    // Every row back to the pool, then one per task of the day, in order.
    for (auto& view : m_questViews)
        if (view) view->gameObject()->SetActive(false);
    const Data::QuestsModel* quests = Quests();
    Engine::GameObject* container = m_questViewsContainer.Get();
    // The first row doubles as the template for clones, so an empty pool or a missing first row
    // means no rows are drawn.
    if (quests && container && !m_questViews.empty() && m_questViews.front()) {
        const DailyQuestView* templ = m_questViews.front().Get();
        std::size_t i = 0;
        for (const Data::TaskData& task : quests->data->dailyQuest.tasks) {
            // The pool grows only when the tasks outnumber it: with 3 rows and 5 tasks, two clones
            // are added and kept for later. The template pointer refers to the row object, not to
            // the list's entry, so it survives the list moving its storage.
            if (i == m_questViews.size()) m_questViews.emplace_back(Engine::Object::Instantiate(templ, container->transform()));
            DailyQuestView* view = m_questViews[i].Get();
            view->transform()->SetParent(container->transform(), false);
            // Sets the order explicitly, since pooled rows may stand in any order under the
            // container.
            view->transform()->SetSiblingIndex(static_cast<int>(i));
            ++i;
            // Filled in before it is switched on, so a reused row does not appear with its last
            // task.
            view->Init(task);
            view->gameObject()->SetActive(true);
        }
    }
    RefreshQuestProgress();
}

void PanelDailyQuest::RefreshQuestProgress() {
    Data::QuestsModel* quests = Quests();
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    if (quests == nullptr || config == nullptr) return;
    const auto [current, total] = quests->GetDailyQuestCurPoint();
    if (ProgressBar* bar = m_progressBar.Get()) {
        // A total of 0 would leave the bar without a range, hence at least 1.
        bar->SetMax(static_cast<float>(std::max(1, total)));
        bar->SetValue(static_cast<float>(current));
    }
    // Holds the indexes of opened chests in the chest table, not their point values.
    const std::vector<int32_t>& claimedList = quests->data->dailyQuest.claimedRewards;
    const float w = m_progressBarBackground ? m_progressBarBackground->rect().width : 0.0f;
    bool allClaimed = true;
    const auto& chests = config->dailyQuestRewards;
    // Stops at the shorter of the two lists, so a table and a scene with different chest counts
    // cannot run past either end.
    for (std::size_t i = 0; i < chests.size() && i < m_rewardMilestones.size(); ++i) {
        DailyQuestRewardView* view = m_rewardMilestones[i].Get();
        if (view == nullptr) continue;
        const int index = static_cast<int>(i);
        const bool claimed = std::find(claimedList.begin(), claimedList.end(), index) != claimedList.end();
        allClaimed = allClaimed && claimed;
        const Engine::Ref<PanelDailyQuest> self(this);
        // Having exactly the required points is enough: with 40 points, a chest at 40 is ready and
        // one at 60 is not. The handler carries the index by value, because it runs after this
        // loop is over.
        view->Init(chests[i], claimed, current >= chests[i].pointRequired, [self, index] {
            if (self) self->ClaimReward(index);
        });
        // Along the bar by its share of the day's points, from the left end (-w/2) to the right end (w/2). A
        // chest past the day's total stays at the right end rather than off the panel.
        const float share =
            total > 0 ? std::clamp(static_cast<float>(chests[i].pointRequired) / static_cast<float>(total), 0.0f, 1.0f) : 0.0f;
        // On a bar 600 wide with a total of 100, a chest at 40 has share 0.4 and lands at x = 240
        // - 300 = -60. The height set in the scene is kept. This takes the chest's parent to have
        // its origin at the bar's middle.
        const Engine::Vector3 local = view->transform()->localPosition();
        view->transform()->SetLocalPosition(Engine::Vector3(w * share - w * 0.5f, local.y, 0.0f));
    }
    // Chests without a view were not checked above, so the day cannot count as fully claimed.
    if (chests.size() > m_rewardMilestones.size()) allClaimed = false;
    // The task rows and the completed sign exclude each other; the rows give way once the last
    // chest is opened.
    if (Engine::GameObject* rows = m_questViewsContainer.Get()) rows->SetActive(!allClaimed);
    if (Engine::GameObject* completed = m_completed.Get()) completed->SetActive(allClaimed);
}

void PanelDailyQuest::ClaimReward(int milestoneIdx) {
    Data::QuestsModel* quests = Quests();
    if (quests == nullptr) return;
    // The model decides whether the claim holds. An empty result ends here, with no change of
    // look, no popup and no analytics record.
    const std::optional<Data::RewardModel::Rewards> rewards = quests->ClaimDailyQuestRewards(milestoneIdx);
    if (!rewards) return;
    if (milestoneIdx >= 0 && static_cast<std::size_t>(milestoneIdx) < m_rewardMilestones.size())
        if (DailyQuestRewardView* view = m_rewardMilestones[static_cast<std::size_t>(milestoneIdx)].Get()) view->Open();
    // Goes back from this panel before the reward popup is asked for, so the two steps must keep
    // this order.
    Back();
    if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupRewardDailyQuest(milestoneIdx, *rewards);
    LiveOpsRecord record;
    record.eventName = LiveOpsRecord::EVENT_NAME::live_ops;
    record.event_name = std::string("daily_quest");
    record.action_type = LiveOpsRecord::ACTION_TYPE::_action;
    record.action_name = LiveOpsRecord::ACTION_NAME::_claim_reward;
    // Counted from 1 in the record, so index 0 is sent as "1"; the model call below still takes
    // the index from 0.
    record.milestone = std::to_string(milestoneIdx + 1);
    record.task = quests->GetFinishedTaskNames(milestoneIdx);
    Analytics::Tracker::LogEvent(record);
}

} // namespace LiveOps::UI
