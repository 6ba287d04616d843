#include "game/core/SDKBootstrap.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "framework/utilities/Debug.h"
#include "game/core/SingleInstance.h"
#include "game/progress/ABTestManager.h"
#include "services/ads/AdsManager.h"

namespace Quenza::Gulmora {

using Fendrel::Data::Configs::IDsConfig;

Engine::Ref<SDKBootstrap> SDKBootstrap::Instance;

void SDKBootstrap::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    DontDestroyOnLoad(gameObject());
}

void SDKBootstrap::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void SDKBootstrap::Start() {
    if (AutoBoot) Boot();
}

void SDKBootstrap::Boot() {
    platform = IDsConfig::Platform::Android;
    try {
        // The id dump is for developers: it goes to the log only while the developer log is on.
        if (Zandu::Debug::Enabled()) IDsConfig::LogAllIDs();
        // The ad manager reads the game's A/B rules through these; it sits on a floor below the game.
        AdsManager::rules.interCooldown = [] { return ABTestManager::CurrentScenario().inter_cooldown; };
        AdsManager::rules.canShowInterstitial = [](AdsManager::Position position, int level) {
            return ABTestManager::CurrentCanShowInterstitial(static_cast<IntertitialPosition>(position), level);
        };
        AdsManager::rules.bannerValue = [] { return ABTestManager::CurrentBanner(); };
        AdsManager::InitMaxSDK(IDsConfig::GetPlatformIDs(platform));
    } catch (const std::runtime_error& e) {
        Engine::Log::Error(std::string("The ad SDK is not started: ") + e.what());
    }
}

} // namespace Quenza::Gulmora
