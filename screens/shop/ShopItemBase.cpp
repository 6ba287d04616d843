/*
 * Runs one store pack on the shelf from display to purchase result. Start resolves the pack's row,
 * hides the object when there is nothing to sell, and otherwise fills the labels and subscribes to
 * the button and to the service-wide purchase event. A press sends the pack id to `purchase` or,
 * when that is empty, to the purchase service; the success callback shows the rewards, hides a
 * bought limited pack and runs `onBuy`. Ownership is read afresh from the saved `iapPacksBought`,
 * so the grant has to be recorded there before either success path checks it.
 */
#include "screens/shop/ShopItemBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/PlayerModel.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

// The resolved row, the `onBuy` listeners and both tokens start fresh in the copy, so a clone
// given another `m_packId` before its first lookup finds its own row. The `purchase` and
// `localizedPrice` hooks and the raw `player` pointer are shared with the source.
ShopItemBase::ShopItemBase(const ShopItemBase& other)
    : Cloneable(other), m_placement(other.m_placement), m_packId(other.m_packId), m_btnBuy(other.m_btnBuy),
      m_packName(other.m_packName), m_txtPrice(other.m_txtPrice), player(other.player), purchase(other.purchase),
      showGranted(other.showGranted), localizedPrice(other.localizedPrice) {}

void ShopItemBase::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_btnBuy);
    remap(m_packName);
    remap(m_txtPrice);
}

std::string ShopItemBase::PriceText(const std::optional<std::string>& localized, float price) {
    // An empty localized string counts as no price, so the label falls back to the configured one
    // instead of going blank.
    if (localized && !localized->empty()) return *localized;
    return "$" + Engine::NumberFormat::ToString(price);
}

std::string ShopItemBase::StorePriceText(const Config::ShopItemConfig& config) {
    std::optional<std::string> localized;
    if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance())
        localized = iap->GetProductLocalizedPrice(config.packId);
    return PriceText(localized, config.price);
}

void ShopItemBase::ShowGranted(const std::vector<Config::RewardConfig>& rewards, Engine::Transform* from) {
    LiveOpsUI* hub = LiveOpsUI::Instance();
    if (hub == nullptr || rewards.empty()) return;
    if (Config::DataConfigExtension::IsSpecialRewards(rewards)) hub->ShowPopupReward(rewards);
    else hub->TweenRewards(rewards, from ? std::vector<Engine::Transform*>{from} : std::vector<Engine::Transform*>{});
}

const Config::ShopItemConfig* ShopItemBase::Config() {
    // Only a hit is cached: a missing row is looked up again on the next call, while a found one
    // stays even if `m_packId` changes later.
    if (!m_shopItemConfig) {
        const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
        if (config) m_shopItemConfig = config->GetShopItem(m_packId);
    }
    return m_shopItemConfig ? &*m_shopItemConfig : nullptr;
}

bool ShopItemBase::IsAvailable() {
    const Config::ShopItemConfig* config = Config();
    if (config == nullptr) return false;
    if (!config->limited) return true;
    Data::PlayerModel* model = player;
    if (model == nullptr)
        if (Data::SaveDataCollection* save = Data::SaveDataCollection::Instance()) model = &save->player;
    // Without save data a limited pack counts as not bought and stays on sale.
    if (model == nullptr || !model->data) return true;
    const std::vector<int32_t>& bought = model->data->iapPacksBought;
    // The saved list holds the row's numeric id, not the store product id. With id 7 and a list of
    // 3 and 7 the search stops before the end, so the pack is unavailable.
    return std::find(bought.begin(), bought.end(), config->id) == bought.end();
}

bool ShopItemBase::CheckAvailable() {
    // Tested apart from IsAvailable, which is also false without a row, so that only the
    // configuration error is logged and not an ordinary sold-out pack.
    if (Config() == nullptr) {
        Engine::Log::Error("Shop pack '" + Engine::Log::Escape(m_packId) + "' is not in the shop table; its item is hidden");
        gameObject()->SetActive(false);
        return false;
    }
    if (!IsAvailable()) {
        gameObject()->SetActive(false);
        return false;
    }
    return true;
}

void ShopItemBase::Start() {
    if (!CheckAvailable()) return;
    const Config::ShopItemConfig& config = *Config();
    if (Engine::TextLabel* label = m_txtPrice.Get()) {
        std::optional<std::string> localized;
        if (localizedPrice) label->SetText(PriceText(localizedPrice(config.packId), config.price));
        else label->SetText(StorePriceText(config));
    }
    if (Engine::TextLabel* name = m_packName.Get()) name->SetText(config.name);
    if (Zandu::UI::JustButton* buy = m_btnBuy.Get()) m_buyToken = buy->onClick.Add([this] { BtnBuy_Pressed(); });
    // The event is static and can outlive this item, while the handler holds a bare `this`;
    // OnDestroy has to remove it by its token.
    m_iapToken = Zandu::Service::IAPManager::OnIAPSucceed.Add(
        [this](const std::string& placement, const Sdk::Store::Product& product) { OnIAPSucceed(placement, product); });
}

void ShopItemBase::OnDestroy() {
    if (m_buyToken >= 0)
        if (Zandu::UI::JustButton* buy = m_btnBuy.Get()) buy->onClick.Remove(m_buyToken);
    if (m_iapToken >= 0) Zandu::Service::IAPManager::OnIAPSucceed.Remove(m_iapToken);
    m_buyToken = m_iapToken = -1;
}

void ShopItemBase::OnIAPSucceed(const std::string&, const Sdk::Store::Product& product) {
    const Config::ShopItemConfig* config = Config();
    if (config == nullptr) return;
    // Either product id may match the pack. CheckAvailable is called for its hiding effect alone,
    // so an unlimited pack stays as it is.
    if (product.definition.id == config->packId || product.definition.storeSpecificId == config->packId) CheckAvailable();
}

void ShopItemBase::BtnBuy_Pressed() {
    const Config::ShopItemConfig* config = Config();
    if (config == nullptr) return;
    const std::string packId = config->packId;
    // The store may answer after the item is destroyed; the reference then yields null and the
    // result is simply not shown.
    const Engine::Ref<ShopItemBase> self(this);
    auto succeeded = [self] {
        if (ShopItemBase* item = self.Get()) item->Purchased();
    };
    if (purchase) {
        purchase(packId, std::move(succeeded), m_placement);
    } else if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance()) {
        iap->Purchase(packId, [succeeded](const Sdk::Store::Product&) { succeeded(); }, {}, {}, m_placement);
    }
    // Counts the press, whatever the outcome of the purchase.
    if (::TrackerManager* tracker = ::TrackerManager::instance) tracker->TrackButtonIAP(packId);
}

void ShopItemBase::Purchased() {
    // The purchase service has granted and saved the pack; a bought limited pack leaves the shelf.
    const Config::ShopItemConfig* config = Config();
    if (config != nullptr && showGranted) ShowGranted(config->GetRewards(), transform());
    if (config != nullptr && config->limited && !IsAvailable()) gameObject()->SetActive(false);
    onBuy.Invoke();
}

} // namespace LiveOps::UI
