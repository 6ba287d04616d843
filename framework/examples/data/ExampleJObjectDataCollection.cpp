/*
 * Sets up the first-generation records and their handlers once the base class has loaded its own
 * part. Each record gets its own save key, and each handler is created with this collection as its
 * type argument.
 */
#include "framework/examples/data/ExampleJObjectDataCollection.h"

#include <tuple>

namespace Zandu::Example::Data::JObject {

void ExampleJObjectDataCollection::Load() {
    JObjectDataCollection::Load();
    using Inventory = InventoryData<InvItemData>;
    // `std::tie` unpacks the returned pair straight into the two fields, record first and handler
    // second.
    std::tie(inventory, inventoryHandler) =
        CreateModel<Inventory, InventoryHandler, ExampleJObjectDataCollection>(kInventoryKey);
    inventoryRpg = CreateJObjectData<InventoryRpgData<InvRPGItemData>>(kInventoryRpgKey);
    inventoryRpgHandler = CreateJObjectHandler<InventoryRPGHandler, ExampleJObjectDataCollection>();
    achievement = CreateJObjectData<AchievementData>(kAchievementKey);
    achievementHandler = CreateJObjectHandler<AchievementHandler, ExampleJObjectDataCollection>();
    std::tie(dailyReward, dailyRewardHandler) =
        CreateModel<DailyRewardData, DailyRewardHandler, ExampleJObjectDataCollection>(kDailyRewardKey);
}

} // namespace Zandu::Example::Data::JObject
