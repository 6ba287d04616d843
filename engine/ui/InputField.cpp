/*
 * Edits a UTF-8 string while the field has the focus. Activation remembers the text and turns text
 * input on; each update then passes typed characters through Filter and stores the result through
 * Apply, which also tells listeners. Escape, Return outside newline mode, deselection and
 * disabling all lead to DeactivateInputField, which ends the edit and reports the final text. The
 * limit, deletion and masking count code points, so a multi-byte character is handled as one unit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace Engine {

namespace {

/// Splits UTF-8 text into code points (each kept as its byte sequence; broken bytes are dropped).
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an invalid
        // lead. For 0xC3 0xA9, 0xC3 >> 5 is 6, so n is 2.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < n; ++k) ok = ok && (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
        if (ok) out.push_back(s.substr(i, n));
        // After a broken sequence only its first byte is dropped, so 0xC3 followed by 'a' still
        // yields 'a'.
        i += ok ? n : 1;
    }
    return out;
}

bool IsDigit(const std::string& cp) { return cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9'; }
bool IsAsciiLetter(const std::string& cp) {
    return cp.size() == 1 && ((cp[0] >= 'a' && cp[0] <= 'z') || (cp[0] >= 'A' && cp[0] <= 'Z'));
}

} // namespace

// m_focused and m_original keep their defaults, so a copy of a field in mid-edit starts unfocused.
InputField::InputField(const InputField& other)
    : Cloneable<InputField, Selectable>(other), contentType(other.contentType), lineType(other.lineType),
      characterLimit(other.characterLimit), readOnly(other.readOnly), textComponent(other.textComponent),
      m_text(other.m_text) {}

void InputField::OnRemap(const RefRemap& remap) {
    Selectable::OnRemap(remap);
    remap(textComponent);
}

// Text in `current` is kept as it is and only the typed part is checked. The setters pass an empty
// `current`, so their whole value is checked.
std::string InputField::Filter(const std::string& current, const std::string& typed) const {
    std::vector<std::string> have = CodePoints(current);
    std::string out = current;
    int count = static_cast<int>(have.size());
    bool hasPoint = current.find('.') != std::string::npos;
    for (const std::string& cp : CodePoints(typed)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        bool newline = cp == "\n" || cp == "\r";
        if (newline && lineType != LineType::MultiLineNewline) continue;
        if (!newline && cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20) continue;
        bool ok = true;
        switch (contentType) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password: break;
        // The count includes existing text, so a minus is accepted only as the first character:
        // "-5" passes, "5-" becomes "5".
        case ContentType::IntegerNumber: ok = IsDigit(cp) || (cp == "-" && count == 0); break;
        case ContentType::DecimalNumber:
            ok = IsDigit(cp) || (cp == "-" && count == 0) || (cp == "." && !hasPoint);
            if (cp == ".") hasPoint = true;
            break;
        case ContentType::Alphanumeric: ok = IsDigit(cp) || IsAsciiLetter(cp); break;
        case ContentType::Name: ok = !IsDigit(cp) && (cp.size() > 1 || IsAsciiLetter(cp) || cp == " " || cp == "'"); break;
        case ContentType::EmailAddress:
            ok = IsDigit(cp) || IsAsciiLetter(cp) ||
                 (cp.size() == 1 && std::string("!#$%&'*+-/=?^_`{|}~.@").find(cp[0]) != std::string::npos);
            break;
        case ContentType::Pin: ok = IsDigit(cp); break;
        }
        if (!ok) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::Apply(std::string value, bool notify) {
    if (value == m_text) return;
    m_text = std::move(value);
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::SetText(const std::string& value) { Apply(Filter("", value), true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Apply(Filter("", value), false); }

std::string InputField::displayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return m_text;
    return std::string(CodePoints(m_text).size(), '*');
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || readOnly) return;
    // A second click while editing must not move the text that Escape restores.
    if (!m_focused) m_original = m_text;
    m_focused = true;
    Select();
    // Turned on last: if selecting this field makes another one lose focus, that one turns text
    // input off.
    Input::SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the callback, so a nested call returns early and onEndEdit fires once per
    // edit.
    m_focused = false;
    Input::SetTextInputActive(false);
    onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!m_focused) return;
    eventData.Use();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before the edit ends, so onEndEdit receives the old text.
        Apply(m_original, true);
        DeactivateInputField();
        return;
    }
    std::string typed = Input::inputString();
    if (!typed.empty()) Apply(Filter(m_text, typed), true);
    if (Input::GetKeyDown(KeyCode::Backspace) && !m_text.empty()) {
        // Removing just the last byte would split a multi-byte character.
        std::vector<std::string> cps = CodePoints(m_text);
        cps.pop_back();
        std::string shorter;
        for (auto& cp : cps) shorter += cp;
        Apply(shorter, true);
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (lineType == LineType::MultiLineNewline) {
            Apply(Filter(m_text, "\n"), true);
        } else {
            onSubmit.Invoke(m_text);
            DeactivateInputField();
        }
    }
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine
