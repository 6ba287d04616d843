#pragma once

#include <optional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/hub/LiveOpsUI.h"

namespace Sdk::Store {
struct Product;
}

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// A small button of the home screen that opens a special offer through the hub. It hides for good once the
/// offer can no longer be bought: its pack bought once, ad removal it sells already owned, or one of its
/// skins owned. It checks on its first frame, after every purchase and when the campaign page shows it.
class SpecialOfferButton : public Engine::MonoBehaviour {
public:
    std::string m_packId; ///< the offer's store product id
    Engine::Ref<Zandu::UI::JustButton> m_btnOpen;
    /// The hub's holder of the offer's popup.
    LiveOpsUI::Holder LiveOpsUI::*m_popupSpecialOffer = nullptr;
    std::optional<Config::ShopItemConfig> m_packConfig;

    /// Hides the button when the offer can no longer be bought; never shows a hidden one.
    virtual void Validate();
    /// Hears every granted purchase.
    void OnIAPSucceed(const std::string& placement, const Sdk::Store::Product& product);

protected:
    void Start() override;
    void OnDestroy() override;
    const Config::ShopItemConfig* Config();

private:
    int m_iapToken = -1;
};

} // namespace LiveOps::UI
