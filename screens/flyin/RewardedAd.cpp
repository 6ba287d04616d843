/*
 * Picks who plays a rewarded ad and hands the `done` callback over to that one side by move.
 */
#include "screens/flyin/RewardedAd.h"

#include "services/ads/AdsProvider.h"

namespace LiveOps::UI {

void ShowRewardedAd(const RewardedAdFn& show, const std::string& placement, std::function<void(bool)> done) {
    if (show) show(placement, std::move(done));
    else Zandu::Service::AdsProvider::Instance().ShowRewardedAd(placement, std::move(done));
}

} // namespace LiveOps::UI
