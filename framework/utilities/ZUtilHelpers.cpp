// General helpers of ZUtil: texts, diagnostics, points and resources.
#include "framework/utilities/ZUtil.h"

#include "framework/utilities/Encryption.h"
#include "framework/utilities/FrameworkRandom.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/format/Utf16.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

#include <malloc.h>
#include <net/if.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <vector>

namespace Zandu {

namespace {

// Works in a single pass from left to right and never rescans what it has written, so a
// replacement can form a new match that stays: "___" with "__" replaced by "_" becomes "__".
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty pattern would match at every position without moving start forward, so the loop
    // would never end.
    if (what.empty())
        return text;
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(what, start);
        if (at == std::string::npos)
            break;
        out.append(text, start, at - start);
        out += with;
        start = at + what.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

} // namespace

// ---- Texts ---------------------------------------------------------------------------------------------------

void ZUtil::SeparateStringAndNum(std::string_view pStr, std::string& pNumberPart, std::string& pStringPart) {
    // Cleared up front so that a text without a number leaves an empty number part and the whole
    // text as the string part.
    pNumberPart.clear();
    static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
    const std::string text(pStr);
    std::smatch match;
    if (!std::regex_search(text, match, number)) {
        pStringPart = text;
        return;
    }
    pNumberPart = match.str();
    // Takes out every occurrence of the matched text, not just the first: "a1b1" gives "1" and
    // "ab". A sign directly before the digits belongs to the number, so "Level-12" gives "-12" and
    // "Level".
    pStringPart = ReplaceAll(text, pNumberPart, "");
}

std::string ZUtil::ToLowerUnderscore(std::string_view input) {
    if (input.empty())
        return {};
    std::string out;
    std::size_t i = 0;
    const std::size_t n = input.size();
    // The first code point is handled before the loop so that a leading capital gets no
    // underscore: "MyItem" becomes "my_item". NextCodePoint moves i forward, which is why the loop
    // has no increment.
    UChar32 previous = Engine::Utf16::NextCodePoint(input, i);
    Engine::Utf16::AppendCodePoint(out, u_tolower(previous));
    while (i < n) {
        const UChar32 c = Engine::Utf16::NextCodePoint(input, i);
        // Each capital starts its own part, so a run of them is split up: "HTTPServer" becomes
        // "h_t_t_p_server".
        if ((u_isupper(c) || c == '-' || c == ' ') && previous != ' ' && previous != '-')
            out += '_';
        Engine::Utf16::AppendCodePoint(out, u_tolower(c));
        previous = c;
    }
    // An underscore already in front of a capital gets a second one in the loop; "my_Item" is
    // "my__item" here and leaves as "my_item".
    return ReplaceAll(std::move(out), "__", "_");
}

std::string ZUtil::JoinString(std::string_view separator, std::span<const std::string> strs) {
    std::string out;
    bool first = true;
    for (const std::string& s : strs) {
        if (s.empty())
            continue;
        if (!first)
            out += separator;
        out += s;
        // Cleared only once a string has been written, so skipped empty strings never leave a
        // stray separator: "", "a", "", "b" joined by ", " gives "a, b".
        first = false;
    }
    return out;
}

void ZUtil::Reverse(std::string& sb) {
    // By code points, not bytes: reversing the bytes of a multi-byte character leaves invalid UTF-8.
    std::vector<uint32_t> codePoints;
    for (std::size_t i = 0; i < sb.size();) codePoints.push_back(Engine::Utf16::NextCodePoint(sb, i));
    std::string reversed;
    reversed.reserve(sb.size());
    for (auto it = codePoints.rbegin(); it != codePoints.rend(); ++it) Engine::Utf16::AppendCodePoint(reversed, *it);
    sb = std::move(reversed);
}

// Only the space character separates words; tabs and line breaks stay inside them. Runs of spaces
// shrink to one, so "  a  b c" with length 2 gives "a b". A length of zero or less gives an empty
// string.
std::string ZUtil::GetFirstWords(std::string_view text, int32_t length) {
    std::string out;
    int32_t taken = 0;
    std::size_t i = 0;
    while (i < text.size() && taken < length) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        // False when only trailing spaces were left, which must not count as a word or add a
        // separator.
        if (i > start) {
            if (taken > 0)
                out += ' ';
            out.append(text.substr(start, i - start));
            ++taken;
        }
    }
    return out;
}

std::string ZUtil::GetFirstLine(std::string_view text) {
    // Without a line break, find_first_of returns npos and substr takes the whole text. The break
    // itself is left out.
    return std::string(text.substr(0, text.find_first_of("\n\r")));
}

std::string ZUtil::GetFirstSentence(std::string_view text) {
    const std::size_t end = text.find_first_of(".?!\n\r");
    // The end mark is kept, hence the + 1: "Hi! Bye" gives "Hi!". A line break also ends the
    // sentence and is kept too.
    return std::string(end == std::string_view::npos ? text : text.substr(0, end + 1));
}

std::string ZUtil::GetRandomString(int32_t pLength) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz";
    Engine::SystemRandom& rng = FrameworkRandom::Generator();
    std::string out;
    for (int32_t i = 0; i < pLength; ++i)
        out += kLetters[rng.Next(26)];
    return out;
}

// ---- Diagnostics ---------------------------------------------------------------------------------------------

void ZUtil::CollectGC() { malloc_trim(0); }

std::string ZUtil::LogMemoryUsages(bool printLog) {
    const struct mallinfo2 info = mallinfo2();
    const auto mb = [](std::size_t bytes) { return std::to_string(bytes / 1048576u) + "mb"; };
    // The arena figure covers the heap without blocks mapped on their own; hblkhd counts those, so
    // it is added to both totals. The mb helper divides whole numbers and drops the remainder, so
    // the printed lines need not add up exactly.
    const std::size_t reserved = info.arena + info.hblkhd;
    const std::size_t allocated = info.uordblks + info.hblkhd;
    std::string report = "\nTotal reserved memory: " + mb(reserved);
    report += "\n - Allocated memory: " + mb(allocated);
    report += "\n - Reserved unused memory: " + mb(info.fordblks);
    report += "\n - Heap used size: " + mb(info.uordblks);
    report += "\n - Heap size: " + mb(info.arena);
    if (printLog)
        Engine::Log::Info(report);
    return report;
}

void ZUtil::LogScreenSafeArea() {
    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    const Engine::Rect safe = Engine::Screen::safeArea();
    const auto number = [](float v) {
        std::string s;
        Debug::AppendNumber(s, v + 0.0f); // no "-0"
        return s;
    };
    std::string text = "Screen size: (width:" + std::to_string(width) + ", height:" + std::to_string(height) + ")";
    text += "\nSafe area: (x:" + number(safe.x) + ", y:" + number(safe.y) + ", width:" + number(safe.width) +
            ", height:" + number(safe.height) + ")";
    // Half of the margin right of and above the safe area. With a width of 1000 and a safe area at
    // x 100 that is 800 wide, the result is (1000 - 800 - 100) * 0.5 = 50.
    text += "\nOffset Top: (width:" + number((static_cast<float>(width) - safe.width - safe.x) * 0.5f) +
            ", height:" + number((static_cast<float>(height) - safe.height - safe.y) * 0.5f) + ")";
    // Half of the left and lower margins, negated: x 100 gives -50. A zero margin yields -0 here,
    // which the number helper turns into 0.
    text += "\nOffset Bottom: (width:" + number(safe.x * -0.5f) + ", height:" + number(safe.y * -0.5f) + ")";
    Debug::Log(text);
}

std::optional<std::string> ZUtil::GetMacAddress() {
    struct if_nameindex* names = if_nameindex();
    if (names == nullptr)
        return std::nullopt;
    std::optional<std::string> found;
    // The list ends with an entry whose index is 0. The walk also stops at the first interface
    // that is up and has a readable address, so the system's order decides which one is returned.
    for (struct if_nameindex* it = names; it->if_index != 0 && !found; ++it) {
        const std::string base = std::string("/sys/class/net/") + it->if_name;
        std::ifstream state(base + "/operstate");
        std::string operstate;
        if (!(state >> operstate) || operstate != "up")
            continue;
        std::ifstream file(base + "/address");
        std::string address;
        if (!(file >> address))
            continue;
        std::string hex;
        // Drops the colons and raises the letters: "aa:bb:cc:00:11:22" becomes "AABBCC001122".
        for (char c : address)
            if (c != ':')
                hex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        found = hex;
    }
    // The names belong to the list, so it is freed only after the loop; found holds its own copy.
    if_freenameindex(names);
    return found;
}

// ---- Points --------------------------------------------------------------------------------------------------

std::vector<Engine::Vector3> ZUtil::MakeSmoothCurve(std::span<const Engine::Vector3> arrayToCurve, float smoothness) {
    if (arrayToCurve.empty())
        throw std::invalid_argument("MakeSmoothCurve needs at least one point");
    smoothness = std::max(smoothness, 1.0f);
    // Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2. The result has
    // this many points per input point: 3 points with smoothness 2 give 6.
    const auto rounded = static_cast<std::size_t>(std::nearbyint(smoothness));
    const std::size_t count = arrayToCurve.size();
    const std::size_t m = count * rounded;
    std::vector<Engine::Vector3> curve;
    curve.reserve(m);
    std::vector<Engine::Vector3> points;
    for (std::size_t k = 0; k < m; ++k) {
        // Spreads t evenly from 0 to 1, so the curve starts at the first input point and ends at
        // the last. A single output point would divide 0 by 0, hence the special case.
        float t = m == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(m - 1);
        t = std::clamp(t, 0.0f, 1.0f);
        points.assign(arrayToCurve.begin(), arrayToCurve.end());
        // De Casteljau's scheme for a Bezier curve: each round blends neighbours and leaves one
        // point fewer, until points[0] is the result. For values 0, 10, 0 at t = 0.5 the first
        // round gives 5, 5 and the second 5. The rounds overwrite points, so it is refilled for
        // every t.
        for (std::size_t inPlay = count; inPlay > 1; --inPlay)
            for (std::size_t j = 0; j + 1 < inPlay; ++j)
                points[j] = points[j] * (1.0f - t) + points[j + 1] * t;
        curve.push_back(points[0]);
    }
    return curve;
}

std::vector<Engine::Vector2> ZUtil::GenerateRandomPositions(int32_t count, float radius, float minDistance,
                                                            int32_t safeLoops) {
    std::vector<Engine::Vector2> points;
    if (count <= 0)
        return points;
    points.reserve(static_cast<std::size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        // Gives each point up to safeLoops + 1 tries to keep minDistance from those already
        // placed; if all fail, the point is left out for now.
        for (int32_t attempt = 0; attempt <= safeLoops; ++attempt) {
            const Engine::Vector2 candidate = Engine::Random::insideUnitCircle() * radius;
            const bool conflict = std::any_of(points.begin(), points.end(), [&](const Engine::Vector2& p) {
                return Engine::Vector2::Distance(p, candidate) < minDistance;
            });
            if (!conflict) {
                points.push_back(candidate);
                break;
            }
        }
    }
    // Makes up for the points left out above, without a distance check. The caller thus gets
    // exactly count points, but minDistance is not guaranteed.
    while (static_cast<int32_t>(points.size()) < count)
        points.push_back(Engine::Random::insideUnitCircle() * radius);
    return points;
}

// ---- Resources -----------------------------------------------------------------------------------------------

std::string ZUtil::LoadResourceTextAsset(const std::string& pPath) { return LoadTextFile(pPath, nullptr); }

std::string ZUtil::LoadTextFile(const std::string& pPath, IEncryption* pEncryption) {
    const Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(pPath);
    // A missing file is logged and returned as an empty string, which the caller cannot tell from
    // an empty file.
    if (asset == nullptr) {
        Debug::LogError("File " + pPath + " not found");
        return {};
    }
    // Loaded resources stay for the run: there is nothing to unload here.
    return pEncryption != nullptr ? pEncryption->Decrypt(asset->text()) : asset->text();
}

std::string ZUtil::LoadTextFile(const std::string& pPath, bool pEncrypt) {
    return LoadTextFile(pPath, pEncrypt ? &Encryption::Singleton() : nullptr);
}

} // namespace Zandu
