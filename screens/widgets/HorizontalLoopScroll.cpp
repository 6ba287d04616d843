/*
 * Spaces a row of items evenly about the middle and moves each of them right every frame, sending
 * those that leave on the right back to the left. LayOut derives the span and both ends from the
 * item count, width and spacing, and Update relies on those ends, so LayOut has to run again after
 * any of the three changes.
 */
#include "screens/widgets/HorizontalLoopScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace LiveOps::UI {

HorizontalLoopScroll::HorizontalLoopScroll(const HorizontalLoopScroll& other)
    : Engine::Cloneable<HorizontalLoopScroll, Engine::MonoBehaviour>(other), m_items(other.m_items),
      m_scrollSpeed(other.m_scrollSpeed), m_itemWidth(other.m_itemWidth), m_spacing(other.m_spacing),
      m_totalWidth(other.m_totalWidth), m_leftmostX(other.m_leftmostX), m_rightmostX(other.m_rightmostX) {}

void HorizontalLoopScroll::Start() {
    if (m_items.empty()) {
        Engine::Log::Error(kNoItems);
        return;
    }
    LayOut();
}

void HorizontalLoopScroll::LayOut() {
    const float pitch = m_itemWidth + m_spacing;
    // The span runs from the first item's position to the last one's. Five items of 100 with gaps
    // of 10 give a pitch of 110, a span of 440 and places from -220 to 220. An empty list is
    // handled apart because size() - 1 would wrap around.
    m_totalWidth = m_items.empty() ? 0.0f : pitch * static_cast<float>(m_items.size() - 1);
    m_rightmostX = m_totalWidth / 2.0f;
    m_leftmostX = -m_totalWidth / 2.0f;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (Engine::RectTransform* item = m_items[i].Get())
            item->SetAnchoredPosition(Engine::Vector2(m_leftmostX + pitch * static_cast<float>(i), 0.0f));
}

void HorizontalLoopScroll::ValidateSettings() {
    // A list that was filled by hand is left as it is.
    if (m_items.empty())
        for (int i = 0; i < transform()->childCount(); ++i) {
            Engine::Transform* child = transform()->GetChild(i);
            auto* rect = dynamic_cast<Engine::RectTransform*>(child);
            if (rect != nullptr && child->gameObject()->activeSelf()) m_items.emplace_back(rect);
        }
    LayOut();
}

void HorizontalLoopScroll::Update() {
    const float step = m_scrollSpeed * Engine::Time::deltaTime();
    const float rightBound = m_rightmostX + m_itemWidth / 2.0f;
    for (const auto& ref : m_items) {
        Engine::RectTransform* item = ref.Get();
        if (item == nullptr) continue;
        Engine::Vector2 at = item->anchoredPosition();
        at.x += step;
        // An item that overshoots the right end by d comes back d to the left of the left end, on the line.
        if (at.x > rightBound) at = Engine::Vector2(m_leftmostX - m_itemWidth / 2.0f - m_spacing + (rightBound + m_spacing - at.x), 0.0f);
        item->SetAnchoredPosition(at);
    }
}

} // namespace LiveOps::UI
