#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedScrollItem.h"
#include "framework/ui/scroll/RecyclingRing.h"

namespace Zandu::UI {

/// A vertical list or grid of `total` entries shown by a bounded ring of item views: the container takes
/// the full list size so the scroll rectangle scrolls it as if every entry existed, and whenever it moves
/// the views are moved to the cells of the entries now in the window (one row above the viewport's top row
/// to one below its bottom row). The container's pivot is expected at its centre.
class OptimizedVerticalScrollView : public Engine::Cloneable<OptimizedVerticalScrollView, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::ScrollRect> scrollView;
    Engine::Ref<Engine::RectTransform> container;
    /// Template of the views; a view inside the list's hierarchy that the first build hides.
    Engine::Ref<OptimizedScrollItem> prefab;
    int total = 1;
    /// Gap between rows, and between columns when there are several.
    float spacing = 0.0f;
    /// Cells per row.
    int totalCellOnRow = 1;
    /// Resize the scroll view's own rectangle to the content's height, within the limits below (0 = none).
    bool autoMatchHeight = false;
    float minViewHeight = 0.0f;
    float maxViewHeight = 0.0f;

    OptimizedVerticalScrollView() = default;
    OptimizedVerticalScrollView(const OptimizedVerticalScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Builds the list for pTotalItems entries; nothing when the count is unchanged and not pForce.
    void Init(int pTotalItems, bool pForce);
    /// Swaps the template, hides every view and rebuilds (also for an unchanged count: the views were hidden).
    void Init(OptimizedScrollItem* pPrefab, int pTotalItems, bool pForce);
    Engine::RectTransform* content() const;
    /// Every view made so far, in use or not.
    const std::vector<Engine::Ref<OptimizedScrollItem>>& GetListItem() const { return m_ring.pool; }
    void ScrollToTop();
    void ScrollToBot();
    /// Brings the row of entry pIndex to the viewport's top (or the list's end to its bottom), tweened at
    /// 5000 units a second within [0.04, 0.4] s.
    void ScrollToIndex(int pIndex, bool pTween);
    /// Whether some view stands for entry index.
    bool CheckIndexInsideViewPort(int index) const;
    /// Moves the views to the entries of the current scroll position.
    void Reposition();

    int totalVisible() const { return m_totalVisible; }
    int totalBuffer() const { return m_totalBuffer; }
    int optimizedTotal() const { return m_optimizedTotal; }
    float cellSizeY() const { return m_cellSizeY; }
    float prefabSizeX() const { return m_prefabSizeX; }
    /// The anchored position of entry k's cell.
    Engine::Vector3 CellPosition(int k) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    /// Distance, in container units, from the container's top edge down to the viewport's top edge.
    float ScrolledDistance() const;
    float ContainerToContentParentScale() const;

    int m_totalVisible = 0;
    int m_totalBuffer = 2;
    float m_halfSizeContainer = 0.0f;
    float m_cellSizeY = 0.0f;
    float m_prefabSizeX = 0.0f;
    float m_prefabHeight = 0.0f;
    RecyclingRing m_ring;
    int m_optimizedTotal = 0;
    Engine::Vector3 m_startPos;
    Engine::Vector3 m_offsetVec;
    Engine::Vector2 m_pivot;
    int m_first = -1;
    ScrollSubscription m_subscription;
};

} // namespace Zandu::UI
