#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimationCurve.h"
#include "screens/flyin/TweenItemCollect.h"

namespace Engine {
class RectTransform;
}

namespace LiveOps::UI {

/// A copy of some scene object that travels through way points, each leg with its own speed, curves, scale
/// and delay; at the end the copy is destroyed, the callback runs and the mover hides. Showing a mover that
/// holds a copy starts its movement.
class TweenItemOnWayPoints : public Engine::Cloneable<TweenItemOnWayPoints, Engine::MonoBehaviour> {
public:
    /// One leg.
    struct WayPoint {
        Engine::Ref<Engine::Transform> target;   ///< where the leg ends (read once when it starts)
        float targetScale = 0.0f;                ///< above 0: the scale reached at its end
        int moveSpeed = 1500;                    ///< see `FlightDuration`
        Engine::AnimationCurve posXCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        Engine::AnimationCurve posYCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        std::function<void()> onCompleted;       ///< after the leg (may be empty)
        float delay = 0.0f;                      ///< seconds of game time before the leg
    };

    TweenMoveType moveType = TweenMoveType::Liner;
    std::vector<WayPoint> wayPoints;

    TweenItemOnWayPoints() = default;
    TweenItemOnWayPoints(const TweenItemOnWayPoints& other)
        : Cloneable(other), moveType(other.moveType), wayPoints(other.wayPoints) {}
    void OnRemap(const Engine::RefRemap& remap) override {
        for (auto& w : wayPoints) remap(w.target);
    }

    /// Puts the mover at `pMoveFrom`, keeps the callback and shows a copy of `pOriginal` under it.
    void Init(const Engine::GameObject* pOriginal, Engine::Transform* pMoveFrom, std::function<void()> pOnCompleted);
    /// The moving copy (null when none).
    Engine::GameObject* Cloned() const { return m_cloned.Get(); }

protected:
    void OnEnable() override;

private:
    Engine::IEnumerator IEMove();
    std::function<void()> m_onCompleted;
    Engine::Ref<Engine::GameObject> m_cloned;
};

} // namespace LiveOps::UI
