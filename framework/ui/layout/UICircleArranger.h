#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// Places the active children on arcs of up to two concentric rings around its origin (outer ring first),
/// at once, flying out from the centre, sliding along the arcs, or moving from where they stand.
/// Angles are degrees counter-clockwise from +x.
class UICircleArranger : public Engine::Cloneable<UICircleArranger, Engine::MonoBehaviour> {
public:
    float radius = 500.0f;
    /// The inner ring's radius is radius - radiusStep.
    float radiusStep = 200.0f;
    /// Turn each child to face outwards.
    bool enableRotation = false;
    float tweenDuration = 0.4f;
    /// Largest angle between neighbours; 0 = no cap.
    float maxDegreeBetween = 30.0f;
    /// First slot's angle when not centred on top.
    float startDegree = 45.0f;
    /// Arc a ring may span; 0 or less, or over 360, = the full circle.
    float maxDegree = 90.0f;
    bool centerOnTop = true;
    /// Delay between the starts of two successive flights from the centre.
    float emitInterval = 0.03f;
    Engine::AnimationCurve scaleOverLifeTime;
    Engine::AnimationCurve positionXOverMoveTime;
    Engine::AnimationCurve positionYOverMoveTime;
    /// Children that are neither placed nor counted.
    std::vector<Engine::Ref<Engine::RectTransform>> exceptions;

    UICircleArranger() = default;
    UICircleArranger(const UICircleArranger& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Every child flies from the centre to its slot, one after another; pCallback runs when the last lands
    /// (at once when there is nothing to arrange).
    void ArrangeFromCenterWithTween(std::function<void()> pCallback);
    /// Every child starts on the first slot and steps along the slots to its own (scaled time).
    void ArrangeFromEdgeWithTween(bool leftToRight);
    /// Every child moves from where it stands to its slot; stops an earlier refresh's moves.
    void RefreshTargetPositionsWithTween();
    /// Places every child on its slot at once.
    void Arrange();

    const std::vector<Engine::Vector3>& newPositions() const { return m_newPositions; }
    const std::vector<Engine::Quaternion>& newRotations() const { return m_newRotations; }

protected:
    void Start() override { Arrange(); }
    void OnDestroy() override;

private:
    void CalculatePositions();
    void ArrangeTargetsOnCircle(int startIdx, int count, float ringRadius);
    Engine::IEnumerator MoveToPosition(Engine::Ref<Engine::RectTransform> target, std::vector<Engine::Vector3> positions,
                                       std::vector<Engine::Quaternion> rotations, int endIndex);
    int RefreshId() const;

    std::vector<Engine::Ref<Engine::RectTransform>> m_targets;
    std::vector<Engine::Vector3> m_newPositions;
    std::vector<Engine::Quaternion> m_newRotations;
};

} // namespace Zandu::UI
