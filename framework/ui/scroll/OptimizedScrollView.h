#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/OptimizedScrollItem.h"
#include "framework/ui/scroll/RecyclingRing.h"

namespace Zandu::UI {

/// The axis of a single-axis recycling list.
enum class ScrollDirection { Horizontal = 0, Vertical = 1 };

/// The older single-axis recycling list: `total` entries in a line along `Direction` (rightwards or
/// downwards) shown by a bounded ring of views inside the rectangle of `mask`. Built by `Initialize`; the
/// container is the scroll rectangle's content, pivot at its centre.
class OptimizedScrollView : public Engine::Cloneable<OptimizedScrollView, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::ScrollRect> scrollView;
    /// The rectangle that holds the views and takes the full line's length.
    Engine::Ref<Engine::RectTransform> container;
    /// Its rectangle is the visible area (the scroll rectangle's viewport when not set).
    Engine::Ref<Engine::Mask> mask;
    /// Template of the views; a view inside the list's hierarchy that the first build hides.
    Engine::Ref<OptimizedScrollItem> prefab;
    int total = 1;
    /// Gap between cells, canvas units.
    float spacing = 0.0f;
    ScrollDirection Direction = ScrollDirection::Vertical;

    OptimizedScrollView() = default;
    /// Copies the settings, not the views.
    OptimizedScrollView(const OptimizedScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Builds the list for pTotalItems entries; nothing when that many are already built.
    void Initialize(int pTotalItems);
    /// Every view made so far, in use or not.
    const std::vector<Engine::Ref<OptimizedScrollItem>>& GetListItem() const { return m_ring.pool; }
    /// Moves the views to the entries of the current scroll position.
    void Reposition();

    int totalVisible() const { return m_totalVisible; }
    int optimizedTotal() const { return m_optimizedTotal; }
    /// Cell pitch along the axis: the item's size plus spacing.
    float prefabSize() const { return m_prefabSize; }
    /// The anchored position of entry k's cell.
    Engine::Vector3 CellPosition(int k) const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    Engine::RectTransform* MaskRect();
    int Axis() const { return Direction == ScrollDirection::Horizontal ? 0 : 1; }
    /// Canvas units from the line's start edge to the visible area's start edge.
    float ScrolledDistance();

    Engine::Ref<Engine::RectTransform> m_maskRect;
    int m_totalVisible = 0;
    int m_totalBuffer = 2;
    float m_halfSizeContainer = 0.0f;
    float m_prefabSize = 0.0f;
    RecyclingRing m_ring;
    int m_optimizedTotal = 0;
    Engine::Vector3 m_startPos;
    Engine::Vector3 m_offsetVec;
    bool m_built = false;
    ScrollSubscription m_subscription;
};

} // namespace Zandu::UI
