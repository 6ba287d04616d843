#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utilities/JsonHelper.h"
#include "framework/data/FunData.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Data::KeyValue {

/// A list field stored as a bare JSON array text ([3,7,12]). The list may be absent (no stored text and no
/// defaults); `Add`, `AddRange` and `Clear` create it, the other position-taking operations throw
/// std::out_of_range on it, like on any position outside the list.
template <class T>
class ListData : public FunData {
public:
    /// The list type.
    using List = std::vector<T>;

    /// A list field with id `pId` and `pDefaultValues` (kept itself, not copied), or no defaults.
    explicit ListData(int pId, std::shared_ptr<List> pDefaultValues = nullptr)
        : FunData(pId), m_defaultValues(std::move(pDefaultValues)) {}
    /// A list field whose defaults are a copy of `pDefaultValues`.
    ListData(int pId, const List& pDefaultValues) : FunData(pId), m_defaultValues(std::make_shared<List>(pDefaultValues)) {}

    /// Sets the list; marks a change unless it is the current list object.
    void SetValues(std::shared_ptr<List> values) {
        if (values == m_values) return;
        m_values = std::move(values);
        m_changed = true;
    }
    /// Number of elements; 0 without a list.
    int Count() const { return m_values ? static_cast<int>(m_values->size()) : 0; }
    /// The element at `index`.
    const T& operator[](int index) const { return m_values->at(Checked(index)); }
    /// Replaces the element at `index`; marks a change.
    void Set(int index, T value) {
        const std::size_t i = Checked(index);
        (*m_values)[i] = std::move(value);
        m_changed = true;
    }
    /// Appends `value` (creating the list); marks a change.
    void Add(T value) {
        Ensure().push_back(std::move(value));
        m_changed = true;
    }
    /// Appends `values` (creating the list); marks a change.
    void AddRange(const List& values) {
        List& list = Ensure();
        list.insert(list.end(), values.begin(), values.end());
        m_changed = true;
    }
    /// Removes the first element equal to `value`; marks a change even when there is none.
    void Remove(const T& value) {
        if (m_values) {
            auto it = std::find(m_values->begin(), m_values->end(), value);
            if (it != m_values->end()) m_values->erase(it);
        }
        m_changed = true;
    }
    /// Puts `newValue` in place of the first element equal to `oldValue`; std::out_of_range when none is.
    void Replace(T newValue, const T& oldValue) {
        if (!m_values) throw std::out_of_range("no list");
        auto it = std::find(m_values->begin(), m_values->end(), oldValue);
        if (it == m_values->end()) throw std::out_of_range("the value to replace is not in the list");
        *it = std::move(newValue);
        m_changed = true;
    }
    /// Inserts `value` at `pIndex` (0 to Count); marks a change.
    void Insert(int pIndex, T value) {
        if (!m_values || pIndex < 0 || pIndex > Count()) throw std::out_of_range("index " + std::to_string(pIndex));
        m_values->insert(m_values->begin() + pIndex, std::move(value));
        m_changed = true;
    }
    /// Removes the element at `pIndex`; marks a change.
    void RemoveAt(int pIndex) {
        const std::size_t i = Checked(pIndex);
        m_values->erase(m_values->begin() + static_cast<std::ptrdiff_t>(i));
        m_changed = true;
    }
    /// Whether an element equals `value`; false without a list.
    bool Contain(const T& value) const {
        return m_values && std::find(m_values->begin(), m_values->end(), value) != m_values->end();
    }
    /// A new empty list; marks a change.
    void Clear() {
        m_values = std::make_shared<List>();
        m_changed = true;
    }
    /// Orders the list by the elements' natural order; marks a change.
    void Sort() {
        if (m_values) std::stable_sort(m_values->begin(), m_values->end());
        m_changed = true;
    }
    /// Reverses the list; marks a change.
    void Reverse() {
        if (m_values) std::reverse(m_values->begin(), m_values->end());
        m_changed = true;
    }
    /// Marks a change (after editing elements in place).
    void MarkChange() { m_changed = true; }
    /// The live list, or null.
    const std::shared_ptr<List>& GetValues() const { return m_values; }
    /// Whether the list changed since the last stage.
    bool Changed() const { return m_changed; }

    void Load(const std::string& pBaseKey, const std::string& pSaverIdString) override {
        FunData::Load(pBaseKey, pSaverIdString);
        m_values = GetSavedValues();
    }
    void Reload() override {
        m_Index = -1;
        m_values = GetSavedValues();
        m_changed = false;
    }
    void Reset() override {
        m_values = m_defaultValues ? std::make_shared<List>(*m_defaultValues) : nullptr;
        m_changed = true;
    }
    bool Stage() override {
        if (!m_changed) return false;
        SetStringValue(JsonHelper::ToJson(m_values ? *m_values : List{}));
        m_changed = false;
        return true;
    }
    bool Cleanable() override { return false; }

private:
    std::shared_ptr<List> GetSavedValues() {
        std::optional<std::string> text = GetStringValue();
        if (!text || text->empty()) return m_defaultValues ? std::make_shared<List>(*m_defaultValues) : nullptr;
        try {
            auto list = JsonHelper::ToList<T>(*text);
            return list ? std::make_shared<List>(std::move(*list)) : nullptr;
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            return m_defaultValues ? std::make_shared<List>(*m_defaultValues) : nullptr;
        }
    }
    std::size_t Checked(int index) const {
        if (!m_values || index < 0 || index >= Count()) throw std::out_of_range("index " + std::to_string(index));
        return static_cast<std::size_t>(index);
    }
    List& Ensure() {
        if (!m_values) m_values = std::make_shared<List>();
        return *m_values;
    }

    std::shared_ptr<List> m_values;
    std::shared_ptr<List> m_defaultValues;
    bool m_changed = false;
};

} // namespace Zandu::Data::KeyValue
