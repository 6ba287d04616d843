/*
 * Connects the collection's four member models to their save keys after the base class has loaded;
 * `CreateModel` receives the address of a model that already exists.
 */
#include "framework/examples/data/ExampleJObjectModelCollection.h"

namespace Zandu::Example::Data::JObject {

void ExampleJObjectModelCollection::Load() {
    JObjectModelCollection::Load();
    CreateModel<AchievementData>(&achievement, kAchievementKey);
    CreateModel<DailyRewardData>(&dailyReward, kDailyRewardKey);
    CreateModel<InventoryData<InvItemData>>(&inventory, kInventoryKey);
    CreateModel<InventoryRpgData<InvRPGItemData>>(&inventoryRPG, kInventoryRpgKey);
}

} // namespace Zandu::Example::Data::JObject
