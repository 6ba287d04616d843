#pragma once

#include <string>

#include "framework/ui/widgets/ImageWithTextTMP.h"

namespace Zandu::UI {

/// The icon-and-label widget with a `text` property; with auto-resize, setting its sprite ends by fitting the
/// icon to the sprite's aspect (`ComponentExtension::PerfectRatio`).
class ImageWithText : public Engine::Cloneable<ImageWithText, ImageWithTextTMP> {
public:
    /// The label's text (empty without a label).
    std::string text();
    /// Sets the label's text.
    void SetText(std::string value);
    /// As `ImageWithTextTMP::SetSprite`, then, with auto-resize and a sprite, the icon takes the sprite's aspect.
    void SetSprite(std::shared_ptr<Engine::Sprite> pSprite) override;
};

} // namespace Zandu::UI
