#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class Button;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustToggle;
}

namespace LiveOps::UI {

/// The settings popup: the sound, music and vibration switches (written into the player record at once, then
/// `SettingsChangedEvent`; saved with the record's next save), the version line, the privacy-policy and terms
/// pages in the browser, and restoring purchases. A restore says "Restore success!" only once the store has
/// answered that it succeeded, and "Restore failed!" otherwise; a restored "removeads" removes the ads and
/// asks for a save.
class PopupSettings : public Engine::Cloneable<PopupSettings, Zandu::UI::PanelController> {
public:
    /// The product whose restore removes the ads.
    static constexpr const char* kRemoveAdsProduct = "removeads";
    static constexpr const char* kRestoreSuccess = "Restore success!";
    static constexpr const char* kRestoreFailed = "Restore failed!";

    Engine::Ref<Zandu::UI::JustToggle> m_togSfx, m_togMusic, m_togVibration;
    Engine::Ref<Engine::TextLabel> m_txtVersion;      ///< "Version {0}" with "<version name>.<version code>"
    Engine::Ref<Engine::Button> m_btnPolicy, m_btnTerm, m_btnRestorePurchases;
    std::string m_policyUri;                          ///< the privacy-policy page
    std::string m_termUr;                             ///< the terms page

    PopupSettings() = default;
    PopupSettings(const PopupSettings& other);

    /// Asks the store to restore owned products and tells the player how it went.
    void RestorePurchases();
    /// Whether a restore asked for has not been answered yet.
    bool RestorePending() const { return m_restorePending; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnRestored(bool success, const std::string& error);

    bool m_listening = false;
    bool m_restorePending = false;
};

/// Builds the settings popup under `parent` (the hub's object), hidden, with the addresses of the settings
/// asset "SettingsLinks".
PopupSettings* BuildPopupSettings(Engine::Transform* parent);

} // namespace LiveOps::UI
