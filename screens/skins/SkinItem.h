#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "framework/runtime/EventDispatcher.h"
#include "liveops/config/ConfigRecords.h"

namespace Engine {
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Zandu::UI {
class JustToggle;
}

namespace LiveOps::Config {
struct PlayerSkinChangedEvent;
}

namespace LiveOps::UI {

/// One entry of the skins list: the skin's picture, name and coin price (shown only while not owned), a toggle
/// that is on for the previewed entry, and the equipped marker, which follows every skin change.
class SkinItem : public Engine::Cloneable<SkinItem, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::TextLabel> m_txtName;
    Engine::Ref<Engine::TextLabel> m_txtPrice;     ///< "<sprite name="ic_coin"> N"
    Engine::Ref<Engine::Image> m_imgIcon;
    Engine::Ref<Zandu::UI::JustToggle> m_togSelected; ///< on for the previewed entry
    Engine::Ref<Engine::GameObject> m_selected;    ///< the equipped marker

    SkinItem() = default;
    /// Copies the scene references, not the skin or the callback.
    SkinItem(const SkinItem& other);
    void OnRemap(const Engine::RefRemap& remap) override;

    /// The skin this entry shows.
    const Config::SkinConfig& Config() const { return m_config; }
    /// Whether `Init` has given it a skin.
    bool HasConfig() const { return m_hasConfig; }
    /// Whether the entry's toggle is on.
    bool IsSelected() const;
    /// Takes the skin and the callback for when its toggle turns on, then draws it.
    void Init(const Config::SkinConfig& config, bool owned, bool selected,
              std::function<void(const Config::SkinConfig&)> onSelected);
    /// Draws the entry: `selected` (the equipped skin) turns the toggle on and shows the marker; the price
    /// shows only while not `owned`.
    void Refresh(bool owned, bool selected);
    /// The coin price text of the list and the buy button.
    static std::string PriceText(int32_t coinCost);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSkinChanged(const Config::PlayerSkinChangedEvent& e);
    Config::SkinConfig m_config;
    bool m_hasConfig = false;
    std::function<void(const Config::SkinConfig&)> m_onSelected;
    Zandu::EventSubscription m_skinChanged;
    int m_toggleToken = -1;
};

} // namespace LiveOps::UI
