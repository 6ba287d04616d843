#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class GameObject;
class InputField;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class JustButton;
}

namespace LiveOps {

/// The feedback form that follows a low rating. Send with something written hides the form and thanks the
/// player; what was written goes to the analytics log (`kEventName`, with the stars given), the one place that
/// keeps it. An empty text does nothing. The form shows again each time the popup is enabled.
class PopupFeedback : public Engine::Cloneable<PopupFeedback, Zandu::UI::PanelController> {
public:
    /// The analytics event that carries what the player wrote.
    static constexpr const char* kEventName = "feedback";
    /// Most characters the field takes.
    static constexpr int kMaxCharacters = 500;

    Engine::Ref<Engine::GameObject> m_feedbackBox;   ///< the form
    Engine::Ref<Zandu::UI::JustButton> m_btnSend;    ///< sends what was written
    Engine::Ref<Engine::InputField> m_inputFeedback; ///< what the player writes
    Engine::Ref<Engine::GameObject> m_thankBox;      ///< the thanks after sending
    Engine::Ref<Zandu::UI::JustButton> m_btnOk;      ///< closes the popup

    /// The stars of the rating that led here (0: none), sent along with the text.
    int rating = 0;

    PopupFeedback() = default;
    PopupFeedback(const PopupFeedback& other);

    /// Sends the field's text: with text, logged and thanked for; empty, nothing.
    void Send();

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    /// Shows the field's text in its label.
    void ShowTyped();

    bool m_listening = false;
};

/// Builds the feedback popup under `parent` (the hub's object), hidden.
PopupFeedback* BuildPopupFeedback(Engine::Transform* parent);

} // namespace LiveOps
