#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"

namespace Zandu::UI {

/// A horizontal scroll view that comes to rest with an item's left edge at the content's origin. The
/// scroll rectangle drags and coasts; this view picks the item to settle on and tweens there (unscaled time).
class LeftSnapScrollView : public Engine::Cloneable<LeftSnapScrollView, Engine::MonoBehaviour>,
                           public Engine::IBeginDragHandler,
                           public Engine::IEndDragHandler,
                           public Engine::IDragHandler {
public:
    /// Slowest speed, units per frame, used to time a snap.
    static constexpr float MIN_SPRING_SPEED = 5.0f;
    Engine::Ref<Engine::ScrollRect> m_scrollView;
    /// Speed (units per frame) below which a moving content is snapped.
    float m_springSpeed = 10.0f;
    /// Drag length beyond which the snap may go on to the neighbouring item.
    float m_scrollReaction = 50.0f;

    LeftSnapScrollView() = default;
    LeftSnapScrollView(const LeftSnapScrollView& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Re-reads the items, and the bounds 0.03 s later once the layout has settled.
    void Refresh();
    /// Jumps to item pIndex's resting x.
    void MoveToItem(int pIndex);

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData&) override {}

    int nearestIndex() const { return m_nearestIndex; }
    bool isSnapping() const { return m_isSnapping; }
    float xMin() const { return m_contentAnchoredXMin; }
    float xMax() const { return m_contentAnchoredXMax; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ComputeBounds();
    bool OutOfBounds() const;
    float LeftEdge(int i) const;
    float ContentX() const;
    void FindNearest();
    void MoveToNearest(bool immediately, float speed);

    std::vector<Engine::Ref<Engine::RectTransform>> m_items;
    int m_nearestIndex = 0;
    bool m_isSnapping = false;
    bool m_isDragging = false;
    float m_contentAnchoredXMin = 0.0f;
    float m_contentAnchoredXMax = 0.0f;
    float m_distance = 0.0f;
    Engine::Vector2 m_previousPosition;
    Engine::Vector2 m_velocity;
    Engine::Vector2 m_beginDragPosition;
    float m_dragDistance = 0.0f;
    bool m_dragLeftToRight = false;
};

} // namespace Zandu::UI
