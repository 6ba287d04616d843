/*
 * Shows a coin pack and sells it through the purchase service. Start resolves the row once and
 * either hides the object or fills the labels and connects the button. A confirmed purchase comes
 * back to Purchased, which plays the reward display and then checks whether a limited pack has to
 * leave. Price text and reward display are shared with ShopItemBase through its static methods,
 * though this class does not derive from it.
 */
#include "screens/shop/ShopItemCurrency.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/shop/ShopItemBase.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

ShopItemCurrency::ShopItemCurrency(const ShopItemCurrency& other)
    : Cloneable(other), m_placement(other.m_placement), m_packId(other.m_packId), coinValue(other.coinValue),
      price(other.price), m_btnBuy(other.m_btnBuy), m_imgIcon(other.m_imgIcon) {}

void ShopItemCurrency::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(coinValue);
    remap(price);
    remap(m_btnBuy);
    remap(m_imgIcon);
}

// Answers false when the row or the save data is missing, so a limited pack stays on sale until
// its id is found in the saved list.
bool ShopItemCurrency::Bought() const {
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    if (!m_shopItemConfig || saves == nullptr || !saves->player.data) return false;
    const auto& bought = saves->player.data->iapPacksBought;
    return std::find(bought.begin(), bought.end(), m_shopItemConfig->id) != bought.end();
}

void ShopItemCurrency::Start() {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    if (config) m_shopItemConfig = config->GetShopItem(m_packId);
    if (!m_shopItemConfig) {
        Engine::Log::Error("Shop pack '" + Engine::Log::Escape(m_packId) + "' is not in the shop table; its item is hidden");
        gameObject()->SetActive(false);
        return;
    }
    if (m_shopItemConfig->limited && Bought()) {
        gameObject()->SetActive(false);
        return;
    }
    if (Engine::TextLabel* label = price.Get()) label->SetText(ShopItemBase::StorePriceText(*m_shopItemConfig));
    const std::vector<Config::RewardConfig> rewards = m_shopItemConfig->GetRewards();
    // Only the first reward is written: a pack of 500 coins plus another reward reads "500". With
    // no rewards the label keeps the text it had.
    if (Engine::TextLabel* coins = coinValue.Get(); coins && !rewards.empty())
        coins->SetText(Engine::NumberFormat::ToString(rewards.front().rwValue));
    if (Zandu::UI::JustButton* buy = m_btnBuy.Get()) buy->onClick.Add([this] { BtnBuy_Pressed(); });
}

void ShopItemCurrency::BtnBuy_Pressed() {
    if (!m_shopItemConfig) return;
    const std::string packId = m_shopItemConfig->packId;
    // The callback holds a reference instead of `this`, because the shop may be destroyed before
    // the store answers.
    const Engine::Ref<ShopItemCurrency> self(this);
    if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance())
        iap->Purchase(packId, [self](const Sdk::Store::Product&) {
            if (ShopItemCurrency* item = self.Get()) item->Purchased();
        }, {}, {}, m_placement);
    if (::TrackerManager* tracker = ::TrackerManager::instance) tracker->TrackButtonIAP(packId);
}

// Reached only from the callback of a press that had a row, and nothing here clears the row, so it
// can be dereferenced. Without a coin picture the fly-in starts from the item itself.
void ShopItemCurrency::Purchased() {
    // The purchase service has granted and saved the coins; they fly from the pack's coin picture.
    ShopItemBase::ShowGranted(m_shopItemConfig->GetRewards(), m_imgIcon ? m_imgIcon->transform() : transform());
    if (m_shopItemConfig->limited && Bought()) gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
