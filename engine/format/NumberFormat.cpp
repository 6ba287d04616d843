/*
 * Writes integers, floating-point numbers and decimals as text by standard or custom format
 * strings, and reads integers and floating-point numbers back. Most formatting passes through one
 * intermediate form, a string of significant digits with a decimal scale, so rounding is done on
 * decimal digits and not on binary values. The order matters: a value is converted to digits, then
 * rounded to the places that will be shown, and only then laid out, because the layout functions
 * simply cut. Custom patterns are split into sections, measured in one pass and written in a
 * second, and both passes must agree on what is quoted or escaped. Parsing yields an empty result
 * on malformed or out-of-range text.
 */
#include "engine/format/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/log/Log.h"

namespace Engine {

namespace {

// Significant digits the runtime keeps of a float and of a double before any text is made: the default text,
// "F", "N" and custom patterns all start from the value cut to this many digits, not from its exact binary value.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Digits printed before the cut: the runtime works from about 17 digits of the value and rounds those half up,
// so a float tie such as 1234.5625 goes up and 1.005 (1.00499999999999989...) still reads as 1.005.
constexpr int kWorkingDigits = 17;

// A decimal number as significant digits: value = 0.d1d2d3... × 10^scale. No leading or trailing zeros;
// an empty digit string is zero.
struct Digits {
    // For example, 1234.5 is "12345" with scale 4, 1200 is "12" with scale 4, and 0.005 is "5"
    // with scale -2.
    std::string d;
    int scale = 0;
    // May stay set on a zero, so the writers also test for an empty digit string before they print
    // a minus.
    bool negative = false;
};

// Restores the form the other functions rely on. Leading zeros lower the scale, trailing ones do
// not: "00120" with scale 5 becomes "12" with scale 3, still 120.
void Trim(Digits& x) {
    size_t lead = x.d.find_first_not_of('0');
    if (lead == std::string::npos) {
        x.d.clear();
        x.scale = 0;
        return;
    }
    if (lead > 0) {
        x.d.erase(0, lead);
        x.scale -= static_cast<int>(lead);
    }
    size_t last = x.d.find_last_not_of('0');
    x.d.resize(last + 1);
}

// Adds one unit in the last place of a digit string; returns true when the carry lengthened it.
bool IncrementDigits(std::string& s) {
    // Walks from the right, turning nines into zeros until a digit can absorb the carry: "199"
    // becomes "200" and "999" becomes "1000". In the second case the caller has to raise the scale
    // by one.
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
    return true;
}

Digits FromMagnitude(uint64_t mag, bool negative) {
    Digits x;
    x.negative = negative;
    // Zero skips this block, because its form is an empty digit string and not "0".
    if (mag != 0) {
        x.d = std::to_string(mag);
        x.scale = static_cast<int>(x.d.size());
        Trim(x);
    }
    return x;
}

// From "d.ddde±XX" (no sign).
Digits FromScientific(std::string_view text, bool negative) {
    Digits x;
    x.negative = negative;
    size_t e = text.find_first_of("eE");
    // Without an exponent e is npos, and the mantissa is the whole text.
    std::string_view mant = text.substr(0, e);
    // The exponent of a parsed text can have any number of digits: it saturates far beyond any double's
    // exponent, so that adding the integer digits neither overflows nor turns its sign.
    constexpr int64_t kExponentLimit = 1'000'000'000;
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = text.substr(e + 1);
        const bool negativeExponent = !ex.empty() && ex[0] == '-';
        if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.remove_prefix(1);
        // Expects digits only after the sign; the callers here pass printed numbers or text that
        // has already been checked.
        for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        if (negativeExponent) exponent = -exponent;
    }
    int64_t intDigits = 0;
    bool seenPoint = false;
    for (char c : mant) {
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            x.d += c;
            if (!seenPoint) ++intDigits;
        }
    }
    // The digits before the point plus the exponent give the scale: "1.5e3" has 1 + 3 = 4, so "15"
    // with scale 4 is 1500. Clamping comes before the narrowing to int.
    x.scale = static_cast<int>(std::clamp(intDigits + exponent, -kExponentLimit, kExponentLimit));
    Trim(x);
    return x;
}

// Without a precision, to_chars writes the fewest digits that read back to the same value of type
// T. The type therefore matters: a float widened to double first would need many more digits.
template <typename T>
Digits Shortest(T value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), std::signbit(value));
}

Digits FromDecimal(const Decimal& value) {
    Digits x;
    x.negative = value.IsNegative();
    x.d = value.CoefficientDigits();
    // The decimal's scale counts digits after the point, while this one counts digits before it:
    // coefficient "1250" with scale 2 gives 4 - 2 = 2, which is 12.50.
    x.scale = static_cast<int>(x.d.size()) - value.Scale();
    Trim(x);
    return x;
}

// Keeps pos significant digits, rounding half away from zero on the digits.
void RoundAt(Digits& x, int pos) {
    if (x.d.empty()) return;
    // A negative position means the first digit lies more than one place below the last kept one,
    // so the value is under half a unit: 0.04 rounded to whole numbers has position -1 and becomes
    // zero.
    if (pos < 0) {
        x.d.clear();
        x.scale = 0;
        return;
    }
    if (static_cast<size_t>(pos) >= x.d.size()) return;
    char next = x.d[static_cast<size_t>(pos)];
    x.d.resize(static_cast<size_t>(pos));
    if (next >= '5') {
        // At position 0 no digit is kept, but the first dropped one can still round up to a whole
        // unit: 0.6 rounded to whole numbers becomes "1" with scale 1.
        if (x.d.empty()) {
            x.d = "1";
            ++x.scale;
        } else if (IncrementDigits(x.d)) {
            // A carry out of the top digit makes the number one place longer: 9.96 cut to two
            // digits goes from "99" to "100", and the raised scale makes it 10.
            ++x.scale;
        }
    }
    // Cutting or carrying can leave zeros at the end, and they must go before anyone tests for an
    // empty string.
    Trim(x);
}

// The value cut to count significant digits, half away from zero.
Digits Significant(double value, int count) {
    char buf[64];
    const int printed = count > kWorkingDigits ? count : kWorkingDigits;
    // The format prints one digit before the point, hence the minus one. 1.005 prints as
    // 1.0049999999999999, and cutting that to 15 digits rounds it up to 1.005.
    std::snprintf(buf, sizeof buf, "%.*e", printed - 1, std::fabs(value));
    Digits x = FromScientific(buf, std::signbit(value));
    RoundAt(x, count);
    return x;
}

std::string IntegerDigits(const Digits& x) {
    // A value below 1 gives an empty string, not "0"; the callers decide whether a zero is shown.
    if (x.scale <= 0 || x.d.empty()) return "";
    std::string s = x.d.substr(0, static_cast<size_t>(x.scale));
    // Trailing zeros were trimmed from the digits, so they are put back up to the scale: "12" with
    // scale 4 gives "1200".
    if (s.size() < static_cast<size_t>(x.scale)) s.append(static_cast<size_t>(x.scale) - s.size(), '0');
    return s;
}

std::string FractionDigits(const Digits& x, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // Indexes before the first digit or past the last read as zero: 0.005 has scale -2, so
        // three places give "005". Nothing is rounded here, so the caller must do that first.
        int idx = x.scale + i;
        s += (idx >= 0 && idx < static_cast<int>(x.d.size())) ? x.d[static_cast<size_t>(idx)] : '0';
    }
    return s;
}

std::string Group(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        // The comma depends on how many digits are still to come, which makes groups count from
        // the right: "1234567" gives "1,234,567".
        size_t left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// A value that rounds to zero prints without sign, as does negative zero.
std::string FormatFixed(const Digits& x, int decimals, bool group) {
    std::string ip = IntegerDigits(x);
    if (ip.empty()) ip = "0";
    if (group) ip = Group(ip);
    std::string out;
    if (x.negative && !x.d.empty()) out += '-';
    out += ip;
    if (decimals > 0) {
        out += '.';
        out += FractionDigits(x, decimals);
    }
    return out;
}

// Exponent form ("1.234568E+07", "1E-05") when the decimal exponent reaches maxDigits or falls below -4.
std::string FormatGeneral(const Digits& x, int maxDigits) {
    std::string out;
    if (x.negative && !x.d.empty()) out += '-';
    if (x.d.empty()) return out + "0";
    // The number of digits before the point. With a limit of 7, 12345678 has 8 and takes the
    // exponent form; 0.0001 has -3 and stays plain, while 0.00001 has -4 and becomes "1E-05".
    int digPos = x.scale;
    bool scientific = false;
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t idx = 0;
    if (digPos > 0) {
        // Places beyond the stored digits are trimmed zeros of a whole number, so they are written
        // back.
        for (int k = 0; k < digPos; ++k) out += idx < x.d.size() ? x.d[idx++] : '0';
    } else {
        out += '0';
    }
    if (idx < x.d.size() || digPos < 0) {
        out += '.';
        // Writes the zeros between the point and the first digit: 0.05 has position -1 and gets
        // one.
        for (; digPos < 0; ++digPos) out += '0';
        while (idx < x.d.size()) out += x.d[idx++];
    }
    if (scientific) {
        // The scale assumes a point before the first digit, the printed form has it after that
        // digit, so the exponent is one less.
        int e = x.scale - 1;
        out += 'E';
        out += e < 0 ? '-' : '+';
        int ae = e < 0 ? -e : e;
        // The exponent has at least two digits, and three when it needs them.
        if (ae < 10) out += '0';
        out += std::to_string(ae);
    }
    return out;
}

// ---- custom patterns ----

std::vector<std::string> SplitSections(std::string_view format) {
    // Starts with one section, so the result is never empty. Quotes and escapes are copied along
    // with the text, because Analyse and EmitSection interpret them again. From the third section
    // on, a semicolon is ordinary text.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
            sections.back() += c;
        } else if (c == '\\' && i + 1 < format.size()) {
            sections.back() += c;
            sections.back() += format[++i];
        } else if (c == '\'' || c == '"') {
            quote = c;
            sections.back() += c;
        } else if (c == ';' && sections.size() < 3) {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

struct Layout {
    int intPlaceholders = 0;
    // Counted from the leftmost "0" to the point, so a "#" to the right of it also forces a digit:
    // "#0##" needs at least 3.
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    // The position of the last "0" after the point: "0.0#0" always shows 3 places.
    int minFracDigits = 0;
    bool grouping = false;
    // Commas directly before the point, or at the end of the integer part when there is no point;
    // each divides the value by 1000.
    int scaleCommas = 0;
    int percents = 0;
    int permilles = 0;
};

// Measures a section without writing anything. It has to skip quoted and escaped characters just
// as EmitSection does, or placeholders would be counted that are later printed as text.
Layout Analyse(const std::string& s) {
    Layout l;
    bool inFrac = false;
    int firstZero = -1;
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '0' || c == '#') {
            if (inFrac) {
                ++l.fracPlaceholders;
                if (c == '0') l.minFracDigits = l.fracPlaceholders;
            } else {
                // What a comma means is known only from what follows it: with a digit placeholder
                // on both sides it turns on grouping, so "#,##0" groups, while the comma ending
                // "#,##0," scales.
                if (pendingCommas > 0 && l.intPlaceholders > 0) l.grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstZero < 0) firstZero = l.intPlaceholders;
                ++l.intPlaceholders;
            }
        } else if (c == ',' && !inFrac) {
            ++pendingCommas;
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            if (l.intPlaceholders > 0) l.scaleCommas = pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            ++l.percents;
        } else if (c == '\xE2' && i + 2 < s.size() && s[i + 1] == '\x80' && s[i + 2] == '\xB0') {
            ++l.permilles;
            // The per mille sign takes three bytes in UTF-8; the loop's own increment steps over
            // the third.
            i += 2;
        }
    }
    // Without a point, the commas still pending at the end of the section are the scaling ones.
    if (!inFrac && l.intPlaceholders > 0) l.scaleCommas = pendingCommas;
    l.minIntDigits = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
    return l;
}

std::string EmitSection(const std::string& s, const Layout& l, const Digits& x, bool sign) {
    // Expects a value already scaled and rounded to the section's places, since the digits are
    // only cut here.
    std::string intDigits = IntegerDigits(x);
    if (static_cast<int>(intDigits.size()) < l.minIntDigits)
        intDigits.insert(0, static_cast<size_t>(l.minIntDigits) - intDigits.size(), '0');
    std::string frac = FractionDigits(x, l.fracPlaceholders);
    size_t sig = frac.find_last_not_of('0');
    int fracSignificant = sig == std::string::npos ? 0 : static_cast<int>(sig) + 1;
    // Prints up to the last non-zero digit, but no fewer than the pattern forces: "0.0##" gives
    // "1.25" for 1.25 and "1.0" for 1.
    int fracPrinted = fracSignificant > l.minFracDigits ? fracSignificant : l.minFracDigits;

    std::string out;
    if (sign) out += '-';
    const int n = l.intPlaceholders;
    const int len = static_cast<int>(intDigits.size());
    // Positions count from the right, so the digit at position 3, 6 and so on is followed by a
    // comma.
    auto emitDigit = [&](int posFromRight) {
        out += intDigits[static_cast<size_t>(len - 1 - posFromRight)];
        if (l.grouping && posFromRight > 0 && posFromRight % 3 == 0) out += ',';
    };
    int intIndex = 0, fracIndex = 0;
    bool inFrac = false;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            else out += c;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < s.size()) out += s[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if ((c == '0' || c == '#') && !inFrac) {
            int pos = n - 1 - intIndex;
            // The first placeholder also writes the digits that have no placeholder of their own:
            // 1234 in "0" prints "123" here and then the "4".
            if (intIndex == 0)
                for (int p = len - 1; p > pos; --p) emitDigit(p);
            // A placeholder to the left of the number prints nothing. Required zeros were already
            // added to the digits, which is how "000" turns 7 into "007".
            if (pos < len) emitDigit(pos);
            ++intIndex;
        } else if ((c == '0' || c == '#') && inFrac) {
            if (fracIndex < fracPrinted) out += frac[static_cast<size_t>(fracIndex)];
            ++fracIndex;
        } else if (c == '.' && !inFrac) {
            inFrac = true;
            // A pattern such as ".00" has no integer placeholder, so the integer digits are
            // written just before the point: 12.5 gives "12.50" and 0.5 gives ".50".
            if (n == 0 && len > 0)
                for (int p = len - 1; p >= 0; --p) emitDigit(p);
            // The point appears only when a fraction digit follows it, so "0.##" prints 3 as "3".
            if (fracPrinted > 0) out += '.';
        } else if (c == ',' && !inFrac) {
            // grouping or scaling, never printed
        } else {
            // Percent and per mille signs are copied like other text; their effect on the value
            // was applied before this call.
            out += c;
        }
    }
    return out;
}

std::string FormatCustom(Digits x, std::string_view format) {
    std::vector<std::string> sections = SplitSections(format);
    const bool negative = x.negative && !x.d.empty();
    size_t index = 0;
    // A missing or empty section falls back to the first one, which then also carries the minus
    // for negative values.
    if (x.d.empty() && sections.size() >= 3 && !sections[2].empty()) index = 2;
    else if (negative && sections.size() >= 2 && !sections[1].empty()) index = 1;
    const std::string& section = sections[index];
    Layout l = Analyse(section);
    // "%" multiplies by 100, "‰" by 1000, and each scaling comma divides by 1000, before the rounding.
    if (!x.d.empty()) x.scale += 2 * l.percents + 3 * l.permilles - 3 * l.scaleCommas;
    // Rounding follows scaling, so that it acts on the places shown: 0.256 with "0%" moves to
    // scale 2, which is 25.6, and rounds to "26%".
    RoundAt(x, x.scale + l.fracPlaceholders);
    // A value that rounds to nothing takes the zero section; the negative section writes its own sign.
    if (x.d.empty() && index != 2 && sections.size() >= 3 && !sections[2].empty()) {
        // For example, -0.4 with "0;(0);none" picks the negative section first, rounds to zero and
        // then prints "none". The zero section is measured afresh because its placeholders differ.
        Layout zero = Analyse(sections[2]);
        return EmitSection(sections[2], zero, x, false);
    }
    bool sign = index == 0 && x.negative && !x.d.empty();
    return EmitSection(section, l, x, sign);
}

// ---- standard formats ----

struct Standard {
    char letter = 0;      // upper case; 0 for a custom pattern
    int precision = -1;   // -1 when none given
};

Standard ParseStandard(std::string_view format) {
    Standard s;
    if (format.empty()) {
        s.letter = 'G';
        return s;
    }
    char c = format[0];
    // A letter with at most two precision digits is a standard format; anything else is a custom pattern.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    // Letter is still 0 on these early returns, which is what sends the format to the custom path:
    // "N2" is standard, while "0.00" and "F123" are patterns.
    if (format.size() > 3) return s;
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return s;
        precision = precision * 10 + (format[i] - '0');
    }
    // The letter is folded to upper case for the switches; a caller that needs the original case,
    // as for hexadecimal, looks at the format itself.
    s.letter = static_cast<char>(c >= 'a' ? c - 32 : c);
    s.precision = format.size() > 1 ? precision : -1;
    return s;
}

void LogBadFormat(std::string_view format) {
    // Only reports. The callers then return the value's default text, so an unsupported format
    // still shows the number.
    Log::Error("NumberFormat: format string " + Log::Quote(format) + " is not supported");
}

std::string FormatInteger(int64_t value, int bits, std::string_view format) {
    // Negates in unsigned arithmetic, because the smallest 64-bit value has no positive
    // counterpart and negating it as signed would overflow.
    uint64_t mag = value < 0 ? 0ull - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    Digits x = FromMagnitude(mag, value < 0);
    Standard st = ParseStandard(format);
    if (st.letter == 0) return FormatCustom(x, format);
    int p = st.precision;
    switch (st.letter) {
        case 'D': {
            std::string digits = mag == 0 ? "0" : std::to_string(mag);
            // The precision counts digits without the sign: -5 with "D3" gives "-005".
            if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
            return (value < 0 ? "-" : "") + digits;
        }
        case 'X': {
            // A negative value prints its two's complement in the width of its own type.
            uint64_t u = static_cast<uint64_t>(value);
            // The value arrives widened to 64 bits, so a negative 32-bit number has its upper half
            // filled with ones. Masking makes -1 print as FFFFFFFF, not as sixteen F's.
            if (bits == 32) u &= 0xFFFFFFFFull;
            char buf[32];
            std::snprintf(buf, sizeof buf, format[0] == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(u));
            std::string digits = buf;
            if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<size_t>(p) - digits.size(), '0');
            return digits;
        }
        case 'N': return FormatFixed(x, p < 0 ? 2 : p, true);
        case 'F': return FormatFixed(x, p < 0 ? 2 : p, false);
        case 'G':
            // An integer's general text keeps all its digits: no exponent below 64 of them.
            if (p <= 0) return FormatGeneral(x, 64);
            // With a precision, the same number sets both the rounding and the exponent limit:
            // 12345 with "G2" gives "1.2E+04".
            RoundAt(x, p);
            return FormatGeneral(x, p);
        default:
            LogBadFormat(format);
            return FormatGeneral(x, 64);
    }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format, int digits) {
    // Special values have no digit form, so they leave before the format is even looked at.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const double v = static_cast<double>(value);
    Standard st = ParseStandard(format);
    if (st.letter == 0) return FormatCustom(Significant(v, digits), format);
    int p = st.precision;
    switch (st.letter) {
        case 'F':
        case 'N': {
            const int decimals = p < 0 ? 2 : p;
            Digits x = Significant(v, digits);
            // A second rounding on top of the cut to significant digits: 1.005 is first "1005"
            // with scale 1, and with two decimals the dropped 5 rounds it up to 1.01.
            RoundAt(x, x.scale + decimals);
            return FormatFixed(x, decimals, st.letter == 'N');
        }
        case 'G':
            // An explicit precision replaces the default cut, so "G17" can show more digits of a
            // double than the default text does.
            if (p > 0) return FormatGeneral(Significant(v, p), p);
            return FormatGeneral(Significant(v, digits), digits);
        case 'R': {
            // Only "R" keeps every digit needed to read the same value back.
            Digits x = Shortest(value);
            int len = static_cast<int>(x.d.size());
            // The limit grows with the digits needed, so a whole double such as 1234567890123456,
            // with 16 digits, is not pushed into exponent form.
            return FormatGeneral(x, len > digits ? len : digits);
        }
        default:
            LogBadFormat(format);
            return FormatGeneral(Significant(v, digits), digits);
    }
}

// ---- parsing ----

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    uint64_t mag = 0;
    // The negative range reaches one further than the positive one: for 32 bits the limit is
    // 2147483648 after a minus and 2147483647 otherwise.
    const uint64_t limit = negative ? static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1u
                                    : static_cast<uint64_t>(std::numeric_limits<T>::max());
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Checks before multiplying, so the accumulator never wraps. For 32 bits, 214748364
        // followed by 7 passes, while 8 gives (2147483647 - 8) / 10 = 214748363 and is refused.
        if (mag > (limit - digit) / 10) return std::nullopt;
        mag = mag * 10 + digit;
    }
    // Subtracting one before the conversion and once more after it reaches the smallest value
    // without a signed overflow. For "-0" the unsigned wrap turns into -1, and the result is still
    // 0.
    if (negative) return static_cast<T>(0 - static_cast<int64_t>(mag - 1) - 1);
    return static_cast<T>(mag);
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    text = TrimBlanks(text);
    // The runtime reads only the culture's own symbols, in their exact case: "infinity", "nan", "inf" or
    // "+Infinity" are malformed text, not special values.
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<T>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<T>::infinity();
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        // The sign is taken off here and applied at the end, since from_chars does not accept a
        // leading plus.
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // digits [, digits]* [. digits] [e [sign] digits]
    std::string clean;
    size_t i = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            clean += c;
            digits = true;
        } else if (c == ',' && digits) {
            // Commas are dropped once a digit has been seen, and their positions are not checked:
            // "1,2,3" reads as 123.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            digits = true;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." are read and "." is not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            expDigits = true;
        }
        // An exponent mark must be followed by at least one digit, so "1e" and "1e+" are refused.
        if (!expDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    T value{};
    // Reads straight into T, so a float is rounded once and not first to a double.
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The same error covers both directions, and the scale tells them apart: "1e400" has scale 401
    // and is refused, "1e-400" has scale -399 and becomes zero.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large for the type is refused, as the runtime's parse does; too small reads as zero.
        if (FromScientific(clean, false).scale > 0) return std::nullopt;
        value = T(0);
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    // The minus also applies to zero, so "-0" gives negative zero.
    return negative ? -value : value;
}

} // namespace

std::string NumberFormat::ToString(int32_t value) { return std::to_string(value); }

std::string NumberFormat::ToString(int64_t value) { return std::to_string(value); }

// An empty format selects the general form without a precision, which cuts a float to 7
// significant digits.
std::string NumberFormat::ToString(float value) { return Format(value, ""); }

std::string NumberFormat::ToString(double value) { return Format(value, ""); }

// The width matters only to hexadecimal output of negative values.
std::string NumberFormat::Format(int32_t value, std::string_view format) { return FormatInteger(value, 32, format); }

std::string NumberFormat::Format(int64_t value, std::string_view format) { return FormatInteger(value, 64, format); }

std::string NumberFormat::Format(float value, std::string_view format) {
    return FormatFloating(value, format, kFloatDigits);
}

std::string NumberFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, format, kDoubleDigits);
}

std::string NumberFormat::Format(const Decimal& value, std::string_view format) {
    // A decimal is already exact in base ten, so unlike the floating-point path nothing is cut
    // before the requested rounding.
    Digits x = FromDecimal(value);
    Standard st = ParseStandard(format);
    if (st.letter == 0) return FormatCustom(x, format);
    int p = st.precision;
    switch (st.letter) {
        case 'F':
        case 'N': {
            int decimals = p < 0 ? 2 : p;
            RoundAt(x, x.scale + decimals);
            return FormatFixed(x, decimals, st.letter == 'N');
        }
        case 'G':
            // The text comes from the decimal itself, because the digit form has lost its trailing
            // zeros.
            if (p <= 0) return value.ToString();
            RoundAt(x, p);
            return FormatGeneral(x, p);
        default:
            LogBadFormat(format);
            return value.ToString();
    }
}

std::optional<int32_t> NumberFormat::ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }

std::optional<int64_t> NumberFormat::ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<float> NumberFormat::ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<double> NumberFormat::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

// On failure the result keeps the value it had, so a caller can set a default beforehand; the
// other overloads follow the same rule.
bool NumberFormat::TryParse(std::string_view text, int32_t& result) {
    auto v = ParseInt32(text);
    if (v) result = *v;
    return v.has_value();
}

bool NumberFormat::TryParse(std::string_view text, int64_t& result) {
    auto v = ParseInt64(text);
    if (v) result = *v;
    return v.has_value();
}

bool NumberFormat::TryParse(std::string_view text, float& result) {
    auto v = ParseFloat(text);
    if (v) result = *v;
    return v.has_value();
}

bool NumberFormat::TryParse(std::string_view text, double& result) {
    auto v = ParseDouble(text);
    if (v) result = *v;
    return v.has_value();
}

} // namespace Engine
