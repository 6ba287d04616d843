/*
 * Ties a script to the player loop and the routine scheduler, using its loop index and routine
 * count to skip needless calls.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/EngineInternal.h"

namespace Engine {

MonoBehaviour::~MonoBehaviour() {
    if (m_loopIndex >= 0) detail::UnregisterBehaviour(this);
    // A script already disabled when it is destroyed gets no further OnEngineDisable, so routines
    // it still runs end here.
    if (m_coroutineCount > 0) detail::StopRoutinesOf(this);
}

Coroutine MonoBehaviour::StartCoroutine(IEnumerator routine) { return detail::StartRoutine(this, std::move(routine)); }

void MonoBehaviour::StopCoroutine(Coroutine routine) {
    // Id 0 is the null handle.
    if (routine.id != 0 && m_coroutineCount > 0) detail::StopRoutine(this, routine.id);
}

void MonoBehaviour::StopAllCoroutines() {
    if (m_coroutineCount > 0) detail::StopRoutinesOf(this);
}

void MonoBehaviour::OnEngineEnable() { detail::RegisterBehaviour(this); }

void MonoBehaviour::OnEngineDisable() {
    // GameObject::SetActive refreshes activeInHierarchy before this runs, so the test below sees
    // the new state.
    detail::UnregisterBehaviour(this);
    // Routines survive a disabled script; they end with its object's deactivation or destruction.
    if (m_coroutineCount > 0 && (gameObject() == nullptr || !gameObject()->activeInHierarchy() ||
                                 gameObject()->isPrefab() || IsBeingDestroyed()))
        detail::StopRoutinesOf(this);
}

} // namespace Engine
