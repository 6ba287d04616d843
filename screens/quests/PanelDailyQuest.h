#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class GameObject;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace Zandu::Data::JObject {
class SessionModel;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::Data {
class QuestsModel;
}

namespace LiveOps::UI {

class DailyQuestRewardView;
class DailyQuestView;

/// The daily quests panel: the day's tasks, the point bar with a chest at each threshold of the chest table,
/// and the time until the list is drawn anew. A chest that its points reach opens into its ranked chest
/// popup, closing the panel; once every chest is open the panel shows its completion block instead of the
/// tasks.
class PanelDailyQuest : public Engine::Cloneable<PanelDailyQuest, Zandu::UI::PanelController> {
public:
    /// The countdown's text before the time (ends with a blank).
    static constexpr const char* kRefreshIn = "Refresh in: <size=90><sprite name=\"ic_clock\"></size> ";

    Zandu::Data::JObject::SessionModel* m_sessionModel = nullptr; ///< the session model (the save collection's when null)
    Data::QuestsModel* m_questsModel = nullptr;                   ///< the quest model (the save collection's when null)
    std::vector<Engine::Ref<DailyQuestView>> m_questViews;        ///< the rows; the first is the template of more
    Engine::Ref<Engine::GameObject> m_questViewsContainer;        ///< the rows' parent; shown while a chest is left
    Engine::Ref<Engine::GameObject> m_completed;                  ///< shown once every chest is open
    Engine::Ref<Engine::TextLabel> m_txtCooldown;                 ///< the refresh countdown
    std::vector<Engine::Ref<DailyQuestRewardView>> m_rewardMilestones; ///< one chest per row of the chest table
    Engine::Ref<ProgressBar> m_progressBar;                       ///< the point bar
    Engine::Ref<Engine::RectTransform> m_progressBarBackground;   ///< the bar's background: its width spans the bar
    Engine::Ref<Zandu::UI::JustButton> m_btnInfo;                 ///< opens the introduction
    Engine::Ref<Zandu::UI::PanelController> m_popupIntroduction;  ///< the feature's rules (none: no info button)
    Engine::Ref<Zandu::UI::JustButton> m_btnReset;                ///< developer: draws the day's quests anew

    PanelDailyQuest() = default;
    PanelDailyQuest(const PanelDailyQuest& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Rebuilds the rows from the day's tasks, then the point bar.
    void Refresh();
    /// Redraws the point bar and its chests, and the completion block.
    void RefreshQuestProgress();
    /// Opens chest `milestoneIdx`: granted by the model, the panel closes and the chest's popup shows.
    void ClaimReward(int milestoneIdx);
    /// The rows shown, in task order.
    std::vector<DailyQuestView*> ShownRows() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AfterShowing() override;
    void AfterHiding() override;

private:
    Data::QuestsModel* Quests() const;
    Zandu::Data::JObject::SessionModel* Session() const;
    Engine::IEnumerator IE_Countdown();
    bool m_bound = false;
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
