#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "screens/race/ParticipantRecordUI.h"

namespace LiveOps::UI {

/// The weekly contest strip under the start popup: the ten participants (the own one marked) and the
/// week's countdown, rebuilt each time it is enabled.
class WeeklyContestBottomUI : public Engine::MonoBehaviour {
public:
    Engine::Ref<Engine::TextLabel> m_txtDuration;
    Engine::Ref<Engine::Transform> m_recordsContainer;
    /// The pooled rows; item 0 is the template.
    std::vector<Engine::Ref<ParticipantRecordUI>> m_records;

    /// Rebuilds the rows from the model's weekly standings.
    void Refresh();
    /// Whether the start popup shows the strip: from level 23, while the week runs or once its reward is taken.
    static bool ShouldShow();

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator IECountdown();
};

/// Builds the strip (hidden) under `parent`, a little below the middle of the start popup's body.
WeeklyContestBottomUI* BuildWeeklyContestBottomUI(Engine::Transform* parent);

} // namespace LiveOps::UI
