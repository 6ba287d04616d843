/*
 * Sells ad removal from one shop entry that takes itself off the shop once the player has the
 * no-ads flag. Enabling checks the flag, starting fills in the price and wires the button, and a
 * press hands the purchase service a callback that ends in Purchased. The price text and the
 * product id both come from RemoveAdsConfig, so they follow the same shop table row.
 */
#include "screens/shop/ShopItemNoAds.h"

#include "engine/core/GameObject.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/Constants.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/shop/ShopItemBase.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

namespace {
// Null unless the player's data is loaded too, so callers may read player->data without a check of
// their own.
Data::PlayerModel* Player() {
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    return saves && saves->player.data ? &saves->player : nullptr;
}

/// The "removeads" row of the shop table; without one, the product alone at the item's own dollar price.
Config::ShopItemConfig RemoveAdsConfig(float fallbackPrice) {
    const std::string id(Constants::IAP_REMOVE_ADS);
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    if (config)
        if (std::optional<Config::ShopItemConfig> row = config->GetShopItem(id)) return *row;
    Config::ShopItemConfig product;
    product.packId = id;
    product.price = fallbackPrice;
    return product;
}
} // namespace

ShopItemNoAds::ShopItemNoAds(const ShopItemNoAds& other)
    : Cloneable(other), m_placement(other.m_placement), m_price(other.m_price), price(other.price), m_btnBuy(other.m_btnBuy) {}

// The copied references still name the source's objects until they are remapped; the plain values
// m_placement and m_price need nothing.
void ShopItemNoAds::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(price);
    remap(m_btnBuy);
}

void ShopItemNoAds::OnEnable() {
    const Data::PlayerModel* player = Player();
    if (player && player->data->noAds) gameObject()->SetActive(false);
}

void ShopItemNoAds::Start() {
    if (Engine::TextLabel* label = price.Get()) label->SetText(ShopItemBase::StorePriceText(RemoveAdsConfig(m_price)));
    if (Zandu::UI::JustButton* buy = m_btnBuy.Get()) buy->onClick.Add([this] { BtnBuy_Pressed(); });
}

void ShopItemNoAds::BtnBuy_Pressed() {
    const std::string packId = RemoveAdsConfig(m_price).packId;
    // The callback holds a Ref, not this, because the store can answer after the shop item is
    // destroyed; Get then gives null and nothing runs.
    const Engine::Ref<ShopItemNoAds> self(this);
    if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance())
        iap->Purchase(packId, [self](const Sdk::Store::Product&) {
            if (ShopItemNoAds* item = self.Get()) item->Purchased();
        }, {}, {}, m_placement);
    if (::TrackerManager* tracker = ::TrackerManager::instance) tracker->TrackButtonIAP(packId);
}

void ShopItemNoAds::Purchased() {
    // The purchase service has set the flag with the grant; setting it again changes nothing.
    if (Data::PlayerModel* player = Player()) player->NoAds(true);
    gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
