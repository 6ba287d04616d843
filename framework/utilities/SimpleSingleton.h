#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Zandu {

/// Keeps one instance of a scene behaviour T (T derives from SimpleSingleton<T>). The first instance to
/// awake registers itself; a later one destroys its own scene object. A destroyed instance counts as absent,
/// so the next one created takes its place. Instance never creates or searches for one.
template <class T>
class SimpleSingleton : public Engine::MonoBehaviour {
public:
    /// The registered instance, or null.
    static T* Instance() { return m_Instance.Get(); }

protected:
    /// Registers this instance, or destroys this object when another instance is registered. Deriving
    /// classes that override it call it first.
    void Awake() override {
        if (!m_Instance) {
            m_Instance = static_cast<T*>(this);
            return;
        }
        if (m_Instance.Get() != this)
            Engine::Object::Destroy(gameObject());
    }

private:
    static inline Engine::Ref<T> m_Instance;
};

} // namespace Zandu
