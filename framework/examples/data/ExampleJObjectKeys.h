#pragma once

/// The example records set up twice: once as records with handlers beside them (first generation), once as
/// models that own their records (second generation). Both keep them under the same keys.
namespace Zandu::Example::Data::JObject {

/// Keys of the example records.
inline constexpr const char* kInventoryKey = "Inventory";
inline constexpr const char* kInventoryRpgKey = "InventoryRPG";
inline constexpr const char* kAchievementKey = "Achievement";
inline constexpr const char* kDailyRewardKey = "DailyReward";

} // namespace Zandu::Example::Data::JObject
