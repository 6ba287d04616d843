/*
 * Runs the base offer check first, then gives the button's image the icon of the pack's skin
 * reward. With several skin rewards in one pack, the icon of the last one stays.
 */
#include "screens/offers/SkinPackButton.h"

#include "engine/ui/Image.h"
#include "liveops/assets/AssetsCollection.h"

namespace LiveOps::UI {

void SkinPackButton::Validate() {
    SpecialOfferButton::Validate();
    const Config::ShopItemConfig* config = Config();
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    if (config == nullptr || assets == nullptr) return;
    for (const Config::RewardConfig& reward : config->GetRewards())
        if (reward.rwType == IDs::RwType::r_Skin)
            if (Engine::Image* image = m_imgSkin.Get()) image->SetSprite(assets->GetRewardIcon(reward));
}

} // namespace LiveOps::UI
