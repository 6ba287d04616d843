/*
 * Shows one skin in the list and reports it to its owner when its toggle turns on. Init stores the
 * skin and the callback and draws through Refresh; Start connects the toggle and the skin change
 * event, and OnDestroy disconnects both. The toggle follows the preview while the marker follows
 * the equipped skin, so Refresh sets both but OnSkinChanged leaves the toggle alone.
 */
#include "screens/skins/SkinItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustToggle.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/models/ModelEvents.h"

namespace LiveOps::UI {

SkinItem::SkinItem(const SkinItem& other)
    : Cloneable(other), m_txtName(other.m_txtName), m_txtPrice(other.m_txtPrice), m_imgIcon(other.m_imgIcon),
      m_togSelected(other.m_togSelected), m_selected(other.m_selected) {}

// A reference added to the copy constructor must be remapped here too, or a copied entry would go
// on drawing into the template's objects.
void SkinItem::OnRemap(const Engine::RefRemap& remap) {
    MonoBehaviour::OnRemap(remap);
    remap(m_txtName);
    remap(m_txtPrice);
    remap(m_imgIcon);
    remap(m_togSelected);
    remap(m_selected);
}

std::string SkinItem::PriceText(int32_t coinCost) { return "<sprite name=\"ic_coin\"> " + std::to_string(coinCost); }

bool SkinItem::IsSelected() const {
    const Zandu::UI::JustToggle* toggle = m_togSelected.Get();
    return toggle != nullptr && toggle->IsOn();
}

void SkinItem::Init(const Config::SkinConfig& config, bool owned, bool selected,
                    std::function<void(const Config::SkinConfig&)> onSelected) {
    // All three fields are set before Refresh, because Refresh may turn the toggle on and its
    // listener needs the skin, the flag and the callback.
    m_config = config;
    m_hasConfig = true;
    m_onSelected = std::move(onSelected);
    Refresh(owned, selected);
}

void SkinItem::Refresh(bool owned, bool selected) {
    if (Engine::Image* icon = m_imgIcon.Get()) {
        const Config::AssetsCollection* assets = Config::AssetsCollection::Instance();
        Config::RewardConfig skin(IDs::RwType::r_Skin, m_config.id, 1.0f);
        if (assets) icon->SetSprite(assets->GetRewardIcon(skin));
    }
    if (Engine::TextLabel* name = m_txtName.Get()) name->SetText(m_config.name);
    if (Engine::TextLabel* price = m_txtPrice.Get()) {
        price->SetText(PriceText(m_config.coinCost));
        price->gameObject()->SetActive(!owned);
    }
    // Turning the toggle on reports the entry, so the equipped skin becomes the previewed one.
    if (Zandu::UI::JustToggle* toggle = m_togSelected.Get()) toggle->IsOn(selected);
    if (Engine::GameObject* marker = m_selected.Get()) marker->SetActive(selected);
}

void SkinItem::Start() {
    if (Zandu::UI::JustToggle* toggle = m_togSelected.Get()) {
        m_toggleToken = toggle->onValueChanged.Add([self = Engine::Ref<SkinItem>(this)](bool on) {
            SkinItem* item = self.Get();
            if (on && item && item->m_hasConfig && item->m_onSelected) item->m_onSelected(item->m_config);
        });
    }
    // This handler captures a raw this, so the subscription must not outlive the entry; OnDestroy
    // resets it.
    m_skinChanged = Zandu::EventDispatcher::Subscribe<Config::PlayerSkinChangedEvent>(
        [this](const Config::PlayerSkinChangedEvent& e) { OnSkinChanged(e); });
}

void SkinItem::OnDestroy() {
    m_skinChanged.Reset();
    if (m_toggleToken >= 0)
        if (Zandu::UI::JustToggle* toggle = m_togSelected.Get()) toggle->onValueChanged.Remove(m_toggleToken);
    m_toggleToken = -1;
}

void SkinItem::OnSkinChanged(const Config::PlayerSkinChangedEvent& e) {
    // Each subscribed entry gets the event, so the old one hides its marker as the new one shows
    // it. The flag check keeps an entry without a skin from matching on a default id.
    const bool mine = m_hasConfig && e.id == m_config.id;
    if (Engine::GameObject* marker = m_selected.Get()) marker->SetActive(mine);
    // An equipped skin is owned: its price goes.
    if (mine)
        if (Engine::TextLabel* price = m_txtPrice.Get()) price->gameObject()->SetActive(false);
}

} // namespace LiveOps::UI
