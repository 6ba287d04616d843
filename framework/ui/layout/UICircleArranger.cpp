/*
 * Spreads the active children of a UI object over an outer and an inner arc and moves them there
 * in several ways. Every arranging method first calls CalculatePositions, which rebuilds three
 * lists that share one index: the children, their slots and their rotations. The methods then
 * differ in how they apply these: directly, by delayed tweens from the centre, by coroutines that
 * step from slot to slot, or by tweens from the current place. Tweens and coroutines work on
 * copies of the slots, so a later recalculation does not redirect them.
 */
#include "framework/ui/layout/UICircleArranger.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ui/layout/ITweenItem.h"
#include "sdk/tween/Tween.h"

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace Zandu::UI {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// For a unit quaternion the dot product with identity is the cosine of half the angle, so turns
// below roughly 0.16 degrees count as none. With enableRotation off each slot holds identity, and
// the animated moves then leave the rotation alone.
bool IsTurn(Quaternion q) { return Quaternion::Dot(q, Quaternion::identity()) <= 0.999999f; }
ITweenItem* ItemOf(Engine::RectTransform* rt) {
    return rt != nullptr ? rt->gameObject()->GetComponent<ITweenItem>() : nullptr;
}
} // namespace

// The settings are copied, but not the targets and slots, which CalculatePositions rebuilds from
// the new object's own children.
UICircleArranger::UICircleArranger(const UICircleArranger& other)
    : Cloneable(other), radius(other.radius), radiusStep(other.radiusStep), enableRotation(other.enableRotation),
      tweenDuration(other.tweenDuration), maxDegreeBetween(other.maxDegreeBetween), startDegree(other.startDegree),
      maxDegree(other.maxDegree), centerOnTop(other.centerOnTop), emitInterval(other.emitInterval),
      scaleOverLifeTime(other.scaleOverLifeTime), positionXOverMoveTime(other.positionXOverMoveTime),
      positionYOverMoveTime(other.positionYOverMoveTime), exceptions(other.exceptions) {}

void UICircleArranger::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(exceptions);
}

void UICircleArranger::OnDestroy() {
    // Two calls are needed: the flights from the centre carry this component as target, while the
    // refresh moves carry only the id.
    Sdk::Tween::Tweens::Kill(this);
    Sdk::Tween::Tweens::Kill(RefreshId());
}

int UICircleArranger::RefreshId() const { return GetInstanceID(); }

void UICircleArranger::CalculatePositions() {
    m_targets.clear();
    Engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        auto* rt = dynamic_cast<Engine::RectTransform*>(self->GetChild(i));
        if (rt == nullptr || !rt->gameObject()->activeSelf()) continue;
        if (std::any_of(exceptions.begin(), exceptions.end(), [rt](const auto& e) { return e.Get() == rt; })) continue;
        m_targets.emplace_back(rt);
    }
    const int n = static_cast<int>(m_targets.size());
    m_newPositions.assign(static_cast<std::size_t>(n), Vector3::zero());
    m_newRotations.assign(static_cast<std::size_t>(n), Quaternion::identity());
    int outer = 0;
    // The two counts always add up to n: 7 children split into 5 and 2, 8 into 5 and 3, 10 into 6
    // and 4, 12 into 8 and 4. Up to 5 children leave the inner ring empty.
    if (n <= 8) outer = std::min(n, 5);
    else if (n <= 10) outer = 6;
    else outer = 2 * n / 3;
    const int inner = n <= 8 ? std::min(n - outer, 3) : n - outer;
    ArrangeTargetsOnCircle(0, outer, radius);
    // The inner ring's slots follow the outer ones in the lists, so its first index is the outer
    // count.
    ArrangeTargetsOnCircle(outer, inner, radius - radiusStep);
}

// Fills count slots from startIdx on; the lists must already have their full size. With the
// default settings, 5 children get a step of 22.5 and stand at 45, 67.5, 90, 112.5 and 135
// degrees, while 3 get 45, capped to 30, and stand at 60, 90 and 120.
void UICircleArranger::ArrangeTargetsOnCircle(int startIdx, int count, float ringRadius) {
    if (count <= 0) return;
    float step = 0.0f;
    // On a full circle the last slot neighbours the first, so there are as many gaps as children.
    // On an arc both ends are taken, which leaves one gap fewer, and a single child has none.
    if (maxDegree <= 0.0f || maxDegree > 360.0f) step = 360.0f / static_cast<float>(count);
    else step = count > 1 ? maxDegree / static_cast<float>(count - 1) : 0.0f;
    const float spacing = maxDegreeBetween > 0.0f && maxDegreeBetween < step ? maxDegreeBetween : step;
    float a = centerOnTop ? 90.0f - spacing * static_cast<float>(count - 1) / 2.0f : startDegree;
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(startIdx + k);
        const Vector3 p(ringRadius * std::cos(a * kDegToRad), ringRadius * std::sin(a * kDegToRad), 0.0f);
        m_newPositions[i] = p;
        // The angle is taken from the point itself, so it stays outward even when radiusStep
        // exceeds radius and the negative ring radius flips the point to the other side.
        m_newRotations[i] = enableRotation ? Quaternion::AngleAxis(std::atan2(p.y, p.x) / kDegToRad, Vector3(0, 0, 1))
                                           : Quaternion::identity();
        a += spacing;
    }
}

void UICircleArranger::Arrange() {
    CalculatePositions();
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        if (auto* rt = m_targets[i].Get()) {
            rt->SetAnchoredPosition(Vector2(m_newPositions[i].x, m_newPositions[i].y));
            // Set without the IsTurn test, so a child turned earlier goes back to identity when
            // rotation is off.
            rt->SetRotation(m_newRotations[i]);
        }
    }
}

void UICircleArranger::ArrangeFromCenterWithTween(std::function<void()> pCallback) {
    CalculatePositions();
    const int n = static_cast<int>(m_targets.size());
    if (n == 0) {
        // Nothing flies, so nothing would ever land: the waiting caller goes on at once.
        if (pCallback) pCallback();
        return;
    }
    auto callback = std::make_shared<std::function<void()>>(std::move(pCallback));
    for (int i = 0; i < n; ++i) {
        Engine::Ref<Engine::RectTransform> ref = m_targets[static_cast<std::size_t>(i)];
        Engine::RectTransform* rt = ref.Get();
        const Vector3 slot = m_newPositions[static_cast<std::size_t>(i)];
        const Quaternion turn = m_newRotations[static_cast<std::size_t>(i)];
        // The turn has no delay, so the children all turn together from the start, while their
        // flights below are staggered.
        if (IsTurn(turn)) {
            const Quaternion from = rt->rotation();
            Sdk::Tween::Tweens::To([] { return 0.0f; },
                                   [ref, from, turn](float t) {
                                       if (ref) ref->SetRotation(Quaternion::Slerp(from, turn, t));
                                   },
                                   1.0f, tweenDuration)
                .SetUpdate(true)
                .SetTarget(this);
        }
        rt->SetLocalPosition(Vector3::zero());
        rt->SetLocalScale(Vector3::zero());
        // Durations are equal and delays grow with the index, so for a positive interval the last
        // child lands last: 5 children at 0.03 and 0.4 seconds start at up to 0.12 and end at
        // 0.52.
        const bool last = i == n - 1;
        Sdk::Tween::Tweens::To([] { return 0.0f; },
                               [this, ref, slot](float l) {
                                   if (!ref) return;
                                   // Separate curves for x and y bend the path: for a slot at
                                   // (300, 400), values of 0.5 and 0.25 give (150, 100). A child
                                   // ends on its slot when both curves end at 1.
                                   ref->SetAnchoredPosition(Vector2(slot.x * positionXOverMoveTime.Evaluate(l),
                                                                    slot.y * positionYOverMoveTime.Evaluate(l)));
                                   if (!scaleOverLifeTime.keys().empty()) {
                                       const float s = scaleOverLifeTime.Evaluate(l);
                                       ref->SetLocalScale(Vector3(s, s, s));
                                   }
                               },
                               1.0f, tweenDuration)
            .SetUpdate(true)
            .SetTarget(this)
            .SetDelay(emitInterval * static_cast<float>(i))
            .OnStart([ref] {
                if (ITweenItem* item = ItemOf(ref.Get())) item->OnStart();
            })
            .OnComplete([ref, last, callback] {
                // The caller's callback runs before the last item's own OnFinish.
                if (last && *callback) (*callback)();
                if (ITweenItem* item = ItemOf(ref.Get())) item->OnFinish();
            });
    }
}

void UICircleArranger::ArrangeFromEdgeWithTween(bool leftToRight) {
    CalculatePositions();
    if (leftToRight) {
        // Both lists are reversed together so each rotation stays with its slot. Of 3 children,
        // child 0 now ends on what was slot 2, and newPositions() shows this order until the next
        // calculation.
        std::reverse(m_newPositions.begin(), m_newPositions.end());
        std::reverse(m_newRotations.begin(), m_newRotations.end());
    }
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        Engine::RectTransform* rt = m_targets[i].Get();
        if (rt == nullptr) continue;
        // Index 0 exists here, since the loop runs only when there are targets and the lists have
        // the same length.
        rt->SetAnchoredPosition(Vector2(m_newPositions[0].x, m_newPositions[0].y));
        rt->SetRotation(m_newRotations[0]);
        StartCoroutine(MoveToPosition(m_targets[i], m_newPositions, m_newRotations, static_cast<int>(i)));
    }
}

Engine::IEnumerator UICircleArranger::MoveToPosition(Engine::Ref<Engine::RectTransform> target,
                                                     std::vector<Vector3> positions, std::vector<Quaternion> rotations,
                                                     int endIndex) {
    // Each step gets an equal share of the duration: 5 slots in 0.4 seconds make 0.08 a step.
    // Child 0 is done after one step, child 4 after five.
    const float stepTime = tweenDuration / static_cast<float>(std::max<std::size_t>(1, positions.size()));
    for (int s = 0; s <= endIndex; ++s) {
        if (!target) co_return;
        const Vector2 start = target->anchoredPosition();
        const Quaternion startRot = target->rotation();
        const Vector2 end(positions[static_cast<std::size_t>(s)].x, positions[static_cast<std::size_t>(s)].y);
        const Quaternion endRot = rotations[static_cast<std::size_t>(s)];
        float t = 0.0f;
        // A duration of 0 skips this loop, and with it the division by stepTime, so the child
        // jumps along the slots to its own.
        while (t < stepTime) {
            const float k = std::clamp(t / stepTime, 0.0f, 1.0f);
            target->SetAnchoredPosition(start + (end - start) * k);
            if (IsTurn(endRot)) target->SetRotation(Quaternion::Lerp(startRot, endRot, k));
            co_yield nullptr;
            // The child may have been destroyed while the routine was suspended, so it is tested
            // again before its next use.
            if (!target) co_return;
            t += Engine::Time::deltaTime();
        }
        // The loop ends before k reaches 1, so the exact slot is set here. Time beyond stepTime is
        // not carried over, which makes long frames stretch the whole walk.
        target->SetAnchoredPosition(end);
        if (IsTurn(endRot)) target->SetRotation(endRot);
    }
}

void UICircleArranger::RefreshTargetPositionsWithTween() {
    CalculatePositions();
    // All moves of one refresh share the id, so this one call stops the whole earlier batch. The
    // start places read below are then wherever it left the children.
    Sdk::Tween::Tweens::Kill(RefreshId());
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        Engine::Ref<Engine::RectTransform> ref = m_targets[i];
        if (!ref) continue;
        const Vector2 start = ref->anchoredPosition();
        const Vector2 slot(m_newPositions[i].x, m_newPositions[i].y);
        const Quaternion turn = m_newRotations[i];
        Sdk::Tween::Tweens::To([] { return 0.0f; },
                               [ref, start, slot, turn](float l) {
                                   if (!ref) return;
                                   if (IsTurn(turn)) ref->SetRotation(Quaternion::LerpUnclamped(Quaternion::identity(), turn, l));
                                   ref->SetAnchoredPosition(start + (slot - start) * l);
                               },
                               1.0f, tweenDuration)
            .SetUpdate(true)
            .SetId(RefreshId());
    }
}

} // namespace Zandu::UI
