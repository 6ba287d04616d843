/*
 * Measures the direct children of a content rectangle, fits the rectangle to them and slides it
 * towards a chosen child. AutoSize gathers the child list and corner values that the other
 * operations read, so it must run before a move and again after children are added or removed.
 * Smooth moves are tweens tagged with this component's instance id, which lets a new move or
 * destruction cancel them.
 */
#include "framework/ui/scroll/ContentRectSizeFilter.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/utilities/Debug.h"
#include "framework/utilities/TransformExtension.h"
#include "sdk/tween/Tween.h"

using Engine::Vector2;

namespace Zandu::UI {

// Only settings are copied. The child list, index and measured corners start fresh, so a copy
// needs its own AutoSize before it can move to a child.
ContentRectSizeFilter::ContentRectSizeFilter(const ContentRectSizeFilter& other)
    : Cloneable(other), m_Content(other.m_Content), m_mMinTweenTime(other.m_mMinTweenTime),
      m_mMaxTweenTime(other.m_mMaxTweenTime), m_TransitionSpeed(other.m_TransitionSpeed),
      m_ChildPosOffset(other.m_ChildPosOffset), m_ContentSizeBonus(other.m_ContentSizeBonus) {}

// m_Content is the only reference the constructor copies; a new reference field has to be added in
// both places.
void ContentRectSizeFilter::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_Content);
}

void ContentRectSizeFilter::OnDestroy() { Sdk::Tween::Tweens::Kill(GetInstanceID()); }

void ContentRectSizeFilter::AutoSize() {
    Engine::RectTransform* content = m_Content.Get();
    if (content == nullptr) return;
    // Indexes given to MoveContentToChild refer to this list, which skips children without a
    // RectTransform but includes inactive ones.
    m_Children.clear();
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* rt = dynamic_cast<Engine::RectTransform*>(content->GetChild(i))) m_Children.emplace_back(rt);
    // The bounds are the children's own: the content's origin does not widen them.
    bool first = true;
    // With no children both corners stay zero and the size is just the bonus.
    m_ChildTopRight = m_ChilBotLeft = Vector2::zero();
    for (const auto& child : m_Children) {
        const Vector2 tr = TransformExtension::TopRight(child.Get());
        const Vector2 bl = TransformExtension::BotLeft(child.Get());
        if (first) {
            m_ChildTopRight = tr;
            m_ChilBotLeft = bl;
            first = false;
            continue;
        }
        m_ChildTopRight = Vector2(std::max(m_ChildTopRight.x, tr.x), std::max(m_ChildTopRight.y, tr.y));
        m_ChilBotLeft = Vector2(std::min(m_ChilBotLeft.x, bl.x), std::min(m_ChilBotLeft.y, bl.y));
    }
    // Children spanning x from -50 to 150 with a bonus of 10 give a width of 210.
    const Vector2 size = m_ChildTopRight - m_ChilBotLeft + m_ContentSizeBonus;
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

void ContentRectSizeFilter::RepositionChildren() {
    AutoSize();
    Engine::RectTransform* content = m_Content.Get();
    if (content == nullptr) return;
    const Vector2 size(content->rect().width, content->rect().height);
    // The bonus inside `size` cancels out, leaving the centre of the bounds: 150 - 105 + 5 = 50,
    // so a span of -50 to 150 becomes -100 to 100.
    const Vector2 shift(m_ChildTopRight.x - size.x / 2.0f + m_ContentSizeBonus.x / 2.0f,
                        m_ChildTopRight.y - size.y / 2.0f + m_ContentSizeBonus.y / 2.0f);
    for (const auto& child : m_Children)
        if (Engine::RectTransform* rt = child.Get()) rt->SetAnchoredPosition(rt->anchoredPosition() - shift);
    // The stored corners still describe the old positions, so they are measured again.
    AutoSize();
}

void ContentRectSizeFilter::MoveContentToChild(int pIndex, bool pSmooth) {
    Engine::RectTransform* content = m_Content.Get();
    // Before the first AutoSize the list is empty, so every index is refused.
    if (content == nullptr || pIndex < 0 || pIndex >= static_cast<int>(m_Children.size()) || !m_Children[static_cast<std::size_t>(pIndex)]) {
        Zandu::Debug::LogError(std::string("Index is invalid"));
        return;
    }
    m_Index = pIndex;
    const Vector2 target =
        TransformExtension::CovertAnchoredPosFromChildToParent(m_Children[static_cast<std::size_t>(pIndex)].Get(), content) -
        m_ChildPosOffset;
    if (!pSmooth) {
        content->SetAnchoredPosition(target);
        return;
    }
    const Vector2 from = content->anchoredPosition();
    // Unscaled frame time: a paused game still gets its move (scaled time would make the duration 0).
    const float dt = Engine::Time::unscaledDeltaTime() > 0.0f ? Engine::Time::unscaledDeltaTime() : 1.0f / 60.0f;
    // Speed 10 at 1/60 s per frame is 600 units a second: 600 units take 1 s, cut to 0.75 by
    // default, and 60 units take 0.1 s, raised to 0.25.
    float t = (target - from).magnitude() / (m_TransitionSpeed / dt);
    // Checked before the clamp, which would stretch a move of no distance to the minimum time.
    if (t == 0.0f) return;
    t = std::clamp(t, m_mMinTweenTime, m_mMaxTweenTime);
    const int id = GetInstanceID();
    // Two tweens running at once would both write the position.
    Sdk::Tween::Tweens::Kill(id);
    Engine::Ref<Engine::RectTransform> ref(content);
    Sdk::Tween::Tweens::To([] { return 0.0f; },
                           [ref, from, target](float p) {
                               if (ref) ref->SetAnchoredPosition(from + (target - from) * std::clamp(p, 0.0f, 1.0f));
                           },
                           1.0f, t)
        .SetUpdate(true)
        .SetId(id)
        .OnComplete([ref, target] {
            // Ends exactly on the target, whatever progress the last step had; the content may be
            // gone by then.
            if (ref) ref->SetAnchoredPosition(target);
        });
}

} // namespace Zandu::UI
