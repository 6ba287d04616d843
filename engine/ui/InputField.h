#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// A one-line (or multi-line) text entry. A click focuses it and starts the platform's text input; typed
/// text (SDL text input or scripted) is filtered by `contentType` and cut at `characterLimit`; Backspace
/// deletes, Return ends the edit (single line), Escape cancels it. The text component that shows `text`
/// is attached by the text layer (`textComponent`).
class InputField : public Cloneable<InputField, Selectable>, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    /// Which characters are accepted.
    enum class ContentType {
        Standard,       ///< anything
        Autocorrected,  ///< anything
        IntegerNumber,  ///< digits, a leading minus
        DecimalNumber,  ///< digits, a leading minus, one point
        Alphanumeric,   ///< ASCII letters and digits
        Name,           ///< letters, spaces and apostrophes
        EmailAddress,   ///< letters, digits and !#$%&'*+-/=?^_`{|}~.@
        Password,       ///< anything (shown masked)
        Pin,            ///< digits (shown masked)
    };
    /// Whether Return ends the edit or adds a line.
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    /// Accepted characters.
    ContentType contentType = ContentType::Standard;
    /// How Return behaves.
    LineType lineType = LineType::SingleLine;
    /// Most characters (code points) kept; 0 for no limit.
    int characterLimit = 0;
    /// Whether the text cannot be edited.
    bool readOnly = false;
    /// The graphic that shows the text (set by the text layer; may be null).
    Ref<Graphic> textComponent;
    /// Called with the text after each change.
    Event<const std::string&> onValueChanged;
    /// Called with the text when editing ends (Return, Escape or losing focus).
    Event<const std::string&> onEndEdit;
    /// Called with the text when Return submits it.
    Event<const std::string&> onSubmit;

    /// The text (UTF-8).
    const std::string& text() const { return m_text; }
    /// Replaces the text (filtered and cut like typing); listeners run when it changes.
    void SetText(const std::string& value);
    /// Replaces the text without running listeners.
    void SetTextWithoutNotify(const std::string& value);
    /// The text as shown: masked with '*' for Password and Pin.
    std::string displayText() const;
    /// Whether it has the focus.
    bool isFocused() const { return m_focused; }
    /// Takes the focus and starts text input.
    void ActivateInputField();
    /// Ends editing (keeps the text).
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnRemap(const RefRemap& remap) override;

    InputField() = default;
    /// Copies the settings and text, not the listeners.
    InputField(const InputField& other);

protected:
    void OnDisable() override;

private:
    std::string Filter(const std::string& current, const std::string& typed) const;
    void Apply(std::string value, bool notify);
    std::string m_text;
    std::string m_original;
    bool m_focused = false;
};

} // namespace Engine
