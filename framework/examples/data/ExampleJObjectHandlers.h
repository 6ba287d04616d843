#pragma once

#include "framework/data/JObjectModel.h"

namespace Zandu::Example::Data::JObject {

class ExampleJObjectDataCollection;

using Zandu::Data::JObject::JObjectHandler;

/// The inventory's logic; its hooks do nothing.
class InventoryHandler : public JObjectHandler<ExampleJObjectDataCollection> {};
/// The role-playing inventory's logic.
class InventoryRPGHandler : public InventoryHandler {};
/// The achievements' logic.
class AchievementHandler : public JObjectHandler<ExampleJObjectDataCollection> {};
/// The daily reward's logic.
class DailyRewardHandler : public JObjectHandler<ExampleJObjectDataCollection> {};

} // namespace Zandu::Example::Data::JObject
