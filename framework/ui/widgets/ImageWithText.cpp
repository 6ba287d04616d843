#include "framework/ui/widgets/ImageWithText.h"

#include "framework/utilities/ComponentExtension.h"

namespace Zandu::UI {

std::string ImageWithText::text() {
    Engine::TextLabel* l = label();
    return l != nullptr ? l->text() : std::string();
}

void ImageWithText::SetText(std::string value) {
    if (Engine::TextLabel* l = label()) l->SetText(std::move(value));
}

void ImageWithText::SetSprite(std::shared_ptr<Engine::Sprite> pSprite) {
    Engine::Image* icon = image();
    if (icon == nullptr) return;
    icon->SetSprite(pSprite);
    // The aspect fix belongs to the auto-resize: without it (or without a sprite) the icon keeps its size.
    if (!m_AutoResize || !pSprite) return;
    Resize(icon, pSprite);
    ComponentExtension::PerfectRatio(icon);
}

} // namespace Zandu::UI
