#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

struct UINodeInfo;

/// Where content sits inside a larger area.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, ///< top row
    MiddleLeft, MiddleCenter, MiddleRight,  ///< middle row
    LowerLeft, LowerCenter, LowerRight,     ///< bottom row
};

/// Insets in canvas units.
struct RectOffset {
    int left = 0;   ///< from the left edge
    int right = 0;  ///< from the right edge
    int top = 0;    ///< from the top edge
    int bottom = 0; ///< from the bottom edge
    /// left + right.
    int horizontal() const { return left + right; }
    /// top + bottom.
    int vertical() const { return top + bottom; }
};

/// Base of the layout groups: places its active children (those not ignoring layout) and reports the size
/// they need. Children are anchored to the top-left corner and driven every frame by the layout pass.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    /// Space kept inside the edges.
    RectOffset padding;
    /// Where the children sit when they need less space than there is.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return m_totalMin.x; }
    float preferredWidth() const override { return m_totalPreferred.x; }
    float flexibleWidth() const override { return m_totalFlexible.x; }
    float minHeight() const override { return m_totalMin.y; }
    float preferredHeight() const override { return m_totalPreferred.y; }
    float flexibleHeight() const override { return m_totalFlexible.y; }
    int layoutPriority() const override { return 0; }
    void CalculateLayoutInputHorizontal() override;

    /// The children the group places (refreshed by each horizontal measurement).
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

protected:
    LayoutGroup() = default;
    /// Copies the settings; the measured children and totals start empty.
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), ILayoutElement(other), ILayoutController(other), padding(other.padding),
          childAlignment(other.childAlignment) {}
    void OnEngineEnable() override;
    void OnEngineDisable() override;

    /// Stores the measured totals of one axis.
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// Offset of content `requiredSpaceWithoutPadding` long along `axis`, from the start edge, by the alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// The alignment as a fraction along `axis` (0 start, 0.5 middle, 1 end).
    float GetAlignmentOnAxis(int axis) const;
    /// Places `rect` at `pos` from the start edge of `axis` with size `size` (scaled by `scaleFactor`).
    static void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    /// Places `rect` at `pos` along `axis`, keeping its size.
    static void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
    /// Measured totals (x width, y height).
    float GetTotalMinSize(int axis) const { return axis == 0 ? m_totalMin.x : m_totalMin.y; }
    /// See GetTotalMinSize.
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? m_totalPreferred.x : m_totalPreferred.y; }
    /// See GetTotalMinSize.
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_totalFlexible.x : m_totalFlexible.y; }

    std::vector<RectTransform*> m_rectChildren;
    /// The component info of each of m_rectChildren (same order), for measuring without look-ups.
    std::vector<const UINodeInfo*> m_childInfos;

private:
    Vector2 m_totalMin, m_totalPreferred, m_totalFlexible;
};

/// Lines its children up along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Gap between children, canvas units.
    float spacing = 0.0f;
    /// Whether children share extra width (flexible at least 1).
    bool childForceExpandWidth = true;
    /// Whether children share extra height.
    bool childForceExpandHeight = true;
    /// Whether the group sets the children's widths (else it keeps them).
    bool childControlWidth = true;
    /// Whether the group sets the children's heights.
    bool childControlHeight = true;
    /// Whether children's x scale counts in their size.
    bool childScaleWidth = false;
    /// Whether children's y scale counts in their size.
    bool childScaleHeight = false;
    /// Places the children in reverse order.
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;
    /// Measures along `axis`; `isVertical` says which axis the children line up on.
    void CalcAlongAxis(int axis, bool isVertical);
    /// Places along `axis`.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(int index, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    /// Children's sizes measured by CalcAlongAxis, reused by SetChildrenAlongAxis of the same axis.
    std::vector<Vector3> m_childSizes[2];
};

/// Lines children up from left to right.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

/// Lines children up from top to bottom.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

/// Places children in a grid of equal cells.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    /// The corner the first cell sits in.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    /// The axis filled first.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    /// What limits the grid.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    /// First cell's corner.
    Corner startCorner = Corner::UpperLeft;
    /// Axis filled first.
    Axis startAxis = Axis::Horizontal;
    /// Size of every cell, canvas units.
    Vector2 cellSize{100.0f, 100.0f};
    /// Gaps between cells, canvas units.
    Vector2 spacing;
    /// What limits the grid.
    Constraint constraint = Constraint::Flexible;
    /// Column or row count for the fixed constraints (at least 1).
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};

/// Sizes its own rectangle from the layout sizes of its object (usually a layout group's totals).
class ContentSizeFitter : public Cloneable<ContentSizeFitter, UIBehaviour>, public ILayoutController {
public:
    /// Which size is taken.
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    /// Width rule.
    FitMode horizontalFit = FitMode::Unconstrained;
    /// Height rule.
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

/// The layout pass. It runs after LateUpdate (through the UI system) over the layouts that something changed
/// in: a rectangle, a child, an activation, a layout size or a setting; callers that need sizes at once
/// rebuild a subtree immediately.
class LayoutRebuilder {
public:
    /// Measures and places every layout group and fitter in `root`'s subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Has the layout that `rect` takes part in run at the next pass: from the topmost of the layout groups
    /// its parents chain up through (or its own controllers), down.
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Measures and places every active layout group and fitter.
    static void RebuildAll();
    /// Runs the layouts marked since the last pass (all of them in a full rebuild), after comparing the
    /// settings of every controller and layout element with those of the last pass.
    static void RebuildDirty();
    /// Adds a controller to the pass (on enable).
    static void Register(ILayoutController* controller, UIBehaviour* behaviour);
    /// Removes a controller (on disable).
    static void Unregister(ILayoutController* controller);
};

} // namespace Engine
