#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
struct UIMaterial;
} // namespace Engine

namespace LiveOps::UI {

/// One day of the daily reward calendar: its title, its first reward, a background per state, the claimed
/// tick and the claim button, which is live only on the day that can be claimed. It is set up from the model
/// at every opening (`Init`) and keeps nothing across openings.
class DailyRewardView : public Engine::MonoBehaviour {
public:
    /// The day's state.
    enum class State { Waiting = 0, Claimable = 1, Claimed = 2 };

    State m_state = State::Waiting;                ///< set by `Init`
    Engine::Ref<Engine::TextLabel> m_txtName;      ///< "Day N"
    Engine::Ref<Engine::GameObject> m_rewardBox;   ///< the reward block of a day still to come or to claim
    Engine::Ref<Engine::Image> m_imgBoxIcon;       ///< the reward's picture inside the block
    Engine::Ref<Engine::Image> m_imgIcon;          ///< the reward's picture of a claimed day (optional)
    Engine::Ref<Engine::TextLabel> m_txtValue;     ///< "x100", or a duration (optional)
    Engine::Ref<Engine::Image> m_bgWaiting, m_bgClaimable, m_bgClaimed;
    Engine::Ref<Engine::GameObject> m_claimedMark; ///< the tick of a claimed day
    Engine::Ref<Engine::Button> m_btnClaim;
    std::shared_ptr<Engine::UIMaterial> m_fontWaiting, m_fontClaimable, m_fontClaimed; ///< title material per state
    Engine::Color m_fontColorHighlight = Engine::Color::white();                        ///< title colour to come
    Engine::Color m_fontColorNormal = Engine::Color::white();                           ///< title colour claimed
    Engine::Ref<Engine::TextLabel> m_txtCollect;   ///< the collect label of the claimable day
    Config::DailyRewardConfig m_dailyReward;       ///< the day shown; set by `Init`
    std::function<void(const Config::DailyRewardConfig&)> m_onClaim; ///< set by `Init`

    virtual ~DailyRewardView() = default;

    /// Shows `row` in the state its flags give and keeps `onClaim` for the claim button.
    virtual void Init(const Config::DailyRewardConfig& row, bool available, bool claimed,
                      std::function<void(const Config::DailyRewardConfig&)> onClaim);
    /// Redraws the look of the state.
    virtual void Refresh();
    /// The claim button: hands the day to the claim handler.
    void BtnClaim_Pressed();

protected:
    void Start() override;

private:
    bool m_bound = false;
};

/// The seventh day: a description under the reward whose colour follows the state, and a pulse of the
/// reward's picture while the day can be claimed.
class Day7RewardView : public DailyRewardView {
public:
    Engine::Ref<Engine::TextLabel> m_txtDescription;
    Engine::Color m_desColorWaiting = Engine::Color::white(), m_desColorClaimable = Engine::Color::white(),
                  m_desColorClaimed = Engine::Color::white();

    void Init(const Config::DailyRewardConfig& row, bool available, bool claimed,
              std::function<void(const Config::DailyRewardConfig&)> onClaim) override;
    void Refresh() override;
};

} // namespace LiveOps::UI
