#pragma once

#include "engine/core/Event.h"

namespace Zandu::Service {

/// The ads facade. Until an ad service is wired in it shows no ads; callers hook its events.
class AdsProvider {
public:
    /// The single facade.
    static AdsProvider& Instance();

    /// Raised each time a rewarded ad has been shown to its end.
    Engine::Event<> onRewardedShowed;
};

} // namespace Zandu::Service
