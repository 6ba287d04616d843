/*
 * Runs a special offer from its first frame to the granted rewards. The shop row is looked up from
 * the pack id on first need and cached, and availability, filling and buying all go through that
 * cache. The first frame wires the buy button and fills the texts once, while each showing
 * restarts the delay of the close button. A tap hands the pack to the purchase service, whose
 * success callback closes the popup and shows the rewards.
 */
#include "screens/offers/PopupSpecialOffer.h"

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "framework/ui/layout/TableAlignment.h"
#include "framework/ui/widgets/ImageWithTextTMP.h"
#include "framework/utilities/ComponentExtension.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/shop/ShopItemBase.h"
#include "screens/shop/ShopItemBundle.h"
#include "services/analytics/TrackerManager.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

namespace {
std::optional<Config::ShopItemConfig> Row(const std::string& packId) {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    return config ? config->GetShopItem(packId) : std::nullopt;
}
} // namespace

// `m_filled` is left out as well, so a copy begins unfilled and its own `Start` wires the button
// and fills the contents.
PopupSpecialOffer::PopupSpecialOffer(const PopupSpecialOffer& other)
    : Cloneable(other), m_placement(other.m_placement), m_packId(other.m_packId),
      m_packIdForGetOldPrice(other.m_packIdForGetOldPrice), m_btnBuy(other.m_btnBuy), m_txtPrice(other.m_txtPrice),
      m_txtOldPrice(other.m_txtOldPrice), m_iwtItems(other.m_iwtItems), m_txtCoinValue(other.m_txtCoinValue) {}

void PopupSpecialOffer::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_btnBuy);
    remap(m_txtPrice);
    remap(m_txtOldPrice);
    // Each display is remapped, element 0 above all: its parent is where `Fill` looks for the
    // pool.
    for (auto& item : m_iwtItems) remap(item);
    remap(m_txtCoinValue);
}

const Config::ShopItemConfig* PopupSpecialOffer::Config() {
    // Only a successful lookup is kept; a missing row is looked up again at the next call. The
    // returned pointer aims into this popup's member, so it must not outlive the popup.
    if (!m_shopItemConfig) m_shopItemConfig = Row(m_packId);
    return m_shopItemConfig ? &*m_shopItemConfig : nullptr;
}

// Can be asked before the first frame, since `Config` resolves the row by itself. A missing row,
// missing saves or player data not yet present all count as not available.
bool PopupSpecialOffer::Available() {
    const Config::ShopItemConfig* config = Config();
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    if (config == nullptr || saves == nullptr || !saves->player.data) return false;
    return saves->player.IsShopItemAvailable(*config);
}

void PopupSpecialOffer::Start() {
    PanelController::Start();
    // A second pass would add a second click handler, and one tap would then start two purchases.
    if (m_filled) return;
    m_filled = true;
    if (Zandu::UI::JustButton* buy = m_btnBuy.Get()) buy->onClick.Add([this] { BtnBuy_Pressed(); });
    Fill();
}

void PopupSpecialOffer::Fill() {
    const Config::ShopItemConfig* config = Config();
    if (config == nullptr) {
        Engine::Log::Error("Special offer '" + Engine::Log::Escape(m_packId) + "' is not in the shop table");
        return;
    }
    if (Engine::TextLabel* price = m_txtPrice.Get()) price->SetText(ShopItemBase::StorePriceText(*config));
    if (Engine::TextLabel* old = m_txtOldPrice.Get()) {
        // When the comparison pack has no row, the label is emptied so that no stale price stays
        // struck through.
        if (std::optional<Config::ShopItemConfig> row = Row(m_packIdForGetOldPrice)) old->SetText(ShopItemBase::StorePriceText(*row));
        else old->SetText("");
    }
    // The pool is released before any display is obtained, so displays from an earlier fill do not
    // linger beside the new ones.
    Zandu::ComponentExtension::Free(m_iwtItems);
    // Without a usable first display there is no pool: the coin line is still written, and the
    // other rewards are skipped.
    Engine::Transform* pool = m_iwtItems.empty() || !m_iwtItems.front() ? nullptr : m_iwtItems.front()->transform()->parent();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    for (const Config::RewardConfig& reward : config->GetRewards()) {
        // Ad removal and skins are the artwork's; the coins have their own line.
        if (reward.rwType == IDs::RwType::r_NoAds || reward.rwType == IDs::RwType::r_Skin) continue;
        if (reward.rwType == IDs::RwType::r_Currency && reward.rwId == static_cast<int32_t>(IDs::Currency::c_Coin)) {
            if (Engine::TextLabel* coins = m_txtCoinValue.Get()) coins->SetText(Engine::NumberFormat::ToString(reward.rwValue));
            continue;
        }
        if (pool == nullptr) continue;
        Zandu::UI::ImageWithTextTMP* display = Zandu::ComponentExtension::Obtain(m_iwtItems, pool, std::nullopt);
        display->gameObject()->SetActive(true);
        if (assets) display->sprite(assets->GetRewardIcon(reward));
        // "x5"; infinite-lives seconds as a duration ("1h"), as every other reward view writes them.
        if (Engine::TextLabel* label = display->label()) label->SetText(ShopItemBundle::RewardAmountText(reward));
    }
    // Aligned once after the loop, when the final number of displays is known.
    if (pool != nullptr)
        if (auto* table = pool->GetComponent<Zandu::UI::TableAlignmentUI>()) table->Align();
}

void PopupSpecialOffer::OnEnable() {
    PanelController::OnEnable();
    // The close button waits 2 s after each showing, so the offer is seen before it can be dismissed.
    if (Engine::Button* close = btnBack.Get()) close->gameObject()->SetActive(false);
    StartCoroutine(IE_ShowClose());
}

Engine::IEnumerator PopupSpecialOffer::IE_ShowClose() {
    co_yield Engine::WaitForSeconds(kCloseDelay);
    // The reference is read again after the wait, as the button may have gone in the meantime.
    if (Engine::Button* close = btnBack.Get()) close->gameObject()->SetActive(true);
}

void PopupSpecialOffer::BtnBuy_Pressed() {
    const Config::ShopItemConfig* config = Config();
    if (config == nullptr) return;
    const std::string packId = config->packId;
    // The store may answer after the popup is gone, so the callback holds a reference and checks
    // it instead of capturing `this`.
    const Engine::Ref<PopupSpecialOffer> self(this);
    if (Zandu::Service::IAPManager* iap = Zandu::Service::IAPManager::Instance())
        iap->Purchase(packId, [self](const Sdk::Store::Product&) {
            if (PopupSpecialOffer* popup = self.Get()) popup->Purchased();
        }, {}, {}, m_placement);
    // Records the tap, not a sale: it runs whatever the purchase leads to, and even when there is
    // no purchase service.
    if (::TrackerManager* tracker = ::TrackerManager::instance) tracker->TrackButtonIAP(packId);
}

void PopupSpecialOffer::Purchased() {
    // The purchase service has granted the pack and recorded it as bought; the popup only shows it.
    const std::vector<Config::RewardConfig> rewards = Config()->GetRewards();
    // The player may have closed the popup while the store was working; the rewards are shown
    // either way.
    if (Showed()) Back();
    ShopItemBase::ShowGranted(rewards, transform());
}

} // namespace LiveOps::UI
