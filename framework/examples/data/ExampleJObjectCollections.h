#pragma once

#include <memory>

#include "framework/data/JObjectDBManager.h"
#include "framework/data/JObjectDataCollection.h"
#include "framework/data/JObjectModel.h"
#include "framework/data/JObjectModelCollection.h"
#include "framework/examples/data/ExampleJObjectData.h"

/// The example records set up twice: once as records with handlers beside them (first generation), once as
/// models that own their records (second generation). Both keep them under the same keys.
namespace Zandu::Example::Data::JObject {

using Zandu::Data::JObject::JObjectDBManager;
using Zandu::Data::JObject::JObjectDBManagerV2;
using Zandu::Data::JObject::JObjectHandler;
using Zandu::Data::JObject::JObjectModel;

/// Keys of the example records.
inline constexpr const char* kInventoryKey = "Inventory";
inline constexpr const char* kInventoryRpgKey = "InventoryRPG";
inline constexpr const char* kAchievementKey = "Achievement";
inline constexpr const char* kDailyRewardKey = "DailyReward";

class ExampleJObjectDataCollection;

// --- first generation: handlers beside their records -----------------------------------------------------------

/// The inventory's logic; its hooks do nothing.
class InventoryHandler : public JObjectHandler<ExampleJObjectDataCollection> {};
/// The role-playing inventory's logic.
class InventoryRPGHandler : public InventoryHandler {};
/// The achievements' logic.
class AchievementHandler : public JObjectHandler<ExampleJObjectDataCollection> {};
/// The daily reward's logic.
class DailyRewardHandler : public JObjectHandler<ExampleJObjectDataCollection> {};

// --- second generation: models that own their records ----------------------------------------------------------

class InventoryModel : public JObjectModel<InventoryData<InvItemData>> {};
class InventoryRpgModel : public JObjectModel<InventoryRpgData<InvRPGItemData>> {};
class AchievementModel : public JObjectModel<AchievementData> {};
class DailyRewardModel : public JObjectModel<DailyRewardData> {};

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

/// The same records as models.
class ExampleJObjectModelCollection : public Zandu::Data::JObject::JObjectModelCollection {
public:
    AchievementModel achievement;
    DailyRewardModel dailyReward;
    InventoryModel inventory;
    InventoryRpgModel inventoryRPG;

    void Load() override;
};

/// The scene's save manager over the records and handlers; it starts on its first frame.
class ExampleJObjectDBManager : public JObjectDBManager<ExampleJObjectDataCollection> {
protected:
    void Start() override { Init(); }
};

/// The scene's save manager over the models; it starts on its first frame and saves on `SaveGameEvent`.
class ExampleJObjectDBManagerV2 : public JObjectDBManagerV2<ExampleJObjectModelCollection> {
protected:
    void Start() override { Init(); }
};

} // namespace Zandu::Example::Data::JObject
