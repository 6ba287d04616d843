#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Zandu::UI {

/// Sizes a content rectangle to the bounds of its direct children, centres those bounds on the content's
/// origin, and moves the content so that a chosen child comes to the centre of its parent. Passive: callers
/// run the operations.
class ContentRectSizeFilter : public Engine::Cloneable<ContentRectSizeFilter, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::RectTransform> m_Content;
    float m_mMinTweenTime = 0.25f;
    float m_mMaxTweenTime = 0.75f;
    /// Nominal speed of a smooth move, units per frame.
    float m_TransitionSpeed = 10.0f;
    /// Subtracted from a child's centring position.
    Engine::Vector2 m_ChildPosOffset;
    /// Added to the measured size.
    Engine::Vector2 m_ContentSizeBonus;

    ContentRectSizeFilter() = default;
    ContentRectSizeFilter(const ContentRectSizeFilter& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Sizes the content to its children's bounds (plus the bonus).
    void AutoSize();
    /// Centres the children's bounds on the content's origin, then sizes the content.
    void RepositionChildren();
    /// Moves the content so that child pIndex is centred; smooth moves run on unscaled time.
    void MoveContentToChild(int pIndex, bool pSmooth);

    int index() const { return m_Index; }
    Engine::Vector2 childTopRight() const { return m_ChildTopRight; }
    Engine::Vector2 childBotLeft() const { return m_ChilBotLeft; }

protected:
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Engine::RectTransform>> m_Children;
    int m_Index = 0;
    Engine::Vector2 m_ChildTopRight;
    Engine::Vector2 m_ChilBotLeft;
};

} // namespace Zandu::UI
