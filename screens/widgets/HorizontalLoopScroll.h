#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace LiveOps::UI {

/// An endless conveyor of items moving right at a steady speed (game time). The items are laid out evenly
/// around the middle; one that passes the right end comes back in on the left by as much as it overshot.
class HorizontalLoopScroll : public Engine::Cloneable<HorizontalLoopScroll, Engine::MonoBehaviour> {
public:
    /// The error logged when there is nothing to move.
    static constexpr const char* kNoItems = "Items list is empty or null!";

    std::vector<Engine::Ref<Engine::RectTransform>> m_items; ///< the items on the conveyor
    float m_scrollSpeed = 100.0f;                            ///< canvas units per second of game time, to the right
    float m_itemWidth = 100.0f;                              ///< canvas units: one item's width
    float m_spacing = 10.0f;                                 ///< canvas units between two items

    HorizontalLoopScroll() = default;
    HorizontalLoopScroll(const HorizontalLoopScroll& other);

    /// Places the items from the left end, one item and one gap apart, and computes the span.
    void LayOut();
    /// What the editor does when the settings change: an empty list takes the active direct children, then
    /// the lay-out is computed.
    void ValidateSettings();

    float TotalWidth() const { return m_totalWidth; }
    float LeftmostX() const { return m_leftmostX; }
    float RightmostX() const { return m_rightmostX; }

    void OnRemap(const Engine::RefRemap& remap) override { remap(m_items); }

protected:
    void Start() override;
    void Update() override;

private:
    float m_totalWidth = 0.0f;
    float m_leftmostX = 0.0f;
    float m_rightmostX = 0.0f;
};

} // namespace LiveOps::UI
