#pragma once

#include "engine/core/MonoBehaviour.h"
#include "framework/ui/settings/IDsConfig.h"

namespace Quenza::Gulmora {

/// Starts the ad SDK with the platform's identifiers; one instance survives scene loads.
class SDKBootstrap : public Engine::Cloneable<SDKBootstrap, Engine::MonoBehaviour> {
public:
    /// The single instance.
    static Engine::Ref<SDKBootstrap> Instance;
    /// Boots at scene start.
    bool AutoBoot = true;
    /// The platform whose identifiers are used.
    Fendrel::Data::Configs::IDsConfig::Platform platform = Fendrel::Data::Configs::IDsConfig::Platform::Android;

    /// Logs the identifiers and starts the ads manager with the platform's record.
    void Boot();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace Quenza::Gulmora
