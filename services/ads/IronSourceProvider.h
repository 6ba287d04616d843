#pragma once

#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Zandu::Service {

/// A third ad provider's component that was never wired: it keeps its app keys and does nothing. It is no
/// `IAdProvider`, and the facade never chooses it. The first copy is the instance; a second destroys its object.
class IronSourceProvider : public Engine::MonoBehaviour {
public:
    /// The single instance; null before one woke.
    static Engine::Ref<IronSourceProvider> Instance();

    std::string androidAppKey; ///< the provider's app key on Android (a setting of the scene)
    std::string iosAppKey;     ///< the provider's app key on iOS (a setting of the scene)

    /// Does nothing.
    void Init() {}

protected:
    void Awake() override;
    void OnDestroy() override;

    // Kept as the component has them; nothing reads them.
    std::function<void(bool)> m_onRewardedAdCompleted;
    std::function<void()> m_onInterstitialAdCompleted;
    bool m_isBannerLoaded = false;
};

} // namespace Zandu::Service
