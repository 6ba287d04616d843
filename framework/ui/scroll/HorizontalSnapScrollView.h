#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/scroll/SnapScrollItem.h"

namespace Zandu::UI {

/// A paged horizontal scroll view that always comes to rest with one page centred. It sits on the scroll
/// rectangle's object: the scroll rectangle drags, coasts and keeps the edges; this view watches the content
/// every frame and, once the user has let go and the content has slowed to `m_SpringThreshold` units per
/// frame, picks the page to settle on and tweens the content there on unscaled time.
///
/// Settling: the nearest page (to `m_PointToCheckDistanceToCenter`) is the candidate; when the content lies
/// more than `m_MinScrollReaction` past its resting place in the direction of the last drag, the next page
/// in that direction is taken instead (clamped to the list).
///
/// Calling order: the view validates itself at start; after activating or deactivating pages call
/// `Validate`, then `MoveToItem`. `onIndexChanged` fires on every focus change, `onScrollStart` when a drag
/// begins and when a snap's tween starts, `onScrollEnd` when a snap completes and after an immediate move.
class HorizontalSnapScrollView : public Engine::Cloneable<HorizontalSnapScrollView, Engine::MonoBehaviour>,
                                 public Engine::IBeginDragHandler,
                                 public Engine::IEndDragHandler,
                                 public Engine::IDragHandler {
public:
    // --- callbacks --------------------------------------------------------------------------------
    /// Raised with the new index whenever the focused index changes.
    Engine::Event<int> onIndexChanged;
    /// Raised when a snap completes and after an immediate move.
    Engine::Event<> onScrollEnd;
    /// Raised when a drag begins and when a snap's tween starts.
    Engine::Event<> onScrollStart;

    // --- settings ---------------------------------------------------------------------------------
    /// The page focused at start.
    int m_StartIndex = 0;
    /// Shortest snap, seconds (unscaled).
    float m_MinSpringTime = 0.5f;
    /// Longest snap, seconds (unscaled).
    float m_MaxSpringTime = 1.0f;
    /// Content speed, units per frame, at or below which a coasting content is snapped; also the nominal
    /// speed of `MoveToItem`.
    float m_SpringThreshold = 15.0f;
    /// Recompute `m_MinScrollReaction` as the focused page's width / 20 on every focus change.
    bool m_AutoSetMinScrollReaction = true;
    /// Canvas units past the nearest page's resting place, in the direction of the last drag, beyond which
    /// the snap goes on to the next page; at least 10 after validation.
    float m_MinScrollReaction = 10.0f;
    /// Subtracted from a resting position to give a snap target.
    Engine::Vector2 m_TargetPosOffset;
    /// Supplies the content, the viewport, the horizontal flag and the movement type.
    Engine::Ref<Engine::ScrollRect> m_ScrollView;
    /// The pages, in hierarchy order (filled by validation).
    std::vector<Engine::Ref<SnapScrollItem>> m_Items;
    /// Higher indices lie to the left instead of the right.
    bool m_ReverseList = false;
    /// The point page distances are measured from (the viewport's pivot when not set).
    Engine::Ref<Engine::RectTransform> m_PointToCheckDistanceToCenter;

    HorizontalSnapScrollView() = default;
    /// Copies the settings, not the callbacks or the state.
    HorizontalSnapScrollView(const HorizontalSnapScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    // --- operations -------------------------------------------------------------------------------
    /// Collects the active pages and computes the content's bounds; moves to `m_StartIndex` at once when
    /// the view last rested elsewhere.
    void Validate();
    /// Focuses page pIndex and moves there, at once or as a snap at `m_SpringThreshold`; ignored before
    /// validation or for an index outside the list.
    void MoveToItem(int pIndex, bool pImmediately);
    /// The same for a page of the list; a page not in the list is ignored.
    void MoveToItem(const SnapScrollItem* item, bool pImmediately);

    // --- queries ----------------------------------------------------------------------------------
    Engine::RectTransform* Content() const;
    int FocusedItemIndex() const { return m_FocusedItemIndex; }
    int TotalItems() const { return static_cast<int>(m_Items.size()); }
    bool IsSnapping() const { return m_IsSnapping; }
    bool IsDragging() const { return m_IsDragging; }
    const std::vector<Engine::Ref<SnapScrollItem>>& Items() const { return m_Items; }
    /// The focused page (null before a page is focused).
    SnapScrollItem* FocusedItem() const;
    /// The page the view last came to rest on (-1 before the first move).
    int PreviousItemIndex() const { return m_PreviousItemIndex; }
    /// Bounds of the content's anchored x: Max shows the content's left end, Min its right end.
    float ContentAnchoredXMin() const { return m_ContentAnchoredXMin; }
    float ContentAnchoredXMax() const { return m_ContentAnchoredXMax; }
    /// The content x that centres page i (the offset not subtracted).
    float RestingX(int i) const;

    // --- drag callbacks ---------------------------------------------------------------------------
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HorizontalOn() const;
    bool OutOfBoundary() const;
    void SetFocusedIndex(int i);
    void FindNearestItem();
    void MarkActiveItems();
    void ShowOnly(int index);
    void ShowSpan(int from, int to);
    void ShowItem(int index);
    void MoveToFocusedItem(bool immediately, float speed);
    Engine::RectTransform* ReferencePoint() const;

    float m_ContentAnchoredXMin = 0.0f;
    float m_ContentAnchoredXMax = 0.0f;
    int m_FocusedItemIndex = -1;
    int m_PreviousItemIndex = -1;
    bool m_IsSnapping = false;
    bool m_IsDragging = false;
    bool m_Validated = false;
    Engine::Vector2 m_previousPosition;
    Engine::Vector2 m_velocity;
    float m_distance = 0.0f;
    Engine::Vector2 m_beginDragPosition;
    bool m_dragFromLeft = false;
    bool m_checkBoundary = false;
    bool m_checkStop = false;
};

} // namespace Zandu::UI
