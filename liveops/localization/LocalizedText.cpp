/*
 * Changes the letter case of a label's text. Whole-string cases work on the UTF-8 text directly;
 * the sentence and word cases convert to UTF-16, test single units and convert back.
 * `LocalizedText::Refresh` calls this before it fills the placeholders, so arguments keep their
 * own case.
 */
#include "liveops/localization/LocalizedText.h"

#include "engine/format/Utf16.h"

namespace LiveOps {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// A word character: a letter, digit, mark or connector; outside ASCII every unit that is not a space or
/// general punctuation counts.
bool IsWord(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    if (IsSpace(c)) return false;
    return !(c >= 0x2010 && c <= 0x205E) && !(c >= 0x3000 && c <= 0x303F) && !(c >= 0xFF01 && c <= 0xFF0F);
}

/// `text` with the units [start, start + length) upper-cased.
std::u16string UpperRange(const std::u16string& text, std::size_t start, std::size_t length) {
    std::size_t len = length;
    // A last unit that is the first half of a surrogate pair takes its second half along, so a
    // length of 1 becomes 2 and the pair is not split. Callers must pass a length of at least 1
    // and a start inside the text.
    if (start + len < text.size() && Engine::Utf16::IsSurrogate(text[start + len - 1]) && text[start + len - 1] < 0xDC00) ++len;
    const std::string upper = Engine::Utf16::ToUpperInvariant(Engine::Utf16::ToUtf8(text.substr(start, len)));
    return text.substr(0, start) + Engine::Utf16::FromUtf8(upper) + text.substr(start + len);
}

} // namespace

std::string ApplyCase(const std::string& text, CaseType caseType) {
    switch (caseType) {
    case CaseType::LowerCase:
        return Engine::Utf16::ToLowerInvariant(text);
    case CaseType::UpperCase:
        return Engine::Utf16::ToUpperInvariant(text);
    case CaseType::SentenceCase: {
        std::u16string t = Engine::Utf16::FromUtf8(Engine::Utf16::ToLowerInvariant(text));
        if (!t.empty() && t[0] >= u'a' && t[0] <= u'z') t[0] = static_cast<char16_t>(t[0] - u'a' + u'A');
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            // A full stop counts only before white space, so "3.5 kg. ok" becomes "3.5 kg. Ok".
            if (t[i] != u'.' || !IsSpace(t[i + 1])) continue;
            std::size_t next = i + 1;
            while (next < t.size() && IsSpace(t[next])) ++next;
            if (next >= t.size()) break;
            // The match ". <next>" is upper-cased as a whole: only its last character can change.
            t = UpperRange(t, next, 1);
            i = next;
        }
        return Engine::Utf16::ToUtf8(t);
    }
    case CaseType::CapitalizeEachWord: {
        std::u16string t = Engine::Utf16::FromUtf8(text);
        if (!t.empty() && IsWord(t[0])) t = UpperRange(t, 0, 1);
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            // Only white space starts a new word and nothing is lower-cased: "well-known iOS app"
            // becomes "Well-known IOS App".
            if (IsSpace(t[i]) && IsWord(t[i + 1])) t = UpperRange(t, i + 1, 1);
        }
        return Engine::Utf16::ToUtf8(t);
    }
    case CaseType::None:
    default:
        return text;
    }
}

} // namespace LiveOps
