#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/text/TextLabel.h"

namespace Zandu::UI {

/// An icon with a distance-field label (a reward icon and its amount, a message bubble). Setting the sprite
/// can re-size the icon into a fixed box, keeping the sprite's aspect. Callers set the label's text directly.
class ImageWithTextTMP : public Engine::Cloneable<ImageWithTextTMP, Engine::UIBehaviour> {
public:
    /// The icon (the first image among the widget's descendants, found on first use, when not set).
    Engine::Ref<Engine::Image> m_Img;
    /// The label (the first label among the widget's descendants, found on first use, when not set).
    Engine::Ref<Engine::TextLabel> m_Txt;
    /// Re-size the icon when the sprite is set.
    bool m_AutoResize = false;
    /// The icon's box, canvas units; an axis of 0 or less is left free.
    Engine::Vector2 m_FixedSize;

    ImageWithTextTMP() = default;
    ImageWithTextTMP(const ImageWithTextTMP& other)
        : Cloneable(other), m_Img(other.m_Img), m_Txt(other.m_Txt), m_AutoResize(other.m_AutoResize),
          m_FixedSize(other.m_FixedSize) {}

    /// The icon.
    Engine::Image* image();
    /// The label.
    Engine::TextLabel* label();
    /// The icon's sprite.
    std::shared_ptr<Engine::Sprite> sprite();
    /// Sets the sprite through `SetSprite` only when it differs from the icon's.
    void sprite(std::shared_ptr<Engine::Sprite> value);
    /// Shows `pSprite`; with auto-resize, both axes fixed: its native size capped by the box; one axis fixed:
    /// that axis takes the box and the other follows the sprite's aspect.
    virtual void SetSprite(std::shared_ptr<Engine::Sprite> pSprite);

    void OnRemap(const Engine::RefRemap& remap) override {
        remap(m_Img);
        remap(m_Txt);
    }

protected:
    /// The auto-resize steps shared with `ImageWithText`.
    void Resize(Engine::Image* icon, const std::shared_ptr<Engine::Sprite>& pSprite);
};

} // namespace Zandu::UI
