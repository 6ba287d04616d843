#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/examples/data/InventoryData.h"

namespace Zandu::Example::Data::JObject {

/// An inventory of role-playing items, with sorts and look-ups by rarity, level and quantity.
template <class T = InvRPGItemData>
    requires std::derived_from<T, InvRPGItemData>
class InventoryRpgData : public InventoryData<T> {
public:
    static constexpr std::string_view StaticTypeName = "InventoryRpgData";
    std::string_view TypeName() const override { return StaticTypeName; }

    void SortByRarity(bool des) { this->ExchangeSort(des, [](const T& item) { return item.rarity; }); }
    void SortByLevel(bool des) { this->ExchangeSort(des, [](const T& item) { return item.level; }); }
    void SortByQuantity(bool des) { this->ExchangeSort(des, [](const T& item) { return item.quantity; }); }
    /// The ids of the items of exactly `pRarity`, in list order.
    std::vector<std::int32_t> GetItemsByRarity(std::int32_t pRarity) const {
        return Ids([pRarity](const T& item) { return item.rarity == pRarity; });
    }
    /// The ids of the items of at least `pRarity`, in list order.
    std::vector<std::int32_t> GetItemsByMinRarity(std::int32_t pRarity) const {
        return Ids([pRarity](const T& item) { return item.rarity >= pRarity; });
    }

private:
    template <class Pred>
    std::vector<std::int32_t> Ids(Pred pred) const {
        std::vector<std::int32_t> ids;
        for (const T& item : this->items)
            if (pred(item)) ids.push_back(item.id);
        return ids;
    }
};

} // namespace Zandu::Example::Data::JObject
