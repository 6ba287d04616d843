#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Engine {
class CanvasGroup;
}

namespace LiveOps {

/// A copy of some scene object that rises and fades out, then is destroyed; the callback runs and the mover
/// hides. Showing a mover that holds a copy starts it.
class TweenItemFloatUp : public Engine::Cloneable<TweenItemFloatUp, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup; ///< fades the copy
    float m_moveDuration = 1.0f;                    ///< seconds of the rise
    float m_fadeDuration = 1.0f;                    ///< seconds of the fade
    float m_height = 150.0f;                        ///< local y reached (canvas units)

    TweenItemFloatUp() = default;
    TweenItemFloatUp(const TweenItemFloatUp& other)
        : Cloneable(other), m_canvasGroup(other.m_canvasGroup), m_moveDuration(other.m_moveDuration),
          m_fadeDuration(other.m_fadeDuration), m_height(other.m_height) {}
    void OnRemap(const Engine::RefRemap& remap) override { remap(m_canvasGroup); }

    /// Puts the mover at `pMoveFrom`, keeps the callback and makes a copy of `pOriginal` under it, active as
    /// the original is.
    void Init(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom, std::function<void()> pOnCompleted);
    /// The floating copy (null when none).
    Engine::GameObject* Cloned() const { return m_cloned.Get(); }

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator IEFloat();
    std::function<void()> m_onCompleted;
    Engine::Ref<Engine::GameObject> m_cloned;
};

} // namespace LiveOps
