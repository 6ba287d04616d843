#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/flyin/RewardedAd.h"

namespace Engine {
class TextLabel;
}

namespace Zandu::UI {
class UICircleArranger;
}

namespace LiveOps::UI {

class BurstFX;
class RewardView;

/// What the two reward popups share: the pool of reward views spread out by a circle arranger, the tap
/// hint, the burst of the reveal, and the hand-over of the shown rewards to the fly-ins when the popup
/// hides. The rewards were granted before the popup opened; it only reveals them.
class RewardPopupBase : public Engine::Cloneable<RewardPopupBase, Zandu::UI::PanelController> {
public:
    using Rewards = std::vector<Config::RewardConfig>;

    /// Seconds the revealed rewards rest before the popup takes a tap.
    static constexpr float kRevealRest = 1.0f;

    std::vector<Engine::Ref<RewardView>> m_rewardViews;                ///< the pool; the first is the template of more
    Engine::Ref<Zandu::UI::UICircleArranger> m_rwViewsAlignment;       ///< parent of the shown views
    Engine::Ref<Engine::TextLabel> m_txtTapToOpen;                     ///< the tap hint
    Engine::Ref<BurstFX> m_rewardOpenFx;                               ///< the burst of the reveal
    /// The rewarded ad (empty: the ad facade's).
    RewardedAdFn showRewardedAd;

    RewardPopupBase() = default;
    RewardPopupBase(const RewardPopupBase& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The views shown in this opening, in pool order.
    std::vector<RewardView*> ShownViews() const;
    /// The pool's view shown for the reward at `index` among the shown ones, or null.
    RewardView* RewardViews(std::size_t index) const;

protected:
    /// Hides every pooled view (they keep their old rewards).
    void ReturnViews();
    /// The reveal of `rewards`: sound, burst, a view per reward but skins spread from the centre, a light
    /// haptic, then a rest; `finish` ends it.
    Engine::IEnumerator IEReveal(Rewards rewards, std::function<void()> finish);
    /// Hands the shown rewards and their icons to the fly-ins (reward i flies from icon i).
    void HandOver() const;
    /// Shows or hides `go` (nothing for null).
    static void SetShown(Engine::GameObject* go, bool shown);
    void OnDisable() override;

private:
    bool m_spreadDone = false;
};

} // namespace LiveOps::UI
