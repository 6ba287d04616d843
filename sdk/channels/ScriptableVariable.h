#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/channels/ScriptableEvent.h"

namespace Sdk::Channels {

/// An asset-based shared variable: one value with a design default, announcing every change to its
/// listeners (a write of the value it already holds announces nothing). Main thread only.
template <class T>
class ScriptableVariable {
public:
    /// A variable named `name` whose default and current value are `initial`.
    explicit ScriptableVariable(std::string name = {}, T initial = T{})
        : m_name(std::move(name)), m_default(initial), m_value(std::move(initial)) {}

    /// The variable's name.
    const std::string& name() const { return m_name; }
    /// The current value.
    const T& Value() const { return m_value; }
    /// Sets the value; listeners hear it when it changed.
    void SetValue(T value) {
        if (value == m_value) return;
        m_value = std::move(value);
        m_changed.Raise(m_value);
    }
    /// The design default.
    const T& DefaultValue() const { return m_default; }
    /// Sets the design default (and nothing else).
    void SetDefaultValue(T value) { m_default = std::move(value); }
    /// Puts the value back to the default.
    void ResetToDefault() { SetValue(m_default); }

    /// Adds a change listener; answers the token that removes it.
    int AddListener(std::function<void(const T&)> onChanged) { return m_changed.AddListener(std::move(onChanged)); }
    /// Removes the change listener added under `token`.
    void RemoveListener(int token) { m_changed.RemoveListener(token); }

private:
    std::string m_name;
    T m_default;
    T m_value;
    ScriptableEvent<T> m_changed;
};

/// A shared integer (stage timer, stock counts).
using IntVariable = ScriptableVariable<int>;
/// A shared float (booster timers and durations).
using FloatVariable = ScriptableVariable<float>;

/// The reference form of an integer variable: a constant or a shared variable.
struct IntReference {
    /// Use the constant instead of the variable.
    bool useConstant = false;
    /// The constant.
    int constantValue = 0;
    /// The variable, when not constant.
    std::shared_ptr<IntVariable> variable;
    /// The current value.
    int Value() const { return useConstant || !variable ? constantValue : variable->Value(); }
};

/// An asset-based shared list: items with add and remove announcements.
template <class T>
class ScriptableList {
public:
    /// The items in order.
    const std::vector<T>& Items() const { return m_items; }
    /// Number of items.
    int Count() const { return static_cast<int>(m_items.size()); }
    /// Appends an item and announces it.
    void Add(T item) {
        m_items.push_back(item);
        onItemAdded.Raise(item);
    }
    /// Removes the first equal item, announcing it; false when there is none.
    bool Remove(const T& item) {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (*it == item) {
                T removed = *it;
                m_items.erase(it);
                onItemRemoved.Raise(removed);
                return true;
            }
        return false;
    }
    /// Empties the list.
    void Clear() { m_items.clear(); }
    /// Announces each added item.
    ScriptableEvent<T> onItemAdded;
    /// Announces each removed item.
    ScriptableEvent<T> onItemRemoved;

private:
    std::vector<T> m_items;
};

} // namespace Sdk::Channels
