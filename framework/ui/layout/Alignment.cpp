/*
 * Arranges a container's active children in a row or column. Init gathers them, RefreshPositions
 * fills a start and a target for each under the same index, and Place blends between the two, so
 * the three lists belong to one run and are rebuilt together. Align does this in one go, while
 * AlignByTweener lets a tween drive Place and a coroutine wait for its end. The subclasses supply
 * the position formula and a few switches.
 */
#include "framework/ui/layout/Alignment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/layout/ITweenItem.h"

using Engine::Vector2;
using Engine::Vector3;

namespace Zandu {

namespace {
bool Applied(const std::optional<Engine::AnimationCurve>& curve) {
    return curve.has_value() && curve->keys().size() >= 2;
}
} // namespace

AlignmentBase::AlignmentBase(const AlignmentBase& other)
    : MonoBehaviour(other), tweenTime(other.tweenTime), autoWhenStart(other.autoWhenStart), lerp(other.lerp),
      moveFromRoot(other.moveFromRoot), animCurve(other.animCurve) {}

void AlignmentBase::Start() {
    if (autoWhenStart) Align();
}

// The tween's callbacks hold a plain this pointer, so the tween must not outlive the component.
void AlignmentBase::OnDestroy() { Sdk::Tween::Tweens::Kill(this); }

void AlignmentBase::Init() {
    m_children.clear();
    Engine::Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        Engine::Transform* child = self->GetChild(i);
        // Inactive children get no index and so leave no gap in the line.
        if (child->gameObject()->activeSelf()) m_children.emplace_back(child);
    }
}

void AlignmentBase::RefreshPositions() {
    const int n = static_cast<int>(m_children.size());
    // The width limit squeezes this layout's spacing only; the setting keeps its value for later rows.
    m_distance = DistanceSetting();
    const float limit = WidthLimit();
    // The width counts one distance per child: 5 children at 30 make 150, so a limit of 100
    // reduces the distance to 20. The absolute values let a negative distance keep its sign.
    if (limit > 0.0f && std::abs(m_distance * n) > limit) m_distance *= limit / std::abs(m_distance * n);
    // With moveFromRoot these zeros stay as the starts, and the children set out from the origin.
    m_pre.assign(static_cast<std::size_t>(n), Vector3::zero());
    m_new.assign(static_cast<std::size_t>(n), Vector3::zero());
    for (int i = 0; i < n; ++i) {
        Engine::Transform* t = m_children[static_cast<std::size_t>(i)].Get();
        if (!moveFromRoot && t != nullptr) {
            // Starts are read in the same space Place writes to; mixing anchored and local
            // positions would make the children jump at the first update.
            if (IsUI()) {
                auto* rt = dynamic_cast<Engine::RectTransform*>(t);
                m_pre[static_cast<std::size_t>(i)] = rt != nullptr ? Vector3(rt->anchoredPosition().x, rt->anchoredPosition().y, 0.0f)
                                                                   : t->localPosition();
            } else {
                m_pre[static_cast<std::size_t>(i)] = t->localPosition();
            }
        }
        m_new[static_cast<std::size_t>(i)] = Target(i, n);
    }
}

void AlignmentBase::Place(float p, bool tweenUpdate) {
    const std::size_t n = std::min({m_children.size(), m_pre.size(), m_new.size()});
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* t = m_children[i].Get();
        // A child destroyed while the tween runs is skipped; the others keep their indices and
        // targets.
        if (t == nullptr) continue;
        const Vector3 pos = m_pre[i] + (m_new[i] - m_pre[i]) * p;
        if (IsUI()) {
            if (auto* rt = dynamic_cast<Engine::RectTransform*>(t)) {
                rt->SetAnchoredPosition(Vector2(pos.x, pos.y));
                continue;
            }
        }
        // Without TweenMovesZ, z is 0 from the first update; otherwise it is blended from the
        // child's start like x and y.
        if (tweenUpdate && !TweenMovesZ()) t->SetLocalPosition(Vector3(pos.x, pos.y, 0.0f));
        else t->SetLocalPosition(pos);
    }
}

float AlignmentBase::Progress(const std::optional<Engine::AnimationCurve>& curve, float t) {
    // Clamped after the curve, so a curve that overshoots 1 holds the children on their targets
    // instead of carrying them past.
    return std::clamp(Applied(curve) ? curve->Evaluate(t) : t, 0.0f, 1.0f);
}

void AlignmentBase::Align() {
    Init();
    RefreshPositions();
    lerp = 1.0f;
    Place(1.0f, false);
}

// Items of a stopped run get OnStart again from the next run, with no OnFinish in between.
void AlignmentBase::NotifyItems(bool start) {
    if (!IsUI()) return;
    for (auto& child : m_children)
        if (Engine::Transform* t = child.Get())
            if (auto* item = t->gameObject()->GetComponent<UI::ITweenItem>()) start ? item->OnStart() : item->OnFinish();
}

void AlignmentBase::AlignByTweener(std::function<void()> onFinish, std::optional<Engine::AnimationCurve> pCurve) {
    Init();
    RefreshPositions();
    // Kept in a member because the tween's update reads it in later frames; a curve passed in wins
    // over animCurve without replacing it.
    m_animCurveTemp = pCurve.has_value() ? std::move(pCurve) : animCurve;
    // Each run has its own flag, shared by its completion callback and its coroutine, so a later
    // run's end cannot release an earlier run's onFinish.
    auto waiting = std::make_shared<bool>(true);
    lerp = 0.0f;
    // The previous run stops where it is and stays waiting: only this run reports its end.
    Sdk::Tween::Tweens::Kill(this);
    auto tween = Sdk::Tween::Tweens::To([this] { return lerp; },
                                        [this](float v) {
                                            lerp = v;
                                            Place(Progress(m_animCurveTemp, lerp), true);
                                        },
                                        1.0f, tweenTime);
    tween.SetUpdate(true).SetTarget(this).OnComplete([this, waiting] {
        NotifyItems(false);
        *waiting = false;
    });
    // In the base rule a curve that is merely present turns the quintic ease off, even one with
    // too few keys for Progress to apply.
    if (UseQuintic(m_animCurveTemp.has_value())) tween.SetEase(Sdk::Tween::Ease::InQuint);
    NotifyItems(true);
    StartCoroutine(TweenRoutine(std::move(waiting), std::move(onFinish)));
}

Engine::IEnumerator AlignmentBase::TweenRoutine(std::shared_ptr<bool> waiting, std::function<void()> onFinish) {
    while (*waiting) co_yield nullptr;
    if (onFinish) onFinish();
}

Vector3 HorizontalAlignment::Target(int i, int n) {
    const float d = lineDistance();
    switch (alignmentType) {
    case Alignment::Left: return {d * i, yOffset * i, 0.0f};
    // The last child sits at 0 and the others before it: with d = 10 and n = 3, x is -20, -10, 0.
    case Alignment::Right: {
        const float f = static_cast<float>(i - (n - 1));
        return {d * f, yOffset * f, 0.0f};
    }
    // The same three children give -10, 0, 10. The y step counts from i + 1, so the first child is
    // already one yOffset away from 0.
    case Alignment::Center: return {d * i - 0.5f * d * (n - 1), yOffset * (i + 1), 0.0f};
    }
    return Vector3::zero();
}

Vector3 VerticalAlignment::Target(int i, int n) {
    // Uses the setting directly: columns have no width limit that could squeeze it. A positive
    // distance places later children at larger y.
    const float d = rowDistance;
    switch (alignmentType) {
    case Alignment::Top: return {xOffset * i, d * i, 0.0f};
    case Alignment::Bottom: {
        const float f = static_cast<float>(i - (n - 1));
        return {xOffset * f, d * f, 0.0f};
    }
    case Alignment::Center: return {xOffset * (i + 1), d * i - 0.5f * d * (n - 1), 0.0f};
    }
    return Vector3::zero();
}

namespace UI {

Vector3 HorizontalAlignmentUI::Target(int i, int n) {
    float h = height;
    if (height > 0.0f && heightCurve.keys().size() >= 2) {
        // Spreads the children evenly over the curve: with n = 5, child 1 samples 0.25. One or two
        // children both take the middle, 0.5, rather than the curve's ends.
        const float t = n >= 3 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        h = height * heightCurve.Evaluate(std::clamp(t, 0.0f, 1.0f));
    }
    const float d = lineDistance();
    switch (alignmentType) {
    case Alignment::Left: return {d * i, h, 0.0f};
    case Alignment::Right: return {d * static_cast<float>(i - (n - 1)), h, 0.0f};
    case Alignment::Center: return {d * i - 0.5f * d * (n - 1), h, 0.0f};
    }
    return Vector3::zero();
}

// Same formulas as VerticalAlignment, but IsUI makes Place apply the results as anchored
// positions.
Vector3 VerticalAlignmentUI::Target(int i, int n) {
    const float d = rowDistance;
    switch (alignmentType) {
    case Alignment::Top: return {xOffset * i, d * i, 0.0f};
    case Alignment::Bottom: {
        const float f = static_cast<float>(i - (n - 1));
        return {xOffset * f, d * f, 0.0f};
    }
    case Alignment::Center: return {xOffset * (i + 1), d * i - 0.5f * d * (n - 1), 0.0f};
    }
    return Vector3::zero();
}

} // namespace UI
} // namespace Zandu
