/*
 * Adds the label's look to the button's active state: SetEnable lets the base act first, then
 * recolours the label and swaps materials, with Label supplying the label by a search made at most
 * once.
 */
#include "framework/ui/controls/SimpleTMPButton.h"

#include "framework/utilities/ComponentExtension.h"

namespace Zandu::UI {

SimpleTMPButton::SimpleTMPButton(const SimpleTMPButton& other)
    : Cloneable(other),
      label(other.label),
      fontColorOnOffSwap(other.fontColorOnOffSwap),
      fontColorOn(other.fontColorOn),
      fontColorOff(other.fontColorOff),
      labelMatOnOffSwap(other.labelMatOnOffSwap),
      labelMatOn(other.labelMatOn),
      labelMatOff(other.labelMatOff) {}

Engine::TextLabel* SimpleTMPButton::Label() {
    if (!label && !m_findLabel) {
        label = GetComponentInChildren<Engine::TextLabel>(true);
        m_findLabel = true;
    }
    return label.Get();
}

void SimpleTMPButton::SetEnable(bool pValue) {
    JustButton::SetEnable(pValue);
    Engine::TextLabel* own = Label();
    if (fontColorOnOffSwap && own != nullptr) own->SetColor(pValue ? fontColorOn : fontColorOff);
    // Both materials must be set; with one missing, no label is touched.
    if (labelMatOnOffSwap && labelMatOn && labelMatOff && own != nullptr) {
        // Only labels drawn like the button's own (its font and its current material) follow the state.
        const std::shared_ptr<Engine::FontAsset> font = own->font;
        // Held in a local because the loop may change the own label's material, and comparing with
        // own->material would then miss the matching labels after it.
        const std::shared_ptr<Engine::UIMaterial> material = own->material;
        for (Engine::TextLabel* text : ComponentExtension::FindComponentsInChildren<Engine::TextLabel>(gameObject()))
            if (text->font == font && text->material == material) text->material = pValue ? labelMatOn : labelMatOff;
    }
}

} // namespace Zandu::UI
