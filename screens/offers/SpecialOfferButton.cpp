/*
 * Keeps one offer button in step with what the player owns. Validate runs on the first frame and
 * again after each successful purchase, comparing the pack's config with the save data, and it
 * only ever switches the button off. A press asks the hub to open the popup that the member
 * pointer selects. Config supplies the pack record to all of this and to subclasses.
 */
#include "screens/offers/SpecialOfferButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "services/purchases/IAPManager.h"

namespace LiveOps::UI {

const Config::ShopItemConfig* SpecialOfferButton::Config() {
    // A lookup that finds nothing leaves the field empty, so the next call tries again. Once
    // found, the record is the component's own copy and the returned pointer points into it.
    if (!m_packConfig)
        if (const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance())
            m_packConfig = config->GetShopItem(m_packId);
    return m_packConfig ? &*m_packConfig : nullptr;
}

void SpecialOfferButton::Start() {
    Validate();
    m_iapToken = Zandu::Service::IAPManager::OnIAPSucceed.Add(
        [this](const std::string& placement, const Sdk::Store::Product& product) { OnIAPSucceed(placement, product); });
    if (Zandu::UI::JustButton* open = m_btnOpen.Get())
        open->onClick.Add([this] {
            LiveOpsUI* hub = LiveOpsUI::Instance();
            if (hub != nullptr && m_popupSpecialOffer != nullptr) hub->ShowPopupSpecialOffer(hub->*m_popupSpecialOffer).Forget();
        });
}

void SpecialOfferButton::OnDestroy() {
    // The handler captures this, so it has to go before the object does. A button destroyed before
    // its Start still holds -1 and removes nothing.
    if (m_iapToken >= 0) Zandu::Service::IAPManager::OnIAPSucceed.Remove(m_iapToken);
    m_iapToken = -1;
}

void SpecialOfferButton::OnIAPSucceed(const std::string&, const Sdk::Store::Product&) { Validate(); }

void SpecialOfferButton::Validate() {
    const Config::ShopItemConfig* config = Config();
    const Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    if (config == nullptr || saves == nullptr || !saves->player.data) return;
    const Data::PlayerData& player = *saves->player.data;
    const auto has = [](const std::vector<int32_t>& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    // Stricter than the popup's test: bought once (limited or not), or any one of its skins owned.
    bool over = has(player.iapPacksBought, config->id);
    for (const Config::RewardConfig& reward : config->GetRewards()) {
        if (reward.rwType == IDs::RwType::r_NoAds && player.noAds) over = true;
        if (reward.rwType == IDs::RwType::r_Skin && has(player.unlockedSkins, reward.rwId)) over = true;
    }
    // One match is enough: a pack with ad removal and a skin hides for a player who owns either.
    if (over) gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
