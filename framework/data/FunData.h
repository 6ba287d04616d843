#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/data/KeyValueDB.h"

namespace Zandu::Data::KeyValue {

/// Base of every key-value field: one pair, under a dotted key of ids, in one collection. A field keeps the
/// pair's position after the first look-up so later reads and writes skip the search.
class FunData {
public:
    /// A field with id `pId`, position unknown.
    explicit FunData(int pId) : m_Id(pId) {}
    virtual ~FunData() = default;
    FunData(const FunData&) = delete;
    FunData& operator=(const FunData&) = delete;

    // --- tree ----------------------------------------------------------------------------------------------
    /// The child fields (none for a plain field).
    virtual const std::vector<FunData*>* Children() const { return nullptr; }
    /// Sets the key ("<pBaseKey>.<id>", or the id alone at top level) and the collection.
    virtual void Load(const std::string& pBaseKey, const std::string& pSaverIdString);
    /// After the whole tree has loaded.
    virtual void PostLoad() {}
    /// Forgets the cached position.
    virtual void ClearIndex() { m_Index = -1; }
    /// The app paused or resumed.
    virtual void OnApplicationPaused(bool pPaused) {}
    /// The app quits.
    virtual void OnApplicationQuit() {}
    /// Re-reads the stored value (after an import); forgets the cached position.
    virtual void Reload() { m_Index = -1; }
    /// Sets the default value, as an edit.
    virtual void Reset() = 0;
    /// Writes the value's text into the collection when it changed; answers whether it wrote.
    virtual bool Stage() = 0;
    /// Whether the stored pair only repeats the default and may be removed.
    virtual bool Cleanable() = 0;

    // --- identity ------------------------------------------------------------------------------------------
    /// The dotted pair key.
    const std::string& Key() const { return m_Key; }
    /// The id within the parent.
    int Id() const { return m_Id; }
    /// The cached position of the pair in the collection; -1 when unknown.
    int Index() const { return m_Index; }
    /// The collection registered under the field's collection name, or null.
    KeyValueCollection* Collection() const { return KeyValueDB::GetCollection(m_SaverIdString); }

    // --- text ----------------------------------------------------------------------------------------------
    /// The stored text, or absent.
    std::optional<std::string> GetStringValue();
    /// Writes the text into the collection in memory; failures are logged.
    void SetStringValue(const std::string& pValue);

protected:
    /// The field's id within its group.
    int m_Id = 0;
    /// The dotted pair key.
    std::string m_Key;
    /// The pair's cached position; -1 until found.
    int m_Index = -1;
    /// The name of the field's collection.
    std::string m_SaverIdString;
};

/// A field that holds child fields (which it owns), in the order added; ids unique among them.
class DataGroup : public FunData {
public:
    /// An empty group with id `pId`.
    explicit DataGroup(int pId) : FunData(pId) {}

    const std::vector<FunData*>* Children() const override { return &m_childView; }
    void Load(const std::string& pBaseKey, const std::string& pSaverIdString) override;
    void PostLoad() override;
    void ClearIndex() override;
    void OnApplicationPaused(bool pPaused) override;
    void OnApplicationQuit() override;
    void Reload() override;
    void Reset() override;
    /// Stages every child; true when any wrote or the group's own mark was set (which it clears).
    bool Stage() override;
    /// True when any child is cleanable.
    bool Cleanable() override;

    // --- children ------------------------------------------------------------------------------------------
    /// Appends `pData` unless its id is taken ("ID {0} is aldready exited!" then); answers it either way.
    template <class T>
    T* AddData(std::unique_ptr<T> pData) {
        T* raw = pData.get();
        if (!CheckExistedID(raw->Id())) {
            m_children.push_back(std::move(pData));
            m_childView.push_back(raw);
        } else {
            m_refused.push_back(std::move(pData)); // kept alive for the caller, outside the group
        }
        return raw;
    }
    /// Sets the group's change mark, then `AddData`.
    template <class T>
    T* AddDataManually(std::unique_ptr<T> pData) {
        m_changed = true;
        return AddData(std::move(pData));
    }
    /// The first child with `pId` as a T; null when there is none or it is not a T.
    template <class T>
    T* GetData(int pId) const {
        for (FunData* child : m_childView)
            if (child->Id() == pId) return dynamic_cast<T*>(child);
        return nullptr;
    }
    /// The child at `pIndex` as a T; throws std::out_of_range outside the children.
    template <class T>
    T* GetDataByIndex(int pIndex) const {
        if (pIndex < 0 || pIndex >= ChildCount()) throw std::out_of_range("child index " + std::to_string(pIndex));
        return dynamic_cast<T*>(m_childView[static_cast<std::size_t>(pIndex)]);
    }
    /// A child at a position drawn by the engine's shared generator, as a T; throws std::out_of_range
    /// without children.
    template <class T>
    T* GetRandomData() const {
        return GetDataByIndex<T>(RandomIndex());
    }
    /// Removes the first child with `id` and sets the change mark.
    void RemoveData(int id);
    /// Number of children.
    int ChildCount() const { return static_cast<int>(m_childView.size()); }

    // --- saving --------------------------------------------------------------------------------------------
    /// Stages; when anything changed, saves the collection (written when changed).
    void Save();
    /// Stages over several frames, then saves the collection and calls `onCompleted`.
    void SaveAsync(std::function<void()> onCompleted = {});
    /// Stages the descendant fields one per frame on the global timer object, then calls `onCompleted`.
    /// Ignored (no callback) while a staging of this group runs.
    void StageAsync(std::function<void()> onCompleted = {});
    /// Whether an asynchronous staging runs.
    bool IsStaging() const { return *m_staging; }
    /// The fields without children under this group, depth first in child order.
    std::vector<FunData*> GetDescendant();
    /// Positions of the direct children that are cleanable with a known position, in child order.
    std::vector<int> GetCleanableIndexes();
    /// Removes the pairs of those children from the collection, then forgets every cached position here.
    void CleanData();
    /// The collection's pairs in memory, in key order.
    std::string GetJsonData() const;
    /// The collection's stored text.
    std::string GetSavedData() const;

protected:
    /// True when a child has `pId`, after logging "ID {0} is aldready exited!".
    bool CheckExistedID(int pId) const;
    int RandomIndex() const;

    std::vector<std::unique_ptr<FunData>> m_children;
    std::vector<FunData*> m_childView;
    std::vector<std::unique_ptr<FunData>> m_refused;
    /// True while an asynchronous staging runs (shared with the staging routine, which stops when the group
    /// is gone).
    std::shared_ptr<bool> m_staging = std::make_shared<bool>(false);
    /// The group's own change mark (children added by hand or removed).
    bool m_changed = false;
};

} // namespace Zandu::Data::KeyValue
