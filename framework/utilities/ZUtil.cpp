#include "framework/utilities/ZUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Zandu {

namespace {

/// Drops the last character when it is not a digit (only one character, ever).
std::string_view TrimVersionSuffix(std::string_view pVersion) {
    if (pVersion.empty())
        throw std::invalid_argument("version text is empty");
    const char last = pVersion.back();
    if (last >= '0' && last <= '9')
        return pVersion;
    // One UTF-16 unit goes: a whole character of the basic plane. A character beyond it is two units, so
    // half of it would stay behind; the field can then be no number.
    std::size_t start = pVersion.size() - 1;
    while (start > 0 && (static_cast<uint8_t>(pVersion[start]) & 0xC0) == 0x80)
        --start;
    if (static_cast<uint8_t>(pVersion[start]) >= 0xF0)
        return "?";
    return pVersion.substr(0, start);
}

std::vector<std::string_view> SplitFields(std::string_view pText) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = pText.find('.', start);
        if (dot == std::string_view::npos) {
            fields.push_back(pText.substr(start));
            return fields;
        }
        fields.push_back(pText.substr(start, dot - start));
        start = dot + 1;
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

/// Parses a decimal 32-bit integer the way the system's integer parser does: surrounding white space and one
/// leading sign are allowed, nothing else.
int32_t ParseField(std::string_view pField) {
    while (!pField.empty() && IsSpace(pField.front()))
        pField.remove_prefix(1);
    while (!pField.empty() && IsSpace(pField.back()))
        pField.remove_suffix(1);
    bool negative = false;
    if (!pField.empty() && (pField.front() == '+' || pField.front() == '-')) {
        negative = pField.front() == '-';
        pField.remove_prefix(1);
    }
    if (pField.empty())
        throw std::invalid_argument("version field is not a number");
    int64_t value = 0;
    for (char c : pField) {
        if (c < '0' || c > '9')
            throw std::invalid_argument("version field is not a number");
        value = value * 10 + (c - '0');
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            throw std::invalid_argument("version field is out of range");
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        throw std::invalid_argument("version field is out of range");
    return static_cast<int32_t>(value);
}

/// A power computed in single precision and converted to a 32-bit integer; a weight outside that range would
/// have no defined value, so it is refused.
int32_t FloatPowerToInt(float pBase, int pExponent) {
    const float w = std::pow(pBase, static_cast<float>(pExponent));
    if (!(w < 2147483648.0f) || w < -2147483648.0f)
        throw std::invalid_argument("version has too many fields");
    return static_cast<int32_t>(w);
}

} // namespace

int32_t ZUtil::GetVersionInt(std::string_view version) {
    const std::vector<std::string_view> fields = SplitFields(TrimVersionSuffix(version));
    const int n = static_cast<int>(fields.size());
    uint32_t sum = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t weight = FloatPowerToInt(100.0f, n - 1 - i);
        sum += static_cast<uint32_t>(ParseField(fields[i])) * static_cast<uint32_t>(weight);
    }
    return static_cast<int32_t>(sum);
}

int32_t ZUtil::CompareVersion(std::string_view curVersion, std::string_view newVersion, int32_t maxSubVersionLength) {
    const std::vector<std::string_view> cur = SplitFields(TrimVersionSuffix(curVersion));
    const std::vector<std::string_view> next = SplitFields(TrimVersionSuffix(newVersion));
    const int32_t base = FloatPowerToInt(10.0f, maxSubVersionLength);
    const int n = static_cast<int>(std::min(cur.size(), next.size()));
    // Totals in 64 bits: the comparison must not be decided by a wrap.
    int64_t curTotal = 0;
    int64_t newTotal = 0;
    for (int i = 0; i < n; ++i) {
        const int64_t weight = FloatPowerToInt(static_cast<float>(base), n - 1 - i);
        curTotal += int64_t{ParseField(cur[i])} * weight;
        newTotal += int64_t{ParseField(next[i])} * weight;
    }
    return curTotal < newTotal ? -1 : (curTotal > newTotal ? 1 : 0);
}

int32_t ZUtil::GetVersionCode() {
    // Only an Android build has a package manager to ask; this build answers as every other platform does.
    return 0;
}

} // namespace Zandu
