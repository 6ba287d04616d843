/*
 * Adds the skin to the special offer's popup: once the base class has filled prices and contents,
 * the pack's skin reward supplies one icon for both images and the name below them.
 */
#include "screens/offers/PopupSkinPackOffer.h"

#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"

namespace LiveOps::UI {

PopupSkinPackOffer::PopupSkinPackOffer(const PopupSkinPackOffer& other)
    : Cloneable(other), m_imgSkinBig(other.m_imgSkinBig), m_imgSkinSmall(other.m_imgSkinSmall),
      m_txtSkinName(other.m_txtSkinName) {}

// Copied references still name the source's children until they are remapped. A new reference
// member needs a line both here and in the copy constructor.
void PopupSkinPackOffer::OnRemap(const Engine::RefRemap& remap) {
    PopupSpecialOffer::OnRemap(remap);
    remap(m_imgSkinBig);
    remap(m_imgSkinSmall);
    remap(m_txtSkinName);
}

void PopupSkinPackOffer::Fill() {
    PopupSpecialOffer::Fill();
    const Config::ShopItemConfig* config = Config();
    // The base fill has already logged the missing row, so this returns quietly.
    if (config == nullptr) return;
    const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
    const Config::DataConfigCollection* tables = Config::DataConfigCollection::Instance();
    for (const Config::RewardConfig& reward : config->GetRewards()) {
        if (reward.rwType != IDs::RwType::r_Skin) continue;
        // Without an asset collection the icon is null, and both images are given that null
        // sprite.
        std::shared_ptr<Engine::Sprite> icon = assets ? assets->GetRewardIcon(reward) : nullptr;
        if (Engine::Image* big = m_imgSkinBig.Get()) big->SetSprite(icon);
        if (Engine::Image* small = m_imgSkinSmall.Get()) small->SetSprite(icon);
        // A skin id outside the table names nothing rather than reading past it.
        if (Engine::TextLabel* name = m_txtSkinName.Get())
            name->SetText(tables && reward.rwId >= 0 && static_cast<std::size_t>(reward.rwId) < tables->skins.size()
                              ? tables->skins[static_cast<std::size_t>(reward.rwId)].name
                              : std::string());
    }
}

} // namespace LiveOps::UI
