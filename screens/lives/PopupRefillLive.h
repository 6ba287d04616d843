#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Image;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// The lives refill popup: one life at once, for `Constants::REFILL_LIVE_COST` coins or for a rewarded ad
/// watched to its end. It shows the lives the player had when it opened and, once a second, the time until
/// the next life regenerates. At full lives both buttons are inactive: a refill there would take the coins
/// or the ad and grant nothing. After a refill one life flies from the popup's icon to the lives counter and
/// the popup closes 0.5 s (game time) later.
class PopupRefillLive : public Engine::Cloneable<PopupRefillLive, Zandu::UI::PanelController> {
public:
    /// Placement of the coin spend, the life granted and the rewarded ad.
    static constexpr const char* kPlacement = "refill_live";
    /// The toast when the coins fall short.
    static constexpr const char* kNotEnoughCoin = "Not enough coin";
    /// The regeneration line before its hh:mm:ss countdown.
    static constexpr const char* kNextLifeIn = "Next life in: ";
    /// Game seconds between the life's flight starting and the popup closing.
    static constexpr float kCloseDelay = 0.5f;

    Engine::Ref<Engine::Image> m_ImgIcon;                 ///< the life icon, where the fly-in starts
    Engine::Ref<Zandu::UI::JustButton> m_btnRefillByCoin; ///< refill for coins
    Engine::Ref<Zandu::UI::JustButton> m_btnRefillByAd;   ///< refill for a rewarded ad
    Engine::Ref<Engine::TextLabel> m_txtPrice;            ///< the coin price, 100
    Engine::Ref<Engine::TextLabel> m_txtRegenTime;        ///< "Next life in: 00:04:59"; hidden at full lives
    Engine::Ref<Engine::TextLabel> m_txtCurrentLive;      ///< the lives when the popup opened

    PopupRefillLive() = default;
    PopupRefillLive(const PopupRefillLive& other);

    /// Pays 100 coins for one life; with fewer coins shows "Not enough coin" and changes nothing.
    void RefillByCoin();
    /// Asks for a rewarded ad; one watched to its end grants one life.
    void RefillByAd();
    /// Whether a rewarded ad asked for is still running.
    bool AdPending() const { return m_adPending; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    Engine::IEnumerator IE_RegenDisplay();
    Engine::IEnumerator IE_RewardDisplay();
    /// Whether the player can take one more life now (a record below full lives, no refill on its way out).
    bool CanRefill() const;
    void RefreshButtons();

    bool m_listening = false;
    bool m_adPending = false;
    bool m_closing = false; // a refill was granted: the popup is on its way out
};

/// Builds the refill popup under `parent` (the hub's object), hidden.
PopupRefillLive* BuildPopupRefillLive(Engine::Transform* parent);

} // namespace LiveOps::UI
