#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class GameObject;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu {
class CountdownEvent;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {
class ProgressBar;
}

namespace LiveOps::UI {

/// The piggy bank popup: the coins saved on a fill bar with its two markers (4000, from which it can be
/// bought, and 8000, full), the store price and the purchase button. It reads the reward record each time it
/// opens and keeps nothing of its own.
///
/// The purchase goes through the purchase service, which grants the coins once per transaction; this popup
/// only shows the result: it closes and flies the coins to the counter. An empty bank cannot be bought: its
/// button is inactive and a press does nothing, and so does a press while a purchase is on its way. While the
/// bank can be bought the close button waits 2 s (game time) before it shows.
class PopupPiggyBank : public Engine::Cloneable<PopupPiggyBank, Zandu::UI::PanelController> {
public:
    /// The store product.
    static constexpr const char* PackId = "piggy_bank";
    /// Placement of the purchase.
    static constexpr const char* kPlacement = "popup_piggy_bank";
    /// Dollar price shown while the store has no localized price of its own.
    static constexpr float kPrice = 2.99f;
    /// Game seconds before the close button shows while the bank can be bought.
    static constexpr float kCloseDelay = 2.0f;
    /// The value text from 8000 coins on.
    static constexpr const char* kFull = "FULL!";

    /// One marker on the bar: its glow (lit once the value reaches it) and its label.
    struct Coin {
        Engine::Ref<Engine::GameObject> effect;
        Engine::Ref<Engine::TextLabel> txtValue;
    };

    Engine::Ref<Zandu::UI::JustButton> m_btnPurchase; ///< buys the bank open
    Engine::Ref<Engine::TextLabel> m_txtPrice;        ///< the store price
    Engine::Ref<ProgressBar> m_progressBar;           ///< coins saved out of 8000
    Coin m_coin1, m_coin2;                            ///< the markers at 4000 and 8000
    Engine::Ref<Engine::TextLabel> m_txtValue;        ///< coins saved, or "FULL!"; where the coins fly from

    PopupPiggyBank() = default;
    PopupPiggyBank(const PopupPiggyBank& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Redraws from the reward record.
    void Refresh();
    /// Starts the store purchase of the bank.
    void BtnPurchase_Pressed();
    /// Whether a purchase started here waits for the store's answer.
    bool Purchasing() const { return m_purchasing; }

    /// The value text: the coins, or "FULL!" above 7999.
    static std::string ValueText(int32_t value);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void BeforeShowing() override;

private:
    void ShowClose(bool show);

    bool m_bound = false;
    bool m_purchasing = false;
    std::shared_ptr<Zandu::CountdownEvent> m_closeDelay;
};

/// Address and guid of the popup's template, which the hub loads on demand.
inline constexpr const char* kPopupPiggyBankAddress = "ui/PopupPiggyBank";
/// Registers the popup's template with the asset system (built on its first load).
void RegisterPopupPiggyBank();

} // namespace LiveOps::UI
