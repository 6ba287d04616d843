#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextLayout.h"
#include "framework/ui/panels/PanelController.h"

namespace Engine {
class RectTransform;
class TextLabel;
class Transform;
} // namespace Engine

namespace Zandu::UI {
class SimpleTMPButton;
}

namespace LiveOps::UI {

/// A generic message box with an optional yes and no button. A box that has an answer to give and may not be
/// ignored cannot be closed except by answering: its back button is hidden, the back key does nothing and the
/// panel system keeps it on the stack. The answer's action runs once the box has hidden.
class PopupMessage : public Engine::Cloneable<PopupMessage, Zandu::UI::PanelController> {
public:
    /// What the box shows and does.
    struct Message {
        std::string title;                 ///< empty: the title shown before stays
        std::string content;               ///< empty: the content shown before stays
        std::function<void()> yesAction;   ///< unset: no yes button
        std::function<void()> noAction;    ///< unset: no no button
        std::string yesText;               ///< empty: "Yes"
        std::string noText;                ///< empty: "No"
        Engine::Vector2 popupSize;         ///< canvas units; zero keeps the box's size, else raised to the minimum
        bool canIgnore = false;            ///< whether the back button and key close it without an answer
        bool lockTillAction = false;       ///< whether the panel system keeps it until it is answered
        Engine::HorizontalAlignment contentAlignment = Engine::HorizontalAlignment::Center; ///< of the content
    };

    /// How the box was closed.
    enum class Choice { Ignore = 0, Yes = 1, No = 2 };

    /// The default labels of the two buttons.
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";

    Engine::Ref<Engine::RectTransform> m_mainRect;      ///< the box, sized by `popupSize`
    Engine::Ref<Engine::TextLabel> m_txtTitle;          ///< the title
    Engine::Ref<Engine::TextLabel> m_txtContent;        ///< the content
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnYes;   ///< active when the message has a yes action
    Engine::Ref<Zandu::UI::SimpleTMPButton> m_btnNo;    ///< active when the message has a no action
    Engine::Vector2 m_minSize;                          ///< the smallest box, canvas units

    PopupMessage() = default;
    PopupMessage(const PopupMessage& other);

    /// Fills the box from `message` (the hub shows the box on top first, then calls this).
    void InitMessage(Message message);
    /// Closes without an answer, only when the box may be ignored (no record, no action, or `canIgnore`).
    void Back() override;
    /// What the editor does when the settings change: without a minimum height, the box's size is the minimum.
    void ValidateSettings();

    /// How the box was last closed (`Ignore` since it was last enabled, until answered).
    Choice CurrentChoice() const { return m_currentChoice; }
    /// The record the box shows (none before the first `InitMessage`).
    const std::optional<Message>& CurrentMessage() const { return m_message; }

    void OnRemap(const Engine::RefRemap& remap) override;

protected:
    void OnEnable() override;
    void AfterHiding() override;

private:
    void Answer(Choice choice);

    Choice m_currentChoice = Choice::Ignore;
    std::optional<Message> m_message;
};

/// Builds the message box under `parent` (the hub's object), hidden.
PopupMessage* BuildPopupMessage(Engine::Transform* parent);

} // namespace LiveOps::UI
