#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI {

class RaceLaneUI;

/// The race screen: one lane per participant of the round (four opponents and the player), the round's
/// countdown and a message about the round. It keeps no race state: it draws the competition model's
/// standings each time it is enabled, closes a lost finished round by showing it, and claims a won one.
class PanelRace : public Engine::Cloneable<PanelRace, Zandu::UI::PanelController> {
public:
    /// The lanes, in the order of the model's standings list.
    std::vector<Engine::Ref<RaceLaneUI>> m_lanes;
    Engine::Ref<Engine::TextLabel> m_txtDuration;   ///< round countdown; its parent is the countdown box
    Engine::Ref<Zandu::UI::JustButton> m_btnInfo;   ///< opens the race introduction
    Engine::Ref<Zandu::UI::PanelController> m_popupRaceIntro;
    Engine::Ref<Engine::TextLabel> m_txtMessage;    ///< the round's message
    /// Where the screen was opened from (analytics only).
    std::string showFrom;

    PanelRace() = default;
    PanelRace(const PanelRace& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Fills every lane from the model's standings and sets the message.
    void Refresh();
    /// Claims the own lane's reward of `rank` in round `round`: closes the screen, grants, shows the chest
    /// popup and, once it hides, the join popup.
    void ClaimRewards(int round, int rank, const Data::LeaderboardRecordData& record);
    /// Closes the screen; a closed round then offers the next one through the join popup.
    void Back() override;
    /// The message for a round in `state` with the player at `rank` and `goal` stages to win.
    static std::string MessageFor(Data::RaceRoundData::State_ state, int rank, int goal);

protected:
    void Start() override;
    void OnEnable() override;
    void AfterShowing() override;
    void AfterHiding() override;

private:
    Engine::IEnumerator IECountdown();
};

} // namespace LiveOps::UI
