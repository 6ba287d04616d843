#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"

namespace Engine {

/// Keeps one system registered in the player loop across `PlayerLoop::Reset`, which forgets every
/// system: a hidden template object is made with the registration, and once the reset has destroyed it
/// the next `Ensure` registers again. Used by engine services that register themselves on first use.
class LoopHook {
public:
    /// Registers `system` in `slot` unless it is registered since the last reset. Answers true when it
    /// registered now (the caller then drops any state left from before a reset).
    bool Ensure(PlayerLoopSlot slot, std::function<void()> system) {
        if (m_handle && m_sentinel) return false;
        if (m_handle) PlayerLoop::RemoveSystem(m_handle);
        m_handle = PlayerLoop::AddSystem(slot, std::move(system));
        m_sentinel = GameObject::CreatePrefab("LoopHook");
        return true;
    }
    /// Whether the system is registered since the last reset.
    bool active() const { return m_handle && m_sentinel; }
    /// Unregisters the system; the next `Ensure` registers it again.
    void Remove() {
        PlayerLoop::RemoveSystem(m_handle);
        m_handle = {};
        if (GameObject* sentinel = m_sentinel.Get()) Object::DestroyImmediate(sentinel);
        m_sentinel.Reset();
    }

private:
    SystemHandle m_handle;
    Ref<GameObject> m_sentinel;
};

} // namespace Engine
