#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Engine {
class TextLabel;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// Ad removal: its price and a buy button for the store product "removeads". The purchase service sets the
/// no-ads flag; the item then leaves the shop, with no popup. It never shows while ads are removed.
class ShopItemNoAds : public Engine::Cloneable<ShopItemNoAds, Engine::MonoBehaviour> {
public:
    std::string m_placement; ///< passed to the purchase service
    /// Dollars shown when the store gives no price and the shop table has no "removeads" row.
    float m_price = 2.99f;
    Engine::Ref<Engine::TextLabel> price;
    Engine::Ref<Zandu::UI::JustButton> m_btnBuy;

    ShopItemNoAds() = default;
    ShopItemNoAds(const ShopItemNoAds& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Starts the purchase of ad removal.
    void BtnBuy_Pressed();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Purchased();
};

} // namespace LiveOps::UI
