#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/runtime/EventDispatcher.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/controls/JustToggle.h"
#include "framework/ui/controls/SimpleTMPButton.h"
#include "framework/ui/scroll/OptimizedVerticalScrollView.h"
#include "liveops/models/CompetitionData.h"
#include "liveops/models/ModelEvents.h"
#include "screens/leaderboard/LeaderboardRecordView.h"
#include "screens/leaderboard/LeaderboardTopRecordView.h"
#include "screens/menu/MainMenu.h"

namespace LiveOps::UI {

/// The leaderboard page of the home menu, from level 23: the world and country standings by level (a
/// recycling list with the own row pinned below it while the own row is out of sight) and the weekly contest
/// (the podium, the places after it, the week's countdown and, once the week has ended, Claim or Continue).
/// Every standing comes from the competition model; the page keeps only what it shows.
class PageLeaderboard : public SnapScrollPage {
public:
    static constexpr int kUnlockLevel = 23;
    static constexpr const char* kOffline = "Require internet connection!";
    static constexpr const char* kLocked = "Unlock at level {0}!";
    static constexpr const char* kClaim = "Claim";
    static constexpr const char* kContinue = "Continue";
    /// Placement under which the weekly reward popup is shown.
    static constexpr const char* kPlacement = "weekly_contest";

    Engine::Ref<Engine::TextLabel> m_txtConnectionError;            ///< the message shown instead of the content
    Engine::Ref<Engine::GameObject> m_available;                    ///< the content
    Engine::Ref<Zandu::UI::OptimizedVerticalScrollView> m_globalLbScrollView;
    Engine::Ref<LeaderboardRecordView> m_myLeaderboardRecordView;   ///< the pinned own row
    Engine::Ref<Zandu::UI::JustToggle> m_tabWorldLb, m_tabCountryLb;
    Engine::Ref<Engine::TextLabel> m_txtRegionName;                 ///< English name of the player's country
    Engine::Ref<Zandu::UI::JustToggle> m_tabWeeklyLb;
    Engine::Ref<Zandu::UI::JustButton> m_btnWeeklyLbInfo;           ///< hidden: the contest has no introduction yet
    Engine::Ref<Engine::TextLabel> m_txtDuration;                   ///< week countdown; its parent is the box
    std::vector<Engine::Ref<LeaderboardTopRecordView>> m_top3RecordViews;
    Engine::Ref<Zandu::UI::OptimizedVerticalScrollView> m_weeklyLbScrollView;
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnClaimWeekly;      ///< its parent object is the claim area
    /// The world-and-country part and the weekly part, each shown while its tab is on.
    Engine::Ref<Engine::GameObject> m_globalContent, m_weeklyContent;

    /// First show done.
    bool m_initialized = false;
    /// The weekly places after the podium.
    std::vector<Data::LeaderboardRecordData> m_weeklyLeaderboardRecords;
    /// The own row of the world and country lists.
    Data::LeaderboardRecordData m_myRecord;
    std::vector<Data::LeaderboardRecordData> m_globalLeaderboardRecords, m_countryLeaderboardRecords;
    /// Which of the two lists the global list shows (none before the first show).
    std::vector<Data::LeaderboardRecordData>* m_records = nullptr;

    void Show() override;
    /// (world, country, own) from the model for the player's country; nothing below level 23.
    void FetchLeaderboards();
    void RefreshWeeklyContest();
    void RefreshWorldLeaderboard();
    void RefreshCountryLeaderboard();
    /// The record at `index` clamped to the shown list; none for an empty list.
    const Data::LeaderboardRecordData* GetGlobalLeaderboardRecord(int index) const;
    const Data::LeaderboardRecordData* GetWeeklyLeaderboardRecord(int index) const;
    /// The English name of the country with that two-letter code, or "Region".
    static std::string GetCountryNameByCode(const std::string& isoCode);
    /// The weekly claim: the rank's rewards in the gift chest, or on to the next week without any.
    void BtnClaimWeekly_Pressed();
    /// Shows the pinned own row unless a row in sight of the global list holds the own record.
    void UpdateMyRecordVisibility();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitGlobalLeaderboards();
    void ShowStandings(std::vector<Data::LeaderboardRecordData>& list);
    void BindRows(Zandu::UI::OptimizedVerticalScrollView* list, bool weekly);
    void ShowTab(bool weekly);
    Engine::IEnumerator IEWeekCountdown();

    Zandu::EventSubscription m_levelChanged, m_weeklyChanged;
    Engine::Coroutine m_countdown;
    bool m_started = false;
};

} // namespace LiveOps::UI
