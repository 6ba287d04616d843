#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// A list of callbacks called in the order they were added. `Add` returns a token that removes exactly
/// that callback. Callbacks added or removed during `Invoke` take effect from the next call.
template <class... Args>
class Event {
public:
    /// A callback of this event.
    using Callback = std::function<void(Args...)>;

    /// Adds `callback`; the token removes it.
    int Add(Callback callback) {
        m_entries.push_back({++m_lastToken, std::move(callback)});
        return m_lastToken;
    }
    /// Removes the callback added under `token`; unknown tokens are ignored.
    void Remove(int token) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->token == token) { m_entries.erase(it); return; }
    }
    /// Removes every callback.
    void Clear() { m_entries.clear(); }
    /// Number of callbacks.
    int count() const { return static_cast<int>(m_entries.size()); }
    /// Calls every callback with `args`.
    void Invoke(Args... args) const {
        auto snapshot = m_entries;
        for (auto& e : snapshot)
            if (e.callback) e.callback(args...);
    }

private:
    struct Entry {
        int token;
        Callback callback;
    };
    std::vector<Entry> m_entries;
    int m_lastToken = 0;
};

} // namespace Engine
