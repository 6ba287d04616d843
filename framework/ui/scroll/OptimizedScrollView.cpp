/*
 * Lays out a single row or column and keeps a small set of item views on the entries near the
 * visible area. Initialize measures one pooled view, sizes the container from it and fills the
 * ring; after that, scroll events reach Reposition, which turns the scrolled distance into a first
 * entry for the ring. These steps only mark views, and LateUpdate does the redrawing. Both axes
 * share the same arithmetic through a direction vector.
 */
#include "framework/ui/scroll/OptimizedScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/utilities/Debug.h"

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace Zandu::UI {

// The ring, the cached mask rectangle and m_built keep their defaults, so a copy shows nothing
// until its own Initialize.
OptimizedScrollView::OptimizedScrollView(const OptimizedScrollView& other)
    : Cloneable(other), scrollView(other.scrollView), container(other.container), mask(other.mask),
      prefab(other.prefab), total(other.total), spacing(other.spacing), Direction(other.Direction),
      m_totalBuffer(other.m_totalBuffer) {}

void OptimizedScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(scrollView);
    remap(container);
    remap(mask);
    remap(prefab);
}

void OptimizedScrollView::Start() { Subscribe(); }

void OptimizedScrollView::Subscribe() {
    m_subscription.Follow(scrollView.Get(), [this] { Reposition(); });
}

void OptimizedScrollView::OnDestroy() {
    m_subscription.Release();
}

RectTransform* OptimizedScrollView::MaskRect() {
    if (!m_maskRect && mask) m_maskRect = dynamic_cast<RectTransform*>(mask->transform());
    if (m_maskRect) return m_maskRect.Get();
    return scrollView ? scrollView->viewRect() : nullptr;
}

void OptimizedScrollView::Initialize(int pTotalItems) {
    // The count alone cannot tell a built list: the default total of 1 would never build a one-entry list.
    if (pTotalItems == total && m_built) return;
    RectTransform* box = container.Get();
    RectTransform* view = MaskRect();
    if (box == nullptr || view == nullptr || (m_ring.pool.empty() && !prefab)) {
        Debug::LogError(std::string("OptimizedScrollView needs a container, a visible area and a prefab"));
        return;
    }
    Subscribe();
    // Has to come before the measuring below, which reads the front of the pool.
    m_ring.Prepare(prefab.Get(), box);
    total = std::max(0, pTotalItems);
    box->SetAnchoredPosition3D(Vector3::zero());

    const int axis = Axis(), across = 1 - axis;
    const Engine::Rect cell = dynamic_cast<RectTransform*>(m_ring.pool.front()->transform())->rect();
    const float along = axis == 0 ? cell.width : cell.height;
    m_prefabSize = along + spacing;
    box->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), m_prefabSize * static_cast<float>(total));
    box->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(across), axis == 0 ? cell.height : cell.width);
    m_halfSizeContainer = box->RectSize(axis) / 2.0f;
    const float viewSize = view->RectSize(axis);
    // A 500 unit view at pitch 120 gives ceil(4.17) = 5 cells, so 7 views with the buffer, or
    // fewer when the list is shorter.
    m_totalVisible = m_prefabSize > 0.0f ? static_cast<int>(std::ceil(viewSize / m_prefabSize)) : 1;
    m_optimizedTotal = std::min(total, m_totalVisible + m_totalBuffer);
    // Rightwards for a row, downwards for a column; cell 0 touches the line's start edge.
    m_offsetVec = axis == 0 ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, -1.0f, 0.0f);
    // With 10 cells of 100 and spacing 20 the container is 1200 long: a row starts at x = -550, a
    // column at y = 550.
    m_startPos = m_offsetVec * (-m_halfSizeContainer + along / 2.0f);

    m_ring.Resize(m_optimizedTotal, box, [this](int k) { return CellPosition(k); });
    if (prefab) prefab->gameObject()->SetActive(false);
    m_built = true;
    // The line's start edge at the visible area's start edge.
    const Vector3 shift = m_offsetVec * (m_halfSizeContainer - viewSize / 2.0f);
    // For length 1200 and view 500 the shift is 350: x = 350 for a row, y = -350 for a column.
    box->SetAnchoredPosition(Vector2(shift.x, shift.y));
    Reposition();
}

Vector3 OptimizedScrollView::CellPosition(int k) const {
    return m_startPos + m_offsetVec * (m_prefabSize * static_cast<float>(k));
}

float OptimizedScrollView::ScrolledDistance() {
    RectTransform* box = container.Get();
    const auto corners = MaskRect()->GetWorldCorners();
    // Corner 0 supplies the left edge and corner 1 the top edge, both converted to container space
    // to match the cell pitch.
    if (Axis() == 0) return box->InverseTransformPoint(corners[0]).x - box->rect().xMin();
    return box->rect().yMax() - box->InverseTransformPoint(corners[1]).y;
}

void OptimizedScrollView::Reposition() {
    if (!m_built || m_optimizedTotal <= 0 || !container || MaskRect() == nullptr) return;
    const int n = m_ring.size();
    if (n <= 0) return;
    m_ring.Assign(RecyclingRing::WindowStart(ScrolledDistance(), m_prefabSize, 1, total, n),
                  [this](int k) { return CellPosition(k); });
}

void OptimizedScrollView::LateUpdate() { m_ring.Redraw(); }

} // namespace Zandu::UI
