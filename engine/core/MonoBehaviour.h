#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

class Collider;

/// Base of game scripts. The player loop calls the hooks in this order:
/// Awake and OnEnable (when the object becomes active), Start (once, before its first FixedUpdate or
/// Update), FixedUpdate (per fixed step), OnTriggerEnter/Stay/Exit (after the physics step), Update,
/// LateUpdate, OnDisable and OnDestroy. Trigger, pause, focus and quit messages reach every awoken script
/// of an active object, disabled ones included (so a message can switch a script back on).
/// An exception escaping a hook is logged and the loop goes on.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    // --- routines ---------------------------------------------------------------------------------
    /// Starts `routine` on this script; its first step runs before this returns. Refused (with an error,
    /// answering a null handle) when the object is inactive. Routines stop when the object is deactivated
    /// or the script destroyed; disabling the script alone does not stop them.
    Coroutine StartCoroutine(IEnumerator routine);
    /// Stops the routine `routine` (ignored when it has ended or belongs to another script).
    void StopCoroutine(Coroutine routine);
    /// Stops every routine of this script.
    void StopAllCoroutines();
    /// Number of routines running on this script.
    int coroutineCount() const { return m_coroutineCount; }

protected:
    MonoBehaviour() { m_kind = Kind::Script; }
    /// Copies the enabled flag; loop state and routines are not copied.
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

    // --- hooks ------------------------------------------------------------------------------------
    /// Once, before the first FixedUpdate or Update after it was first enabled.
    virtual void Start() {}
    /// Every fixed step (Time::deltaTime() is the fixed delta here).
    virtual void FixedUpdate() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after every Update, routines and tasks.
    virtual void LateUpdate() {}
    /// A trigger collider started touching `other`.
    virtual void OnTriggerEnter(Collider* other) {}
    /// A trigger collider still touches `other` (once per physics step).
    virtual void OnTriggerStay(Collider* other) {}
    /// A trigger collider stopped touching `other`.
    virtual void OnTriggerExit(Collider* other) {}
    /// The app was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) {}
    /// The app gained (true) or lost (false) focus.
    virtual void OnApplicationFocus(bool focused) {}
    /// The app is quitting.
    virtual void OnApplicationQuit() {}

    void OnEngineEnable() override;
    void OnEngineDisable() override;

private:
    friend class PlayerLoop;
    friend class GameObject;
    friend struct LoopAccess;
    friend struct RoutineAccess;

    int m_loopIndex = -1;
    bool m_started = false;
    bool m_startQueued = false;
    int m_coroutineCount = 0;
};

} // namespace Engine
