/*
 * Gives a random free reward for watching a rewarded ad. The item shows only while the
 * configuration enables it, and a press locks the button until the ad is answered. The grant is a
 * static step that needs no living item: it draws a reward, claims it into the save and then shows
 * the popup.
 */
#include "screens/shop/ShopItemFreeItem.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "framework/ui/controls/JustButton.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/SaveDataCollection.h"
#include "screens/hub/LiveOpsUI.h"
#include "services/ads/AdsProvider.h"

namespace LiveOps::UI {

namespace {
bool Enabled() {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    return config != nullptr && config->shopItemFreeItemEnabled;
}
} // namespace

ShopItemFreeItem::ShopItemFreeItem(const ShopItemFreeItem& other) : Cloneable(other), m_btnBuy(other.m_btnBuy) {}

void ShopItemFreeItem::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_btnBuy);
}

// Checked on each activation as well as in Start, so an offer switched off later also hides when
// the page is opened again.
void ShopItemFreeItem::OnEnable() {
    if (!Enabled()) gameObject()->SetActive(false);
}

void ShopItemFreeItem::Start() {
    if (!Enabled()) {
        gameObject()->SetActive(false);
        return;
    }
    if (Zandu::UI::JustButton* button = m_btnBuy.Get()) button->onClick.Add([this] { BtnFree_Pressed(); });
}

void ShopItemFreeItem::BtnFree_Pressed() {
    if (m_adPending) return;
    // Set before the ad is requested, so a second press while one is pending is ignored.
    m_adPending = true;
    if (Zandu::UI::JustButton* button = m_btnBuy.Get()) button->SetEnable(false);
    const Engine::Ref<ShopItemFreeItem> self(this);
    Zandu::Service::AdsProvider& ads = Zandu::Service::AdsProvider::Instance();
    // Without an ad ready the provider says so and never answers: the button comes back at once.
    if (!ads.IsRewardedVideoAvailable()) {
        ads.ShowRewardedAd(kPlacement, nullptr);
        m_adPending = false;
        if (Zandu::UI::JustButton* button = m_btnBuy.Get()) button->SetEnable(true);
        return;
    }
    ads.ShowRewardedAd(kPlacement, [self](bool watched) {
        ShopItemFreeItem* item = self.Get();
        if (item) {
            // Unlocked whether or not the ad was watched to its end, so a player who stopped early
            // can try again.
            item->m_adPending = false;
            if (Zandu::UI::JustButton* button = item->m_btnBuy.Get()) button->SetEnable(true);
        }
        // Watched to its end: the gift is the player's even when the shop has gone meanwhile.
        if (watched) ShopItemFreeItem::Granted();
    });
}

void ShopItemFreeItem::Granted() {
    const Config::DataConfigCollection* config = Config::DataConfigCollection::Instance();
    Data::SaveDataCollection* saves = Data::SaveDataCollection::Instance();
    const std::optional<Config::FreeRewardConfig> drawn = config ? config->GetRandomFreeReward() : std::nullopt;
    // With nothing drawn or no save data the gift is only logged as an error; nothing is claimed
    // and no popup opens.
    if (!drawn || saves == nullptr || !saves->reward.data) {
        Engine::Log::Error("Shop free item: no free reward to give");
        return;
    }
    // Keeps just the plain reward part of the drawn record, which is what the claim takes.
    const Config::RewardConfig reward = static_cast<const Config::RewardConfig&>(*drawn);
    const std::vector<Config::RewardConfig> granted = saves->reward.ClaimRewards(kRewardPlacement, {reward});
    // The claim comes first, so a missing hub costs only the popup, not the gift.
    if (LiveOpsUI* hub = LiveOpsUI::Instance()) hub->ShowPopupRewardGift(granted, kPlacement);
}

} // namespace LiveOps::UI
