#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class TextLabel;
}

namespace Zandu::UI {
class ImageWithTextTMP;
class JustButton;
} // namespace Zandu::UI

namespace LiveOps::UI {

/// A special offer: a store pack sold from a popup of its own, its price beside a higher "old" price taken
/// from another pack, its coins and its other contents (ad removal and skins are in the artwork). The hub
/// offers it by itself when its remote gate passes and its pack can still be bought; the offer buttons open
/// it on demand. The close button shows only 2 s after each showing. The purchase service grants; a
/// confirmed purchase closes the popup and shows what was granted; a failed or cancelled one changes nothing.
class PopupSpecialOffer : public Engine::Cloneable<PopupSpecialOffer, Zandu::UI::PanelController> {
public:
    /// Seconds the close button stays hidden after each showing.
    static constexpr float kCloseDelay = 2.0f;

    std::string m_placement;            ///< passed to the purchase service
    std::string m_packId;               ///< the offer's store product id (a shop table row)
    std::string m_packIdForGetOldPrice; ///< the pack whose price is shown as the old price
    Engine::Ref<Zandu::UI::JustButton> m_btnBuy;
    Engine::Ref<Engine::TextLabel> m_txtPrice;
    Engine::Ref<Engine::TextLabel> m_txtOldPrice;
    /// The content displays; element 0 is the template whose parent holds them.
    std::vector<Engine::Ref<Zandu::UI::ImageWithTextTMP>> m_iwtItems;
    Engine::Ref<Engine::TextLabel> m_txtCoinValue;
    std::optional<Config::ShopItemConfig> m_shopItemConfig;

    PopupSpecialOffer() = default;
    /// Copies the scene settings, not the resolved row.
    PopupSpecialOffer(const PopupSpecialOffer& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    const std::string& PackId() const { return m_packId; }
    /// Whether the offer can still be bought: not a bought one-off pack, no ad removal already owned, and
    /// one of its skins (when it has any) not owned yet.
    bool Available();
    /// Starts the purchase of the pack.
    void BtnBuy_Pressed();

protected:
    void Start() override;
    void OnEnable() override;
    /// Fills the prices and the contents (once, on the first frame).
    virtual void Fill();
    const Config::ShopItemConfig* Config();

private:
    Engine::IEnumerator IE_ShowClose();
    void Purchased();
    bool m_filled = false;
};

} // namespace LiveOps::UI
