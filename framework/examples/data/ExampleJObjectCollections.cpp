/*
 * Creates the example records for both generations of the save system. Each `Load` runs its base
 * class's `Load` first and then makes its own four records, under keys the two collections share;
 * a changed key would have to change for both.
 */
#include "framework/examples/data/ExampleJObjectCollections.h"

namespace Zandu::Example::Data::JObject {

void ExampleJObjectDataCollection::Load() {
    JObjectDataCollection::Load();
    using Inventory = InventoryData<InvItemData>;
    // One call gives both the record and its handler, and `std::tie` spreads them over the two
    // members. The next two records get theirs from separate calls.
    std::tie(inventory, inventoryHandler) =
        CreateModel<Inventory, InventoryHandler, ExampleJObjectDataCollection>(kInventoryKey);
    inventoryRpg = CreateJObjectData<InventoryRpgData<InvRPGItemData>>(kInventoryRpgKey);
    inventoryRpgHandler = CreateJObjectHandler<InventoryRPGHandler, ExampleJObjectDataCollection>();
    achievement = CreateJObjectData<AchievementData>(kAchievementKey);
    achievementHandler = CreateJObjectHandler<AchievementHandler, ExampleJObjectDataCollection>();
    std::tie(dailyReward, dailyRewardHandler) =
        CreateModel<DailyRewardData, DailyRewardHandler, ExampleJObjectDataCollection>(kDailyRewardKey);
}

void ExampleJObjectModelCollection::Load() {
    JObjectModelCollection::Load();
    // The model members live in the collection itself, so their addresses are passed to be filled
    // in.
    CreateModel<AchievementData>(&achievement, kAchievementKey);
    CreateModel<DailyRewardData>(&dailyReward, kDailyRewardKey);
    CreateModel<InventoryData<InvItemData>>(&inventory, kInventoryKey);
    CreateModel<InventoryRpgData<InvRPGItemData>>(&inventoryRPG, kInventoryRpgKey);
}

} // namespace Zandu::Example::Data::JObject
