#pragma once

#include <map>
#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Quenza::Gulmora {

/// Sets the engine's time scale from the pause flag, the slow-motion focus flag and the expected scale, and
/// runs named routines.
class TimeManager : public Engine::Cloneable<TimeManager, Engine::MonoBehaviour> {
public:
    /// The single instance.
    static Engine::Ref<TimeManager> instance;
    float expectedTimeScale = 1.0f;   ///< the scale while neither paused nor focused
    bool focus = false;               ///< slow motion (scale 0.2)
    bool pause = false;               ///< a pausing screen is open (scale 0)
    float gameTime = 0.0f;            ///< scaled seconds counted by this manager
    float unscaledGameTime = 0.0f;    ///< unscaled seconds counted by this manager

    /// Sets `expectedTimeScale`.
    void SetTimeScale(float scale) { expectedTimeScale = scale; }
    /// Stops the routine under `key`, starts `routine` there and answers it.
    Engine::Coroutine RemoteStartCoroutine(const std::string& key, Engine::IEnumerator routine);
    /// Stops and forgets the routine under `key`.
    void RemoteStopCoroutine(const std::string& key);
    /// Stops and forgets the first key holding `routine`.
    void RemoteStopCoroutine(Engine::Coroutine routine);
    /// Stops and forgets every routine.
    void RemoteStopAllCoroutines();
    /// The routine under `key`, or a null handle.
    Engine::Coroutine RemoteGetCoroutine(const std::string& key) const;
    /// The time scale the flags ask for.
    float WantedTimeScale() const { return pause ? 0.0f : focus ? 0.2f : expectedTimeScale; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::map<std::string, Engine::Coroutine> runningCoroutines;
};

} // namespace Quenza::Gulmora
