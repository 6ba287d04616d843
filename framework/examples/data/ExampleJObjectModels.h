/*
 * Gives each example record its own model class by naming the record type as the argument of
 * `JObjectModel`; the classes add no members, so their behaviour comes entirely from that base.
 */
#pragma once

#include "framework/data/JObjectModel.h"
#include "framework/examples/data/AchievementData.h"
#include "framework/examples/data/DailyRewardData.h"
#include "framework/examples/data/InventoryRpgData.h"

namespace Zandu::Example::Data::JObject {

using Zandu::Data::JObject::JObjectModel;

/// The models of the example records; their hooks do nothing.
class InventoryModel : public JObjectModel<InventoryData<InvItemData>> {};
class InventoryRpgModel : public JObjectModel<InventoryRpgData<InvRPGItemData>> {};
class AchievementModel : public JObjectModel<AchievementData> {};
class DailyRewardModel : public JObjectModel<DailyRewardData> {};

} // namespace Zandu::Example::Data::JObject
