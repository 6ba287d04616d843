#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Transform;
}

namespace LiveOps::UI {

class CurrencyView;

/// The shop as a panel of its own, for when the home menu is not shown (from the item purchase popup in a
/// stage). While it is enabled its coin counter is the fly-ins' coin target.
class PanelShop : public Engine::Cloneable<PanelShop, Zandu::UI::PanelController> {
public:
    Engine::Ref<CurrencyView> m_coinView;

    PanelShop() = default;
    PanelShop(const PanelShop& other) : Cloneable(other), m_coinView(other.m_coinView) {}
    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace LiveOps::UI
