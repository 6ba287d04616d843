#include "framework/ui/scroll/HorizontalSnapScrollView.h"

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

HorizontalSnapScrollView::HorizontalSnapScrollView(const HorizontalSnapScrollView& other)
    : Cloneable(other), m_StartIndex(other.m_StartIndex), m_MinSpringTime(other.m_MinSpringTime),
      m_MaxSpringTime(other.m_MaxSpringTime), m_SpringThreshold(other.m_SpringThreshold),
      m_AutoSetMinScrollReaction(other.m_AutoSetMinScrollReaction), m_MinScrollReaction(other.m_MinScrollReaction),
      m_TargetPosOffset(other.m_TargetPosOffset), m_ScrollView(other.m_ScrollView), m_Items(other.m_Items),
      m_ReverseList(other.m_ReverseList), m_PointToCheckDistanceToCenter(other.m_PointToCheckDistanceToCenter) {}

void HorizontalSnapScrollView::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_ScrollView);
    remap(m_PointToCheckDistanceToCenter);
    for (auto& item : m_Items) remap(item);
}

RectTransform* HorizontalSnapScrollView::Content() const {
    return m_ScrollView ? m_ScrollView->content.Get() : nullptr;
}

SnapScrollItem* HorizontalSnapScrollView::FocusedItem() const {
    if (m_FocusedItemIndex < 0 || m_FocusedItemIndex >= TotalItems()) return nullptr;
    return m_Items[static_cast<std::size_t>(m_FocusedItemIndex)].Get();
}

bool HorizontalSnapScrollView::HorizontalOn() const { return m_ScrollView && m_ScrollView->horizontal && Content(); }

RectTransform* HorizontalSnapScrollView::ReferencePoint() const {
    if (m_PointToCheckDistanceToCenter) return m_PointToCheckDistanceToCenter.Get();
    return m_ScrollView ? m_ScrollView->viewRect() : nullptr;
}

float HorizontalSnapScrollView::RestingX(int i) const {
    SnapScrollItem* item = m_Items[static_cast<std::size_t>(i)].Get();
    RectTransform* content = Content();
    if (item == nullptr || content == nullptr) return 0.0f;
    auto* rt = dynamic_cast<RectTransform*>(item->transform());
    return TransformExtension::CovertAnchoredPosFromChildToParent(rt, content).x;
}

void HorizontalSnapScrollView::OnEnable() {
    // An unrestricted scroll rectangle lets the content leave its bounds, so the view watches them itself.
    m_checkBoundary = m_ScrollView && m_ScrollView->movementType == Engine::ScrollRect::MovementType::Unrestricted;
}

void HorizontalSnapScrollView::Start() {
    Engine::ScrollRect* sr = m_ScrollView.Get();
    if (sr == nullptr || Content() == nullptr) {
        Debug::LogError("HorizontalSnapScrollView needs a scroll view with a content");
        return;
    }
    // A view built in code has no saved page list yet: take the pages as validation would.
    if (m_Items.empty())
        for (SnapScrollItem* item : GetComponentsInChildren<SnapScrollItem>()) m_Items.emplace_back(item);
    const float viewWidth = sr->viewRect()->rect().width;
    for (auto& item : m_Items)
        if (item) dynamic_cast<RectTransform*>(item->transform())->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, viewWidth);
    Validate();
    m_PreviousItemIndex = m_StartIndex;
    MoveToItem(m_StartIndex, true);
}

void HorizontalSnapScrollView::OnDestroy() { Sdk::Tween::Tweens::Kill(GetInstanceID()); }

void HorizontalSnapScrollView::Validate() {
    RectTransform* content = Content();
    if (content == nullptr) return;
    m_Items.clear();
    for (SnapScrollItem* item : GetComponentsInChildren<SnapScrollItem>()) m_Items.emplace_back(item);
    // Resting places come from the content's layout: pages just switched on or off, or resized at start,
    // must be laid out before a move reads them.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    float width = content->rect().width;
    if (content->gameObject()->GetComponent<Engine::ContentSizeFitter>() != nullptr) {
        // The fitter's size may not be laid out yet: add the pages up as the layout group will.
        auto* group = content->gameObject()->GetComponent<Engine::HorizontalLayoutGroup>();
        width = group != nullptr ? static_cast<float>(group->padding.left + group->padding.right) : 0.0f;
        int count = 0;
        for (auto& item : m_Items)
            if (item && item->gameObject()->activeSelf()) {
                width += dynamic_cast<RectTransform*>(item->transform())->rect().width;
                ++count;
            }
        if (group != nullptr && count > 1) width += group->spacing * static_cast<float>(count - 1);
    }
    const float p = content->pivot().x;
    const float view = m_ScrollView->viewRect()->rect().width;
    m_ContentAnchoredXMax = width * p - view / 2.0f;
    m_ContentAnchoredXMin = view / 2.0f - width * (1.0f - p);
    m_Validated = true;
    m_MinScrollReaction = std::max(m_MinScrollReaction, 10.0f);
    if (m_StartIndex != m_PreviousItemIndex) MoveToItem(m_StartIndex, true);
}

void HorizontalSnapScrollView::SetFocusedIndex(int i) {
    if (i == m_FocusedItemIndex) return;
    m_FocusedItemIndex = i;
    onIndexChanged.Invoke(i);
    if (m_AutoSetMinScrollReaction)
        if (SnapScrollItem* item = FocusedItem())
            m_MinScrollReaction = dynamic_cast<RectTransform*>(item->transform())->rect().width / 20.0f;
}

void HorizontalSnapScrollView::FindNearestItem() {
    const int nearest = NearestItem(ReferencePoint(), TotalItems(), [this](int i) -> const Engine::Transform* {
        SnapScrollItem* item = m_Items[static_cast<std::size_t>(i)].Get();
        return item != nullptr ? item->transform() : nullptr;
    }, m_distance);
    SetFocusedIndex(nearest);
}

bool HorizontalSnapScrollView::OutOfBoundary() const {
    const float x = Content()->anchoredPosition().x;
    if (x >= m_ContentAnchoredXMin && x <= m_ContentAnchoredXMax) return false;
    Debug::Log("Out of boundary");
    return true;
}

void HorizontalSnapScrollView::Update() {
    if (!m_Validated || !HorizontalOn()) return;
    const Vector2 pos = Content()->anchoredPosition();
    m_velocity = pos - m_previousPosition;
    m_previousPosition = pos;
    if (m_IsDragging || m_IsSnapping) return;
    if (m_velocity.x == 0.0f) {
        // Stopped by itself: focus what is nearest without moving.
        if (m_checkStop) {
            FindNearestItem();
            m_checkStop = false;
        }
        return;
    }
    m_checkStop = true;
    if (m_checkBoundary && OutOfBoundary()) return;
    if (std::abs(m_velocity.x) > m_SpringThreshold) return; // still coasting
    if (m_Items.empty()) return;

    FindNearestItem();
    int i = m_FocusedItemIndex;
    const float c = RestingX(i);
    // Past the reaction distance in the drag's direction the user meant the next page.
    if (m_dragFromLeft && pos.x > c + m_MinScrollReaction) i += m_ReverseList ? 1 : -1;
    else if (!m_dragFromLeft && pos.x < c - m_MinScrollReaction) i += m_ReverseList ? -1 : 1;
    i = std::clamp(i, 0, TotalItems() - 1);
    SetFocusedIndex(i);
    MoveToFocusedItem(false, std::abs(m_velocity.x));
}

void HorizontalSnapScrollView::MarkActiveItems() {
    for (auto& item : m_Items)
        if (item && item->gameObject()->activeSelf()) item->MarkRefresh();
}

void HorizontalSnapScrollView::ShowOnly(int index) {
    for (int i = 0; i < TotalItems(); ++i)
        if (SnapScrollItem* item = m_Items[static_cast<std::size_t>(i)].Get()) i == index ? item->Show() : item->Hide();
}

void HorizontalSnapScrollView::ShowSpan(int from, int to) {
    for (int i = 0; i < TotalItems(); ++i)
        if (SnapScrollItem* item = m_Items[static_cast<std::size_t>(i)].Get())
            (i >= from && i <= to) ? item->Show() : item->Hide();
}

void HorizontalSnapScrollView::ShowItem(int index) {
    if (m_Items.empty()) return;
    index = std::clamp(index, 0, TotalItems() - 1);
    if (SnapScrollItem* item = m_Items[static_cast<std::size_t>(index)].Get()) item->Show();
}

void HorizontalSnapScrollView::MoveToItem(int pIndex, bool pImmediately) {
    if (!m_Validated || pIndex < 0 || pIndex >= TotalItems()) return;
    SetFocusedIndex(pIndex);
    MoveToFocusedItem(pImmediately, m_SpringThreshold);
}

void HorizontalSnapScrollView::MoveToItem(const SnapScrollItem* item, bool pImmediately) {
    auto it = std::find_if(m_Items.begin(), m_Items.end(), [item](const auto& r) { return r.Get() == item; });
    if (item == nullptr || it == m_Items.end()) return;
    MoveToItem(static_cast<int>(it - m_Items.begin()), pImmediately);
}

void HorizontalSnapScrollView::MoveToFocusedItem(bool immediately, float speed) {
    RectTransform* content = Content();
    SnapScrollItem* focused = FocusedItem();
    if (content == nullptr || focused == nullptr) return;
    m_ScrollView->StopMovement();
    const float targetX =
        std::clamp(RestingX(m_FocusedItemIndex) - m_TargetPosOffset.x, m_ContentAnchoredXMin, m_ContentAnchoredXMax);
    const int focusedIndex = m_FocusedItemIndex;

    if (immediately) {
        TransformExtension::SetX(content, targetX);
        // The jump is not a movement of the user's: the next frame must not see it as speed.
        m_previousPosition = content->anchoredPosition();
        onScrollEnd.Invoke();
        ShowOnly(focusedIndex);
        m_PreviousItemIndex = focusedIndex;
        return;
    }

    m_IsSnapping = false;
    if (m_distance == 0.0f)
        if (RectTransform* ref = ReferencePoint()) m_distance = WorldDistance2D(ref, focused->transform());
    const float t = SnapDuration(m_distance, speed, m_MinSpringTime, m_MaxSpringTime);
    if (t == 0.0f) return;

    // The pages between the old and the new resting place stay visible while the content slides over them
    // (by index, whichever way it travels: a content pulled past an end comes back towards the old page).
    ShowSpan(std::min(m_PreviousItemIndex, focusedIndex), std::max(m_PreviousItemIndex, focusedIndex));
    // Snapping from the request on: until the tween starts next frame, the content standing still must not
    // read as a stop that refocuses the page it is leaving.
    m_IsSnapping = true;

    const int id = GetInstanceID();
    Sdk::Tween::Tweens::Kill(id);
    const float startX = content->anchoredPosition().x;
    Engine::Ref<RectTransform> ref(content);
    Sdk::Tween::Tweens::To([] { return 0.0f; },
                           [ref, startX, targetX](float p) {
                               if (ref) TransformExtension::SetX(ref.Get(), startX + (targetX - startX) * std::clamp(p, 0.0f, 1.0f));
                           },
                           1.0f, t)
        .SetUpdate(true)
        .SetId(id)
        .OnStart([this] {
            m_IsSnapping = true;
            onScrollStart.Invoke();
            MarkActiveItems();
        })
        .OnComplete([this, ref, targetX, focusedIndex] {
            ShowOnly(focusedIndex);
            m_PreviousItemIndex = focusedIndex;
            m_IsSnapping = false;
            // Whatever speed the scroll rectangle's edge spring gathered during the slide ends with it.
            m_ScrollView->StopMovement();
            if (ref) {
                TransformExtension::SetX(ref.Get(), targetX);
                m_previousPosition = ref->anchoredPosition();
            }
            onScrollEnd.Invoke();
        });
}

void HorizontalSnapScrollView::OnBeginDrag(Engine::PointerEventData&) {
    if (!HorizontalOn() || m_IsSnapping) return;
    Sdk::Tween::Tweens::Kill(GetInstanceID());
    m_IsSnapping = false;
    m_IsDragging = true;
    m_beginDragPosition = Content()->anchoredPosition();
    onScrollStart.Invoke();
    MarkActiveItems();
}

void HorizontalSnapScrollView::OnDrag(Engine::PointerEventData&) {
    if (!HorizontalOn()) return;
    if (!m_IsDragging) {
        // The begin-drag call was skipped (a snap was running): this is where the drag starts for the pages.
        onScrollStart.Invoke();
        MarkActiveItems();
    }
    m_IsDragging = true;
    FindNearestItem();
    // Reveal the neighbour that slides into view.
    const float x = Content()->anchoredPosition().x;
    if (x > m_beginDragPosition.x) ShowItem(m_PreviousItemIndex - 1);
    else if (x < m_beginDragPosition.x) ShowItem(m_PreviousItemIndex + 1);
}

void HorizontalSnapScrollView::OnEndDrag(Engine::PointerEventData&) {
    if (!HorizontalOn()) return;
    m_IsDragging = false;
    if (m_checkBoundary && OutOfBoundary()) return;
    m_dragFromLeft = m_beginDragPosition.x < Content()->anchoredPosition().x;
}

} // namespace Zandu::UI
