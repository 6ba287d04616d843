#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/core/MonoBehaviour.h"
#include "game/progress/ABTest.h"
#include "game/progress/UserAttributionConfig.h"
#include "liveops/config/RemoteConfigRecords.h"
#include "liveops/models/PlayerModel.h"

namespace Quenza::Gulmora {

/// The tests' keys, flags and defaults: the settings asset "ABTestManager".
struct ABTestSettings : Engine::ScriptableObject {
    ABTest<LiveOps::Config::BombConfig> BombFeature;     ///< bomb spawn settings (read by no stage step)
    ABTest<int32_t> NewStageTimeLimitFeature;            ///< stage time limit variant (read by no stage step)
    ABTest<int32_t> CameraAngleFeature;                  ///< camera angle variant (read by no stage step)
    ABTest<UserAttributionConfig> UserAttribution;       ///< the attribution scenarios
    ABTest<int32_t> Banner;                              ///< the banner shows while above 0
    ABTest<int32_t> Spike;                               ///< spike variant (read by no stage step)
    GULMORA_RECORD(BombFeature, NewStageTimeLimitFeature, CameraAngleFeature, UserAttribution, Banner, Spike)
};

/// The remotely switchable test values and, above all, the attribution scenarios: the monetisation settings
/// of the player's attribution group. A single scene object kept across scenes; its tests start from the
/// settings' defaults and, once remote configuration has been fetched and activated, every enabled test
/// takes its remote value and every disabled one its default.
///
/// Readers that may run without the manager (a screen in a test scene, a stage before the services) use the
/// static `Current...` forms: with no manager they answer from the settings' defaults.
class ABTestManager : public Engine::Cloneable<ABTestManager, Engine::MonoBehaviour> {
public:
    /// The single instance.
    static Engine::Ref<ABTestManager> Instance;

    ABTest<LiveOps::Config::BombConfig> BombFeature;     ///< bomb spawn settings
    ABTest<int32_t> NewStageTimeLimitFeature;            ///< stage time limit variant
    ABTest<int32_t> CameraAngleFeature;                  ///< camera angle variant
    ABTest<UserAttributionConfig> UserAttribution;       ///< the attribution scenarios
    ABTest<int32_t> Banner;                              ///< the banner shows while above 0
    ABTest<int32_t> Spike;                               ///< spike variant
    /// The player's save model, whose group picks the scenario; none: the save collection's.
    LiveOps::Data::PlayerModel* playerModel = nullptr;

    /// Tests as the settings asset "ABTestManager" gives them (built-in defaults without one).
    ABTestManager();

    // --- fetch --------------------------------------------------------------------------------------
    /// Every test in order: `Init`, then `Fetch` when enabled, else `ResetDefaults`; then the four design
    /// switches follow the scenario of the player's group at this moment.
    void OnRemoteConfigFetched();

    // --- readers ------------------------------------------------------------------------------------
    /// The player's attribution group (0 without a player record).
    int32_t CurrentGroup() const;
    /// The scenario of the player's current group.
    const UserAttributionConfigScenario& GetScenario() const;
    /// Whether an interstitial may show at `position` after stage index `level` (never while the remote
    /// `fullads_enable` is 0).
    bool CanShowInterstitial(IntertitialPosition position, int32_t level) const;
    /// The end-of-stage coin multiplier: the scenario's, 1 when below 2.
    int32_t MultipleEndGameCoin() const;
    /// Items per rewarded-ad purchase of a booster or power-up: the scenario's, 3 when 0 or less.
    int32_t RewardedADBoosterValue() const;

    /// `GetScenario` of the instance; the settings' default scenario for the group without one.
    static const UserAttributionConfigScenario& CurrentScenario();
    /// `CanShowInterstitial` of the instance, or of the settings' defaults without one.
    static bool CurrentCanShowInterstitial(IntertitialPosition position, int32_t level);
    /// `MultipleEndGameCoin` of the instance, or of the settings' defaults.
    static int32_t CurrentMultipleEndGameCoin();
    /// `RewardedADBoosterValue` of the instance, or of the settings' defaults.
    static int32_t CurrentRewardedADBoosterValue();
    /// `Banner.Value` of the instance, or the settings' default.
    static int32_t CurrentBanner();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<IABTest*> m_ABTests;
    int m_fetchedToken = 0;
};

} // namespace Quenza::Gulmora
