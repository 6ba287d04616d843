#pragma once

#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::Data::JObject {
class SessionModel;
}

namespace LiveOps::Data {
class RewardModel;
}

namespace LiveOps::UI {

class DailyRewardView;

/// The daily reward calendar: seven days from the reward model, today's claimable, the time to the next
/// day. A claim closes the calendar and opens the chest popup with the day's rewards, doubling offered for a
/// rewarded ad. The hub fills it from the model at every opening (`Init`); it keeps nothing of its own, and
/// once hidden it leaves the stack to whatever is on top.
class PopupDailyReward : public Engine::Cloneable<PopupDailyReward, Zandu::UI::PanelController> {
public:
    /// Placement of the chest popup that shows a claim.
    static constexpr const char* kPlacement = "daily_reward";

    Data::RewardModel* m_rewardModel = nullptr;                 ///< null: the save collection's
    Zandu::Data::JObject::SessionModel* m_sessionModel = nullptr; ///< null: the save collection's
    Engine::Ref<Engine::TextLabel> m_txtRefreshIn;              ///< "Refresh in" and the time to the next day
    std::vector<Engine::Ref<DailyRewardView>> m_dailyRewardViews; ///< one per calendar day, in order
    Engine::Ref<Zandu::UI::PanelController> m_popupReward;       ///< the chest popup of a claim
    /// Set by the hub: the hub queued the popup by itself.
    bool isAutoShowed = false;

    PopupDailyReward() = default;
    PopupDailyReward(const PopupDailyReward& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    using PanelController::Init;
    /// Sets every day from the calendar: its row, whether it is today's and whether it is claimed.
    void Init(const std::vector<Config::DailyRewardConfig>& rows, const std::vector<bool>& claimed,
              const std::optional<Config::DailyRewardConfig>& today);
    /// `Init` with the reward model's calendar (nothing below level 11), marked as opened by the hub itself
    /// or not: what the hub does at every opening.
    void InitFromModel(bool autoShowed);
    /// Claims `row` and shows it in the chest popup.
    void OnClaim(const Config::DailyRewardConfig& row);

protected:
    void OnEnable() override;
    void AfterShowing() override;
    void AfterHiding() override;

private:
    Data::RewardModel* Model() const;
    Engine::IEnumerator IE_Countdown();
};

/// Seconds until the next local day, as the session model counts them.
float SecondsTillNextDay(const Zandu::Data::JObject::SessionModel* session);

/// Builds the popup under `parent` (the hub's object), hidden, with seven day views.
PopupDailyReward* BuildPopupDailyReward(Engine::Transform* parent);

} // namespace LiveOps::UI
