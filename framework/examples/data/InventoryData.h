#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/data/JObjectData.h"
#include "framework/examples/data/InvItemData.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Example::Data::JObject {

/// An inventory of T: the items, the highest id given, the ids freed by deletions (reused last first) and
/// the ids the player has not looked at yet.
template <class T>
    requires std::derived_from<T, InvItemData>
class InventoryData : public Zandu::Data::JObject::JObjectData {
public:
    std::vector<T> items;
    std::int32_t lastItemId = 0;
    std::vector<std::int32_t> freedIds;
    std::vector<std::int32_t> noticedItemIds;
    ZANDU_JOBJECT_DATA(InventoryData, items, lastItemId, freedIds, noticedItemIds)

    static constexpr const char* kDuplicateId = "Id of inventory item must be unique!";

    /// Number of items.
    int Count() const { return static_cast<int>(items.size()); }
    /// The item at a list position.
    T& operator[](int index) { return items.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return items.at(static_cast<std::size_t>(index)); }

    /// Adds an item, giving it an id when it has none. False, with nothing changed, when its id is taken.
    virtual bool Insert(T pInvItem) { return Insert(std::vector<T>{std::move(pInvItem)}); }
    /// Adds the items in order, giving ids to those without. When any id would be taken twice (by an item
    /// already there or by another of the batch) nothing is added and no id is used up.
    virtual bool Insert(std::vector<T> pInvItems) {
        std::int32_t last = lastItemId;
        std::vector<std::int32_t> freed = freedIds;
        std::vector<std::int32_t> given;
        std::vector<std::int32_t> batch;
        for (T& item : pInvItems) {
            if (item.id <= 0) {
                item.id = NextId(last, freed, batch);
                given.push_back(item.id);
            }
            if (Contains(batch, item.id) || GetItemById(item.id) != nullptr) {
                Debug::LogError(kDuplicateId);
                return false;
            }
            batch.push_back(item.id);
        }
        lastItemId = last;
        freedIds = std::move(freed);
        noticedItemIds.insert(noticedItemIds.end(), given.begin(), given.end());
        for (T& item : pInvItems) {
            lastItemId = std::max(lastItemId, item.id);
            items.push_back(std::move(item));
        }
        return true;
    }
    /// Replaces the item with the same id; false when there is none.
    virtual bool Update(const T& pInvItem) {
        T* stored = Find(pInvItem.id);
        if (stored == nullptr) {
            Debug::LogError("Could not update item, because Id is not found!");
            return false;
        }
        *stored = pInvItem;
        return true;
    }
    /// The record's own Delete (the whole record) stays callable beside the item ones.
    using JObjectData::Delete;
    /// Deletes the item with `pInvItem`'s id.
    virtual bool Delete(const T& pInvItem) { return Delete(pInvItem.id); }
    /// Deletes the item with `id` and frees the id (it stays among the noticed ids); false when there is none.
    virtual bool Delete(std::int32_t id) {
        auto it = std::find_if(items.begin(), items.end(), [id](const T& item) { return item.id == id; });
        if (it == items.end()) {
            Debug::LogError("Could not delete item, because Id is not found!");
            return false;
        }
        items.erase(it);
        freedIds.push_back(id);
        return true;
    }
    /// The item at a list position.
    virtual const T& GetItemByIndex(int pIndex) const { return (*this)[pIndex]; }
    /// The item with `pId`; null for an id of 0 or less or one that is not there.
    virtual const T* GetItemById(std::int32_t pId) const {
        if (pId <= 0) return nullptr;
        return const_cast<InventoryData*>(this)->Find(pId);
    }
    /// The player has seen the item `pId`.
    virtual void RemoveNoticedId(std::int32_t pId) { std::erase(noticedItemIds, pId); }
    /// The items the player has not seen yet, in list order.
    virtual std::vector<T> GetNoticedItems() const {
        std::vector<T> out;
        for (const T& item : items)
            if (Contains(noticedItemIds, item.id)) out.push_back(item);
        return out;
    }
    /// Sorts by id, ascending or (with `des`) descending.
    virtual void SortById(bool des) { ExchangeSort(des, [](const T& item) { return item.id; }); }
    /// Sorts by the definition's id.
    virtual void SortByBaseId(bool des) { ExchangeSort(des, [](const T& item) { return item.fk; }); }
    /// True, with the first such item's id in `pId`, when an item has the definition `pBaseId`.
    virtual bool Exist(std::int32_t pBaseId, std::int32_t& pId) const {
        for (const T& item : items)
            if (item.fk == pBaseId) {
                pId = item.id;
                return true;
            }
        pId = 0;
        return false;
    }

protected:
    /// Swaps the items at i and j (i before j) whenever j's key is smaller (or, with `des`, larger).
    template <class Key>
    void ExchangeSort(bool des, Key key) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            for (std::size_t j = i + 1; j < items.size(); ++j)
                if (des ? key(items[i]) < key(items[j]) : key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
    }

private:
    static bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    T* Find(std::int32_t id) {
        for (T& item : items)
            if (item.id == id) return &item;
        return nullptr;
    }
    /// The next id: the last freed one that is still free, else one above `last` (which it raises).
    std::int32_t NextId(std::int32_t& last, std::vector<std::int32_t>& freed, const std::vector<std::int32_t>& batch) {
        ++last;
        while (!freed.empty()) {
            const std::int32_t id = freed.back();
            freed.pop_back();
            // An explicit insert may have taken a freed id again since: it is skipped.
            if (GetItemById(id) == nullptr && !Contains(batch, id)) return id;
        }
        return last;
    }
};

} // namespace Zandu::Example::Data::JObject
