/*
 * Declares the chest button whose progress is the player's stage, adding its own info popup to the
 * shared behaviour.
 */
#pragma once

#include "engine/core/Ref.h"
#include "screens/chests/ChestButton.h"

namespace LiveOps::UI {

class PopupLevelChestInfo;

/// The level chest: it fills with the stages passed (`PlayerData.GetCurrentStage`).
class LevelChestButton : public Engine::Cloneable<LevelChestButton, ChestButton> {
public:
    // Equals PopupLevelChestInfo's event name, so claims and popup views are logged under one
    // name.
    static constexpr const char* kPlacement = "level_chest";
    Engine::Ref<PopupLevelChestInfo> m_popupLevelChestInfo;

    LevelChestButton() = default;
    LevelChestButton(const LevelChestButton& other) : Cloneable(other), m_popupLevelChestInfo(other.m_popupLevelChestInfo) {}
    void OnRemap(const Engine::RefRemap& remap) override;

    void BtnShowPopup_Pressed() override;
    void Refresh() override;
};

} // namespace LiveOps::UI
