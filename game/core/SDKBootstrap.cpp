#include "game/core/SDKBootstrap.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "services/ads/AdsManager.h"

namespace Quenza::Gulmora {

using Fendrel::Data::Configs::IDsConfig;

Engine::Ref<SDKBootstrap> SDKBootstrap::Instance;

void SDKBootstrap::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void SDKBootstrap::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void SDKBootstrap::Start() {
    if (AutoBoot) Boot();
}

void SDKBootstrap::Boot() {
    platform = IDsConfig::Platform::Android;
    try {
        IDsConfig::LogAllIDs();
        AdsManager::InitMaxSDK(IDsConfig::GetPlatformIDs(platform));
    } catch (const std::runtime_error& e) {
        Engine::Log::Error(std::string("The ad SDK is not started: ") + e.what());
    }
}

} // namespace Quenza::Gulmora
