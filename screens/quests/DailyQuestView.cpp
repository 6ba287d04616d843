/*
 * Shows one task from its own copy of the task data. Init stores the copy, looks up the matching
 * config and fills in the icon and points; Refresh redraws what depends on progress. While
 * enabled, the row listens for DailyQuestUpdatedEvent, takes over the new data when the id is its
 * own, and refreshes itself, so its owner need not call Init for a progress change.
 */
#include "screens/quests/DailyQuestView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/CanvasMaster.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

// The task, its config and the subscription are not copied: a clone shows nothing of its source's
// task until its own Init.
DailyQuestView::DailyQuestView(const DailyQuestView& other)
    : Cloneable(other), m_questsModel(other.m_questsModel), m_imgQuestIcon(other.m_imgQuestIcon),
      m_imgCompletedMask(other.m_imgCompletedMask), m_progressBar(other.m_progressBar), m_txtProgress(other.m_txtProgress),
      m_txtDescription(other.m_txtDescription), m_txtQuestPoint(other.m_txtQuestPoint), m_btnCheat(other.m_btnCheat) {}

void DailyQuestView::OnRemap(const Engine::RefRemap& remap) {
    remap(m_imgQuestIcon);
    remap(m_imgCompletedMask);
    remap(m_progressBar);
    remap(m_txtProgress);
    remap(m_txtDescription);
    remap(m_txtQuestPoint);
    remap(m_btnCheat);
}

// An injected model wins. The save collection's model counts only once its data is loaded, so
// callers need a single null test.
Data::QuestsModel* DailyQuestView::Model() const {
    if (m_questsModel) return m_questsModel;
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->quest.data ? &saves->quest : nullptr;
}

void DailyQuestView::Start() {
    Zandu::UI::JustButton* cheat = m_btnCheat.Get();
    if (cheat == nullptr) return;
    // Developer only: shown once the debug console is up.
    const bool console = CanvasMaster::consoleInitialized && CanvasMaster::consoleInitialized();
    cheat->gameObject()->SetActive(console);
    const Engine::Ref<DailyQuestView> self(this);
    cheat->onClick.Add([self] {
        DailyQuestView* view = self.Get();
        Data::QuestsModel* quests = view ? view->Model() : nullptr;
        if (quests == nullptr) return;
        const Data::TaskData& task = view->m_data;
        // A target of 50 adds 5 per press. A target of 7 divides to 0, which the lower bound lifts
        // to 1, so a press still makes progress.
        quests->AddTaskProgress(task.taskType, task.targetId, std::max(1, task.targetNumber / 10));
    });
}

void DailyQuestView::OnEnable() {
    const Engine::Ref<DailyQuestView> self(this);
    m_updated = Zandu::EventDispatcher::Subscribe<Config::DailyQuestUpdatedEvent>([self](const Config::DailyQuestUpdatedEvent& e) {
        DailyQuestView* view = self.Get();
        // An event without data announces a new list and is left to the panel; one with another id
        // belongs to another row.
        if (view == nullptr || !e.data || e.data->id != view->m_data.id) return;
        view->m_data = *e.data;
        view->Refresh();
    });
}

// A row switched off hears no updates and keeps its old copy, so it needs a new Init before it is
// shown again.
void DailyQuestView::OnDisable() { m_updated.Reset(); }

void DailyQuestView::Init(const Data::TaskData& task) {
    m_data = task;
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    // Assigned on every call, so a reused row drops the last task's config even when the new id
    // has none.
    m_config = config ? config->GetDailyQuest(task.id) : std::nullopt;
    if (Engine::Image* icon = m_imgQuestIcon.Get()) {
        const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
        icon->SetSprite(assets ? assets->GetTaskIcon(task.taskType, task.targetId) : nullptr);
    }
    // The config's points take precedence; the task's own value stands in when no config is found.
    if (Engine::TextLabel* point = m_txtQuestPoint.Get()) point->SetText(std::to_string(m_config ? m_config->point : task.point));
    Refresh();
}

std::string DailyQuestView::ProgressText(const Data::TaskData& task) {
    if (task.taskType != IDs::TaskType::Task_Play_Hours)
        return std::to_string(std::min(task.progress, task.targetNumber)) + "/" + std::to_string(task.targetNumber);
    // Seconds shown as hours: the target whole, the progress to one decimal and never past the target (both
    // rounded halves to even).
    const double target = std::nearbyint(static_cast<double>(task.targetNumber) / 3600.0);
    // With a target of 7200 and a progress of 5400 seconds this gives 1.5 against 2. At 900
    // seconds the scaled value is 2.5, which rounds to the even 2 and gives 0.2.
    const double played = std::min(std::nearbyint(static_cast<double>(task.progress) / 3600.0 * 10.0) / 10.0, target);
    return Engine::NumberFormat::ToString(played) + "/" + Engine::NumberFormat::ToString(target);
}

void DailyQuestView::Refresh() {
    if (ProgressBar* bar = m_progressBar.Get()) {
        // The lower bound of 1 keeps the bar's range from being empty when the target is 0.
        bar->SetMax(static_cast<float>(std::max(1, m_data.targetNumber)));
        bar->SetValue(static_cast<float>(std::min(m_data.progress, m_data.targetNumber)));
    }
    if (Engine::TextLabel* text = m_txtProgress.Get()) text->SetText(ProgressText(m_data));
    if (Engine::TextLabel* description = m_txtDescription.Get()) {
        const std::string desc = m_config ? m_config->desc : std::string();
        description->SetText(Data::QuestsModel::GetTaskDescription(desc, m_data.taskType, m_data.targetId, m_data.targetNumber));
    }
    // Compares the raw numbers, not the rounded hours of the text. A target of 0 counts as done at
    // once.
    const bool done = m_data.progress >= m_data.targetNumber;
    if (Engine::Image* mask = m_imgCompletedMask.Get()) mask->gameObject()->SetActive(done);
    if (Engine::TextLabel* point = m_txtQuestPoint.Get())
        if (Engine::Transform* block = point->transform()->parent()) block->gameObject()->SetActive(!done);
}

} // namespace LiveOps::UI
