#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/models/ModelEvents.h"
#include "sdk/store/Store.h"

/// What the tracker needs of a stage that has ended (the stage flow's result, reduced to plain values so that
/// this floor does not depend on the gameplay's records).
struct TrackedLevelEnd {
    enum class LoseReason { None = 0, TimeOut = 1, Exploded = 2 };
    bool isWin = false;
    /// The stage's 0-based index when it opened (not the one a win advances the save to).
    int32_t stageIndex = 0;
    int32_t secondsLeft = 0;
    bool boosterUsed = false;
    bool rewardAdsWatched = false;
    LoseReason loseReason = LoseReason::None;
    int32_t eatenItemsCount = 0;
    /// The level's total edible count.
    int32_t allEdibleCount = 0;
    /// The level's stage time for the two user segments (segment 1 plays the first).
    int32_t durationIAA = 0;
    int32_t durationIAP = 0;
};

/// The game's analytics hub: stage starts and ends, purchase buttons and results, coin, lives and booster
/// changes, and the user properties. The stage flow calls `TrackLoadLevel`, the stage-complete panel
/// `TrackEndLevel` and the purchase buttons `TrackButtonIAP`; it hears the purchase results and the change
/// events itself from `Start` on. One live manager, kept across scenes; a second destroys its own object.
///
/// A stage's end reports the level its start reported, carries no lose reason on a win, and leaves the
/// target share unset for a level without edibles. After a purchase the purchase-segment fields of the
/// player's save record are set and a save is requested, so they outlast the run.
class TrackerManager : public Engine::MonoBehaviour {
public:
    static TrackerManager* instance;

    void TrackLoadLevel(int32_t stageIndex);
    void TrackEndLevel(const TrackedLevelEnd& end);
    void TrackButtonIAP(const std::string& productId);
    void TrackUserProperties();

    void OnIAPSucceed(const std::string& placement, const Sdk::Store::Product& product);
    void OnIAPFailed(const Sdk::Store::Product& product, const std::string& reason);
    void OnCurrencyChanged(const LiveOps::Config::CurrencyChangedEvent& e);
    void OnBoosterChanged(const LiveOps::Config::BoosterChangedEvent& e);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int m_succeedToken = 0;
    int m_failedToken = 0;
    bool m_attached = false;
    Zandu::EventSubscription m_currency, m_booster, m_powerUp;
};
