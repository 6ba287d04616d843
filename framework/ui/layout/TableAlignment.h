#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationCurve.h"
#include "engine/ui/RectTransform.h"

namespace Zandu {

/// How a grid splits its n children, in child order, into groups of at most `perGroup` (rows of at most
/// `maxColumn` children, or columns of at most `maxRow`), and the grid's row and column counts.
struct TableShape {
    int groups = 0;
    int rows = 0;
    int columns = 0;
    /// groupsAreRows: rows = ceil(n / perGroup), columns = ceil(n / rows); else the same with the axes swapped.
    /// So 5 children in rows of 4 count 2 rows and 3 columns although the first row holds 4.
    static TableShape Of(int n, int perGroup, bool groupsAreRows);
};

/// Lays the active direct children out as a grid of rows or of columns by their local positions, at once
/// or by tweening one group after another (unscaled time). Nothing runs by itself: callers call `Align` or
/// `AlignByTweener`.
class TableAlignment : public Engine::Cloneable<TableAlignment, Engine::MonoBehaviour> {
public:
    /// Whether the groups are rows or columns.
    enum class TableLayoutType { Horizontal = 0, Vertical = 1 };
    /// Line alignment: Left, Right and Center belong to rows, Top, Bottom and Center to columns; the others
    /// leave the children where they are.
    enum class Alignment { Top = 0, Bottom = 1, Left = 2, Right = 3, Center = 4 };

    TableLayoutType tableLayoutType = TableLayoutType::Horizontal;
    Alignment alignmentType = Alignment::Top;
    /// Seconds one group's tween takes (unscaled).
    float tweenTime = 0.25f;
    /// Progress curve (used with two keys or more).
    std::optional<Engine::AnimationCurve> animCurve;
    /// The most children in one column; 0 or less becomes 1.
    int maxRow = 1;
    /// The most children in one row; 0 or less becomes 1.
    int maxColumn = 1;
    /// Spacing along x and along y, local units.
    float columnDistance = 0.0f;
    float rowDistance = 0.0f;
    /// columnDistance x (columns - 1) and rowDistance x (rows - 1) of the last Init.
    float width = 0.0f;
    float height = 0.0f;

    TableAlignment() = default;
    /// Copies the settings.
    TableAlignment(const TableAlignment& other);

    /// Collects and groups the children, computes the grid size.
    void Init();
    /// Places every child at once.
    virtual void Align();
    /// Tweens the groups to their places one after another, then calls onFinish. A run one of whose group
    /// tweens a later run stops never finishes and never calls onFinish.
    virtual void AlignByTweener(std::function<void()> onFinish, std::optional<Engine::AnimationCurve> pCurve = std::nullopt);
    /// The groups of the last Init, by key 0, 1, ...
    const std::map<int, std::vector<Engine::Ref<Engine::Transform>>>& childrenGroup() const { return m_childrenGroup; }

protected:
    void OnDestroy() override;

private:
    /// Child j's place in group k of n_k children, or none when the alignment does not belong to the layout.
    /// The tweened placement reverses Top and Bottom of columns.
    std::optional<Engine::Vector3> Target(int k, int j, int nk, bool tweened) const;
    Engine::IEnumerator TweenRoutine(std::function<void()> onFinish);

    std::map<int, std::vector<Engine::Ref<Engine::Transform>>> m_childrenGroup;
    std::optional<Engine::AnimationCurve> m_animCurveTemp;
};

namespace UI {

/// Lays the active direct children (less `m_IgnoredObjects`) out as a grid of rows or of columns by their
/// anchored positions, at once or by one tween of the whole grid (scaled time), and can size its own
/// rectangle to the children's bounds. Rows are stacked downwards from the top with `reverseY`.
class TableAlignmentUI : public Engine::Cloneable<TableAlignmentUI, Engine::MonoBehaviour> {
public:
    enum class TableLayoutType { Horizontal = 0, Vertical = 1 };
    /// Alignment of each column.
    enum class AlignmentVertical { Top = 0, Bottom = 1, Center = 2 };
    /// Alignment of each row; CenterTop and CenterBot centre the row and hang the grid from or stand it on
    /// the origin.
    enum class AlignmentHorizontal { Left = 0, Right = 1, Center = 2, CenterTop = 3, CenterBot = 4 };

    TableLayoutType tableLayoutType = TableLayoutType::Horizontal;
    /// Seconds the tween takes (scaled time).
    float tweenTime = 0.25f;
    /// Progress curve (used with two keys or more); a curve passed to AlignByTweener replaces it.
    std::optional<Engine::AnimationCurve> animCurve;
    /// Spacing along x and along y, canvas units.
    float columnDistance = 0.0f;
    float rowDistance = 0.0f;
    AlignmentVertical verticalLayout = AlignmentVertical::Top;
    /// The most children in one column; 0 or less becomes 1.
    int maxRow = 1;
    AlignmentHorizontal horizontalLayout = AlignmentHorizontal::Left;
    /// The most children in one row; 0 or less becomes 1.
    int maxColumn = 1;
    /// Rows are stacked downwards from the top instead of upwards.
    bool reverseY = true;
    /// Resize the own rectangle along x / y to the children's bounds.
    bool m_AutoResizeContentX = false;
    bool m_AutoResizeContentY = false;
    /// Added to the resized width and height.
    Engine::Vector2 m_ContentSizeBonus;
    /// Children that are neither placed nor counted.
    std::vector<Engine::Ref<Engine::Transform>> m_IgnoredObjects;

    TableAlignmentUI() = default;
    /// Copies the settings.
    TableAlignmentUI(const TableAlignmentUI& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Collects and groups the children, computes the grid size.
    void Init();
    /// Places every child at once, widening the bounds, then resizes when asked to.
    virtual void Align();
    /// Tweens every child to its place at once (a later call stops this one, whose onFinish never runs).
    virtual void AlignByTweener(std::function<void()> onFinish, std::optional<Engine::AnimationCurve> pCurve = std::nullopt);
    /// Sizes the own rectangle to the children's bounds seen since it was enabled, plus the bonus.
    void AutoResizeContent();

    float width() const { return m_width; }
    float height() const { return m_height; }
    int lastGroupIndex() const { return m_lastGroupIndex; }
    /// Bounds of the children seen since the component was enabled (they always hold the origin).
    Engine::Vector2 childTopRight() const { return m_childTopRight; }
    Engine::Vector2 childBotLeft() const { return m_childBotLeft; }
    const std::map<int, std::vector<Engine::Ref<Engine::RectTransform>>>& childrenGroup() const { return m_childrenGroup; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Vector2 Target(int k, int j, int nk, bool tweened) const;
    void Widen(const Engine::RectTransform* child);
    bool Resizes() const { return m_AutoResizeContentX || m_AutoResizeContentY; }

    float m_width = 0.0f;
    float m_height = 0.0f;
    int m_firstGroupIndex = 0;
    int m_lastGroupIndex = 0;
    Engine::Vector2 m_childTopRight;
    Engine::Vector2 m_childBotLeft;
    std::map<int, std::vector<Engine::Ref<Engine::RectTransform>>> m_childrenGroup;
};

} // namespace UI
} // namespace Zandu
