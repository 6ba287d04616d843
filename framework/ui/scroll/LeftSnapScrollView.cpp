/*
 * Brings a horizontally scrolled content to rest on the left edge of one of its children. Refresh
 * collects the active children, and a delayed call then measures the bounds that the snapping code
 * tests against. Update and OnEndDrag choose an item through FindNearest and pass control to
 * MoveToNearest, which reads the choice from m_nearestIndex and m_distance. Two tween keys are in
 * use: the object pointer for the delayed measuring, the instance id for the snap.
 */
#include "framework/ui/scroll/LeftSnapScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/utilities/TransformExtension.h"
#include "sdk/tween/Tween.h"

using Engine::Vector2;

namespace Zandu::UI {

namespace {
constexpr float kRefreshDelay = 0.03f;
constexpr float kEdgeMargin = 20.0f;
} // namespace

LeftSnapScrollView::LeftSnapScrollView(const LeftSnapScrollView& other)
    : Cloneable(other), m_scrollView(other.m_scrollView), m_springSpeed(other.m_springSpeed),
      m_scrollReaction(other.m_scrollReaction) {}

void LeftSnapScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_scrollView);
}

void LeftSnapScrollView::OnEnable() { Refresh(); }

// Both tweens' callbacks capture this, so neither may outlive the object.
void LeftSnapScrollView::OnDestroy() {
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    Sdk::Tween::Tweens::Kill(this);
}

float LeftSnapScrollView::ContentX() const { return m_scrollView->content->anchoredPosition().x; }

// The anchored position marks the pivot, so the pivot's share of the width comes off: anchored x
// 150, width 100 and pivot 0.5 give 100, and the content rests on that item at x = -100. The index
// must be in range and the item alive.
float LeftSnapScrollView::LeftEdge(int i) const {
    Engine::RectTransform* rt = m_items[static_cast<std::size_t>(i)].Get();
    return rt->anchoredPosition().x - rt->rect().width * rt->pivot().x;
}

void LeftSnapScrollView::Refresh() {
    Engine::ScrollRect* sr = m_scrollView.Get();
    if (sr == nullptr || !sr->content) return;
    m_items.clear();
    Engine::RectTransform* content = sr->content.Get();
    for (int i = 0; i < content->childCount(); ++i) {
        auto* rt = dynamic_cast<Engine::RectTransform*>(content->GetChild(i));
        if (rt != nullptr && rt->gameObject()->activeSelf()) m_items.emplace_back(rt);
    }
    // With nothing to show, the view switches its own object off; enabling it again runs Refresh.
    if (m_items.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    // The bounds wait for the layout to settle; real time, so a paused game still gets them.
    Sdk::Tween::Tweens::Kill(this);
    Sdk::Tween::Tweens::DelayedCall(kRefreshDelay, [this] { ComputeBounds(); }, true).SetTarget(this);
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    m_isSnapping = false;
    m_isDragging = false;
}

// The maximum puts the leftmost item edge at the origin, the minimum puts the rightmost edge at
// the view's right. Items spanning 0 to 300 in a view 150 wide give 0 and -150.
void LeftSnapScrollView::ComputeBounds() {
    Engine::ScrollRect* sr = m_scrollView.Get();
    if (sr == nullptr || !sr->content) return;
    float xMin = -100000.0f, xMax = 100000.0f;
    const float viewWidth = sr->viewRect()->rect().width;
    for (const auto& item : m_items) {
        if (!item) continue;
        xMax = std::min(xMax, TransformExtension::BotLeft(item.Get()).x);
        xMin = std::max(xMin, TransformExtension::TopRight(item.Get()).x - viewWidth);
    }
    m_contentAnchoredXMax = -xMax;
    m_contentAnchoredXMin = -xMin;
    sr->StopMovement();
    TransformExtension::SetX(sr->content.Get(), m_contentAnchoredXMax);
    // Without this the jump would count as velocity in the next Update.
    m_previousPosition = sr->content->anchoredPosition();
}

// The last 20 units at each end count as outside, and no snap starts there. A range of 40 units or
// less is all margin, so it never snaps.
bool LeftSnapScrollView::OutOfBounds() const {
    const float x = ContentX();
    return x >= m_contentAnchoredXMax - kEdgeMargin || x <= m_contentAnchoredXMin + kEdgeMargin;
}

void LeftSnapScrollView::Update() {
    Engine::ScrollRect* sr = m_scrollView.Get();
    if (sr == nullptr || !sr->content) return;
    const Vector2 pos = sr->content->anchoredPosition();
    // Measured before the early return, so that OnEndDrag has a current speed although Update does
    // nothing else during a drag.
    m_velocity = pos - m_previousPosition;
    m_previousPosition = pos;
    if (m_isSnapping || m_isDragging || m_velocity.x == 0.0f || OutOfBounds()) return;
    const float x = pos.x;
    for (const auto& item : m_items) {
        if (!item) continue;
        const float left = TransformExtension::BotLeft(item.Get()).x;
        const float width = item->rect().width;
        // A snap starts only within half an item's width past its resting x: left 200 and width
        // 100 accept x between -250 and -200, both ends excluded.
        if (std::abs(m_velocity.x) < m_springSpeed && -left - width / 2.0f < x && x < -left) {
            FindNearest();
            MoveToNearest(false, std::abs(m_velocity.x));
            return;
        }
    }
}

void LeftSnapScrollView::FindNearest() {
    m_nearestIndex = 0;
    m_distance = 1000000.0f;
    const float x = ContentX();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
        if (!m_items[static_cast<std::size_t>(i)]) continue;
        // Zero when the item is at rest; edge 200 with x = -230 is 30 away. The strict comparison
        // below keeps the lower index on a tie.
        const float d = std::abs(LeftEdge(i) + x);
        if (d < m_distance) {
            m_nearestIndex = i;
            m_distance = d;
        }
    }
}

void LeftSnapScrollView::MoveToNearest(bool immediately, float speed) {
    Engine::ScrollRect* sr = m_scrollView.Get();
    if (sr == nullptr || m_items.empty() || !m_items[static_cast<std::size_t>(m_nearestIndex)]) return;
    speed = std::max(speed, MIN_SPRING_SPEED);
    sr->StopMovement();
    float target = -LeftEdge(m_nearestIndex);
    if (target < m_contentAnchoredXMin || target > m_contentAnchoredXMax) {
        if (sr->movementType != Engine::ScrollRect::MovementType::Unrestricted) return;
        target = std::clamp(target, m_contentAnchoredXMin, m_contentAnchoredXMax);
    }
    Engine::RectTransform* content = sr->content.Get();
    if (immediately) {
        TransformExtension::SetX(content, target);
        return;
    }
    m_isSnapping = false;
    // Timed by unscaled frame time: under a zero time scale the scaled time would make the duration 0.
    const float dt = Engine::Time::unscaledDeltaTime() > 0.0f ? Engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    // Speed over frame time is units per second: 60 units at 10 per frame and 1/60 s a frame take
    // 60 / 600 = 0.1 s.
    const float t = m_distance / (speed / dt);
    if (t == 0.0f) return;
    const int id = GetInstanceID();
    Sdk::Tween::Tweens::Kill(id);
    const Vector2 start = content->anchoredPosition();
    Engine::Ref<Engine::RectTransform> ref(content);
    Sdk::Tween::Tweens::To([] { return 0.0f; },
                           [ref, start, target](float p) {
                               if (ref) ref->SetAnchoredPosition(Vector2(start.x + (target - start.x) * std::clamp(p, 0.0f, 1.0f), start.y));
                           },
                           1.0f, t)
        .SetUpdate(true)
        .SetId(id)
        .OnStart([this] { m_isSnapping = true; })
        .OnComplete([this, ref, start, target] {
            m_isSnapping = false;
            if (ref) ref->SetAnchoredPosition(Vector2(target, start.y));
            // Lets the next Update see no velocity, so a finished snap does not set off another.
            m_previousPosition = ref ? ref->anchoredPosition() : m_previousPosition;
        });
}

void LeftSnapScrollView::OnBeginDrag(Engine::PointerEventData&) {
    // A running snap would pull against the drag.
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    m_isSnapping = false;
    m_isDragging = true;
    if (m_scrollView && m_scrollView->content) m_beginDragPosition = m_scrollView->content->anchoredPosition();
}

void LeftSnapScrollView::OnEndDrag(Engine::PointerEventData&) {
    m_isDragging = false;
    if (!m_scrollView || !m_scrollView->content || m_items.empty() || OutOfBounds()) return;
    const float x = ContentX();
    m_dragLeftToRight = m_beginDragPosition.x < x;
    m_dragDistance = std::abs(m_beginDragPosition.x - x);
    // A faster content is left to coast, and Update watches for it to slow down.
    if (std::abs(m_velocity.x) > m_springSpeed) return;
    FindNearest();
    if (m_dragDistance > m_scrollReaction) {
        const float a = LeftEdge(m_nearestIndex);
        // Dragging right leads to lower indices. With the nearest edge at 200 and x = -180, the
        // content is past -200 in that direction, so the previous item is taken.
        if (m_dragLeftToRight && x > -a && m_nearestIndex > 0) {
            --m_nearestIndex;
            m_distance = std::abs(a + x);
        } else if (!m_dragLeftToRight && x < -a && m_nearestIndex < static_cast<int>(m_items.size()) - 1) {
            ++m_nearestIndex;
            m_distance = std::abs(a + x);
        }
    }
    MoveToNearest(false, std::abs(m_velocity.x));
}

void LeftSnapScrollView::MoveToItem(int pIndex) {
    Engine::ScrollRect* sr = m_scrollView.Get();
    if (sr == nullptr || pIndex < 0 || pIndex >= static_cast<int>(m_items.size()) || !m_items[static_cast<std::size_t>(pIndex)]) return;
    sr->StopMovement();
    float target = -LeftEdge(pIndex);
    if (target < m_contentAnchoredXMin || target > m_contentAnchoredXMax) {
        if (sr->movementType != Engine::ScrollRect::MovementType::Unrestricted) return;
        target = std::clamp(target, m_contentAnchoredXMin, m_contentAnchoredXMax);
    }
    TransformExtension::SetX(sr->content.Get(), target);
}

} // namespace Zandu::UI
