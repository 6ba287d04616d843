#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "sdk/tween/Tween.h"

namespace Zandu {

/// Shared scheme of the line arrangements: collect the active direct children, compute a start and a target
/// per child, then jump to the targets or tween a progress from 0 to 1 (unscaled time) and interpolate.
class AlignmentBase : public Engine::MonoBehaviour {
public:
    /// Duration of the tweened arrangement, seconds.
    float tweenTime = 0.25f;
    /// Arrange at once when the component starts.
    bool autoWhenStart = false;
    /// Progress of the arrangement: 1 after Align, 0 to 1 while a tween runs.
    float lerp = 0.0f;
    /// Start from the container's origin instead of each child's current place.
    bool moveFromRoot = false;
    /// The progress curve (applied only with two keys or more; present even with fewer).
    std::optional<Engine::AnimationCurve> animCurve;

    /// Places the children on their targets at once.
    virtual void Align();
    /// Tweens the children to their targets; onFinish runs when this run's tween completes (a run stopped
    /// by a later one never calls it).
    virtual void AlignByTweener(std::function<void()> onFinish,
                                std::optional<Engine::AnimationCurve> pCurve = std::nullopt);

    const std::vector<Engine::Vector3>& targets() const { return m_new; }

protected:
    AlignmentBase() = default;
    AlignmentBase(const AlignmentBase& other);
    void Start() override;
    void OnDestroy() override;

    /// The children's targets for N = size(), index i.
    virtual Engine::Vector3 Target(int i, int n) = 0;
    /// Width limit of the line (horizontal lines only; 0 or less = none).
    virtual float WidthLimit() const { return 0.0f; }
    /// Whether the quintic ease-in is used, given the curve in force.
    virtual bool UseQuintic(bool curveInForce) const { return !curveInForce; }
    /// Whether children are placed by anchored position (UI) rather than local position.
    virtual bool IsUI() const { return false; }
    /// Whether the tween update writes z (else z becomes 0 or is kept, per IsUI).
    virtual bool TweenMovesZ() const { return true; }
    /// The spacing along the line the targets use: the setting, squeezed to the width limit for this layout.
    float lineDistance() const { return m_distance; }
    /// The setting the line distance comes from.
    virtual float DistanceSetting() const = 0;

private:
    void Init();
    void RefreshPositions();
    void Place(float p, bool tweenUpdate);
    static float Progress(const std::optional<Engine::AnimationCurve>& curve, float t);
    Engine::IEnumerator TweenRoutine(std::shared_ptr<bool> waiting, std::function<void()> onFinish);
    void NotifyItems(bool start);

    std::vector<Engine::Ref<Engine::Transform>> m_children;
    std::vector<Engine::Vector3> m_pre;
    std::vector<Engine::Vector3> m_new;
    float m_distance = 0.0f;
    std::optional<Engine::AnimationCurve> m_animCurveTemp;
};

/// A row of child transforms along x, with an optional step along y.
class HorizontalAlignment : public Engine::Cloneable<HorizontalAlignment, AlignmentBase> {
public:
    enum class Alignment { Left = 0, Right = 1, Center = 2 };
    /// The widest the row may be; 0 or less means no limit.
    float maxContainerWidth = 0.0f;
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0.0f;
    /// Step along y per child index.
    float yOffset = 0.0f;

protected:
    Engine::Vector3 Target(int i, int n) override;
    float WidthLimit() const override { return maxContainerWidth; }
    bool UseQuintic(bool) const override { return !animCurve.has_value(); }
    bool TweenMovesZ() const override { return false; }
    float DistanceSetting() const override { return cellDistance; }
};

/// A column of child transforms along y, with an optional step along x.
class VerticalAlignment : public Engine::Cloneable<VerticalAlignment, AlignmentBase> {
public:
    enum class Alignment { Top = 0, Bottom = 1, Center = 2 };
    Alignment alignmentType = Alignment::Top;
    float rowDistance = 0.0f;
    /// Step along x per child index.
    float xOffset = 0.0f;

protected:
    Engine::Vector3 Target(int i, int n) override;
    float DistanceSetting() const override { return rowDistance; }
};

namespace UI {

/// A row of child rectangles along x, at a height or on an arc given by a curve.
class HorizontalAlignmentUI : public Engine::Cloneable<HorizontalAlignmentUI, AlignmentBase> {
public:
    enum class Alignment { Left = 0, Right = 1, Center = 2 };
    float maxContainerWidth = 0.0f;
    Alignment alignmentType = Alignment::Left;
    float cellDistance = 0.0f;
    /// The y of every child, or the arc's height when above 0 with a curve of two keys or more.
    float height = 0.0f;
    Engine::AnimationCurve heightCurve;

protected:
    Engine::Vector3 Target(int i, int n) override;
    float WidthLimit() const override { return maxContainerWidth; }
    bool IsUI() const override { return true; }
    float DistanceSetting() const override { return cellDistance; }
};

/// A column of child rectangles along y, with an optional step along x.
class VerticalAlignmentUI : public Engine::Cloneable<VerticalAlignmentUI, AlignmentBase> {
public:
    enum class Alignment { Top = 0, Bottom = 1, Center = 2 };
    Alignment alignmentType = Alignment::Top;
    float rowDistance = 0.0f;
    float xOffset = 0.0f;

protected:
    Engine::Vector3 Target(int i, int n) override;
    bool IsUI() const override { return true; }
    float DistanceSetting() const override { return rowDistance; }
};

} // namespace UI
} // namespace Zandu
