#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "sdk/channels/ScriptableEvent.h"

namespace Sdk::Channels {

/// A scene listener: while its object is active, each entry binds a channel to a list of callbacks.
template <class T>
class EventListener : public Engine::MonoBehaviour {
public:
    /// The channel kind heard.
    using Channel = Sdk::Channels::ScriptableEvent<T>;

    /// One binding of a channel to its callbacks.
    struct EventResponse {
        /// The channel heard.
        std::shared_ptr<Channel> _scriptableEvent;
        /// The callbacks, called in order with the payload.
        std::vector<std::function<void(const T&)>> _response;
        /// The channel heard.
        const std::shared_ptr<Channel>& ScriptableEvent() const { return _scriptableEvent; }
        /// The callbacks.
        const std::vector<std::function<void(const T&)>>& Response() const { return _response; }
    };

    /// Adds a binding (heard from the next enable, or at once when the listener is enabled).
    void Bind(std::shared_ptr<Channel> channel, std::function<void(const T&)> response) {
        Unregister();
        _eventResponses.push_back({std::move(channel), {std::move(response)}});
        if (isActiveAndEnabled()) Register();
    }
    /// The bindings.
    const std::vector<EventResponse>& EventResponses() const { return _eventResponses; }

protected:
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }

private:
    void Register() {
        Unregister();
        for (auto& entry : _eventResponses) {
            if (!entry._scriptableEvent) {
                m_tokens.push_back(0);
                continue;
            }
            const auto* responses = &entry._response;
            m_tokens.push_back(entry._scriptableEvent->AddSceneListener([responses](const T& value) {
                for (const auto& r : *responses)
                    if (r) r(value);
            }));
        }
    }
    void Unregister() {
        for (std::size_t i = 0; i < m_tokens.size() && i < _eventResponses.size(); ++i)
            if (_eventResponses[i]._scriptableEvent) _eventResponses[i]._scriptableEvent->RemoveSceneListener(m_tokens[i]);
        m_tokens.clear();
    }

    std::vector<EventResponse> _eventResponses;
    std::vector<int> m_tokens;
};

} // namespace Sdk::Channels
