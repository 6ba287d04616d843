#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Sdk::Channels {

/// The payload of a channel that carries nothing.
struct NoParam {};

/// An asset-based event channel carrying a value of type T. A raise calls the scene listeners first (the
/// last registered first), then the handlers added in code in the order of adding, all before it returns.
/// Handlers added or removed during a raise take effect from the next raise. Main thread only.
template <class T>
class ScriptableEvent {
public:
    /// A handler of the channel.
    using Handler = std::function<void(const T&)>;

    /// A channel named `name` (the asset's name, for logs).
    explicit ScriptableEvent(std::string name = {}) : m_name(std::move(name)) {}

    /// The channel's name.
    const std::string& name() const { return m_name; }

    /// Adds a code handler; answers the token that removes it.
    int AddListener(Handler handler) { return Add(m_handlers, std::move(handler)); }
    /// Removes the code handler added under `token`; unknown tokens are ignored.
    void RemoveListener(int token) { Remove(m_handlers, token); }
    /// Adds a scene listener's response (called before the code handlers); answers its token.
    int AddSceneListener(Handler handler) { return Add(m_scene, std::move(handler)); }
    /// Removes the scene listener's response added under `token`.
    void RemoveSceneListener(int token) { Remove(m_scene, token); }
    /// Removes every listener.
    void Clear() {
        m_handlers.clear();
        m_scene.clear();
    }
    /// Number of listeners of both kinds.
    int listenerCount() const { return static_cast<int>(m_handlers.size() + m_scene.size()); }

    /// Delivers `value` to every listener now.
    void Raise(const T& value) {
        const auto scene = m_scene;
        for (auto it = scene.rbegin(); it != scene.rend(); ++it)
            if (Alive(m_scene, it->token)) it->handler(value);
        const auto handlers = m_handlers;
        for (const auto& entry : handlers)
            if (Alive(m_handlers, entry.token)) entry.handler(value);
    }
    /// Raises a default value (for channels without payload).
    void Raise() { Raise(T{}); }

private:
    struct Entry {
        int token;
        Handler handler;
    };
    int Add(std::vector<Entry>& list, Handler handler) {
        list.push_back({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }
    static void Remove(std::vector<Entry>& list, int token) {
        list.erase(std::remove_if(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; }),
                   list.end());
    }
    static bool Alive(const std::vector<Entry>& list, int token) {
        return std::any_of(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; });
    }

    std::string m_name;
    std::vector<Entry> m_scene;
    std::vector<Entry> m_handlers;
    int m_lastToken = 0;
};

/// A channel without payload.
using ScriptableEventNoParam = ScriptableEvent<NoParam>;
/// A channel carrying an integer (booster index, tutorial id).
using ScriptableEventInt = ScriptableEvent<int>;
/// A channel carrying a flag.
using ScriptableEventBool = ScriptableEvent<bool>;
/// A channel carrying a text (floating words).
using ScriptableEventString = ScriptableEvent<std::string>;

} // namespace Sdk::Channels
