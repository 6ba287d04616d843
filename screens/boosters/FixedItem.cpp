/*
 * Decides when an item may be offered for a rewarded ad and which save model the buttons work on.
 */
#include "screens/boosters/FixedItem.h"

#include "game/progress/UserAttributionConfig.h"
#include "liveops/models/SaveDataCollection.h"

namespace Quenza::Gulmora {

// The limit is exclusive: with 3 a day, counts 0 to 2 pass and 3 fails.
bool RewardedItemOffered(const LiveOps::Data::PlayerData& player, const UserAttributionConfigScenario& scenario) {
    return scenario.booster_rwad_enable == 1 && player.rwAdBoosterCount < scenario.booster_rwad_limit_daily;
}

LiveOps::Data::PlayerModel& ButtonPlayerModel(LiveOps::Data::PlayerModel* model) {
    return model ? *model : LiveOps::Data::SaveDataCollection::Instance()->player;
}

} // namespace Quenza::Gulmora
