#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedScrollItem.h"
#include "framework/ui/scroll/RecyclingRing.h"

namespace Zandu::UI {

/// A horizontal row of `total` entries shown by a bounded ring of item views, with optional end pieces
/// before the first and after the last entry. The container takes the full row's width so the scroll
/// rectangle scrolls it as if every entry existed; whenever it moves, the views move to the cells of the
/// entries now in the window (one cell left of the viewport's first cell to one right of its last). The
/// container is the scroll rectangle's content, with its pivot at its centre.
class OptimizedHorizontalScrollView : public Engine::Cloneable<OptimizedHorizontalScrollView, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::ScrollRect> scrollView;
    /// The rectangle that holds the views and takes the full row's width.
    Engine::Ref<Engine::RectTransform> container;
    /// The visible area (the scroll rectangle's viewport when not set).
    Engine::Ref<Engine::RectTransform> viewRect;
    /// Template of the views; a view inside the list's hierarchy that the first build hides.
    Engine::Ref<OptimizedScrollItem> prefab;
    int total = 1;
    /// Gap between cells, canvas units.
    float spacing = 0.0f;
    /// Optional end pieces, counted into the row's width while active.
    Engine::Ref<Engine::RectTransform> borderLeft;
    Engine::Ref<Engine::RectTransform> borderRight;

    OptimizedHorizontalScrollView() = default;
    /// Copies the settings, not the views.
    OptimizedHorizontalScrollView(const OptimizedHorizontalScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- building ---------------------------------------------------------------------------------
    /// Builds the row for pTotalItems entries; nothing when the count is unchanged and not pForce.
    void Init(int pTotalItems, bool pForce);
    /// Swaps the template, then builds.
    void Init(OptimizedScrollItem* pPrefab, int pTotalItems, bool pForce);
    /// Adds pTotalSlot entries at the row's end (a negative count removes them), making the views the wider
    /// window needs, and repositions.
    void Expand(int pTotalSlot);

    // --- moving -----------------------------------------------------------------------------------
    /// Stops the inertia and shows the row's start.
    void ScrollToTop();
    /// Stops the inertia and shows the row's end.
    void ScrollToBot();
    /// Repositions the views for where the row stands now.
    void RefreshScrollBar();
    /// Puts entry pIndex (clamped to the list) at the view's left edge, within the row's bounds.
    void ScrollToTarget(int pIndex);
    /// Puts entry pIndex's centre on the container's anchor point, within the row's bounds.
    void CenterChild(int pIndex);
    /// Moves the views to the entries of the current scroll position.
    void Reposition();

    // --- queries ----------------------------------------------------------------------------------
    /// Number of whole cells that fit in the view.
    int TotalFullCellVisible() const;
    /// Every view made so far, in use or not.
    const std::vector<Engine::Ref<OptimizedScrollItem>>& GetListItem() const { return m_ring.pool; }
    Engine::RectTransform* content() const;
    int totalVisible() const { return m_totalVisible; }
    int totalBuffer() const { return m_totalBuffer; }
    int optimizedTotal() const { return m_optimizedTotal; }
    float cellSizeX() const { return m_cellSizeX; }
    /// Share of the row's width taken by the active end pieces.
    float leftBarOffset() const { return m_leftBarOffset; }
    float rightBarOffset() const { return m_rightBarOffset; }
    /// The anchored position of entry k's cell.
    Engine::Vector3 CellPosition(int k) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::RectTransform* View() const;
    void Subscribe();
    /// Sizes the container for `total` and recomputes the first cell, the window and the end-piece shares.
    void Measure();
    float BorderWidth(const Engine::Ref<Engine::RectTransform>& border) const;
    /// Canvas units from the row's left edge to the view's left edge.
    float ScrolledDistance() const;
    void SetContainerX(float x);

    int m_totalBuffer = 2;
    int m_totalVisible = 0;
    float m_halfSizeContainer = 0.0f;
    float m_cellSizeX = 0.0f;
    float m_rightBarOffset = 0.0f;
    float m_leftBarOffset = 0.0f;
    RecyclingRing m_ring;
    int m_optimizedTotal = 0;
    Engine::Vector3 m_startPos;
    Engine::Vector3 m_offsetVec;
    float m_prefabWidth = 0.0f;
    Engine::Vector2 m_prefabPivot;
    bool m_built = false;
    ScrollSubscription m_subscription;
};

} // namespace Zandu::UI
