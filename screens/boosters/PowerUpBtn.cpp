/*
 * Drives a toggle whose look is recomputed from the saved level, the stock and the selected flag.
 * A press flips the flag or, with nothing in stock, raises a purchase request whose callback may
 * press the toggle again. Selecting spends nothing: the stock goes down only in ActivatePowerUp,
 * which must run while the flag is still set, as enabling the object clears it.
 */
#include "screens/boosters/PowerUpBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/TextLabel.h"
#include "framework/ui/controls/JustButton.h"
#include "game/progress/ABTestManager.h"
#include "liveops/assets/AssetsCollection.h"
#include "liveops/config/DataConfigCollection.h"
#include "liveops/models/PlayerModel.h"

namespace Quenza::Gulmora {

namespace {

void Show(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

} // namespace

void PowerUpBtn::Awake() {
    if (m_btnSelect) m_clickToken = m_btnSelect->onClick.Add([this] { BtnSelect_Pressed(); });
}

void PowerUpBtn::OnDestroy() {
    if (m_btnSelect) m_btnSelect->onClick.Remove(m_clickToken);
}

void PowerUpBtn::OnEnable() {
    m_isSelected = false;
    Refresh();
}

int32_t PowerUpBtn::Stock() const {
    const auto& data = PlayerModel().data;
    return data ? data->GetPowerUp(static_cast<LiveOps::IDs::PowerUp>(m_powerUp)) : 0;
}

void PowerUpBtn::Refresh() {
    if (m_powerUp == 0) return;
    const auto& configs = LiveOps::Config::DataConfigCollection::Instance()->powerUpItems;
    const auto& data = PlayerModel().data;
    // Ids are 1-based, so with 3 configurations 1 to 3 pass. Testing below 1 first keeps a
    // negative id from turning into a huge unsigned value.
    if (m_powerUp < 1 || static_cast<std::size_t>(m_powerUp) > configs.size() || !data) {
        Engine::Log::Error("Power-up toggle " + std::to_string(m_powerUp) + " has no configuration or player record");
        return;
    }
    const auto& config = configs[static_cast<std::size_t>(m_powerUp - 1)];
    const auto* icons = LiveOps::Config::AssetsCollection::Instance()->GetPowerUpIcon(
        static_cast<LiveOps::IDs::PowerUp>(m_powerUp));
    const int32_t stock = Stock();
    if (m_txtQuantity) m_txtQuantity->SetText(std::to_string(stock));

    // The required level itself unlocks: at level 5 a requirement of 5 is met and 6 is not.
    const bool locked = data->Level() < config.requiredLevel;
    if (m_btnSelect) m_btnSelect->SetInteractable(!locked);
    Show(m_lockTick, locked);
    Show(m_addTick, !locked && stock <= 0);

    if (m_imgIcon && icons) m_imgIcon->SetSprite(locked ? icons->iconDisabled.Sprite() : icons->icon.Sprite());
    // Locked is tested first and so wins over selected.
    if (m_imgButton) m_imgButton->SetSprite(locked ? m_sptBtnLocked : m_isSelected ? m_sptSelected : m_sptUnselected);

    // Toggles the whole quantity badge through the label's parent, hiding it when the toggle is
    // locked, empty or selected.
    if (m_txtQuantity && m_txtQuantity->transform()->parent())
        m_txtQuantity->transform()->parent()->gameObject()->SetActive(!locked && stock > 0 && !m_isSelected);
    Show(m_selectedTick, m_isSelected);
}

void PowerUpBtn::BtnSelect_Pressed() {
    if (m_isSelected) {
        m_isSelected = false;
    } else if (Stock() <= 0) {
        // Without a channel or an item the press changes nothing.
        if (buyItem && itemData) {
            LiveOps::Data::PlayerModel& model = PlayerModel();
            BuyItemParameter request;
            request.item = itemData;
            request.count = 3;
            request.pauseGameplay = false;
            // Without an A/B manager the toggle offers no ad.
            const ABTestManager* ab = ABTestManager::Instance.Get();
            request.enableRwadBuy = ab && model.data && RewardedItemOffered(*model.data, ab->GetScenario());
            // The callback may run after the toggle is destroyed, so it holds a Ref that then
            // resolves to null. The model is captured by reference and must outlive the request.
            Engine::Ref<PowerUpBtn> self(this);
            request.onPurchase = [self, &model](bool paidByAd) {
                // Counted even when the toggle is gone, because RewardedItemOffered compares this
                // number with the daily limit.
                if (paidByAd && model.data) model.data->rwAdBoosterCount += 1;
                PowerUpBtn* toggle = self.Get();
                // Pressing again selects what was just bought; a purchase that left none would reopen the popup.
                if (toggle && toggle->Stock() > 0) toggle->BtnSelect_Pressed();
            };
            buyItem->Raise(request);
        }
    } else {
        m_isSelected = true;
    }
    Refresh();
}

void PowerUpBtn::ActivatePowerUp() {
    if (Stock() <= 0 || !m_isSelected) return;
    // Converts the 1-based id to the channel's 0-based one: power-up 2 is raised as 1. Listeners
    // run before the stock is reduced.
    if (activatePowerUp) activatePowerUp->Raise(m_powerUp - 1);
    // The record is not tested again here: Stock() answers 0 without one, so the check at the top
    // has already returned.
    PlayerModel().data->AddPowerUp(static_cast<LiveOps::IDs::PowerUp>(m_powerUp), -1, "play");
}

} // namespace Quenza::Gulmora
