/*
 * Runs a vertical list or grid on a limited set of views. Init derives the cell pitch, container
 * size and view count from one pooled view, fills the ring and puts the list at its top. Scroll
 * events, the jump methods and the steps of a tween then all end in Reposition, which picks the
 * first entry, has the ring place the views and updates their visible flags. Redrawing waits for
 * LateUpdate, so several moves in a frame cost a view at most one redraw there.
 */
#include "framework/ui/scroll/OptimizedVerticalScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/utilities/Debug.h"
#include "sdk/tween/Tween.h"

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace Zandu::UI {

namespace {
RectTransform* RectOf(const Engine::Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }
} // namespace

OptimizedVerticalScrollView::OptimizedVerticalScrollView(const OptimizedVerticalScrollView& other)
    : Cloneable(other), scrollView(other.scrollView), container(other.container), prefab(other.prefab),
      total(other.total), spacing(other.spacing), totalCellOnRow(other.totalCellOnRow),
      autoMatchHeight(other.autoMatchHeight), minViewHeight(other.minViewHeight), maxViewHeight(other.maxViewHeight) {}

void OptimizedVerticalScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(scrollView);
    remap(container);
    remap(prefab);
}

void OptimizedVerticalScrollView::Start() { Subscribe(); }

void OptimizedVerticalScrollView::Subscribe() {
    // Start and Init both come through here, so either may run first; following the same rectangle
    // again adds no second listener.
    m_subscription.Follow(scrollView.Get(), [this] { Reposition(); });
}

void OptimizedVerticalScrollView::OnDestroy() {
    m_subscription.Release();
    // The tween's callbacks capture this object, so none may outlive it.
    Sdk::Tween::Tweens::Kill(this);
}

Engine::RectTransform* OptimizedVerticalScrollView::content() const {
    return scrollView ? scrollView->content.Get() : nullptr;
}

void OptimizedVerticalScrollView::Init(OptimizedScrollItem* pPrefab, int pTotalItems, bool pForce) {
    prefab = pPrefab;
    for (auto& item : m_ring.pool) {
        if (OptimizedScrollItem* view = item.Get()) {
            view->gameObject()->SetActive(false);
            view->Refresh();
        }
    }
    // Every view is hidden now, so an unchanged count must rebuild too or the list stays empty.
    (void)pForce;
    Init(pTotalItems, true);
}

void OptimizedVerticalScrollView::Init(int pTotalItems, bool pForce) {
    if (pTotalItems == total && !pForce) return;
    RectTransform* box = container.Get();
    Engine::ScrollRect* sr = scrollView.Get();
    if (box == nullptr || sr == nullptr || (m_ring.pool.empty() && !prefab)) {
        Zandu::Debug::LogError(std::string("OptimizedVerticalScrollView needs a scroll view, a container and a prefab"));
        return;
    }
    Subscribe();
    // A scroll tween still running would go on writing a position worked out for the old layout.
    Sdk::Tween::Tweens::Kill(this);
    m_totalBuffer = 2;
    m_ring.Prepare(prefab.Get(), box);
    total = std::max(0, pTotalItems);
    // CellPosition and ScrollToIndex divide by this value, so it must be at least 1.
    totalCellOnRow = std::max(1, totalCellOnRow);
    box->SetAnchoredPosition3D(Vector3::zero());

    RectTransform* first = RectOf(m_ring.pool.front().Get());
    const Engine::Rect cell = first->rect();
    m_prefabHeight = cell.height;
    m_prefabSizeX = totalCellOnRow < 2 ? cell.width : cell.width + spacing;
    m_cellSizeY = cell.height + spacing;
    m_pivot = first->pivot();
    // Rounds up, so a partly filled row counts: 10 entries at 3 per row give 12 / 3 = 4 rows.
    const int rows = (total + totalCellOnRow - 1) / totalCellOnRow;
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_prefabSizeX * totalCellOnRow);
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_cellSizeY * rows);
    const float height = box->rect().height;
    m_halfSizeContainer = height / 2.0f;

    if (autoMatchHeight) {
        const float e = height + 2.0f * spacing;
        float h = e;
        if (maxViewHeight > 0.0f && e > maxViewHeight) h = maxViewHeight;
        else if (minViewHeight > 0.0f && e < minViewHeight) h = minViewHeight;
        // Must precede the viewport reading below, since a viewport stretched to this rectangle
        // changes height with it.
        RectOf(sr)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
    }

    const float viewHeight = sr->viewRect()->rect().height;
    const int rowsFit = m_cellSizeY > 0.0f ? static_cast<int>(std::ceil(viewHeight / m_cellSizeY)) : 1;
    m_totalBuffer = 2 * totalCellOnRow;
    // A 500 unit viewport at pitch 120 fits 5 rows; with 3 cells per row that is 15 views plus a
    // buffer of 6.
    m_totalVisible = totalCellOnRow * rowsFit;
    m_offsetVec = Vector3(0.0f, -1.0f, 0.0f);
    m_optimizedTotal = std::min(total, m_totalVisible + m_totalBuffer);
    m_startPos = Vector3(0.0f, m_halfSizeContainer - cell.height / 2.0f, 0.0f);

    m_ring.Resize(m_optimizedTotal, box, [this](int k) { return CellPosition(k); });
    if (prefab) prefab->gameObject()->SetActive(false);
    box->SetAnchoredPosition(Vector2(0.0f, -(m_halfSizeContainer - viewHeight / 2.0f)));
    m_first = 0;
    Reposition();
}

Vector3 OptimizedVerticalScrollView::CellPosition(int k) const {
    const int r = k / totalCellOnRow;
    const int c = k % totalCellOnRow;
    const float width = container ? container->rect().width : 0.0f;
    // Columns are centred on the container: at 3 columns of pitch 120 they stand at x = -120, 0
    // and 120. Entry 7 has r = 2 and c = 1, so it sits at x = 0, two row pitches below the start.
    return {m_prefabSizeX * c - width / 2.0f + m_prefabSizeX / 2.0f, m_startPos.y - r * m_cellSizeY, 0.0f};
}

float OptimizedVerticalScrollView::ScrolledDistance() const {
    RectTransform* box = container.Get();
    const auto corners = scrollView->viewRect()->GetWorldCorners();
    const Vector3 top = box->InverseTransformPoint(corners[1]);
    return box->rect().yMax() - top.y;
}

void OptimizedVerticalScrollView::Reposition() {
    if (m_optimizedTotal <= 0 || !container || !scrollView) return;
    const int n = m_ring.size();
    if (n <= 0) return;
    // One row of the buffer above the viewport's top row, the rest below: every partly visible row has a view.
    const int first = RecyclingRing::WindowStart(ScrolledDistance(), m_cellSizeY, totalCellOnRow, total, n);
    const auto vc = scrollView->viewRect()->GetWorldCorners();
    const float vLeft = vc[0].x, vBottom = vc[0].y, vRight = vc[2].x, vTop = vc[2].y;
    m_ring.Assign(first, [this](int k) { return CellPosition(k); },
                  [&](OptimizedScrollItem& view, RectTransform& rt) {
                      const auto c = rt.GetWorldCorners();
                      // The comparisons are strict, so a view that merely touches the viewport's
                      // edge counts as not visible.
                      view.SetVisible(c[0].x < vRight && c[2].x > vLeft && c[2].y > vBottom && c[0].y < vTop);
                  });
    m_first = first;
}

void OptimizedVerticalScrollView::LateUpdate() { m_ring.Redraw(); }

void OptimizedVerticalScrollView::ScrollToTop() {
    if (!scrollView) return;
    scrollView->StopMovement();
    scrollView->SetNormalizedPosition(Vector2(scrollView->horizontalNormalizedPosition(), 1.0f));
    Reposition();
}

void OptimizedVerticalScrollView::ScrollToBot() {
    if (!scrollView) return;
    scrollView->StopMovement();
    scrollView->SetNormalizedPosition(Vector2(scrollView->horizontalNormalizedPosition(), 0.0f));
    Reposition();
}

float OptimizedVerticalScrollView::ContainerToContentParentScale() const {
    RectTransform* c = content();
    const float boxScale = container->lossyScale().y;
    const float parentScale = c->parent() != nullptr ? c->parent()->lossyScale().y : 1.0f;
    // Converts a container length into the units of the content's anchored position: scales 2 and
    // 1 turn 100 into 200. The caller must have checked that content and container exist.
    return parentScale != 0.0f ? boxScale / parentScale : 1.0f;
}

void OptimizedVerticalScrollView::ScrollToIndex(int pIndex, bool pTween) {
    RectTransform* c = content();
    if (c == nullptr || !container || m_cellSizeY <= 0.0f) return;
    // A negative index means row 0; an index past the end is caught by the clamp on the distance.
    const int row = std::max(0, pIndex) / totalCellOnRow;
    scrollView->StopMovement();
    Sdk::Tween::Tweens::Kill(this);
    const float y0 = c->anchoredPosition().y;
    // The row's top edge at the viewport's top, the list's end never above the viewport's bottom.
    const float viewHeight = scrollView->viewRect()->rect().height / std::max(1e-6f, ContainerToContentParentScale());
    const float maxDistance = std::max(0.0f, container->rect().height - viewHeight);
    // Cells place the view's pivot, so an off-centre pivot shifts its top edge. At row 3, pitch
    // 120 and height 100, pivot 0.5 gives 360 and pivot 1 gives 410.
    const float rowTop = row * m_cellSizeY - m_prefabHeight * (0.5f - m_pivot.y);
    const float target = std::clamp(rowTop, 0.0f, maxDistance);
    // Raising the content scrolls further down the list: from distance 120 to target 360 at scale
    // 1, y grows by 240.
    const float toY = y0 + (target - ScrolledDistance()) * ContainerToContentParentScale();
    // Left unclamped until after the zero test, because the lower limit would turn no move at all
    // into a 0.04 s tween. A move of 240 takes 0.048 s; one of 3000 is cut from 0.6 to 0.4 s.
    float duration = std::abs(y0 - toY) / 5000.0f;
    if (!pTween || duration == 0.0f) {
        c->SetAnchoredPosition(Vector2(0.0f, toY));
        Reposition();
        return;
    }
    duration = std::clamp(duration, 0.04f, 0.4f);
    c->SetAnchoredPosition(Vector2(0.0f, y0));
    // The content may be destroyed while the tween runs, so the callbacks check this reference
    // before use.
    Engine::Ref<RectTransform> ref(c);
    Sdk::Tween::Tweens::To([y0] { return y0; },
                           [this, ref](float v) {
                               if (ref) ref->SetAnchoredPosition(Vector2(0.0f, v));
                               Reposition();
                           },
                           toY, duration)
        .SetTarget(this)
        .OnComplete([this, ref, toY] {
            if (ref) ref->SetAnchoredPosition(Vector2(0.0f, toY));
            Reposition();
        });
}

// Also true for entries in the buffer rows, as it asks for an active view and not for the visible
// flag.
bool OptimizedVerticalScrollView::CheckIndexInsideViewPort(int index) const { return m_ring.Stands(index); }

} // namespace Zandu::UI
