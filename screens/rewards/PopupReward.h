#pragma once

#include "screens/rewards/RewardPopupBase.h"

namespace LiveOps::UI {

/// The plain reveal of rewards already granted: they pop out of the centre, and a tap closes the popup, whose
/// rewards then fly to their counters. Locked from `Init` until the reveal ends.
class PopupReward : public Engine::Cloneable<PopupReward, RewardPopupBase> {
public:
    PopupReward() = default;
    PopupReward(const PopupReward& other) : Cloneable(other) {}

    /// Reveals `rewards` (now when shown, else once shown).
    void Init(const Rewards& rewards);
    using PanelController::Init;
    /// The rewards of this opening.
    const Rewards& rewards() const { return m_rewards; }

protected:
    void OnEnable() override;
    void AfterHiding() override;

private:
    void StartReveal();
    Rewards m_rewards;
    bool m_showedRewards = false;
};

} // namespace LiveOps::UI
