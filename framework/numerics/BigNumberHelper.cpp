#include "framework/numerics/BigNumberHelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/format/NumberFormat.h"
#include "framework/utilities/Debug.h"

namespace Zandu {

std::string BigNumberHelper::GetUnit(int32_t t) {
    if (t < 4) return "";
    if (t <= 6) return "K";
    if (t <= 9) return "M";
    if (t <= 12) return "B";
    if (t <= 15) return "T";
    // From 16 digits: one letter step per 3 digits (AA, BB, ... ZZ), one letter longer every 26 steps (78 digits).
    int32_t c = (t - 16) / 3;
    int32_t r = (t - 16) / 78;
    char letter = static_cast<char>(65 + c - 26 * r);
    return std::string(static_cast<size_t>(r) + 2, letter);
}

namespace {

// K 3, M 6, B 9, T 12; two or more letters 3 * (code of the first) + 78 * (length) - 336, so AA gives 15 and
// AAA 93; any other single letter and the empty text 0. ignoreCase reads the letters in upper case.
int64_t PowFromUnit(std::string_view pUnit, bool ignoreCase) {
    if (pUnit.empty()) return 0;
    unsigned char first = static_cast<unsigned char>(pUnit[0]);
    if (ignoreCase && first >= 'a' && first <= 'z') first = static_cast<unsigned char>(first - 32);
    if (pUnit.size() == 1) {
        switch (first) {
            case 'K': return 3;
            case 'M': return 6;
            case 'B': return 9;
            case 'T': return 12;
            default: return 0;
        }
    }
    return 3 * static_cast<int64_t>(first) + 78 * static_cast<int64_t>(pUnit.size()) - 336;
}

} // namespace

int32_t BigNumberHelper::GetPowFromUnit(std::string_view pUnit) {
    return static_cast<int32_t>(PowFromUnit(pUnit, false));
}

int64_t BigNumberHelper::GetPowFromUnitIgnoringCase(std::string_view pUnit) { return PowFromUnit(pUnit, true); }

std::string BigNumberHelper::ToNotation(std::string_view pNumber, int32_t pLenAfterDot) {
    if (pNumber.empty()) return "0";
    auto rounded = [](std::string_view text) -> std::string {
        auto value = Engine::NumberFormat::ParseDouble(text);
        if (!value) {
            Debug::LogError("Could not convert value " + std::string(text));
            return "0";
        }
        double power = 100.0;
        return Engine::NumberFormat::ToString(std::nearbyint(*value * power) / power);
    };
    size_t e = pNumber.find('E');
    if (e != std::string_view::npos) {
        std::string_view rest = pNumber.substr(e + 1);
        size_t next = rest.find('E');
        return rounded(pNumber.substr(0, e)) + "E+" + std::string(rest.substr(0, next));
    }
    std::string_view intPart = pNumber.substr(0, pNumber.find('.'));
    int32_t n = static_cast<int32_t>(intPart.size());
    if (n < 5) return rounded(pNumber);
    std::string head(intPart.substr(0, 4));
    int32_t tailLength = pLenAfterDot < n - 4 ? pLenAfterDot : n - 4;
    std::string tail(intPart.substr(4, static_cast<size_t>(tailLength < 0 ? 0 : tailLength)));
    if (auto asInt = Engine::NumberFormat::ParseInt32(tail)) tail = std::to_string(*asInt);
    int32_t exponent = n - 4;
    std::string out = head;
    if (!tail.empty() && tail != "0") out += "." + tail;
    out += "E+";
    if (exponent < 10) out += '0';
    out += std::to_string(exponent);
    return out;
}

std::string BigNumberHelper::ToKKKNumber(std::string_view pNumber, int32_t maxNum) {
    if (pNumber.size() < 4) return std::string(pNumber);
    int32_t n = static_cast<int32_t>(pNumber.size());
    int32_t lead = (n - 1) % 3 + 1;
    std::string out(pNumber.substr(0, static_cast<size_t>(lead)));
    if (lead < maxNum) {
        out += '.';
        out += pNumber.substr(static_cast<size_t>(lead), static_cast<size_t>(maxNum - lead));
    }
    out += GetUnit(n);
    return out;
}

std::string BigNumberHelper::ToKKKNumber(float pValue, int32_t maxNum) {
    float a = std::fabs(pValue);
    if (!(a >= 1.0f)) return "0";  // also NaN
    if (a < 1000.0f) return Engine::NumberFormat::Format(pValue, "0.#");
    if (std::isinf(a)) return pValue < 0 ? "-Infinity" : "Infinity";
    std::string digits = Engine::NumberFormat::Format(a, "0.##########");
    // The exponent counts the digits the float's text keeps, after their rounding has carried: 1e11f is
    // 99999997952, its logarithm gives 10, yet it shows as 100000000000 and so reads "100B", not "10B".
    const size_t point = digits.find('.');
    int32_t e = static_cast<int32_t>(point == std::string::npos ? digits.size() : point) - 1;
    int32_t lead = e % 3 + 1;
    std::string out;
    if (pValue < 0) out += '-';
    out += digits.substr(0, static_cast<size_t>(lead));
    if (lead < maxNum) {
        int32_t count = maxNum - lead < e + 1 - lead ? maxNum - lead : e + 1 - lead;
        std::string tail = static_cast<size_t>(lead) < digits.size()
                               ? digits.substr(static_cast<size_t>(lead), static_cast<size_t>(count))
                               : std::string();
        size_t last = tail.find_last_not_of('0');
        tail.resize(last == std::string::npos ? 0 : last + 1);
        if (!tail.empty()) out += "." + tail;
    }
    out += GetUnit(e + 1);
    return out;
}

int32_t BigNumberHelper::DigitCount(double x) {
    double a = std::fabs(x);
    int32_t l = static_cast<int32_t>(std::floor(std::log10(a))) + 1;
    // Powers of ten are exact doubles up to 1e22: compare against them. Beyond, read the exponent of the
    // value's 17-digit form, which never rounds up into the next power.
    if (l >= 1 && l <= 22) {
        if (std::pow(10.0, l - 1) > a) --l;
        else if (std::pow(10.0, l) <= a) ++l;
        return l;
    }
    if (l > 22) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.16e", a);
        const char* e = std::strchr(buf, 'e');
        if (e) return std::atoi(e + 1) + 1;
    }
    return l;
}

std::string BigNumberHelper::RemoveDecimalPart(std::string_view pNumber) {
    return std::string(pNumber.substr(0, pNumber.find('.')));
}

int32_t BigNumberHelper::GetLength(float pNumber) {
    if (pNumber == 0.0f) return 1;
    float l = std::floor(std::log10(std::fabs(pNumber)));
    if (!std::isfinite(l)) return 1;
    return static_cast<int32_t>(l) + 1;
}

} // namespace Zandu
