#pragma once

#include <functional>
#include <string>

namespace LiveOps::UI {

/// Shows a rewarded ad for `placement` and answers, once, whether it was watched to the end.
using RewardedAdFn = std::function<void(const std::string& placement, std::function<void(bool earned)> done)>;

/// Runs `show` when set, else the ad facade's rewarded ad.
void ShowRewardedAd(const RewardedAdFn& show, const std::string& placement, std::function<void(bool)> done);

} // namespace LiveOps::UI
