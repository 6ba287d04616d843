#include "services/ads/AdsManager.h"

#include "engine/log/Log.h"

AdsManager& AdsManager::Instance() {
    static AdsManager manager;
    return manager;
}

void AdsManager::InitMaxSDK(const Fendrel::Data::Configs::IDsConfig::PlatformIds& ids) {
    AdsManager& manager = Instance();
    manager.ids = ids;
    manager.initialized = true;
    Engine::Log::Info("Ads: started without an ad-mediation service; no ads are loaded");
}
