#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "screens/rewards/RewardPopupBase.h"

namespace Sdk::Skeletal {
class SkeletonGraphic;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// A chest the player taps open; it then reveals its rewards (granted by whoever opened the popup) and may
/// offer to double them for a rewarded ad watched to the end. States: closed (locked) → opening (the chest's
/// "open" animation runs; its event "open" ends it) → revealing (locked) → offer (doubling and skip buttons)
/// or done (close button and tap hint) → closed by a tap. The doubling grants a copy of the rewards once
/// more and shows the doubled values; the rewards it was given are never changed.
class PopupRewardChest : public Engine::Cloneable<PopupRewardChest, RewardPopupBase> {
public:
    /// Seconds after which the chest opens by itself; 0 or less never.
    float m_autoOpenAfter = 0.0f;
    Engine::Ref<Sdk::Skeletal::SkeletonGraphic> m_animChest; ///< the chest: "idle", "open" and its event "open"
    std::string chestSkin = "default";                          ///< the chest's look
    Engine::Ref<Zandu::UI::JustButton> m_btnX2Reward;           ///< doubles for a rewarded ad
    Engine::Ref<Zandu::UI::JustButton> m_btnSkipX2;             ///< declines the doubling

    PopupRewardChest() = default;
    PopupRewardChest(const PopupRewardChest& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Prepares a closed chest of `rewards`; `canX2` offers the doubling; `placement` names the opening and
    /// its rewarded ad.
    void Init(const Rewards& rewards, bool canX2, const std::string& placement);
    using PanelController::Init;
    /// Opens the closed chest, closes the opened one (once unlocked); nothing while it opens or an ad runs.
    void Back() override;
    /// Asks for the doubling ad.
    void BtnX2Reward_Pressed();

    bool Opened() const { return m_opened; }
    bool Opening() const { return m_opening; }
    bool CanX2() const { return m_canX2; }
    bool AdPending() const { return m_adPending; }
    const std::string& Placement() const { return m_placement; }
    /// The rewards shown (doubled after a doubling).
    const Rewards& RewardCfgs() const { return m_rewardCfgs; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void BeforeShowing() override;
    void AfterHiding() override;

private:
    void StartOpening();
    void OnOpened();
    void FinishReveal();
    bool m_opened = false;
    bool m_opening = false;
    bool m_canX2 = false;
    bool m_adPending = false;
    float m_autoOpenCountdown = 0.0f;
    std::string m_placement;
    Rewards m_rewardCfgs;
};

} // namespace LiveOps::UI
