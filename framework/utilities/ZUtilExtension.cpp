/*
 * Implements the sorting, text, bounds, vector and hierarchy helpers that are not templates. They
 * share no state: each works only on its arguments, and only the distance sort changes one in
 * place. The text helpers build a new string and use two approaches. Sentence casing and
 * special-character removal look at single bytes and treat only ASCII letters as letters, while
 * word capitalisation and first-character lowering decode whole code points and use ICU's case
 * data.
 */
#include "framework/utilities/ZUtilExtension.h"

#include "engine/core/Transform.h"
#include "engine/format/Utf16.h"

#include <unicode/uchar.h>

namespace Zandu {

namespace {

// Plain range comparisons ignore the C locale and reject every non-ASCII byte, whether char is
// signed or not.
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Apostrophes count as part of a word so that "don't" is one word and becomes "Don't", not
// "Don'T".
bool IsWordChar(UChar32 c) { return u_isUAlphabetic(c) || u_isdigit(c) || c == '\'' || c == 0x2019; }

} // namespace

void ZUtilExtension::SortByDistanceToPosition(std::vector<Engine::Vector3>& pPositions, Engine::Vector3 pPosition) {
    // Writing the bound as i + 1 avoids size() - 1, which would wrap around for an empty vector.
    for (std::size_t i = 0; i + 1 < pPositions.size(); ++i) {
        for (std::size_t j = i + 1; j < pPositions.size(); ++j) {
            // After each inner pass, slot i holds the nearest of the points from i onward.
            if (Engine::Vector3::Distance(pPositions[i], pPosition) >
                Engine::Vector3::Distance(pPositions[j], pPosition))
                std::swap(pPositions[i], pPositions[j]);
        }
    }
}

std::string ZUtilExtension::ToSentenceCase(std::string_view pString) {
    std::string out(pString);
    if (!out.empty() && IsAsciiLower(out[0]))
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '.')
            continue;
        std::size_t j = i + 1;
        while (j < out.size() && IsWhite(out[j]))
            ++j;
        // At least one white-space character must follow the stop: "end. next" becomes "end.
        // Next", but "a.b" is unchanged. A stop at the end of the text leaves j at size().
        if (j > i + 1 && j < out.size() && IsAsciiLower(out[j]))
            out[j] = static_cast<char>(out[j] - 'a' + 'A');
    }
    return out;
}

std::string ZUtilExtension::ToCapitalizeEachWord(std::string_view pString) {
    std::string out;
    out.reserve(pString.size());
    std::size_t i = 0;
    const std::size_t n = pString.size();
    while (i < n) {
        std::size_t next = i;
        const UChar32 c = Engine::Utf16::NextCodePoint(pString, next);
        if (!IsWordChar(c)) {
            Engine::Utf16::AppendCodePoint(out, c);
            i = next;
            continue;
        }
        // One word: a run of letters, digits and apostrophes.
        const std::size_t start = i;
        std::size_t end = i;
        bool allUpper = true;
        bool anyLetter = false;
        while (end < n) {
            std::size_t after = end;
            const UChar32 w = Engine::Utf16::NextCodePoint(pString, after);
            if (!IsWordChar(w))
                break;
            if (u_isUAlphabetic(w)) {
                anyLetter = true;
                allUpper = allUpper && u_isUUppercase(w);
            }
            // end advances only past accepted characters, so the one that breaks the run is
            // handled by the outer loop.
            end = after;
        }
        // Digits and apostrophes do not affect the test: "3D" is copied as is, while "NASA's" has
        // a lower-case letter and becomes "Nasa's".
        if (anyLetter && allUpper) {
            out.append(pString.substr(start, end - start));
        } else {
            bool first = true;
            for (std::size_t k = start; k < end;) {
                const UChar32 w = Engine::Utf16::NextCodePoint(pString, k);
                // Leading digits leave first set, so "2nd" becomes "2Nd".
                if (first && u_isUAlphabetic(w)) {
                    Engine::Utf16::AppendCodePoint(out, u_totitle(w));
                    first = false;
                } else {
                    Engine::Utf16::AppendCodePoint(out, u_tolower(w));
                    if (u_isUAlphabetic(w))
                        first = false;
                }
            }
        }
        i = end;
    }
    return out;
}

std::string ZUtilExtension::ToLowerCaseFirstChar(std::string_view pString) {
    if (pString.empty())
        return std::string(pString);
    std::size_t next = 0;
    const UChar32 first = Engine::Utf16::NextCodePoint(pString, next);
    if (u_isULowercase(first))
        return std::string(pString);
    std::string out;
    Engine::Utf16::AppendCodePoint(out, u_tolower(first));
    out.append(pString.substr(next));
    return out;
}

std::string ZUtilExtension::RemoveSpecialCharacters(std::string_view str, std::string_view replace) {
    // Bytes outside ASCII are not kept, so adjacent ones form a single run.
    const auto kept = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    };
    std::string out;
    out.reserve(str.size());
    bool inRun = false;
    for (char c : str) {
        if (kept(c)) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            // With "_" as the replacement, "a !b" becomes "a_b".
            out += replace;
            inRun = true;
        }
    }
    return out;
}

bool ZUtilExtension::InsideBounds(Engine::Vector2 pPosition, const Engine::Bounds& pBounds) {
    const Engine::Vector3 c = pBounds.center;
    const Engine::Vector3 e = pBounds.extents;
    return c.x - e.x <= pPosition.x && pPosition.x <= c.x + e.x && c.y - e.y <= pPosition.y && pPosition.y <= c.y + e.y;
}

Engine::Vector3 ZUtilExtension::ToVector3(Engine::Vector3Int pVal) {
    return {static_cast<float>(pVal.x), static_cast<float>(pVal.y), static_cast<float>(pVal.z)};
}

Engine::Vector2 ZUtilExtension::ToVector3(Engine::Vector2Int pVal) {
    return {static_cast<float>(pVal.x), static_cast<float>(pVal.y)};
}

bool ZUtilExtension::IsChildOfParent(const Engine::Transform* pItem, const Engine::Transform* pParent) {
    // The pParent check matters: otherwise the walk would end at a root whose null parent equals
    // pParent, giving true.
    if (pItem == nullptr || pParent == nullptr)
        return false;
    const Engine::Transform* current = pItem;
    while (current->parent() != nullptr && current->parent() != pParent)
        current = current->parent();
    return current->parent() == pParent;
}

} // namespace Zandu
