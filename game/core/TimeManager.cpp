#include "game/core/TimeManager.h"

#include "engine/core/Time.h"

namespace Quenza::Gulmora {

Engine::Ref<TimeManager> TimeManager::instance;

void TimeManager::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void TimeManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void TimeManager::Update() {
    Engine::Time::SetTimeScale(WantedTimeScale());
    gameTime += Engine::Time::deltaTime();
    unscaledGameTime += Engine::Time::unscaledDeltaTime();
}

Engine::Coroutine TimeManager::RemoteStartCoroutine(const std::string& key, Engine::IEnumerator routine) {
    RemoteStopCoroutine(key);
    Engine::Coroutine started = StartCoroutine(std::move(routine));
    m_runningCoroutines[key] = started;
    return started;
}

void TimeManager::RemoteStopCoroutine(const std::string& key) {
    auto it = m_runningCoroutines.find(key);
    if (it == m_runningCoroutines.end()) return;
    StopCoroutine(it->second);
    m_runningCoroutines.erase(it);
}

void TimeManager::RemoteStopCoroutine(Engine::Coroutine routine) {
    for (auto it = m_runningCoroutines.begin(); it != m_runningCoroutines.end(); ++it)
        if (it->second.id == routine.id) {
            StopCoroutine(it->second);
            m_runningCoroutines.erase(it);
            return;
        }
}

void TimeManager::RemoteStopAllCoroutines() {
    for (auto& [key, routine] : m_runningCoroutines) StopCoroutine(routine);
    m_runningCoroutines.clear();
}

Engine::Coroutine TimeManager::RemoteGetCoroutine(const std::string& key) const {
    auto it = m_runningCoroutines.find(key);
    return it == m_runningCoroutines.end() ? Engine::Coroutine{} : it->second;
}

} // namespace Quenza::Gulmora
