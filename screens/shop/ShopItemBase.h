#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class TextLabel;
class Transform;
}

namespace Zandu::UI {
class JustButton;
}

namespace Sdk::Store {
struct Product;
}

namespace LiveOps::Data {
class PlayerModel;
}

namespace LiveOps::UI {

/// A store pack shown with its name and price and bought with its button. The pack is the shop table's
/// row of `m_packId`; an item whose row is missing, or whose limited pack was bought, hides itself.
///
/// The purchase service grants what the pack sells; the item only shows the result: after a confirmed
/// purchase it shows what was granted (when `showGranted`), hides a bought limited pack and runs `onBuy`.
/// A failed or cancelled purchase changes nothing.
class ShopItemBase : public Engine::Cloneable<ShopItemBase, Engine::MonoBehaviour> {
public:
    /// Starts a store purchase of `productId`; `succeeded` only after the grant. Empty: the purchase service.
    using Purchaser = std::function<void(const std::string& productId, std::function<void()> succeeded,
                                         const std::string& placement)>;

    std::string m_placement; ///< passed to the purchase service
    std::string m_packId;    ///< store product id and shop table key
    Engine::Ref<Zandu::UI::JustButton> m_btnBuy;
    Engine::Ref<Engine::TextLabel> m_packName, m_txtPrice;
    /// Runs after a confirmed purchase of this item.
    Engine::Event<> onBuy;
    /// The resolved shop row; looked up on first need.
    std::optional<Config::ShopItemConfig> m_shopItemConfig;
    /// The player model; null: the save collection's.
    Data::PlayerModel* player = nullptr;
    Purchaser purchase;
    /// Shows the granted rewards after a purchase (the shop's items); a pack sold on another screen (the
    /// lose screen's carousel) leaves that to its screen.
    bool showGranted = false;
    /// The store's localized price; empty: the purchase service's.
    std::function<std::optional<std::string>(const std::string& productId)> localizedPrice;

    ShopItemBase() = default;
    /// Copies the settings, not the callbacks or the resolved row.
    ShopItemBase(const ShopItemBase& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// True unless the pack is limited and already bought (or has no row).
    bool IsAvailable();
    /// Resolves the row; hides the item and answers false when there is none or the limited pack was bought.
    bool CheckAvailable();
    /// Starts the purchase of the pack.
    virtual void BtnBuy_Pressed();
    /// Hears every granted purchase: one of this pack re-checks availability (a bought limited pack hides).
    void OnIAPSucceed(const std::string& placement, const Sdk::Store::Product& product);

    /// The store's localized price, or "$" with `price` in general form when the store has none.
    static std::string PriceText(const std::optional<std::string>& localized, float price);
    /// The price text of a pack: the purchase service's localized price, else the configured dollars.
    static std::string StorePriceText(const Config::ShopItemConfig& config);
    /// Shows rewards granted by a purchase: a reward popup when they hold anything but coins, lives and
    /// infinite-lives time, else a fly-in from `from` to the counters.
    static void ShowGranted(const std::vector<Config::RewardConfig>& rewards, Engine::Transform* from);

protected:
    void Start() override;
    void OnDestroy() override;
    const Config::ShopItemConfig* Config();

private:
    void Purchased();

    int m_buyToken = -1;
    int m_iapToken = -1;
};

} // namespace LiveOps::UI
