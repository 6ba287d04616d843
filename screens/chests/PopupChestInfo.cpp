/*
 * Shows how far the player is from the next chest and logs when the popup opens and closes. Each
 * time it is enabled, Refresh asks the subclass for three numbers through Progress and redraws the
 * bar, the count and the message from them. The two subclasses differ in the progress they read,
 * the chest table and the text.
 */
#include "screens/chests/PopupChestInfo.h"

#include <string>

#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/localization/LocalizationCommon.h"
#include "liveops/models/SaveDataCollection.h"
#include "services/analytics/Tracker.h"
#include "startup/ProgressBar.h"

namespace LiveOps::UI {

namespace {
// A null viewFrom leaves view_from unset; the close event is logged that way.
void LogLiveOps(const std::string& eventName, Analytics::Feature_LIVE_OPS::ACTION_TYPE type,
                Analytics::Feature_LIVE_OPS::ACTION_NAME name, const char* viewFrom) {
    Analytics::Feature_LIVE_OPS record;
    record.eventName = Analytics::Feature_LIVE_OPS::EVENT_NAME::live_ops;
    record.event_name = eventName;
    record.action_type = type;
    record.action_name = name;
    if (viewFrom) record.view_from = std::string(viewFrom);
    Analytics::Tracker::LogEvent(record);
}
} // namespace

void PopupChestInfo::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnContinue);
    remap(m_txtMessage);
    remap(m_progressBar);
    remap(m_txtProgress);
}

void PopupChestInfo::Start() {
    const Engine::Ref<PopupChestInfo> self(this);
    // The button goes through the virtual Back, so closing with it is logged as well.
    if (m_btnContinue) m_btnContinue->onClick.Add([self] {
            if (self) self->Back();
        });
}

void PopupChestInfo::OnEnable() {
    Refresh();
    LogLiveOps(EventName(), Analytics::Feature_LIVE_OPS::ACTION_TYPE::_start, Analytics::Feature_LIVE_OPS::ACTION_NAME::_impression,
               "button");
}

void PopupChestInfo::Refresh() {
    // The zeros matter: Progress returns without writing anything when there is no save, and the
    // popup then shows "0/0".
    int progress = 0, previous = 0, next = 0;
    Progress(progress, previous, next);
    // Progress counts from the previous chest. With chests at 10 and 20 and progress 13, the bar
    // gets 3 of 10, the text reads "3/10" and the message names 20.
    const int span = next - previous;
    if (ProgressBar* bar = m_progressBar.Get()) {
        // With no next chest the span is 0, and the bar still gets a positive maximum.
        bar->SetMax(span > 0 ? static_cast<float>(span) : 1.0f);
        bar->SetValue(static_cast<float>(progress - previous));
    }
    if (Engine::TextLabel* text = m_txtProgress.Get())
        text->SetText(std::to_string(std::max(progress - previous, 0)) + "/" + std::to_string(std::max(span, 0)));
    if (Engine::TextLabel* message = m_txtMessage.Get()) {
        const std::string args[] = {std::to_string(next)};
        message->SetText(LocalizationCommon::Get(MessageId(), args));
    }
}

void PopupChestInfo::Back() {
    PanelController::Back();
    LogLiveOps(EventName(), Analytics::Feature_LIVE_OPS::ACTION_TYPE::_end, Analytics::Feature_LIVE_OPS::ACTION_NAME::_close_popup,
               nullptr);
}

namespace {
Data::SaveDataCollection* Saves() { return Data::SaveDataCollection::Instance(); }
} // namespace

void PopupLevelChestInfo::Progress(int& progress, int& previous, int& next) const {
    Data::SaveDataCollection* saves = Saves();
    if (saves == nullptr || !saves->player.data) return;
    const auto [cur, nxt] = saves->reward.GetCurrentLevelChests();
    progress = saves->player.data->stage;
    previous = cur ? cur->point : 0;
    // After the last chest, next falls back to previous, which makes the span 0 in Refresh.
    next = nxt ? nxt->point : previous;
}

int PopupLevelChestInfo::MessageId() const { return LocalizationCommon::Level_Chest_msg; }

// Works as the level version does, but with total stars and the star chest table.
void PopupStarChestInfo::Progress(int& progress, int& previous, int& next) const {
    Data::SaveDataCollection* saves = Saves();
    if (saves == nullptr || !saves->player.data) return;
    const auto [cur, nxt] = saves->reward.GetCurrentStarChests();
    progress = saves->player.data->GetTotalStars();
    previous = cur ? cur->point : 0;
    next = nxt ? nxt->point : previous;
}

int PopupStarChestInfo::MessageId() const { return LocalizationCommon::Star_Chest_msg; }

} // namespace LiveOps::UI
