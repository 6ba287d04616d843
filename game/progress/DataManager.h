#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/level/Database.h"
#include "game/play/StageRecords.h"
#include "liveops/config/ConfigEvents.h"
#include "liveops/models/ModelEvents.h"
#include "game/progress/UserSegmentSettings.h"
#include "startup/DBManager.h"

namespace Quenza::Gulmora {

/// The game's save manager: the save manager with the cloud profile, plus everything that ties stage play
/// to the save models. It takes every stage result into the models and saves at once, switches the pause
/// and quit saves off while a stage is played, mirrors the booster and power-up stocks into the shared
/// variables the stage buttons use, counts quest progress from the meta-game events, and sorts the player
/// into an attribution group. A single scene object: a second copy destroys its own object.
///
/// The result handler, in this order: the stage and its stars (a win only; a loss never touches the star
/// table or the stage reached, and a won replay of an earlier stage keeps the stage reached and the better
/// stars); on a win the race, weekly contest and win-streak race scores, 200 coins into the piggy bank, the
/// win quests and the stage's coins (placement "win"); on a loss the win-streak race loss and the
/// continuous-win task reset; then the eaten
/// items, revives, collection items and play time; then a save at once.
class DataManager : public LiveOps::DBManager {
public:
    /// Coins a won stage puts into the piggy bank.
    static constexpr int32_t PiggyBankPerWin = 200;
    /// Tries of the install-campaign look-up, and game seconds between two.
    static constexpr int CampaignTries = 6;
    /// Game seconds between two campaign look-ups.
    static constexpr float CampaignRetrySeconds = 2.0f;

    /// The single instance, or null.
    static DataManager* Instance() { return m_Instance.Get(); }

    // --- scene settings (set before `Init`) ---
    std::shared_ptr<Database> database; ///< the stage catalogue
    std::shared_ptr<ScriptableEventCompleteStageParameter> m_enterGamePlaySE; ///< null: a stage is entered; a record: back home
    std::shared_ptr<ScriptableEventCompleteStageParameter> m_completeStageSE; ///< stage results
    std::shared_ptr<ScriptableEventCompleteStageParameter> m_loseStageSE;     ///< a loss, before the lose panel
    std::shared_ptr<IntVariable> m_sizeBoosterCount = std::make_shared<IntVariable>("sizeBoosterCount");       ///< size booster stock
    std::shared_ptr<IntVariable> m_magnetBoosterCount = std::make_shared<IntVariable>("magnetBoosterCount");   ///< magnet booster stock
    std::shared_ptr<IntVariable> m_navigationBoosterCount = std::make_shared<IntVariable>("navigationBoosterCount"); ///< navigation booster stock
    std::shared_ptr<IntVariable> m_freezeBoosterCount = std::make_shared<IntVariable>("freezeBoosterCount");   ///< freeze booster stock
    std::shared_ptr<IntVariable> m_expPowerUpCount = std::make_shared<IntVariable>("expPowerUpCount");         ///< experience power-up stock
    std::shared_ptr<IntVariable> m_timePowerUpCount = std::make_shared<IntVariable>("timePowerUpCount");       ///< time power-up stock
    std::shared_ptr<ScriptableEventInt> m_activePowerUpSE = std::make_shared<ScriptableEventInt>("activePowerUp"); ///< 0-based power-up used
    std::shared_ptr<ScriptableEventInt> m_activeBoosterSE = std::make_shared<ScriptableEventInt>("activeBooster"); ///< 0-based booster used
    /// The install's campaign name, or none without an attribution record; unset: the attribution service's.
    std::function<std::optional<std::string>()> attributionCampaign;
    /// The user-segment settings of the remote configuration, read at each segmentation (empty: defaults).
    UserSegmentSource userSegmentSettings;

    // --- operations ---
    /// Loads the save and wires the channels, variables and events; true the first time only.
    bool Init() override;
    /// Sorts the player into an attribution group and runs the daily counters.
    void SegmentUser();
    /// Copies the power-up's stock into its shared variable.
    void SyncSOAP(LiveOps::IDs::PowerUp powerUp);
    /// Copies the booster's stock into its shared variable.
    void SyncSOAP(LiveOps::IDs::Booster booster);
    /// Copies the stocks of the claimed boosters and power-ups into their variables.
    void SyncSOAP(const std::vector<LiveOps::Config::RewardConfig>& rewards);
    /// Reads the install campaign: true when an attribution record was there.
    bool GetCampaignInfo();
    /// Calls `GetCampaignInfo` up to `CampaignTries` times, `CampaignRetrySeconds` apart, until it succeeds.
    Engine::IEnumerator IE_LoadCampaignInfo();
    /// Applies a stage result to the save models and saves at once; true when the save wrote the records.
    bool OnCompleteStage(const std::shared_ptr<CompleteStageParameter>& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged(const LiveOps::Config::CurrencyChangedEvent& e);
    void OnPowerUpChanged(const LiveOps::Config::PowerUpChangedEvent& e);
    void OnRewardsClaimed(const LiveOps::Config::RewardsClaimedEvent& e);
    void OnNewDayStarted(const Zandu::Data::JObject::NewDayStartedEvent& e);
    void RecordStage(const CompleteStageParameter& e);
    void SetGroup(int32_t group);
    void Unsubscribe();

    static Engine::Ref<DataManager> m_Instance;
    std::vector<std::function<void()>> m_unsubscribe;
    int m_rewardedToken = 0;
};

} // namespace Quenza::Gulmora
