/*
 * A coroutine lets one group register itself and destroys another at once; the registered group's
 * children are counted a frame later.
 */
#include "framework/utilities/DontDestroyedGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Zandu {

void DontDestroyedGroup::Start() { StartCoroutine(KeepRoutine()); }

Engine::IEnumerator DontDestroyedGroup::KeepRoutine() {
    if (!m_Instance) {
        // Set before the yield, so a group starting during that frame already finds the place
        // taken.
        m_Instance = this;
    } else if (m_Instance.Get() != this) {
        Engine::Object::Destroy(gameObject());
        co_return;
    }
    co_yield nullptr;
    if (transform()->childCount() == 0)
        Engine::Object::Destroy(gameObject());
    else
        Engine::Object::DontDestroyOnLoad(gameObject());
}

} // namespace Zandu
