#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/models/CompetitionData.h"
#include "screens/counters/AvatarView.h"
#include "screens/winstreak/SinkAvatar.h"
#include "screens/winstreak/WinStreakRaceSpots.h"

namespace LiveOps::UI {

class PopupWinStreakRaceReward;

/// The win-streak race screen: a ladder of eight levels (0 at the bottom, 7 at the top) on which the player
/// and nine chosen opponents stand. Each opening replays, one step at a time, the stages played since it was
/// last shown (`processedScore` is saved, so a step is replayed once): the avatars that won the step climb a
/// level, those that lost it jump into a pool and sink. Then the race is settled: a finished streak is paid
/// through the reward popup (which closes the screen when it hides); a lost one is closed with the wait
/// before the next race. The replay never reads past the top level, and a streak that reached the goal is
/// paid even if a stage was recorded after it.
///
/// The screen keeps nothing across openings: it reads the competition model each time it shows.
class PanelWinStreakRace : public Engine::Cloneable<PanelWinStreakRace, Zandu::UI::PanelController> {
public:
    /// Levels of the ladder; the top one is the goal's.
    static constexpr int kLevels = 8;
    /// Opponents shown beside the player.
    static constexpr int kShownOpponents = 9;
    /// Jump of an avatar to the next level or into a pool: height in canvas units, length in seconds.
    static constexpr float kJumpPower = 100.0f;
    static constexpr float kJumpDuration = 0.5f;

    Engine::Ref<Zandu::UI::JustButton> m_btnInfo;     ///< opens the introduction (hidden while there is none)
    Engine::Ref<Engine::TextLabel> m_txtDuration;     ///< time left in the race day
    Engine::Ref<Engine::TextLabel> m_txtLevel;        ///< "{steps played}/{goal}"
    Engine::Ref<Engine::TextLabel> m_txtPlayerCount;  ///< participants still in the race at the shown step
    std::vector<Engine::Ref<WinStreakRaceSpots>> m_rtLevels; ///< the ladder's levels 0 to 7
    std::vector<Engine::Ref<AvatarView>> m_playerAvatars;    ///< the avatar pool; item 0 the template
    std::vector<Engine::Ref<SinkAvatar>> m_sinkAvatars;      ///< the pools losers sink into
    Engine::Ref<Zandu::UI::PanelController> m_popupWinStreakRaceInfo; ///< the introduction popup
    Engine::Ref<PopupWinStreakRaceReward> m_popupWinStreakRaceReward; ///< the reward popup
    Engine::Ref<Engine::GameObject> m_goOn;           ///< banner of a player still in the race
    Engine::Ref<Engine::GameObject> m_failed;         ///< banner of a lost attempt
    Engine::Ref<Engine::GameObject> m_tutorial;       ///< the tutorial layer (with a canvas group)
    std::vector<Engine::Ref<AvatarView>> m_tutAvatars; ///< avatars shown on the tutorial pages
    std::vector<Engine::Ref<Engine::GameObject>> m_steps; ///< the tutorial pages in order
    Engine::Ref<Engine::Button> m_btnNextTutorial;    ///< advances the tutorial
    /// Placement that opened the screen (analytics only); the hub sets it.
    std::string showFrom;

    PanelWinStreakRace() = default;
    PanelWinStreakRace(const PanelWinStreakRace& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Stands the chosen avatars on level `score` (clamped to the ladder); levels passed below it hide.
    void SetPlayerSpots(int score);
    /// The `number` pools nearest to world position `position`, nearest first, ties in list order.
    std::vector<SinkAvatar*> GetRandomSinkSpots(Engine::Vector3 position, int number) const;

    // --- read by tests and the hub ---------------------------------------------------------------------
    /// The own record as read at the last opening.
    const Data::LeaderboardRecordData& MyRecord() const { return m_myRecord; }
    /// The own record followed by the chosen opponents.
    const std::vector<Data::LeaderboardRecordData>& SelectedRecords() const { return m_selectedRecords; }
    /// Whether the replay is running.
    bool Animating() const { return m_animating; }

protected:
    void Awake() override;
    void Start() override;
    void AfterShowing() override;
    void AfterHiding() override;

private:
    void ChooseOpponents();
    AvatarView* ObtainAvatar();
    void FreeAvatars();
    int CountAtLeast(int score) const;
    Engine::IEnumerator IELadder();
    Engine::IEnumerator IECountdown();
    Engine::IEnumerator IETutorial();
    void Settle();

    Data::LeaderboardRecordData m_myRecord;
    std::vector<Data::LeaderboardRecordData> m_allRecords;
    std::vector<Data::LeaderboardRecordData> m_selectedRecords;
    std::size_t m_usedAvatars = 0;
    bool m_animating = false;
    bool m_nextPressed = false;
};

} // namespace LiveOps::UI
