/*
 * Holds the models by value and passes their addresses to the base class in `Load`, so those
 * pointers are good only while the collection stays in place.
 */
#pragma once

#include "framework/data/JObjectModelCollection.h"
#include "framework/examples/data/ExampleJObjectKeys.h"
#include "framework/examples/data/ExampleJObjectModels.h"

namespace Zandu::Example::Data::JObject {

/// The same records as models.
class ExampleJObjectModelCollection : public Zandu::Data::JObject::JObjectModelCollection {
public:
    AchievementModel achievement;
    DailyRewardModel dailyReward;
    InventoryModel inventory;
    InventoryRpgModel inventoryRPG;

    void Load() override;
};

} // namespace Zandu::Example::Data::JObject
