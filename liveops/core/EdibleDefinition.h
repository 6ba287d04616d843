#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/json/JsonUtility.h"
#include "liveops/core/Picture.h"

namespace Quenza::Gulmora {

/// The collection pack an edible belongs to.
enum class CollectionPackType : int32_t {
    Miscs = 0,
    Coins = 1,
    Boosters = 2,
    Traps = 3,
    Fruits = 4,
    Vegetables = 5,
    Sushi = 6,
    Cakes = 7,
    Drinks = 8,
    Bomb = 98,
    Weekly = 99,
};

/// Game settings; only the item-set enumeration is in use.
class GameSettings {
public:
    /// The item set of an edible; `POWER_UP`, `COIN` and `OTHER_ITEMS` mark pickups that never fall asleep.
    enum class FallingItemSetType : int32_t {
        ASIAN_FOOD = 0,
        CAKES = 1,
        FRUITS = 2,
        TOYS = 3,
        VEGETABLES = 4,
        SCHOOL_SUPPLIES = 5,
        DRINKS = 6,
        FASTFOOD = 7,
        TASTY_PASTRY = 8,
        POOL_PARTY = 9,
        SPORTS = 10,
        BREAKFAST = 11,
        CANDY = 12,
        WINTER = 13,
        FIREPLACE = 14,
        CHRISTMAS = 15,
        COLLECTION = 98,
        POWER_UP = 99,
        COIN = 100,
        OTHER_ITEMS = 101,
        ALL = 102,
    };
};

/// One kind of edible: the catalogue entry that layouts, missions, the swap map and the collection name by
/// `id`. A settings asset per kind.
class EdibleDefinition : public Engine::ScriptableObject {
public:
    /// Address of the edible's object template.
    std::string prefabAssetReference;
    /// The edible id used in layouts, missions and the swap table.
    std::string id;
    /// The edible's family (not read by the game).
    std::string familyId;
    /// The edible's picture on screens (missions, loading, results).
    LiveOps::Config::Picture icon;
    /// Size, measured against the hole's level.
    int32_t size = 0;
    /// Experience given when swallowed.
    int32_t xp = 0;
    /// The collection pack it belongs to.
    CollectionPackType packType = CollectionPackType::Miscs;
    /// Its item set.
    GameSettings::FallingItemSetType setType = GameSettings::FallingItemSetType::ASIAN_FOOD;
    /// Coin value (not read by the game).
    int32_t coinValue = 0;
    GULMORA_RECORD(prefabAssetReference, id, familyId, icon, size, xp, packType, setType, coinValue)
};

} // namespace Quenza::Gulmora
