#pragma once

#include <memory>

#include "framework/data/JObjectDataCollection.h"
#include "framework/examples/data/ExampleJObjectHandlers.h"
#include "framework/examples/data/ExampleJObjectKeys.h"
#include "framework/examples/data/ExampleJObjectModels.h"

namespace Zandu::Example::Data::JObject {

/// The records and their handlers. `Load` makes them, after the session record, in the order
/// inventory, role-playing inventory, achievements, daily reward; none has a default record.
class ExampleJObjectDataCollection : public Zandu::Data::JObject::JObjectDataCollection {
public:
    /// Model assets a scene may set beside the records; this collection does not use them.
    InventoryModel* inventoryModel = nullptr;
    InventoryRpgModel* inventoryRpgModel = nullptr;
    AchievementModel* achievementModel = nullptr;
    DailyRewardModel* dailyRewardModel = nullptr;

    std::shared_ptr<InventoryData<InvItemData>> inventory;
    InventoryHandler* inventoryHandler = nullptr;
    std::shared_ptr<InventoryRpgData<InvRPGItemData>> inventoryRpg;
    InventoryRPGHandler* inventoryRpgHandler = nullptr;
    std::shared_ptr<AchievementData> achievement;
    AchievementHandler* achievementHandler = nullptr;
    std::shared_ptr<DailyRewardData> dailyReward;
    DailyRewardHandler* dailyRewardHandler = nullptr;

    void Load() override;
};

} // namespace Zandu::Example::Data::JObject
