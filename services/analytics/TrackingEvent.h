#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"
#include "engine/core/MonoBehaviour.h"

/// One attribution milestone: the count that reaches it and the event token it sends.
struct AttributionMilestone {
    int32_t count = 0;
    std::string token;
    /// The preference flag that marks a session milestone sent (session milestones only).
    std::string flag;
    GULMORA_RECORD(count, token, flag)
};

/// The settings asset "AttributionMilestones": the event tokens of the attribution account, by milestone.
struct AttributionMilestones : Engine::ScriptableObject {
    std::vector<AttributionMilestone> interstitialsClosed;
    std::vector<AttributionMilestone> rewardedAdsRewarded;
    /// Sessions in one day, during the first seven days of play.
    std::vector<AttributionMilestone> sessionsToday;
    GULMORA_RECORD(interstitialsClosed, rewardedAdsRewarded, sessionsToday)
};

/// Sends attribution milestones: the N-th interstitial closed, the N-th rewarded ad rewarded, and the N-th
/// session of a day during the first seven days of play. The counters live in the preference store
/// ("force_ads_", "reward_ads_") and are written with its next save; a session milestone is flagged and saved
/// at once, so it is sent once for good. The tokens are settings (content/settings/AttributionMilestones.json)
/// and reach the log masked.
class TrackingEvent : public Engine::MonoBehaviour {
public:
    static TrackingEvent* instance;
    static constexpr const char* CPA_COUNT_FULLADS = "force_ads_";
    static constexpr const char* CPA_COUNT_REWARDADS = "reward_ads_";

    /// An interstitial has closed.
    static void CountFullAds();
    /// A rewarded ad has granted its reward.
    static void CountRewardAds();
    /// The save data has finished initialising: the session milestones.
    void OnDataInitialized();
    /// Sends one attribution event with `token`.
    static void AdjustTracking(const std::string& token);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int m_initializedToken = 0;
    Engine::Object* m_dataManager = nullptr;
};
