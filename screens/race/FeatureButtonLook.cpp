#include "screens/race/FeatureButtonLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIMaterial.h"

namespace LiveOps::UI {

void FeatureButtonLook::SetTone(bool on) {
    toned = on;
    // Pictures drawn in colour keep it under a grey material, so the icon has a grey copy of its own.
    if (Engine::Image* picture = icon.Get(); picture && iconSprite && greyIconSprite) picture->SetSprite(on ? greyIconSprite : iconSprite);
    Engine::GameObject* root = toneRoot.Get();
    if (root == nullptr) return;
    // The tone is a grey material on every picture of the button, the status box's included.
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true)) {
        image->material = on ? Engine::UIMaterial::Greyscale() : nullptr;
        image->SetMaterialDirty();
    }
}

void FeatureButtonLook::ShowBadge(bool on) {
    if (Engine::GameObject* object = badge.Get()) object->SetActive(on);
}

void FeatureButtonLook::ShowStatus(bool shown, const std::string& text) {
    Engine::TextLabel* label = status.Get();
    if (label == nullptr) return;
    if (Engine::Transform* box = label->transform()->parent()) box->gameObject()->SetActive(shown);
    if (shown) label->SetText(text);
}

void FeatureButtonLook::ShowLocked(int unlockLevel) {
    SetTone(true);
    ShowBadge(false);
    ShowStatus(true, "Unlock Lv " + std::to_string(unlockLevel));
}

} // namespace LiveOps::UI
