#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/models/CompetitionData.h"

namespace LiveOps::UI {

class PanelRace;

/// A lane's reward slot, shown once the round is over for places 1 to 3: the chest, the place's badge, and
/// the claim button on the player's own lane.
struct RaceLaneUI_Reward {
    Engine::Ref<Engine::GameObject> root;       ///< the slot itself
    Engine::Ref<Engine::Image> imgBg;           ///< background
    std::shared_ptr<Engine::Sprite> myRwBg;     ///< background of the own lane
    std::shared_ptr<Engine::Sprite> otherRwBg;  ///< background of the other lanes
    Engine::Ref<Zandu::UI::JustButton> btnClaim;
    Engine::Ref<Engine::Image> imgChest;
    Engine::Ref<Engine::GameObject> txtClaim;   ///< "Claim", shown when claiming is possible
    Engine::Ref<Engine::Image> imgRank;
};

/// One lane of the race screen: a car that runs from the start line to the goal line by score, the name
/// plate and avatar of its participant, the place badge and, after the round, the reward slot.
class RaceLaneUI : public Engine::Cloneable<RaceLaneUI, Engine::MonoBehaviour> {
public:
    Engine::Ref<PanelRace> m_panelRace;         ///< the owning screen
    Engine::Ref<Engine::Image> m_imgRank;
    std::vector<std::shared_ptr<Engine::Sprite>> m_sptRanks;  ///< badges of places 1, 2, 3
    Engine::Ref<Engine::Image> m_imgCar;
    std::shared_ptr<Engine::Sprite> m_sptPlayerCar, m_sptNpcCar;
    Engine::Ref<Engine::Image> m_imgName;
    std::shared_ptr<Engine::Sprite> m_sptPlayerName, m_sptNpcName;
    Engine::Ref<Engine::TextLabel> m_txtScore;
    Engine::Ref<Engine::TextLabel> m_txtPlayerName;
    Engine::Ref<Engine::RectTransform> m_carStartPoint;  ///< the car's place at score 0
    Engine::Ref<Engine::RectTransform> m_carGoalPoint;   ///< the car's place at the goal
    std::vector<std::shared_ptr<Engine::Sprite>> m_sptChests; ///< chests of places 1, 2, 3
    Engine::Ref<Engine::Image> m_imgAvatar;      ///< the participant's avatar picture
    Engine::Ref<Engine::Image> m_imgAvatarFrame; ///< and its big frame
    RaceLaneUI_Reward m_reward;
    int m_score = 0;          ///< last score given to SetScore
    int m_maxScore = 0;       ///< last goal given to SetScore
    float m_fillAmount = 0.0f; ///< the car's place on the track: 0 at the start, 1 at the goal

    RaceLaneUI() = default;
    RaceLaneUI(const RaceLaneUI& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Fills the lane from a standings row; `maxScore` is the round's goal.
    void Init(const Data::LeaderboardRecordData& record, int maxScore);
    /// Moves the car to `score` of `maxScore`: at once for a small step or a score of 0, else tweened at one
    /// second per whole track (at least 0.1 s).
    void SetScore(int score, int maxScore);
    /// The badge and the chest of `rank`; none outside places 1 to 3.
    std::pair<std::shared_ptr<Engine::Sprite>, std::shared_ptr<Engine::Sprite>> GetRankIcons(int rank) const;
    /// The score the car stands at now.
    float FillingScore() const { return m_fillAmount * static_cast<float>(m_maxScore); }

protected:
    void OnDestroy() override;

private:
    /// Puts the car at `amount` of the track.
    void PlaceCar(float amount);
};

} // namespace LiveOps::UI
