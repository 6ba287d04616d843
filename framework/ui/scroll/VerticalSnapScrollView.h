#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace Zandu::UI {

/// The vertical twin of HorizontalSnapScrollView over plain UI rectangles: it comes to rest with one item
/// centred, picking the nearest item or, past `m_MinScrollReaction` in the direction of the last drag, the
/// next one (a drag that left the content higher goes on to the next index). It validates itself on the
/// first frame after every activation; a `MoveToItem` asked before that waits for it. Snaps run on unscaled
/// time, and a drag that begins during a snap stops it.
class VerticalSnapScrollView : public Engine::Cloneable<VerticalSnapScrollView, Engine::MonoBehaviour>,
                               public Engine::IBeginDragHandler,
                               public Engine::IEndDragHandler,
                               public Engine::IDragHandler {
public:
    /// Raised with the new index whenever the focused index changes.
    Engine::Event<int> onIndexChanged;
    /// Shortest and longest snap, seconds (unscaled).
    float m_MinSpringTime = 0.25f;
    float m_MaxSpringTime = 0.75f;
    /// Supplies the content, the viewport and the movement type.
    Engine::Ref<Engine::ScrollRect> m_ScrollView;
    /// The items, top to bottom.
    std::vector<Engine::Ref<Engine::RectTransform>> m_Items;
    /// Content speed, units per frame, at or below which a coasting content is snapped; also the nominal
    /// speed of `MoveToItem`.
    float m_SpringThreshold = 15.0f;
    /// Recompute `m_MinScrollReaction` as the focused item's height / 20 on every focus change.
    bool m_AutoSetMinScollRection = true;
    /// Canvas units past the nearest item's resting place beyond which the snap goes on; at least 10.
    float m_MinScrollReaction = 10.0f;
    /// Subtracted from a resting position to give a snap target.
    Engine::Vector2 m_TargetPosOffset;
    /// Higher indices lie above instead of below.
    bool m_ReverseList = false;
    /// The point item distances are measured from (the viewport's pivot when not set).
    Engine::Ref<Engine::RectTransform> m_PointToCheckDistanceToCenter;

    VerticalSnapScrollView() = default;
    /// Copies the settings, not the callbacks or the state.
    VerticalSnapScrollView(const VerticalSnapScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Takes `items` as the list and validates.
    void Init(std::vector<Engine::Ref<Engine::RectTransform>> items);
    /// Computes the content's bounds.
    void Validate();
    /// Focuses item pIndex and moves there, at once or as a snap; before validation the move waits for it.
    /// An index outside the list is ignored.
    void MoveToItem(int pIndex, bool pImmediately);

    int CurrentIndex() const { return m_FocusedItemIndex; }
    bool IsDragging() const { return m_IsDraging; }
    bool IsSnapping() const { return m_IsSnapping; }
    bool Validated() const { return m_Validated; }
    float ContentAnchoredYMin() const { return m_ContentAnchoredYMin; }
    float ContentAnchoredYMax() const { return m_ContentAnchoredYMax; }
    /// The content y that centres item i (the offset not subtracted).
    float RestingY(int i) const;

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::RectTransform* Content() const;
    Engine::RectTransform* ReferencePoint() const;
    bool OutOfBoundary() const;
    void SetFocusedIndex(int i);
    void FindNearestItem();
    void MoveToFocusedItem(bool immediately, float speed);
    int TotalItems() const { return static_cast<int>(m_Items.size()); }

    float m_ContentAnchoredYMin = 0.0f;
    float m_ContentAnchoredYMax = 0.0f;
    int m_FocusedItemIndex = -1;
    bool m_IsSnapping = false;
    bool m_IsDraging = false;
    Engine::Vector2 m_PreviousPosition;
    Engine::Vector2 m_Velocity;
    float m_Distance = 0.0f;
    Engine::Vector2 m_BeginDragPosition;
    bool m_DragFromBottom = false;
    bool m_CheckBoundary = false;
    bool m_Validated = false;
    bool m_CheckStop = false;
    /// Moves asked for before validation, in order.
    std::vector<std::pair<int, bool>> m_pendingMoves;
};

} // namespace Zandu::UI
