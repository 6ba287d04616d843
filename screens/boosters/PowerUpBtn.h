#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/boosters/FixedItem.h"

namespace Engine {
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora {

/// A power-up toggle of the start popup: the player selects the power-ups to spend on the next stage; an
/// empty stock opens the purchase popup instead (without pausing anything). At play start the stage flow
/// asks each toggle to fire its power-up (`ActivatePowerUp`).
class PowerUpBtn : public Engine::MonoBehaviour {
public:
    int32_t m_powerUp = 0;                              ///< `IDs::PowerUp`; 0 means unset
    Engine::Ref<Zandu::UI::JustButton> m_btnSelect;     ///< the toggle's button
    Engine::Ref<Engine::GameObject> m_addTick;          ///< the add badge of an empty stock
    Engine::Ref<Engine::GameObject> m_lockTick;         ///< the lock badge
    Engine::Ref<Engine::GameObject> m_selectedTick;     ///< the tick of a selected toggle
    Engine::Ref<Engine::TextLabel> m_txtQuantity;       ///< the stock; its parent is the quantity badge
    Engine::Ref<Engine::Image> m_imgIcon;               ///< the power-up's icon
    Engine::Ref<Engine::Image> m_imgButton;             ///< the toggle's background
    std::shared_ptr<Engine::Sprite> m_sptSelected;      ///< background when selected
    std::shared_ptr<Engine::Sprite> m_sptUnselected;    ///< background when not selected
    std::shared_ptr<Engine::Sprite> m_sptBtnLocked;     ///< background when locked
    std::shared_ptr<Sdk::Channels::ScriptableEventInt> activatePowerUp; ///< carries the 0-based power-up fired
    std::shared_ptr<FixedItem> itemData;                ///< the power-up and its stock variable
    std::shared_ptr<ScriptableEventBuyItemParameter> buyItem; ///< opens the purchase popup
    bool m_isSelected = false;                          ///< chosen for the next stage
    LiveOps::Data::PlayerModel* playerModel = nullptr;  ///< the save model (none: the save collection's)

    /// The save model.
    LiveOps::Data::PlayerModel& PlayerModel() const { return ButtonPlayerModel(playerModel); }

    /// Deselects, selects, or with an empty stock asks for the purchase popup; then redraws.
    void BtnSelect_Pressed();
    /// Redraws from the configuration, icons and stock.
    void Refresh();
    /// Spends one and fires the power-up when it is selected and in stock.
    void ActivatePowerUp();
    /// The stock now (0 without a player record).
    int32_t Stock() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int m_clickToken = 0;
};

} // namespace Quenza::Gulmora
