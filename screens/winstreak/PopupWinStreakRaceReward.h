#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/layout/Alignment.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/models/CompetitionData.h"
#include "screens/counters/AvatarView.h"
#include "screens/counters/CurrencyView.h"

namespace LiveOps::UI {

/// The reward of a finished win streak: the player among the other finishers (at most nine of them shown),
/// the share of coins each gets, and its own coin counter, into which the coins fly when it closes. The
/// coins are granted before it shows; it only reveals them.
class PopupWinStreakRaceReward : public Engine::Cloneable<PopupWinStreakRaceReward, Zandu::UI::PanelController> {
public:
    /// Other finishers looked at for avatars (the first ones of the list).
    static constexpr int kOtherAvatars = 9;
    /// Sound of the arriving coins.
    static constexpr int kSfxCoinCollect = 4;
    /// Longest wait for the coins' flight before the popup closes anyway, seconds of real time.
    static constexpr float kLongestFlight = 5.0f;

    Engine::Ref<Engine::TextLabel> m_txtMessage;
    Engine::Ref<AvatarView> m_myPlayerAva;
    Engine::Ref<Zandu::UI::HorizontalAlignmentUI> m_otherPlayerAvatarsContainer;
    std::vector<Engine::Ref<AvatarView>> m_otherPlayerAvatars; ///< pooled; item 0 the template
    /// The popup's own coin counter; made on the first frame in `m_coinViewSlot` when the template has none.
    Engine::Ref<CurrencyView> m_coinView;
    Engine::Ref<Engine::Transform> m_coinViewSlot;
    Engine::Ref<Engine::Image> m_rwCoin;       ///< the reward coin icon the coins fly from
    Engine::Ref<Engine::TextLabel> m_txtRwCoin;
    int m_coinReward = 0;                      ///< coins each finisher got
    std::vector<Data::LeaderboardRecordData> m_records; ///< the finishers in standing order

    PopupWinStreakRaceReward() = default;
    PopupWinStreakRaceReward(const PopupWinStreakRaceReward& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Keeps the coins and the finishers, then redraws.
    void Init(int coinReward, std::vector<Data::LeaderboardRecordData> records);
    using PanelController::Init;
    /// Fills the avatars, the message and the coin amount.
    void Refresh();

protected:
    void Awake() override;
    void AfterShowing() override;
    /// The coins fly into the counter first, then the popup closes.
    Engine::IEnumerator IE_HideFX() override;
};

} // namespace LiveOps::UI
