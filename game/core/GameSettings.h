#pragma once

#include <cstdint>

namespace Quenza::Gulmora {

/// A level's hardness class, set by the authors.
enum class LevelHardness : int32_t {
    Normal = 0,     ///< an ordinary stage
    NormalPlus = 1, ///< a little harder
    Hard = 2,       ///< hard
    ExtraHard = 3,  ///< very hard
    BreakTime = 4,  ///< a relaxed stage between hard ones
};

/// The collection pack an edible belongs to.
enum class CollectionPackType : int32_t {
    Miscs = 0,       ///< ordinary edibles
    Coins = 1,       ///< coins
    Boosters = 2,    ///< booster pickups
    Traps = 3,       ///< traps
    Fruits = 4,      ///< fruits
    Vegetables = 5,  ///< vegetables
    Sushi = 6,       ///< sushi
    Cakes = 7,       ///< cakes
    Drinks = 8,      ///< drinks
    Bomb = 98,       ///< bombs
    Weekly = 99,     ///< the weekly collection's special items
};

namespace LevelGeneratorSlot {
/// The size class of a block: blocks trade places only within their class.
enum class SlotSize : int32_t {
    Big = 0,        ///< 20 × 20 footprint
    Medium = 1,     ///< 16 × 16 footprint
    Small = 2,      ///< 10 × 10 footprint
    ExtraSmall = 3, ///< no footprint drawn
    None = 4,       ///< no class
};
} // namespace LevelGeneratorSlot

namespace GameSettings {
/// The item set an edible belongs to; the last few mark pickups that never fall asleep.
enum class FallingItemSetType : int32_t {
    ASIAN_FOOD = 0,      ///< Asian food
    CAKES = 1,           ///< cakes
    FRUITS = 2,          ///< fruits
    TOYS = 3,            ///< toys
    VEGETABLES = 4,      ///< vegetables
    SCHOOL_SUPPLIES = 5, ///< school supplies
    DRINKS = 6,          ///< drinks
    FASTFOOD = 7,        ///< fast food
    TASTY_PASTRY = 8,    ///< pastry
    POOL_PARTY = 9,      ///< pool party
    SPORTS = 10,         ///< sports
    BREAKFAST = 11,      ///< breakfast
    CANDY = 12,          ///< candy
    WINTER = 13,         ///< winter
    FIREPLACE = 14,      ///< fireplace
    CHRISTMAS = 15,      ///< Christmas
    COLLECTION = 98,     ///< collection items
    POWER_UP = 99,       ///< power-up pickups
    COIN = 100,          ///< coins
    OTHER_ITEMS = 101,   ///< other pickups
    ALL = 102,           ///< every set
};
} // namespace GameSettings

} // namespace Quenza::Gulmora
