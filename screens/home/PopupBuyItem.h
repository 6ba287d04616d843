#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"
#include "screens/boosters/FixedItem.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Image;
class LayoutGroup;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace Quenza::Gulmora::Home {

/// The popup offering a pack of one booster or power-up: for coins, or when allowed for a rewarded ad.
/// Opened for a `BuyItemParameter` (`Init`) by whoever answers the buttons' buy requests. When the request
/// pauses play, the popup holds the pause while it is open, also while the shop it opened covers it, and
/// on closing puts back the pause state it found.
class PopupBuyItem : public Engine::Cloneable<PopupBuyItem, Zandu::UI::PanelController> {
public:
    /// Placement of the coin spend.
    static constexpr const char* kPlacement = "buy_item";
    /// Placement of the rewarded ad.
    static constexpr const char* kAdPlacement = "RW_BuyItem";
    /// The toast when the coins fall short and no shop can be opened.
    static constexpr const char* kNotEnoughCoins = "Not enough coins!";

    Engine::Ref<Engine::Image> itemIcon;                 ///< the item's icon
    Engine::Ref<Engine::TextLabel> itemName;             ///< its name
    Engine::Ref<Engine::TextLabel> itemDescription;      ///< its description; hidden when empty
    Engine::Ref<Engine::TextLabel> countText;            ///< "x3"
    Engine::Ref<Engine::TextLabel> priceText;            ///< the total price in coins
    Engine::Ref<Zandu::UI::JustButton> purchaseButton;   ///< buy for coins
    Engine::Ref<Zandu::UI::JustButton> purchaseRWButton; ///< get for a rewarded ad
    Engine::Ref<Engine::LayoutGroup> descriptionLayout;  ///< the layout holding the description, laid out anew when shown
    std::shared_ptr<FixedItem> m_item;                   ///< the item offered
    int32_t m_count = 0;                                 ///< how many for coins
    std::function<void(bool)> m_onPurchase;              ///< the request's callback
    LiveOps::Config::ConsumableItemConfig m_config;      ///< the item's configuration
    LiveOps::Data::PlayerModel* playerModel = nullptr;   ///< the save model (none: the save collection's)
    /// Opens the shop for a player short of coins, with the popup as its opener (the home screen's ShowShop);
    /// answers whether a shop was shown.
    std::function<bool(Zandu::UI::PanelController* pusher)> openShop;

    PopupBuyItem() = default;
    PopupBuyItem(const PopupBuyItem& other);

    /// Fills the popup from `parameter`; pauses play when it asks.
    void Init(const BuyItemParameter& parameter);
    using Zandu::UI::PanelController::Init;
    /// The price of the pack: price × count.
    int32_t GetCost() const { return m_config.price * m_count; }
    /// Buys for coins, or opens the shop when they fall short.
    void BtnPurchase_Pressed();
    /// Asks for a rewarded ad and grants the ad amount when it was watched.
    void BtnPurchaseRW_Pressed();
    /// Whether a rewarded ad asked for is still running.
    bool AdPending() const { return m_adPending; }
    /// Whether the popup holds the pause now.
    bool HoldsPause() const { return m_holdsPause; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::IEnumerator IE_RefreshLayout();
    void ReleasePause();

    bool m_holdsPause = false;   // the popup set the pause and restores `m_pauseFound` on closing
    bool m_pauseFound = false;
    bool m_shopOver = false;     // hidden under the shop it opened: the pause stays held
    bool m_adPending = false;
    bool m_listening = false;
};

/// What `BuildPopupBuyItem` needs.
struct PopupBuyItemContext {
    LiveOps::Data::PlayerModel* playerModel = nullptr;                   ///< none: the save collection's
    std::function<bool(Zandu::UI::PanelController* pusher)> openShop;    ///< the home screen's ShowShop
};

/// Builds the purchase popup under `parent` (a panel root's object or a canvas), hidden, with its art and
/// buttons; push it on a panel stack and `Init` it with the request.
PopupBuyItem* BuildPopupBuyItem(Engine::Transform* parent, const PopupBuyItemContext& context = {});

} // namespace Quenza::Gulmora::Home
