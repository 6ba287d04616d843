#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"
#include "startup/DBManager.h"
#include "sdk/store/Store.h"

namespace LiveOps {

/// How a store product is sold (consumable: coin packs, bundles, the piggy bank; non-consumable: ad removal).
using StoreProductType = Sdk::Store::ProductType;

/// The store catalogue the start-up registers: product id to product type.
using StoreCatalogue = std::map<std::string, StoreProductType>;

/// The platform calls of the start-up, each optional: an absent one is logged and skipped, as a failing one
/// is. `Default()` makes the game's own (tests script their own).
struct StartupPlatformCalls {
    /// The game services' sign-in, the purchase manager's start and the store's update check.
    static StartupPlatformCalls Default();
    /// Signs in to the game services (no callback; not awaited).
    std::function<void()> initGameServices;
    /// Starts the store purchases with the catalogue (no callback; not awaited).
    std::function<void(const StoreCatalogue&)> initStore;
    /// Starts the store's update check (`forceUpdate` false; not awaited).
    std::function<void(bool forceUpdate)> showInAppUpdate;
};

/// The splash scene's start-up manager: texts, game services, cloud services with remote configuration and
/// analytics, the store catalogue, the save data with the cloud profile, the update check, and a bounded
/// wait for the remote values. It publishes its progress as states that only move forward, which the splash
/// screen shows and waits for.
///
/// It never blocks the main thread (every wait is a frame-stepped check) and always reaches `Finished`: a
/// service that fails or is absent is logged and skipped; the cloud check is bounded too; the wait for the
/// remote values ends as soon as the fetch has answered (fetched or failed, as offline), or after
/// `remoteConfigWaitSeconds`. The texts load in the player's stored language (or the device's on a first
/// start), never overwriting a stored choice.
class GameBoostrap : public Engine::Cloneable<GameBoostrap, Engine::MonoBehaviour> {
public:
    /// The start-up states, in order.
    enum class InitState : int32_t { WaitForOnline = 0, InitServices = 1, InitPlayerData = 2, CheckNewVersion = 3, Finished = 4 };

    /// The single instance; null before one has awoken.
    static GameBoostrap* Instance() { return m_Instance.Get(); }

    /// The save manager, set before the scene starts (the game's data manager).
    Engine::Ref<DBManager> dbManager;
    /// The one listener of state changes (a plain assignment replaces the earlier listener).
    std::function<void(InitState)> onInitStateChanged;
    /// The platform calls of the start-up.
    StartupPlatformCalls platformCalls = StartupPlatformCalls::Default();
    /// Longest wait for the remote values, in unscaled seconds.
    float remoteConfigWaitSeconds = 10.0f;
    /// Longest wait for the cloud services' check, in unscaled seconds (the check answers on the next frame).
    float cloudCheckWaitSeconds = 10.0f;

    /// The current state (`WaitForOnline` at creation).
    InitState CurInitState() const { return m_curInitState; }
    /// Stores `state` and announces it, unless it is the current one or would move the states back.
    void SetInitState(InitState state);

    /// The catalogue of `shopItems`: each non-empty pack id as consumable in table order, then "removeads"
    /// as non-consumable and "piggy_bank" as consumable when the table has not named them.
    static StoreCatalogue BuildCatalogue(const std::vector<Config::ShopItemConfig>& shopItems);
    /// Registers the catalogue of the design tables with the store (not awaited).
    void InitIAP();
    /// Starts the cloud services and waits for their answer; then starts remote configuration with the
    /// shipped defaults and sets the analytics user id to the device id.
    Engine::IEnumerator InitFirebaseAsync();
    /// Initialises the save data, then waits for the cloud profile's download and import.
    Engine::IEnumerator InitGameDataAsync();
    /// Whether the remote values' fetch has answered in this start-up (fetched or failed).
    bool RemoteConfigAnswered() const { return m_remoteAnswered; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator StartupRoutine();
    /// Runs `step`; a throw is logged with `what` and the start-up goes on.
    static void Guard(const char* what, const std::function<void()>& step);

    static Engine::Ref<GameBoostrap> m_Instance;
    InitState m_curInitState = InitState::WaitForOnline;
    bool m_cloudAnswered = false;
    bool m_remoteAnswered = false;
};

/// The state's name, e.g. "InitServices".
const char* ToString(GameBoostrap::InitState state);

} // namespace LiveOps
