#include "game/core/SDKBootstrap.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "framework/utilities/Debug.h"
#include "game/core/SingleInstance.h"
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
        AdsManager::InitMaxSDK(IDsConfig::GetPlatformIDs(platform));
    } catch (const std::runtime_error& e) {
        Engine::Log::Error(std::string("The ad SDK is not started: ") + e.what());
    }
}

} // namespace Quenza::Gulmora
