/*
 * Ties a picture, a saved marker and a toggle into one chooser entry that reports toggle changes
 * to a single callback. Start adds the listener once, while Init may run many times on the same
 * entry, replacing its picture, state and callback.
 */
#include "screens/settings/AvatarSelection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/controls/JustToggle.h"

namespace LiveOps::UI {

void AvatarSelection::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_img);
    remap(m_imgActivated);
    remap(m_togSelect);
}

void AvatarSelection::Start() {
    if (m_listening) return;
    m_listening = true;
    if (Zandu::UI::JustToggle* toggle = m_togSelect.Get())
        toggle->onValueChanged.Add([this](bool) {
            // m_onSelect is read when the toggle changes, so the latest Init counts and a change
            // before the first Init does nothing.
            if (m_onSelect) m_onSelect(*this);
        });
}

void AvatarSelection::Init(std::shared_ptr<Engine::Sprite> sprite, bool isActivated, int32_t index,
                           std::function<void(AvatarSelection&)> onSelected) {
    Index = index;
    if (Engine::Image* image = m_img.Get()) image->SetSprite(std::move(sprite));
    Select(isActivated);
    IsSelected(isActivated);
    m_onSelect = std::move(onSelected);
}

void AvatarSelection::Select(bool selected) {
    if (Engine::Image* marker = m_imgActivated.Get()) marker->gameObject()->SetActive(selected);
}

bool AvatarSelection::IsSelected() const {
    const Zandu::UI::JustToggle* toggle = m_togSelect.Get();
    return toggle != nullptr && toggle->IsOn();
}

void AvatarSelection::IsSelected(bool value) {
    if (Zandu::UI::JustToggle* toggle = m_togSelect.Get()) {
        // A notifying set would re-enter PanelEditProfile::OnEntryChanged for each entry it lets
        // go of.
        toggle->SetIsOnWithoutNotify(value);
        toggle->Refresh();
    }
}

} // namespace LiveOps::UI
