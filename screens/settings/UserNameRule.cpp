/*
 * Cleans and checks user names, and copies a field's text to its label. Accept trims first and
 * then walks the UTF-8 text once, so its limits apply to the name without its outer spaces.
 */
#include "screens/settings/UserNameRule.h"

#include "engine/format/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/text/TextLabel.h"

namespace LiveOps::UI {

namespace {
// These are all single ASCII bytes, so trimming byte by byte cannot cut a multi-byte character.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
} // namespace

void ShowFieldText(Engine::InputField* field) {
    if (field == nullptr) return;
    if (auto* label = dynamic_cast<Engine::TextLabel*>(field->textComponent.Get())) label->SetText(field->displayText());
}

std::string UserNameRule::Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

int UserNameRule::Length(std::string_view text) {
    int count = 0;
    // Ends only because Decode reports a length of at least one, also for a malformed byte.
    for (std::size_t pos = 0; pos < text.size(); ++count) pos += Engine::Utf8::Decode(text, pos).length;
    return count;
}

std::optional<std::string> UserNameRule::Accept(std::string_view text) {
    std::string name = Trim(text);
    int count = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        const Engine::Utf8::Sequence s = Engine::Utf8::Decode(name, pos);
        // A control character (a line break, a tab) would break the one-line views and the server's records.
        if (!s.valid || s.codePoint < 0x20 || (s.codePoint >= 0x7F && s.codePoint < 0xA0)) return std::nullopt;
        pos += s.length;
        ++count;
    }
    // Code points are counted, not bytes: "Zoé" is 4 bytes but 3 characters and passes, while " Bo
    // " trims to 2 and is refused.
    if (count < MIN_LENGTH || count > MAX_LENGTH) return std::nullopt;
    return name;
}

} // namespace LiveOps::UI
