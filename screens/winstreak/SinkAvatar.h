#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace LiveOps::UI {

/// One sink spot of the win-streak ladder: a pool an avatar that lost jumps onto. Its holder carries the
/// avatar and sinks from `m_fromY` to `m_toY` (local heights) while the splash shows; then the spot hides
/// itself and calls back. Disabled, the holder returns to where it first stood.
class SinkAvatar : public Engine::Cloneable<SinkAvatar, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Transform> m_holder; ///< the part that sinks and carries the avatar
    Engine::Ref<Engine::GameObject> m_effect; ///< the splash
    float m_fromY = 0.0f;                    ///< holder's local height when the sinking starts, canvas units
    float m_toY = -60.0f;                    ///< holder's local height when it ends, canvas units
    float m_duration = 0.8f;                 ///< length of the sinking, seconds of game time
    float m_lerp = 0.0f;                     ///< preview fraction while authoring

    SinkAvatar() = default;
    SinkAvatar(const SinkAvatar& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The part that sinks.
    Engine::Transform* Holder() const { return m_holder.Get(); }
    /// Starts the sinking; `pOnCompleted` runs when it ends.
    void Sink(std::function<void()> pOnCompleted);
    /// Places the holder at its initial x and z and at `lerp` (clamped to 0..1) of the way from `m_fromY`
    /// to `m_toY`.
    void SetPosition(float lerp);

protected:
    void OnDisable() override;

private:
    void InitOnce();
    Engine::IEnumerator IESink();
    Engine::Vector3 m_initLocalPos;
    std::function<void()> m_onCompleted;
    bool m_init = false;
};

} // namespace LiveOps::UI
