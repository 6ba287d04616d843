/*
 * Pushes the wanted time scale to the engine each frame, adds up scaled and unscaled time, and
 * keeps coroutine handles by key. A routine that ends by itself stays in the table until its key
 * is reused or stopped, so a found handle does not prove that it still runs.
 */
#include "game/core/TimeManager.h"

#include "engine/core/Time.h"
#include "game/core/SingleInstance.h"

namespace Quenza::Gulmora {

Engine::Ref<TimeManager> TimeManager::instance;

void TimeManager::Awake() { ClaimInstance(instance, this); }

void TimeManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

void TimeManager::Update() {
    Engine::Time::SetTimeScale(WantedTimeScale());
    gameTime += Engine::Time::deltaTime();
    unscaledGameTime += Engine::Time::unscaledDeltaTime();
}

Engine::Coroutine TimeManager::RemoteStartCoroutine(const std::string& key, Engine::IEnumerator routine) {
    // Without this the old handle would be overwritten and its routine could no longer be stopped
    // by key.
    RemoteStopCoroutine(key);
    Engine::Coroutine started = StartCoroutine(std::move(routine));
    runningCoroutines[key] = started;
    return started;
}

void TimeManager::RemoteStopCoroutine(const std::string& key) {
    auto it = runningCoroutines.find(key);
    if (it == runningCoroutines.end()) return;
    StopCoroutine(it->second);
    runningCoroutines.erase(it);
}

void TimeManager::RemoteStopCoroutine(Engine::Coroutine routine) {
    for (auto it = runningCoroutines.begin(); it != runningCoroutines.end(); ++it)
        if (it->second.id == routine.id) {
            StopCoroutine(it->second);
            // The erase invalidates `it`, so the loop must not go on to increment it.
            runningCoroutines.erase(it);
            return;
        }
}

void TimeManager::RemoteStopAllCoroutines() {
    for (auto& [key, routine] : runningCoroutines) StopCoroutine(routine);
    runningCoroutines.clear();
}

Engine::Coroutine TimeManager::RemoteGetCoroutine(const std::string& key) const {
    auto it = runningCoroutines.find(key);
    return it == runningCoroutines.end() ? Engine::Coroutine{} : it->second;
}

} // namespace Quenza::Gulmora
