/*
 * Declares the chest button whose progress is the player's total stars, adding its own info popup
 * to the shared behaviour.
 */
#pragma once

#include "engine/core/Ref.h"
#include "screens/chests/ChestButton.h"

namespace LiveOps::UI {

class PopupStarChestInfo;

/// The star chest: it fills with the stars earned (`PlayerData.GetTotalStars`).
class StarChestButton : public Engine::Cloneable<StarChestButton, ChestButton> {
public:
    // Equals PopupStarChestInfo's event name, so claims and popup views share one name.
    static constexpr const char* kPlacement = "star_chest";
    Engine::Ref<PopupStarChestInfo> m_popupStarChestInfo;

    StarChestButton() = default;
    StarChestButton(const StarChestButton& other) : Cloneable(other), m_popupStarChestInfo(other.m_popupStarChestInfo) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    void BtnShowPopup_Pressed() override;
    void Refresh() override;
};

} // namespace LiveOps::UI
