#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::Data {
class RewardModel;
}

namespace LiveOps::UI {

/// The free gift's scene references.
struct FreeRewardView {
    Engine::Ref<Engine::Image> imgReward;
    Engine::Ref<Engine::TextLabel> txtReward;
    Engine::Ref<Zandu::UI::JustButton> btnCollect; ///< shown once the free gift is back
    Engine::Ref<Engine::TextLabel> txtCountdown;   ///< hh:mm:ss until it is back
};

/// One ad gift's scene references; view j shows row j + 1 of the online reward table.
struct AdRewardView {
    Engine::Ref<Engine::Image> imgReward;
    Engine::Ref<Engine::TextLabel> txtReward;
    Engine::Ref<Zandu::UI::JustButton> btnCollect; ///< watch an ad for it: the next gift, its hour over
    Engine::Ref<Engine::TextLabel> txtWait;        ///< hh:mm:ss of the hour between two gifts; its parent is the wait block
    Engine::Ref<Engine::Button> btnLock;           ///< the padlock of a gift further on
    Engine::Ref<Engine::GameObject> claimed, available, waiting; ///< the three state looks
};

/// The online rewards: a free gift that comes back 30 minutes after each claim, then ad gifts claimed in
/// order, each for a rewarded ad watched to its end, an hour apart; the set renews every 24 hours. The reward
/// model holds the table, the countdowns and the order, and grants each gift once; this popup draws them and
/// redraws on every change. While an ad runs every collect button is inactive.
class PopupAdRewards : public Engine::Cloneable<PopupAdRewards, Zandu::UI::PanelController> {
public:
    /// Placement of the claims and of the rewarded ad.
    static constexpr const char* kPlacement = "online_bonus";
    /// The clock before the renewal countdown.
    static constexpr const char* kClock = " <size=66><sprite name=\"ic_clock\"/></size> ";

    Data::RewardModel* m_rewardModel = nullptr; ///< the reward model; null: the save collection's
    FreeRewardView m_rewardView;
    std::vector<AdRewardView> m_adRewardViews;
    Engine::Ref<Engine::TextLabel> m_txtRefreshCountdown; ///< "Refresh in" and the time to the renewal

    PopupAdRewards() = default;
    PopupAdRewards(const PopupAdRewards& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Redraws every gift from the model and restarts the countdowns.
    void Refresh();
    /// Claims gift `index` (0 free, else after a rewarded ad) and shows it in the hub's reward popup.
    void CollectReward(int index);
    /// Whether a rewarded ad asked for is still running.
    bool AdPending() const { return m_adPending; }

    /// "x{0}" with the value, or the duration of an infinite-lives gift.
    static std::string ValueText(const Config::RewardConfig& reward);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AfterShowing() override;
    void AfterHiding() override;

private:
    Data::RewardModel* Model() const;
    Engine::IEnumerator IE_Countdown();
    /// Claims and shows: the steps after the ad.
    void Claim(int index);

    Zandu::EventSubscription m_changed;
    Engine::Coroutine m_countdown;
    bool m_adPending = false;
    bool m_bound = false;
};

/// Builds the popup under `parent` (the hub's object), hidden, with one view per ad gift of the table.
PopupAdRewards* BuildPopupAdRewards(Engine::Transform* parent);

} // namespace LiveOps::UI
