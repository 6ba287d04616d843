/*
 * Looks up the icon and label on demand and passes sprite changes on to an optional re-size. The
 * sprite setter goes through the virtual SetSprite, so a subclass's extra steps run too. Without
 * an icon, reading the sprite gives null and setting it does nothing.
 */
#include "framework/ui/widgets/ImageWithTextTMP.h"

#include "framework/utilities/ComponentExtension.h"

namespace Zandu::UI {

namespace {
/// The first T among the descendants of `owner`, its own object left out.
template <class T>
T* FirstInDescendants(const Engine::Component* owner) {
    for (Engine::Transform* child : owner->transform()->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}
} // namespace

Engine::Image* ImageWithTextTMP::image() {
    // A failed search is not remembered: the next call searches again and can find a child added
    // since.
    if (!m_Img) m_Img = FirstInDescendants<Engine::Image>(this);
    return m_Img.Get();
}

Engine::TextLabel* ImageWithTextTMP::label() {
    if (!m_Txt) m_Txt = FirstInDescendants<Engine::TextLabel>(this);
    return m_Txt.Get();
}

std::shared_ptr<Engine::Sprite> ImageWithTextTMP::sprite() {
    Engine::Image* icon = image();
    return icon != nullptr ? icon->sprite() : nullptr;
}

void ImageWithTextTMP::sprite(std::shared_ptr<Engine::Sprite> value) {
    if (value != sprite()) SetSprite(std::move(value));
}

void ImageWithTextTMP::Resize(Engine::Image* icon, const std::shared_ptr<Engine::Sprite>& pSprite) {
    if (!m_AutoResize || !pSprite) return;
    const float fx = m_FixedSize.x, fy = m_FixedSize.y;
    // A box of (80, 0) takes the width branch with 80; (0, 0) matches no branch and leaves the
    // size alone.
    if (fx > 0.0f && fy > 0.0f) ComponentExtension::SetNativeSize(icon, m_FixedSize);
    else if (fx > 0.0f) ComponentExtension::SketchByWidth(icon, fx, false);
    else if (fy > 0.0f) ComponentExtension::SketchByHeight(icon, fy, false);
}

void ImageWithTextTMP::SetSprite(std::shared_ptr<Engine::Sprite> pSprite) {
    Engine::Image* icon = image();
    if (icon == nullptr) return;
    icon->SetSprite(pSprite);
    Resize(icon, pSprite);
}

} // namespace Zandu::UI
