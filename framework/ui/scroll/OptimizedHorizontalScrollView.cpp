/*
 * Shows a long horizontal row through a small set of views that are reused as it scrolls. Init
 * sizes the container for the whole row and fills the ring; after that, scroll notifications and
 * the moves made here go through Reposition, which turns the scrolled distance into a first entry
 * and reassigns the ring. ScrollToTarget and CenterChild do nothing until Init has set m_built,
 * while Expand runs Init itself when needed.
 */
#include "framework/ui/scroll/OptimizedHorizontalScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/utilities/Debug.h"

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace Zandu::UI {

namespace {
RectTransform* RectOf(const Engine::Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }
} // namespace

// The ring and the measurements are not copied, but total is, so Init on a copy with that same
// count builds only when pForce is set.
OptimizedHorizontalScrollView::OptimizedHorizontalScrollView(const OptimizedHorizontalScrollView& other)
    : Cloneable(other), scrollView(other.scrollView), container(other.container), viewRect(other.viewRect),
      prefab(other.prefab), total(other.total), spacing(other.spacing), borderLeft(other.borderLeft),
      borderRight(other.borderRight), m_totalBuffer(other.m_totalBuffer) {}

void OptimizedHorizontalScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(scrollView);
    remap(container);
    remap(viewRect);
    remap(prefab);
    remap(borderLeft);
    remap(borderRight);
}

void OptimizedHorizontalScrollView::Start() { Subscribe(); }

// Init calls this too, so a row built before Start already follows the scrolling.
void OptimizedHorizontalScrollView::Subscribe() {
    m_subscription.Follow(scrollView.Get(), [this] { Reposition(); });
}

void OptimizedHorizontalScrollView::OnDestroy() {
    m_subscription.Release();
}

RectTransform* OptimizedHorizontalScrollView::content() const {
    return scrollView ? scrollView->content.Get() : nullptr;
}

RectTransform* OptimizedHorizontalScrollView::View() const {
    if (viewRect) return viewRect.Get();
    return scrollView ? scrollView->viewRect() : nullptr;
}

// A piece that is unset or inactive takes no room in the row.
float OptimizedHorizontalScrollView::BorderWidth(const Engine::Ref<RectTransform>& border) const {
    return border && border->gameObject()->activeSelf() ? border->rect().width : 0.0f;
}

void OptimizedHorizontalScrollView::Init(OptimizedScrollItem* pPrefab, int pTotalItems, bool pForce) {
    prefab = pPrefab;
    Init(pTotalItems, pForce);
}

void OptimizedHorizontalScrollView::Init(int pTotalItems, bool pForce) {
    if (pTotalItems == total && !pForce) return;
    RectTransform* box = container.Get();
    if (box == nullptr || scrollView == nullptr || View() == nullptr || (m_ring.pool.empty() && !prefab)) {
        Debug::LogError(std::string("OptimizedHorizontalScrollView needs a scroll view, a container and a prefab"));
        return;
    }
    Subscribe();
    // Has to come first, as the pool's front view supplies the cell size below.
    m_ring.Prepare(prefab.Get(), box);
    total = std::max(0, pTotalItems);
    box->SetAnchoredPosition3D(Vector3::zero());

    RectTransform* first = RectOf(m_ring.pool.front().Get());
    m_prefabWidth = first->rect().width;
    m_prefabPivot = first->pivot();
    m_cellSizeX = m_prefabWidth + spacing;
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, first->rect().height);
    m_offsetVec = Vector3(1.0f, 0.0f, 0.0f);
    Measure();

    m_ring.Resize(m_optimizedTotal, box, [this](int k) { return CellPosition(k); });
    if (prefab) prefab->gameObject()->SetActive(false);
    m_built = true;
    // The row's left edge at the view's left edge.
    SetContainerX(m_halfSizeContainer - View()->rect().width / 2.0f);
    if (m_optimizedTotal > 0) Reposition();
}

// Needs m_cellSizeX and m_prefabWidth. Cells 100 wide with spacing 10, 20 entries and a left piece
// of 50 give a width of 2250 and a first cell centre at -1125 + 50 + 50 = -1025. A view 400 wide
// then shows ceil(400 / 110) = 4 cells, to which the buffer is added, capped at total.
void OptimizedHorizontalScrollView::Measure() {
    RectTransform* box = container.Get();
    const float left = BorderWidth(borderLeft);
    const float right = BorderWidth(borderRight);
    const float width = m_cellSizeX * static_cast<float>(total) + left + right;
    box->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    m_halfSizeContainer = box->rect().width / 2.0f;
    m_startPos = Vector3(-m_halfSizeContainer + m_prefabWidth / 2.0f + left, 0.0f, 0.0f);
    // The end pieces' shares of the row (kept as they were while a piece is absent).
    if (width > 0.0f) {
        if (left > 0.0f) m_leftBarOffset = left / width;
        if (right > 0.0f) m_rightBarOffset = right / width;
    }
    const float viewWidth = View()->rect().width;
    m_totalVisible = m_cellSizeX > 0.0f ? static_cast<int>(std::ceil(viewWidth / m_cellSizeX)) : 1;
    m_optimizedTotal = std::min(total, m_totalVisible + m_totalBuffer);
}

Vector3 OptimizedHorizontalScrollView::CellPosition(int k) const {
    return {m_startPos.x + m_cellSizeX * static_cast<float>(k), m_startPos.y, 0.0f};
}

void OptimizedHorizontalScrollView::Expand(int pTotalSlot) {
    if (!m_built) {
        Init(std::max(0, total + pTotalSlot), true);
        return;
    }
    RectTransform* box = container.Get();
    if (box == nullptr || View() == nullptr) return;
    // Read before Measure resizes the container.
    const float oldWidth = box->rect().width;
    total = std::max(0, total + pTotalSlot);
    Measure();
    // The container grows about its centre; move it so the row's left edge, and what the user sees, stay put.
    const float grown = box->rect().width - oldWidth;
    // Five more cells of 110 widen the row by 550 and move x by 275.
    SetContainerX(box->anchoredPosition().x + grown / 2.0f);
    // A row that had fewer entries than fit needs more views for the wider window.
    m_ring.Resize(m_optimizedTotal, box, [this](int k) { return CellPosition(k); });
    if (m_optimizedTotal > 0) Reposition();
}

// Taken in the container's own space, so scaling does not distort it. Zero when both left edges
// meet, negative when the row is pulled to the right of the view's edge.
float OptimizedHorizontalScrollView::ScrolledDistance() const {
    RectTransform* box = container.Get();
    const auto corners = View()->GetWorldCorners();
    const Vector3 left = box->InverseTransformPoint(corners[0]);
    return left.x - box->rect().xMin();
}

void OptimizedHorizontalScrollView::Reposition() {
    if (!container || View() == nullptr) return;
    if (m_optimizedTotal <= 0) {
        Debug::LogError(std::string("m_OptimizedTotal should not be Zero"));
        return;
    }
    // Expand gets here through SetContainerX before the ring is resized, so the ring's own size
    // counts, not m_optimizedTotal.
    const int n = m_ring.size();
    if (n <= 0) return;
    // Entries are counted from the first cell, after the left end piece.
    const float scrolled = ScrolledDistance() - BorderWidth(borderLeft);
    m_ring.Assign(RecyclingRing::WindowStart(scrolled, m_cellSizeX, 1, total, n),
                  [this](int k) { return CellPosition(k); });
}

void OptimizedHorizontalScrollView::LateUpdate() { m_ring.Redraw(); }

// An empty row is skipped, which keeps Reposition from logging an error.
void OptimizedHorizontalScrollView::RefreshScrollBar() {
    if (m_optimizedTotal > 0) Reposition();
}

// Top means the left end here, and ScrollToBot goes to the right end. Movement is stopped first so
// that leftover coasting does not carry the row away again.
void OptimizedHorizontalScrollView::ScrollToTop() {
    if (!scrollView) return;
    scrollView->StopMovement();
    scrollView->SetHorizontalNormalizedPosition(0.0f);
    RefreshScrollBar();
}

void OptimizedHorizontalScrollView::ScrollToBot() {
    if (!scrollView) return;
    scrollView->StopMovement();
    scrollView->SetHorizontalNormalizedPosition(1.0f);
    RefreshScrollBar();
}

void OptimizedHorizontalScrollView::SetContainerX(float x) {
    RectTransform* box = container.Get();
    // Between the positions that show the row's right end and its left end; a row narrower than the view
    // keeps its left end at the view's left edge.
    const float w = box->rect().width, q = box->pivot().x, v = View()->rect().width;
    // For w = 2250, a centred pivot and v = 400 the range is -925 to 925. With w = 300, lo is 50
    // and hi is -50; hi is used then, as std::clamp requires lo <= hi.
    const float lo = v / 2.0f - w * (1.0f - q), hi = w * q - v / 2.0f;
    box->SetAnchoredPosition(Vector2(lo > hi ? hi : std::clamp(x, lo, hi), box->anchoredPosition().y));
    if (m_optimizedTotal > 0 && m_ring.size() > 0) Reposition();
}

// Entry 5 in a row 2250 wide, with a view of 400, pitch 110, centred pivots and a left piece of
// 50, gives 925 - 550 - 50 = 325. The pivot term corrects for cells whose pivot is off centre.
// Entries near the right end stop at the limit set by SetContainerX.
void OptimizedHorizontalScrollView::ScrollToTarget(int pIndex) {
    RectTransform* box = container.Get();
    if (box == nullptr || View() == nullptr || !m_built || total <= 0) return;
    if (scrollView) scrollView->StopMovement();
    const int i = std::clamp(pIndex, 0, total - 1);
    const float w = box->rect().width, q = box->pivot().x, v = View()->rect().width;
    // The cell's left edge at the view's left edge, after the left end piece.
    SetContainerX((w * q - v / 2.0f) - m_cellSizeX * static_cast<float>(i) + (m_prefabPivot.x - 0.5f) * m_prefabWidth -
                  BorderWidth(borderLeft));
}

// Negating the cell's position brings it to the view's centre: a cell at -475 needs x = 475. The
// first and last cells may stay off centre because SetContainerX clamps.
void OptimizedHorizontalScrollView::CenterChild(int pIndex) {
    if (!container || View() == nullptr || !m_built || total <= 0) return;
    if (scrollView) scrollView->StopMovement();
    const int i = std::clamp(pIndex, 0, total - 1);
    SetContainerX(-(m_startPos.x + m_cellSizeX * static_cast<float>(i)));
}

// Rounds down where Measure rounds up: a view of 400 with pitch 110 gives 3 here and 4 there.
int OptimizedHorizontalScrollView::TotalFullCellVisible() const {
    RectTransform* view = View();
    const float cell = m_prefabWidth + spacing;
    if (view == nullptr || cell <= 0.0f) return 0;
    return static_cast<int>(std::floor(view->rect().width / cell));
}

} // namespace Zandu::UI
