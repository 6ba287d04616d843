/*
 * Resolves what the stage screens need from outside: a member that is set wins, and an empty one
 * falls back to the shared save collection, A/B manager or ads facade. Nothing is cached, so a
 * member set later takes effect at the next call.
 */
#include "screens/stage/StageScreenServices.h"

#include <cmath>

#include "game/progress/ABTestManager.h"
#include "liveops/models/SaveDataCollection.h"
#include "services/ads/AdsProvider.h"

namespace Quenza::Gulmora {

LiveOps::Data::PlayerModel* StageScreenServices::PlayerModel() const {
    if (player) return player;
    LiveOps::Data::SaveDataCollection* collection = LiveOps::Data::SaveDataCollection::Instance();
    // The pointer leads into the collection, which keeps ownership, so callers must not delete it.
    return collection ? &collection->player : nullptr;
}

LiveOps::Data::PlayerData* StageScreenServices::Player() const {
    LiveOps::Data::PlayerModel* model = PlayerModel();
    return model ? model->data.get() : nullptr;
}

LiveOps::Data::CompetitionModel* StageScreenServices::Competition() const {
    if (competition) return competition;
    LiveOps::Data::SaveDataCollection* collection = LiveOps::Data::SaveDataCollection::Instance();
    return collection ? &collection->competition : nullptr;
}

UserAttributionConfigScenario StageScreenServices::Scenario() const {
    return scenario ? scenario() : ABTestManager::CurrentScenario();
}

bool StageScreenServices::CanShowInterstitial(IntertitialPosition position, int level) const {
    return canShowInterstitial ? canShowInterstitial(position, level)
                               : ABTestManager::CurrentCanShowInterstitial(position, level);
}

bool StageScreenServices::ShowRewardedAd(const std::string& placement, std::function<void(bool)> earned) const {
    // A replacement's answer is passed on as it is. It has to be false when no callback will
    // follow, since the lose panel keeps its ad button off until one comes.
    if (showRewardedAd) return showRewardedAd(placement, std::move(earned));
    Zandu::Service::AdsProvider& ads = Zandu::Service::AdsProvider::Instance();
    // Without a ready ad the facade only shows its message and never answers, so nothing may wait for it.
    if (!ads.IsRewardedVideoAvailable()) {
        ads.ShowRewardedAd(placement, nullptr);
        return false;
    }
    ads.ShowRewardedAd(placement, std::move(earned));
    return true;
}

void StageScreenServices::ShowInterstitial(const std::string& placement) const {
    if (showInterstitial) showInterstitial(placement);
    else Zandu::Service::AdsProvider::Instance().ShowInterstitial(placement);
}

bool StageScreenServices::InfiniteLives() const {
    const LiveOps::Data::PlayerData* data = Player();
    // A missing player record counts as limited lives.
    return data && data->liveInfDuration > 0;
}

// For example, 3 coins at 1.5 make 4.5 and give 4, while 5 coins at 1.5 make 7.5 and give 8.
int MultipliedCoins(int coins, float multiplier) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(static_cast<double>(coins) * static_cast<double>(multiplier)));
}

} // namespace Quenza::Gulmora
