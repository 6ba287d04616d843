#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"
#include "framework/ui/scroll/OptimizedVerticalScrollView.h"
#include "liveops/models/CompetitionData.h"
#include "screens/leaderboard/LeaderboardRecordView.h"

namespace LiveOps::UI {

/// The daily tournament's panel: the day's standings (the model's generated opponents and the player) in a
/// recycling list, the player's own row below it, the day's countdown, and once the day is over Claim (or
/// Continue on a place without a reward).
class PanelDailyTournament : public Engine::Cloneable<PanelDailyTournament, Zandu::UI::PanelController> {
public:
    Engine::Ref<Zandu::UI::JustButton> m_btnInfo;
    Engine::Ref<Zandu::UI::PanelController> m_popupIntroduction; ///< the tournament's introduction
    Engine::Ref<Zandu::UI::OptimizedVerticalScrollView> m_scrollView;
    Engine::Ref<LeaderboardRecordView> m_myRecordView;
    Engine::Ref<Engine::TextLabel> m_txtDuration;  ///< the day's time left
    Engine::Ref<Zandu::UI::JustButton> m_btnClaim; ///< after the day: Claim or Continue
    Engine::Ref<Engine::TextLabel> m_txtClaim;     ///< the claim button's label
    /// The standings shown, best first.
    std::vector<Data::LeaderboardRecordData> m_records;

    PanelDailyTournament() = default;
    PanelDailyTournament(const PanelDailyTournament& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Redraws the standings, the own row and the claim area from the model.
    void Refresh();
    /// Claims a finished day's reward (or only closes on a place without one).
    void BtnClaim_Pressed();

protected:
    void Start() override;
    void OnEnable() override;

private:
    Engine::IEnumerator IECountdown();
};

} // namespace LiveOps::UI
