#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "liveops/config/ConfigRecords.h"
#include "screens/menu/MainMenu.h"

namespace Engine {
class Image;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class SimpleTMPButton;
}

namespace LiveOps::UI {

class SkinItem;

/// The skins page of the home menu: every skin of the skin table in a list, one previewed large, bought
/// for coins or equipped. Ownership and the equipped skin live in the player record; the page holds only
/// the previewed skin. Showing the page previews the equipped skin again.
class PageSkin : public SnapScrollPage {
public:
    /// The toast when the coins fall short of a skin's price.
    static constexpr const char* kNotEnoughCoin = "Not enough coin!";

    Engine::Ref<Engine::Image> m_imgSkin;               ///< large preview of the previewed skin
    Engine::Ref<Engine::TextLabel> m_txtSkinName;       ///< the previewed skin's name
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnBuy;   ///< shown while not owned; its label is the price
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnSelect; ///< shown while owned; enabled unless already equipped
    /// The list entries; element 0 is the template whose parent holds the list.
    std::vector<Engine::Ref<SkinItem>> m_skinItems;

    /// The previewed skin (not necessarily the equipped one).
    const Config::SkinConfig& SelectedSkin() const { return m_selectedSkin; }
    /// Draws the preview and the two buttons for the previewed skin.
    void RefreshView();
    /// Previews `config`.
    void OnSkinSelected(const Config::SkinConfig& config);
    /// Equips the previewed skin.
    void BtnSelect_Pressed();
    /// Buys the previewed skin for its coins (which equips it); "Not enough coin!" when they fall short.
    void BtnBuy_Pressed();

    void Show() override;

protected:
    void Start() override;

private:
    SkinItem* Obtain();
    Config::SkinConfig m_selectedSkin;
};

/// Builds the skins page (its tab `Inventory`), ready for `AddMenuPage`.
PageSkin* BuildPageSkin(Engine::Transform* parent);

} // namespace LiveOps::UI
