#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/ListData.h"
#include "framework/data/ValueData.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

/// One inventory item: its unique id (0 or less: not yet given) and its base id in the catalogue.
struct InvItemData {
    /// Unique id within the inventory.
    std::int32_t id = 0;
    /// The catalogue entry the item is an instance of.
    std::int32_t fk = 0;
    GULMORA_RECORD(id, fk)
    /// Items are equal when every field is.
    friend bool operator==(const InvItemData&, const InvItemData&) = default;
};

/// A role-playing item: quantity, level and rarity after the base fields.
struct InvRPGItemData : InvItemData {
    /// How many of it.
    std::int32_t quantity = 0;
    /// Its level.
    std::int32_t level = 0;
    /// Its rarity.
    std::int32_t rarity = 0;
    GULMORA_RECORD_DERIVED(InvItemData, quantity, level, rarity)
    /// Items are equal when every field is.
    friend bool operator==(const InvRPGItemData&, const InvRPGItemData&) = default;
};

/// An inventory group: the items (child 0), the id counter (1), the freed ids (2) and the ids given
/// automatically and not yet noticed (3).
template <class T>
class InventoryData : public DataGroup {
public:
    /// An inventory group with id `pId`.
    explicit InventoryData(int pId) : DataGroup(pId) {
        m_items = AddData(std::make_unique<ListData<T>>(0));
        m_lastItemId = AddData(std::make_unique<IntegerData>(1, 0));
        m_deletedIds = AddData(std::make_unique<ListData<std::int32_t>>(2));
        m_noticedIds = AddData(std::make_unique<ListData<std::int32_t>>(3));
    }

    /// Number of items.
    int Count() const { return m_items->Count(); }
    /// The item at `index`.
    const T& operator[](int index) const { return (*m_items)[index]; }
    /// Replaces the item at `index` (marks the list changed).
    void Set(int index, T item) { m_items->Set(index, std::move(item)); }

    /// Adds one item, giving it an id when it has none; false ("Id of inventory item must be unique!") for
    /// an id already used.
    virtual bool Insert(T pInvItem) {
        if (!GiveOrCheckId(pInvItem)) return false;
        m_items->Add(pInvItem);
        if (m_lastItemId->Value() < pInvItem.id) m_lastItemId->SetValue(pInvItem.id);
        return true;
    }
    /// Adds the items in order; on the first duplicate nothing is added (ids given to earlier items stay given).
    virtual bool Insert(std::vector<T> pInvItems) {
        std::int32_t largest = 0;
        for (T& item : pInvItems) {
            const bool explicitId = item.id > 0;
            if (!GiveOrCheckId(item)) return false;
            if (explicitId && item.id > largest) largest = item.id;
        }
        for (const T& item : pInvItems) m_items->Add(item);
        if (m_lastItemId->Value() < largest) m_lastItemId->SetValue(largest);
        return true;
    }
    /// Replaces the stored item with the same id; false ("Could not update item, because Id is not found!").
    virtual bool Update(const T& pInvItem) {
        const int index = IndexOf(pInvItem.id);
        if (index < 0) {
            Debug::LogError("Could not update item, because Id is not found!");
            return false;
        }
        m_items->Set(index, pInvItem);
        return true;
    }
    /// Deletes the item with `pInvItem`'s id.
    virtual bool Delete(const T& pInvItem) { return Delete(pInvItem.id); }
    /// Deletes the item with `id`, freeing the id; false ("Could not delete item, because Id is not found!").
    virtual bool Delete(std::int32_t id) {
        const int index = IndexOf(id);
        if (index < 0) {
            Debug::LogError("Could not delete item, because Id is not found!");
            return false;
        }
        m_deletedIds->Add(id);
        m_items->RemoveAt(index);
        return true;
    }
    /// The item at `pIndex`; std::out_of_range outside the items.
    virtual const T& GetItemByIndex(int pIndex) const { return (*m_items)[pIndex]; }
    /// The first item with `pId`; null for `pId` 0 or less or when there is none.
    virtual const T* GetItemById(std::int32_t pId) const {
        if (pId <= 0) return nullptr;
        const int index = IndexOf(pId);
        return index < 0 ? nullptr : &(*m_items)[index];
    }
    /// Takes `pId` out of the noticed ids.
    virtual void RemoveNoticedId(std::int32_t pId) { m_noticedIds->Remove(pId); }
    /// The items whose id is noticed, in inventory order.
    virtual std::vector<T> GetNoticedItems() const {
        std::vector<T> out;
        for (int i = 0; i < Count(); ++i)
            if (m_noticedIds->Contain((*m_items)[i].id)) out.push_back((*m_items)[i]);
        return out;
    }
    /// Exchange sort by id (descending with `des`); every swap writes through the list.
    virtual void SortById(bool des) { ExchangeSort(des, [](const T& item) { return item.id; }); }
    /// Exchange sort by base id.
    virtual void SortByBaseId(bool des) { ExchangeSort(des, [](const T& item) { return item.fk; }); }
    /// Whether an item has the base id `pBaseId`; `pId` gets the first such item's id (0 otherwise).
    virtual bool Exist(std::int32_t pBaseId, std::int32_t& pId) const {
        pId = 0;
        for (int i = 0; i < Count(); ++i)
            if ((*m_items)[i].fk == pBaseId) {
                pId = (*m_items)[i].id;
                return true;
            }
        return false;
    }

    /// The id counter.
    std::int32_t LastItemId() const { return m_lastItemId->Value(); }
    /// The freed ids, in deletion order (null when none were ever freed).
    const std::shared_ptr<std::vector<std::int32_t>>& DeletedIds() const { return m_deletedIds->GetValues(); }
    /// The noticed ids (null when none were ever given).
    const std::shared_ptr<std::vector<std::int32_t>>& NoticedIds() const { return m_noticedIds->GetValues(); }

protected:
    /// Exchange sort over `key`.
    template <class Key>
    void ExchangeSort(bool des, Key key) {
        for (int i = 0; i + 1 < Count(); ++i)
            for (int j = i + 1; j < Count(); ++j) {
                const auto a = key((*m_items)[i]);
                const auto b = key((*m_items)[j]);
                if ((!des && b < a) || (des && a < b)) {
                    T first = (*m_items)[i];
                    m_items->Set(i, (*m_items)[j]);
                    m_items->Set(j, first);
                }
            }
    }

    ListData<T>* m_items = nullptr;
    IntegerData* m_lastItemId = nullptr;
    ListData<std::int32_t>* m_deletedIds = nullptr;
    ListData<std::int32_t>* m_noticedIds = nullptr;

private:
    int IndexOf(std::int32_t id) const {
        for (int i = 0; i < Count(); ++i)
            if ((*m_items)[i].id == id) return i;
        return -1;
    }
    /// Gives an automatic id, or checks an explicit one against the stored items.
    bool GiveOrCheckId(T& item) {
        if (item.id <= 0) {
            m_lastItemId->SetValue(m_lastItemId->Value() + 1);
            const auto& freed = m_deletedIds->GetValues();
            if (freed && !freed->empty()) {
                item.id = freed->back();
                m_deletedIds->RemoveAt(static_cast<int>(freed->size()) - 1);
            } else {
                item.id = m_lastItemId->Value();
            }
            m_noticedIds->Add(item.id);
            return true;
        }
        if (IndexOf(item.id) >= 0) {
            Debug::LogError("Id of inventory item must be unique!");
            return false;
        }
        return true;
    }
};

/// An inventory of role-playing items with sorts and look-ups by rarity, level and quantity.
class InventoryRPGData : public InventoryData<InvRPGItemData> {
public:
    /// An RPG inventory with id `pId`.
    explicit InventoryRPGData(int pId) : InventoryData(pId) {}
    /// Exchange sort by rarity.
    void SortByRarity(bool des) { ExchangeSort(des, [](const InvRPGItemData& i) { return i.rarity; }); }
    /// Exchange sort by level.
    void SortByLevel(bool des) { ExchangeSort(des, [](const InvRPGItemData& i) { return i.level; }); }
    /// Exchange sort by quantity.
    void SortByQuantity(bool des) { ExchangeSort(des, [](const InvRPGItemData& i) { return i.quantity; }); }
    /// The ids of the items of exactly `rarity`, in list order.
    std::vector<std::int32_t> GetItemsByRarity(std::int32_t rarity) const {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < Count(); ++i)
            if ((*this)[i].rarity == rarity) ids.push_back((*this)[i].id);
        return ids;
    }
    /// The ids of the items of at least `rarity`, in list order.
    std::vector<std::int32_t> GetItemsByMinRarity(std::int32_t rarity) const {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < Count(); ++i)
            if ((*this)[i].rarity >= rarity) ids.push_back((*this)[i].id);
        return ids;
    }
};

} // namespace Zandu::Data::KeyValue
