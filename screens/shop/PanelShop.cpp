#include "screens/shop/PanelShop.h"

#include "screens/counters/CurrencyView.h"
#include "screens/flyin/TweenFXManager.h"

namespace LiveOps::UI {

void PanelShop::OnRemap(const Engine::RefRemap& remap) {
    PanelController::OnRemap(remap);
    remap(m_coinView);
}

void PanelShop::OnEnable() {
    PanelController::OnEnable();
    // Coins bought here fly to this counter while the home screen's is not shown.
    if (TweenFXManager* fx = TweenFXManager::Instance()) fx->tempCoinView = m_coinView.Get();
}

void PanelShop::OnDisable() {
    PanelController::OnDisable();
    if (TweenFXManager* fx = TweenFXManager::Instance()) fx->tempCoinView = nullptr;
}

} // namespace LiveOps::UI
