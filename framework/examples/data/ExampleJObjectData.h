#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "framework/data/JObjectData.h"
#include "framework/utilities/Debug.h"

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

/// One achievement: progress `count` towards `targetNumber`, claimed once reached.
struct TaskData {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t count = 0;
    std::int32_t targetId = 0;
    std::int32_t targetNumber = 0;
    bool claimed = false;
    GULMORA_RECORD(id, type, count, targetId, targetNumber, claimed)

    /// Share of the target reached; 0 for a task without a positive target, which can never be completed.
    float Fill() const { return targetNumber > 0 ? static_cast<float>(count) / static_cast<float>(targetNumber) : 0.0f; }
    /// Sets the count to that share of the target (rounded to the nearest, halves to even).
    void SetFill(float value);
    /// Reached and not claimed yet.
    bool Claimable() const { return !claimed && Fill() >= 1.0f; }
    /// Reached and claimed.
    bool Finished() const { return claimed && Fill() >= 1.0f; }
    /// Unclaimed before claimed; unclaimed by fill (smaller first), claimed by id. Negative, 0 or positive.
    int CompareTo(const TaskData& other) const;
};

/// The player's achievements.
class AchievementData : public Zandu::Data::JObject::JObjectData {
public:
    std::vector<TaskData> achievements;
    ZANDU_JOBJECT_DATA(AchievementData, achievements)

    /// Told of every task whose progress changed; not stored.
    std::function<void(const TaskData&)> onTaskUpdated;

    /// The first task with `id`, or null.
    TaskData* Get(std::int32_t id);
    /// Number of claimable tasks.
    int CountNotices() const;
    /// Adds `value` to the count of the first task with `id`; an unknown id does nothing.
    void AddProgress(std::int32_t id, std::int32_t value);
    /// Sets the count of the first task with `id` to `value`; an unknown id does nothing.
    void SetProgress(std::int32_t id, std::int32_t value);
};

/// The daily-reward record; it stores nothing yet.
class DailyRewardData : public Zandu::Data::JObject::JObjectData {
public:
    ZANDU_JOBJECT_DATA(DailyRewardData)
};

} // namespace Zandu::Example::Data::JObject
