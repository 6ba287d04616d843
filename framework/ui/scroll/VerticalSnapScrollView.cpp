/*
 * Brings a scrolled content to rest on one item by watching its y from frame to frame. Validate
 * derives the allowed range of y from the layout, and moves asked for earlier wait in a queue. A
 * drag records its direction; Update then waits until the coasting speed falls to the threshold,
 * picks the nearest item or its neighbour, and has the content tweened there. While m_IsDraging or
 * m_IsSnapping is set Update starts no snap, and m_PreviousPosition is resynced after a jump or a
 * finished snap so that neither counts as speed.
 */
#include "framework/ui/scroll/VerticalSnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/scroll/SnapMath.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/TransformExtension.h"
#include "sdk/tween/Tween.h"

using Engine::RectTransform;
using Engine::Vector2;

namespace Zandu::UI {

VerticalSnapScrollView::VerticalSnapScrollView(const VerticalSnapScrollView& other)
    : Cloneable(other), m_MinSpringTime(other.m_MinSpringTime), m_MaxSpringTime(other.m_MaxSpringTime),
      m_ScrollView(other.m_ScrollView), m_Items(other.m_Items), m_SpringThreshold(other.m_SpringThreshold),
      m_AutoSetMinScollRection(other.m_AutoSetMinScollRection), m_MinScrollReaction(other.m_MinScrollReaction),
      m_TargetPosOffset(other.m_TargetPosOffset), m_ReverseList(other.m_ReverseList),
      m_PointToCheckDistanceToCenter(other.m_PointToCheckDistanceToCenter) {}

void VerticalSnapScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_ScrollView);
    remap(m_PointToCheckDistanceToCenter);
    for (auto& item : m_Items) remap(item);
}

RectTransform* VerticalSnapScrollView::Content() const { return m_ScrollView ? m_ScrollView->content.Get() : nullptr; }

RectTransform* VerticalSnapScrollView::ReferencePoint() const {
    if (m_PointToCheckDistanceToCenter) return m_PointToCheckDistanceToCenter.Get();
    return m_ScrollView ? m_ScrollView->viewRect() : nullptr;
}

// Reads m_Items without a range check, so i has to lie in [0, TotalItems()).
float VerticalSnapScrollView::RestingY(int i) const {
    RectTransform* item = m_Items[static_cast<std::size_t>(i)].Get();
    RectTransform* content = Content();
    if (item == nullptr || content == nullptr) return 0.0f;
    return TransformExtension::CovertAnchoredPosFromChildToParent(item, content).y;
}

void VerticalSnapScrollView::OnEnable() {
    // Validation waits for the first frame after every activation, when the layout has placed the items.
    m_Validated = false;
    m_CheckBoundary = m_ScrollView && m_ScrollView->movementType == Engine::ScrollRect::MovementType::Unrestricted;
}

// The snap tween's callbacks hold a raw this, so the tween must not outlive the component.
void VerticalSnapScrollView::OnDestroy() { Sdk::Tween::Tweens::Kill(GetInstanceID()); }

void VerticalSnapScrollView::Init(std::vector<Engine::Ref<RectTransform>> items) {
    m_Items = std::move(items);
    Validate();
}

void VerticalSnapScrollView::Validate() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    // Resting places come from the content's layout, which may not have run yet this frame.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    float height = content->rect().height;
    // With a fitter the height is summed here: padding 10 + 10, three active items of 200 and
    // spacing 20 give 20 + 600 + 40 = 660. Inactive items add neither height nor spacing.
    if (content->gameObject()->GetComponent<Engine::ContentSizeFitter>() != nullptr) {
        auto* group = content->gameObject()->GetComponent<Engine::VerticalLayoutGroup>();
        height = group != nullptr ? static_cast<float>(group->padding.top + group->padding.bottom) : 0.0f;
        int count = 0;
        for (auto& item : m_Items)
            if (item && item->gameObject()->activeSelf()) {
                height += item->rect().height;
                ++count;
            }
        if (group != nullptr && count > 1) height += group->spacing * static_cast<float>(count - 1);
    }
    const float p = content->pivot().y;
    const float view = m_ScrollView->viewRect()->rect().height;
    // Measured from the view's centre, the maximum puts the bottom edges of content and view
    // together, the minimum the top edges. Height 660, pivot 0.5 and view 400 give 330 - 200 = 130
    // and 200 - 330 = -130.
    m_ContentAnchoredYMax = height * p - view / 2.0f;
    m_ContentAnchoredYMin = view / 2.0f - height * (1.0f - p);
    // Set before the replay below, since MoveToItem queues again while this is false.
    m_Validated = true;
    m_MinScrollReaction = std::max(m_MinScrollReaction, 10.0f);
    m_PreviousPosition = content->anchoredPosition();
    auto pending = std::move(m_pendingMoves);
    m_pendingMoves.clear();
    for (const auto& [index, immediately] : pending) MoveToItem(index, immediately);
}

void VerticalSnapScrollView::SetFocusedIndex(int i) {
    if (i == m_FocusedItemIndex) return;
    m_FocusedItemIndex = i;
    onIndexChanged.Invoke(i);
    if (m_AutoSetMinScollRection && i >= 0 && i < TotalItems() && m_Items[static_cast<std::size_t>(i)])
        m_MinScrollReaction = m_Items[static_cast<std::size_t>(i)]->rect().height / 20.0f;
}

// Also leaves the nearest distance in m_Distance, from which MoveToFocusedItem works out the
// snap's duration.
void VerticalSnapScrollView::FindNearestItem() {
    const int nearest = NearestItem(ReferencePoint(), TotalItems(), [this](int i) -> const Engine::Transform* {
        return m_Items[static_cast<std::size_t>(i)].Get();
    }, m_Distance);
    SetFocusedIndex(nearest);
}

bool VerticalSnapScrollView::OutOfBoundary() const {
    const float y = Content()->anchoredPosition().y;
    if (y >= m_ContentAnchoredYMin && y <= m_ContentAnchoredYMax) return false;
    Debug::Log("Out of boundary");
    return true;
}

void VerticalSnapScrollView::Update() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    if (!m_Validated) Validate();
    const Vector2 pos = content->anchoredPosition();
    // Movement per frame, not per second, so it compares directly with m_SpringThreshold. It is
    // taken before the exit below to stay current through drags and snaps.
    m_Velocity = pos - m_PreviousPosition;
    m_PreviousPosition = pos;
    if (m_IsDraging || m_IsSnapping) return;
    if (m_Velocity.y == 0.0f) {
        if (m_CheckStop) {
            FindNearestItem();
            m_CheckStop = false;
        }
        return;
    }
    m_CheckStop = true;
    if (m_CheckBoundary && OutOfBoundary()) return;
    if (std::abs(m_Velocity.y) > m_SpringThreshold) return; // still coasting
    if (m_Items.empty()) return;

    // Can change the focus and with it m_MinScrollReaction, so it has to come before the
    // comparison below.
    FindNearestItem();
    int i = m_FocusedItemIndex;
    // With a resting place at 100 and a reaction of 20, an upward drag that leaves the content at
    // 125 passes 120 and moves on by one index; at 115 the nearest item keeps the focus.
    const float c = RestingY(i);
    // Content pushed up reveals the items below: the next index (the previous one in a reversed list).
    if (m_DragFromBottom && pos.y > c + m_MinScrollReaction) i += m_ReverseList ? -1 : 1;
    else if (!m_DragFromBottom && pos.y < c - m_MinScrollReaction) i += m_ReverseList ? 1 : -1;
    i = std::clamp(i, 0, TotalItems() - 1);
    SetFocusedIndex(i);
    MoveToFocusedItem(false, std::abs(m_Velocity.y));
}

void VerticalSnapScrollView::MoveToItem(int pIndex, bool pImmediately) {
    if (!m_Validated) {
        // The index is checked only when the move is replayed, so it may name an item that is not
        // in the list yet.
        m_pendingMoves.emplace_back(pIndex, pImmediately);
        return;
    }
    if (pIndex < 0 || pIndex >= TotalItems()) return;
    SetFocusedIndex(pIndex);
    MoveToFocusedItem(pImmediately, m_SpringThreshold);
}

void VerticalSnapScrollView::MoveToFocusedItem(bool immediately, float speed) {
    RectTransform* content = Content();
    if (content == nullptr || m_FocusedItemIndex < 0 || m_FocusedItemIndex >= TotalItems()) return;
    RectTransform* focused = m_Items[static_cast<std::size_t>(m_FocusedItemIndex)].Get();
    if (focused == nullptr) return;
    m_ScrollView->StopMovement();
    // End items may stop short of the centre: with bounds -130 to 130, a resting place at -220
    // ends at -130.
    const float targetY =
        std::clamp(RestingY(m_FocusedItemIndex) - m_TargetPosOffset.y, m_ContentAnchoredYMin, m_ContentAnchoredYMax);
    if (immediately) {
        TransformExtension::SetY(content, targetY);
        // Without this the jump would count as speed in the next Update and could start a snap.
        m_PreviousPosition = content->anchoredPosition();
        return;
    }
    m_IsSnapping = false;
    if (m_Distance == 0.0f)
        if (RectTransform* ref = ReferencePoint()) m_Distance = WorldDistance2D(ref, focused);
    // A distance of 300 at 15 units per frame and 60 frames per second takes 300 / 900 = 0.33 s,
    // inside the default limits.
    const float t = SnapDuration(m_Distance, speed, m_MinSpringTime, m_MaxSpringTime);
    if (t == 0.0f) return;
    // Snapping from the request on, so the still frame before the tween starts is not read as a stop.
    m_IsSnapping = true;
    const int id = GetInstanceID();
    Sdk::Tween::Tweens::Kill(id);
    const float startY = content->anchoredPosition().y;
    Engine::Ref<RectTransform> ref(content);
    Sdk::Tween::Tweens::To([] { return 0.0f; },
                           [ref, startY, targetY](float p) {
                               // The clamp holds the content between both ends: from 0 to -130, p
                               // = 0.5 gives -65.
                               if (ref) TransformExtension::SetY(ref.Get(), startY + (targetY - startY) * std::clamp(p, 0.0f, 1.0f));
                           },
                           1.0f, t)
        .SetUpdate(true)
        .SetId(id)
        .OnStart([this] { m_IsSnapping = true; })
        .OnComplete([this, ref, targetY] {
            m_IsSnapping = false;
            m_ScrollView->StopMovement();
            if (ref) {
                // Lands on the exact target and resyncs the previous position, so the next Update
                // sees no speed from the snap's last step.
                TransformExtension::SetY(ref.Get(), targetY);
                m_PreviousPosition = ref->anchoredPosition();
            }
        });
}

void VerticalSnapScrollView::OnBeginDrag(Engine::PointerEventData&) {
    if (Content() == nullptr) return;
    // Unlike the horizontal view, a drag takes over from a running snap.
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    m_IsSnapping = false;
    m_IsDraging = true;
    m_BeginDragPosition = Content()->anchoredPosition();
}

void VerticalSnapScrollView::OnDrag(Engine::PointerEventData&) {
    m_IsDraging = true;
    FindNearestItem();
}

void VerticalSnapScrollView::OnEndDrag(Engine::PointerEventData&) {
    if (Content() == nullptr) return;
    m_IsDraging = false;
    if (m_CheckBoundary && OutOfBoundary()) return;
    // A content that rose from 100 to 140 was dragged from the bottom; one that did not move
    // counts as dragged from the top.
    m_DragFromBottom = m_BeginDragPosition.y < Content()->anchoredPosition().y;
}

} // namespace Zandu::UI
