#pragma once

#include <cstdint>

#include "engine/json/JsonUtility.h"

/// Save records of the JSON-object save system: an inventory that gives ids, an inventory of role-playing
/// items, achievements and a daily-reward record.
namespace Zandu::Example::Data::JObject {

/// One inventory item.
struct InvItemData {
    /// Unique within its inventory; 0 or less: not given yet (the inventory gives one on insert).
    std::int32_t id = 0;
    /// The id of the item's definition.
    std::int32_t fk = 0;
    GULMORA_RECORD(id, fk)
};

/// A role-playing item: a stack of some level and rarity.
struct InvRPGItemData : InvItemData {
    std::int32_t quantity = 0;
    std::int32_t level = 0;
    std::int32_t rarity = 0;
    GULMORA_RECORD_DERIVED(InvItemData, quantity, level, rarity)
};

} // namespace Zandu::Example::Data::JObject
