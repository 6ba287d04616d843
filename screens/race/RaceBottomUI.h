#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "screens/race/ParticipantRecordUI.h"

namespace LiveOps::UI {

/// The race strip under the start popup and the pause panel: the round's five participants (the own one
/// marked) and its countdown while a round runs or awaits its reward, else a Join button and the race
/// week's countdown. Rebuilt each time it is enabled.
class RaceBottomUI : public Engine::Cloneable<RaceBottomUI, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::TextLabel> m_txtDuration;
    Engine::Ref<Engine::Transform> m_recordsContainer;
    /// The pooled rows; item 0 is the template.
    std::vector<Engine::Ref<ParticipantRecordUI>> m_records;
    Engine::Ref<Engine::GameObject> m_joinContainer;  ///< holds the join button
    Engine::Ref<Zandu::UI::JustButton> m_btnJoin;
    /// Seconds until the race week ends (local clock), counted down once a second.
    int m_duration = 0;

    RaceBottomUI() = default;
    RaceBottomUI(const RaceBottomUI& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Rebuilds the rows and the join area.
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::IEnumerator IECountdown();
};

/// Builds the strip (hidden) under `parent`, along the bottom of the popup it belongs to.
RaceBottomUI* BuildRaceBottomUI(Engine::Transform* parent);

} // namespace LiveOps::UI
