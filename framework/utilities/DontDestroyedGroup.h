#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Zandu {

/// Keeps one group of objects (its children) alive across scene loads. The first group of the run that holds
/// children survives every later scene; copies brought by later scenes are removed with their children, and
/// a group without children removes itself one frame after it starts.
class DontDestroyedGroup : public Engine::Cloneable<DontDestroyedGroup, Engine::MonoBehaviour> {
public:
    /// The registered group, or null.
    static DontDestroyedGroup* Instance() { return m_Instance.Get(); }

protected:
    /// Starts the keep-or-remove routine.
    void Start() override;

private:
    Engine::IEnumerator KeepRoutine();

    static inline Engine::Ref<DontDestroyedGroup> m_Instance;
};

} // namespace Zandu
