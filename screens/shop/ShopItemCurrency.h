#pragma once

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class Image;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// A coin pack: its coins, its price and a buy button. The purchase service grants the coins; after a
/// confirmed purchase they fly from the pack's coin picture to the counter. A pack whose id has no shop row
/// hides itself, and so does a bought limited one (only where it was bought: it hears no other shop).
class ShopItemCurrency : public Engine::Cloneable<ShopItemCurrency, Engine::MonoBehaviour> {
public:
    std::string m_placement; ///< passed to the purchase service
    std::string m_packId;    ///< store product id and shop table key
    Engine::Ref<Engine::TextLabel> coinValue; ///< the coins of the pack
    Engine::Ref<Engine::TextLabel> price;
    Engine::Ref<Zandu::UI::JustButton> m_btnBuy;
    Engine::Ref<Engine::Image> m_imgIcon; ///< the coin picture, where the fly-in starts
    std::optional<Config::ShopItemConfig> m_shopItemConfig;

    ShopItemCurrency() = default;
    ShopItemCurrency(const ShopItemCurrency& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// Starts the purchase of the pack.
    void BtnBuy_Pressed();

protected:
    void Start() override;

private:
    void Purchased();
    bool Bought() const;
};

} // namespace LiveOps::UI
