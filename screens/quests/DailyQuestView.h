#pragma once

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/ConfigRecords.h"
#include "liveops/models/QuestData.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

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

/// One task row of the daily quests panel: the task's icon and description, its progress, and the points it
/// is worth until it is done, when a done mask covers the row. A play-time task counts in hours.
class DailyQuestView : public Engine::Cloneable<DailyQuestView, Engine::MonoBehaviour> {
public:
    Data::QuestsModel* m_questsModel = nullptr;        ///< the quest model (the save collection's when null)
    Engine::Ref<Engine::Image> m_imgQuestIcon;         ///< the task's icon
    Engine::Ref<Engine::Image> m_imgCompletedMask;     ///< over a finished task
    Engine::Ref<ProgressBar> m_progressBar;            ///< the task's progress
    Engine::Ref<Engine::TextLabel> m_txtProgress;      ///< its "{0}/{1}"
    Engine::Ref<Engine::TextLabel> m_txtDescription;   ///< what the task asks
    Engine::Ref<Engine::TextLabel> m_txtQuestPoint;    ///< the task's points; its parent is the point block
    Engine::Ref<Zandu::UI::JustButton> m_btnCheat;     ///< developer: adds a tenth of the target

    DailyQuestView() = default;
    DailyQuestView(const DailyQuestView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Shows `task`.
    void Init(const Data::TaskData& task);
    /// Redraws the progress, the description and the done look from the task shown.
    void Refresh();
    const Data::TaskData& Data() const { return m_data; }
    /// The bar text of a task: "{0}/{1}", in hours for play time.
    static std::string ProgressText(const Data::TaskData& task);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Data::QuestsModel* Model() const;

    Data::TaskData m_data;
    std::optional<Config::PointBasedTaskConfig> m_config;
    Zandu::EventSubscription m_updated;
};

} // namespace LiveOps::UI
