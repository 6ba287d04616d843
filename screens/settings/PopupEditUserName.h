#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class InputField;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps::UI {

/// The small popup that asks for a user name before the first competition (the hub's user-name gate). OK
/// stores the trimmed name when `UserNameRule` accepts it and closes; otherwise the error text shows and
/// nothing is stored.
class PopupEditUserName : public Engine::Cloneable<PopupEditUserName, Zandu::UI::PanelController> {
public:
    static constexpr const char* kError = "Username must be 3+ characters";
    static constexpr const char* kErrorLong = "Username must be at most 16 characters";

    Engine::Ref<Zandu::UI::JustButton> m_btnOk;
    Engine::Ref<Engine::InputField> m_inputName;
    Engine::Ref<Engine::TextLabel> m_txtError;
    std::string m_userName; ///< the name being edited, trimmed

    PopupEditUserName() = default;
    PopupEditUserName(const PopupEditUserName& other);

    /// Stores the name and closes, or shows why it cannot be stored.
    void BtnOk_Pressed();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnNameChanged(const std::string& text);
    void ShowError(const char* text);

    bool m_listening = false;
};

/// Builds the user-name popup under `parent` (the hub's object), hidden.
PopupEditUserName* BuildPopupEditUserName(Engine::Transform* parent);

} // namespace LiveOps::UI
