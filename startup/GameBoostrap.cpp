/*
 * Runs the game's start-up as one coroutine: texts, platform services, save data with the cloud
 * profile, the update check, then a bounded wait for remote values. Start launches StartupRoutine,
 * which moves the state forward through SetInitState and yields to InitFirebaseAsync and
 * InitGameDataAsync for the slow parts. Service calls go through Guard, so one that throws is
 * logged and the next step still runs. Callbacks set the two answered flags, which the waiting
 * loops poll.
 */
#include "startup/GameBoostrap.h"

#include <exception>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "framework/utilities/Debug.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/config/RemoteConfigCollection.h"
#include "liveops/localization/LocalizationsManager.h"
#include "services/cloud/ZFirebase.h"
#include "services/cloud/ZFirebaseAnalytics.h"
#include "services/cloud/ZFirebaseRemote.h"
#include "services/gameservices/GameServices.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps {

Engine::Ref<GameBoostrap> GameBoostrap::m_Instance;

const char* ToString(GameBoostrap::InitState state) {
    switch (state) {
    case GameBoostrap::InitState::WaitForOnline: return "WaitForOnline";
    case GameBoostrap::InitState::InitServices: return "InitServices";
    case GameBoostrap::InitState::InitPlayerData: return "InitPlayerData";
    case GameBoostrap::InitState::CheckNewVersion: return "CheckNewVersion";
    case GameBoostrap::InitState::Finished: return "Finished";
    }
    // Reached for a value that no case covers, so callers building log text never get a null
    // pointer.
    return "?";
}

// The steps that use these functions test them first, so one left empty is logged and skipped.
StartupPlatformCalls StartupPlatformCalls::Default() {
    StartupPlatformCalls calls;
    calls.initGameServices = [] { Zandu::Service::GameServices::Init(nullptr); };
    // Nobody waits for the store or the update check: their tasks run on by themselves.
    calls.initStore = [](const StoreCatalogue& catalogue) {
        if (auto* iap = Zandu::Service::IAPManager::Instance()) iap->Init(catalogue, nullptr).Forget();
    };
    calls.showInAppUpdate = [](bool forceUpdate) { Zandu::Service::GameServices::ShowInAppUpdate(forceUpdate).Forget(); };
    return calls;
}

void GameBoostrap::Awake() {
    // The first object to wake keeps the role; a later one removes its own game object.
    if (GameBoostrap* other = m_Instance.Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    m_Instance = this;
}

void GameBoostrap::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the object in charge.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void GameBoostrap::Start() {
    // A duplicate that is still alive when Start is called must not run a second start-up.
    if (m_Instance.Get() != this) return;
    Engine::Application::SetTargetFrameRate(60);
    // Without the developer log only failures reach the engine log: a service that fails at start-up must
    // still say so, so errors pass as well as exceptions.
    if (!Zandu::Debug::Enabled()) Engine::Log::SetFilter(Engine::LogLevel::Error);
    StartCoroutine(StartupRoutine());
}

void GameBoostrap::SetInitState(InitState state) {
    if (state == m_curInitState) return;
    // States are compared by their order in the enum, so a new state has to be declared at the
    // place where it runs.
    if (state < m_curInitState) {
        Engine::Log::Error(std::string("GameBoostrap: the start-up does not go back from ") + ToString(m_curInitState) + " to " +
                           ToString(state));
        return;
    }
    // Stored before the callback, so a listener that reads the current state sees the new one.
    m_curInitState = state;
    if (onInitStateChanged) onInitStateChanged(state);
}

// Covers only what the step throws while it is being called. Callbacks that run later are outside
// it, which is why those in InitFirebaseAsync call Guard again.
void GameBoostrap::Guard(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("GameBoostrap: ") + what + " failed and is skipped: " + e.what());
    } catch (...) {
        Engine::Log::Error(std::string("GameBoostrap: ") + what + " failed and is skipped");
    }
}

StoreCatalogue GameBoostrap::BuildCatalogue(const std::vector<Config::ShopItemConfig>& shopItems) {
    StoreCatalogue catalogue;
    // The first registration of an id wins: a shop pack named "removeads" stays consumable.
    for (const Config::ShopItemConfig& item : shopItems)
        if (!item.PackId().empty()) catalogue.try_emplace(item.PackId(), StoreProductType::Consumable);
    // Packs with the ids "p1", "p1" and "" give three entries: p1, removeads and piggy_bank. An
    // empty shop table still gives the last two.
    catalogue.try_emplace("removeads", StoreProductType::NonConsumable);
    catalogue.try_emplace("piggy_bank", StoreProductType::Consumable);
    return catalogue;
}

void GameBoostrap::InitIAP() {
    const auto* config = Config::DataConfigCollection::Instance();
    const StoreCatalogue catalogue = BuildCatalogue(config ? config->shopItems : std::vector<Config::ShopItemConfig>{});
    if (!platformCalls.initStore) {
        Engine::Log::Error("GameBoostrap: no store; the catalogue of " + std::to_string(catalogue.size()) +
                           " products is not registered");
        return;
    }
    // The capture by reference is enough because Guard runs the step before it returns.
    Guard("the store start", [&] { platformCalls.initStore(catalogue); });
}

Engine::IEnumerator GameBoostrap::InitFirebaseAsync() {
    // Both flags are cleared before the services start, since a callback that comes at once would
    // otherwise have its answer wiped.
    m_cloudAnswered = false;
    m_remoteAnswered = false;
    auto* config = Config::DataConfigCollection::Instance();
    auto onCloud = [this, config](bool available) {
        // Set first, so the wait below ends even if a later step of this callback fails.
        m_cloudAnswered = true;
        if (!available) Engine::Log::Error("GameBoostrap: the cloud services are unavailable; remote values start from their defaults");
        Guard("the remote configuration start", [&] {
            if (!config || !config->remote) {
                Engine::Log::Error("GameBoostrap: no remote-configuration table; remote values are not fetched");
                // No fetch will follow, so the flag is set here to spare StartupRoutine its full
                // wait.
                m_remoteAnswered = true;
                return;
            }
            Zandu::Service::IRemoteConfig* source = config->remote;
            // The answer is what ends the wait below, fetched or failed: offline it comes at once.
            Zandu::Service::ZFirebaseRemote::Init(source->GetDefaultValues(), [this, source](bool) {
                Zandu::Service::ZFirebaseRemoteValues values;
                Guard("reading the remote values", [&] { source->LoadRemoteValues(values); });
                // Stands outside the guarded read, so values that fail to load still end the wait.
                m_remoteAnswered = true;
            });
        });
        Guard("the analytics user id", [] { Zandu::Service::ZFirebaseAnalytics::SetUserId(Engine::SystemInfo::deviceUniqueIdentifier()); });
    };
    if (Zandu::Service::ZFirebase::Initialized) {
        // Started already in this run: the check would not call back again.
        onCloud(true);
        co_return;
    }
    Guard("the cloud services start", [&] { Zandu::Service::ZFirebase::Init(onCloud); });
    const float started = Engine::Time::unscaledTime();
    while (!m_cloudAnswered) {
        // Unscaled time keeps the limit in real seconds even when game time is slowed or paused.
        if (Engine::Time::unscaledTime() - started >= cloudCheckWaitSeconds) {
            Engine::Log::Error("GameBoostrap: the cloud services did not answer; going on without them");
            // Ends the waiting only; nothing here cancels the start that is still pending.
            break;
        }
        co_yield nullptr;
    }
}

Engine::IEnumerator GameBoostrap::InitGameDataAsync() {
    DBManager* db = dbManager.Get();
    if (!db) {
        Engine::Log::Error("GameBoostrap: no save manager; the save data is not loaded");
        co_return;
    }
    // Comes before the download because the profile is compared with the local records.
    Guard("the save data", [db] { db->Init(); });
    // Stays empty if starting the download throws, and then there is nothing to wait for.
    std::optional<Engine::Task<bool>> download;
    Guard("the cloud profile download", [&] { download.emplace(db->DownloadThenImportCloudDataAsync()); });
    if (download) co_yield *download;
}

Engine::IEnumerator GameBoostrap::StartupRoutine() {
    // 1. Texts, in the player's stored language (or the device's on a first start): a stored choice is kept.
    co_yield LocalizationsManager::InitAsync(LocalizationsManager::GetSystemLanguage());

    // 2. The platform services.
    SetInitState(InitState::WaitForOnline);
    // Nothing is awaited between these two states, so an offline start goes on as well.
    SetInitState(InitState::InitServices);
    if (platformCalls.initGameServices) Guard("the game services start", platformCalls.initGameServices);
    else Engine::Log::Error("GameBoostrap: no game services; skipped");
    co_yield InitFirebaseAsync();
    // Follows the cloud step whether that was answered or timed out, and does not wait for the
    // store itself.
    InitIAP();

    // 3. The save data and the cloud profile.
    SetInitState(InitState::InitPlayerData);
    co_yield InitGameDataAsync();

    // 4. The update check, then the remote values (bounded).
    SetInitState(InitState::CheckNewVersion);
    if (platformCalls.showInAppUpdate) Guard("the update check", [this] { platformCalls.showInAppUpdate(false); });
    else Engine::Log::Error("GameBoostrap: no update check; skipped");
    const float waitStart = Engine::Time::unscaledTime();
    // An earlier fetch, an answer or the time limit ends the wait. The answered flag covers a
    // failed fetch, and the limit counts from here, not from the start of the fetch.
    while (!Zandu::Service::ZFirebaseRemote::Fetched && !m_remoteAnswered &&
           Engine::Time::unscaledTime() - waitStart < remoteConfigWaitSeconds)
        co_yield nullptr;
    // Also reached after a timeout, so listeners cannot take fetched remote values for granted.
    SetInitState(InitState::Finished);
}

} // namespace LiveOps
