/*
 * Implements a decimal number held as a 96-bit coefficient, a sign and a count of decimal places.
 * Operations widen the coefficients to 256-bit integers, work on magnitudes there and settle the
 * sign separately. Results that may not fit go through `Pack`, which gives up decimal places until
 * the coefficient fits 96 bits and fails when none are left. The Try functions report that failure
 * as false, and the operators turn it into exceptions.
 */
#include "engine/math/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Engine {

namespace {

// Unsigned 256-bit integer on 32-bit limbs (portable to 32-bit targets), little-endian.
struct Big {
    // w[0] is the least significant limb.
    uint32_t w[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    static Big Of(uint32_t lo, uint32_t mid, uint32_t hi) {
        Big b;
        b.w[0] = lo;
        b.w[1] = mid;
        b.w[2] = hi;
        return b;
    }
    bool IsZero() const {
        for (uint32_t x : w)
            if (x) return false;
        return true;
    }
    bool Fits96() const {
        for (int i = 3; i < 8; ++i)
            if (w[i]) return false;
        return true;
    }
    bool IsOdd() const { return (w[0] & 1u) != 0; }
    // this = this * m + add; returns false when the result leaves 256 bits.
    bool MulAdd(uint32_t m, uint32_t add) {
        uint64_t carry = add;
        for (uint32_t& x : w) {
            // A 32-bit product plus a 32-bit carry always fits in 64 bits.
            uint64_t t = static_cast<uint64_t>(x) * m + carry;
            x = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        return carry == 0;
    }
    // this /= d; returns the remainder.
    uint32_t DivSmall(uint32_t d) {
        uint64_t rem = 0;
        // Schoolbook division from the top limb down. The remainder stays below `d`, so each
        // partial quotient fits one limb; `d` must not be zero.
        for (int i = 7; i >= 0; --i) {
            uint64_t cur = (rem << 32) | w[i];
            w[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint32_t>(rem);
    }
    void Increment() {
        // The carry moves on only while a limb wraps round to zero.
        for (uint32_t& x : w)
            if (++x != 0) break;
    }
    int HighestBit() const {
        for (int i = 7; i >= 0; --i)
            if (w[i])
                for (int b = 31; b >= 0; --b)
                    if (w[i] & (1u << b)) return i * 32 + b;
        // Zero has no set bit; the -1 makes the bit loop in `DivMod` run no rounds.
        return -1;
    }
    bool Bit(int n) const { return (w[n / 32] >> (n % 32)) & 1u; }
    void ShiftLeft1() {
        for (int i = 7; i > 0; --i) w[i] = (w[i] << 1) | (w[i - 1] >> 31);
        w[0] <<= 1;
    }
};

int Cmp(const Big& a, const Big& b) {
    for (int i = 7; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

Big Add(const Big& a, const Big& b) {
    Big r;
    uint64_t carry = 0;
    for (int i = 0; i < 8; ++i) {
        uint64_t t = static_cast<uint64_t>(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    // The last carry is dropped. Aligned operands stay below 2^190 (96 bits times at most 10^28),
    // so their sum is far from the top.
    return r;
}

// a - b for a >= b.
Big Sub(const Big& a, const Big& b) {
    Big r;
    int64_t borrow = 0;
    for (int i = 0; i < 8; ++i) {
        int64_t t = static_cast<int64_t>(a.w[i]) - b.w[i] - borrow;
        // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF and
        // carries a borrow of 1.
        borrow = t < 0 ? 1 : 0;
        r.w[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
    return r;
}

// Product of two values below 2^128.
Big Mul(const Big& a, const Big& b) {
    Big r;
    for (int i = 0; i < 4; ++i) {
        uint64_t carry = 0;
        for (int j = 0; j < 4; ++j) {
            // Cannot overflow: the largest product plus two largest limbs is exactly 2^64 - 1.
            uint64_t t = static_cast<uint64_t>(a.w[i]) * b.w[j] + r.w[i + j] + carry;
            r.w[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // Plain assignment is enough, since earlier rows reached only up to limb i + 3.
        r.w[i + 4] = static_cast<uint32_t>(carry);
    }
    return r;
}

bool Fits64(const Big& b) {
    for (int i = 2; i < 8; ++i)
        if (b.w[i]) return false;
    return true;
}

// Long division; b must not be zero. Divisors and dividends of the common sizes take machine division.
void DivMod(const Big& a, const Big& b, Big& q, Big& r) {
    if (Fits64(a) && Fits64(b)) {
        uint64_t x = (static_cast<uint64_t>(a.w[1]) << 32) | a.w[0];
        uint64_t y = (static_cast<uint64_t>(b.w[1]) << 32) | b.w[0];
        uint64_t qq = x / y, rr = x % y;
        q = Big::Of(static_cast<uint32_t>(qq), static_cast<uint32_t>(qq >> 32), 0);
        r = Big::Of(static_cast<uint32_t>(rr), static_cast<uint32_t>(rr >> 32), 0);
        return;
    }
    bool small = true;
    for (int i = 1; i < 8; ++i)
        if (b.w[i]) small = false;
    if (small) {
        // `q` and `r` are written while `a` and `b` are still needed, here and below, so the
        // outputs must be different objects from the inputs.
        q = a;
        r = Big::Of(q.DivSmall(b.w[0]), 0, 0);
        return;
    }
    q = Big();
    r = Big();
    // Binary long division. `r` is below `b` before each shift, so it is below 2b afterwards and
    // one subtraction restores the rule.
    for (int i = a.HighestBit(); i >= 0; --i) {
        r.ShiftLeft1();
        if (a.Bit(i)) r.w[0] |= 1u;
        if (Cmp(r, b) >= 0) {
            r = Sub(r, b);
            q.w[i / 32] |= 1u << (i % 32);
        }
    }
}

bool MulPow10(Big& b, int n) {
    // 10^9 is the largest power of ten that fits a 32-bit limb. For n = 12 this runs once and
    // small[3] supplies the remaining 1000.
    for (; n >= 9; n -= 9)
        if (!b.MulAdd(1000000000u, 0)) return false;
    static const uint32_t small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    return n <= 0 || b.MulAdd(small[n], 0);
}

// These modes act on magnitudes without a sign, so callers choose between `Up` and `Truncate`
// according to the sign.
enum class RoundMode { HalfEven, HalfAway, Truncate, Up };

// b / 10^k rounded by mode (Up: any remainder rounds away from zero).
Big DivPow10(Big b, int k, RoundMode mode) {
    uint32_t last = 0;
    bool sticky = false;
    for (int i = 0; i < k; ++i) {
        // `last` ends as the highest dropped digit, and `sticky` tells whether anything below it
        // was nonzero. Dropping three digits under HalfEven, 2500 is a tie and stays 2, while 2501
        // is above the half and becomes 3.
        if (last) sticky = true;
        last = b.DivSmall(10);
    }
    bool up = false;
    switch (mode) {
        case RoundMode::HalfEven: up = last > 5 || (last == 5 && (sticky || b.IsOdd())); break;
        case RoundMode::HalfAway: up = last >= 5; break;
        case RoundMode::Truncate: up = false; break;
        case RoundMode::Up: up = last != 0 || sticky; break;
    }
    if (up) b.Increment();
    return b;
}

std::string Digits(Big b) {
    if (b.IsZero()) return "0";
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = end;
    while (!b.IsZero()) {
        uint32_t chunk = b.DivSmall(1000000000u);
        // Each chunk writes all nine digits, inner zeros included; the zeros this puts in front of
        // the number are stripped afterwards.
        for (int i = 0; i < 9; ++i) {
            *--p = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    while (p < end - 1 && *p == '0') ++p;
    return std::string(p, end);
}

} // namespace

// Builds a decimal from an exact magnitude at a scale, rounding (halves to even) to at most 28 places and
// into 96 bits; false when even scale 0 does not fit.
static bool Pack(const Big& mag, int scale, bool negative, Decimal& out) {
    int k = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0;
    Big r = DivPow10(mag, k, RoundMode::HalfEven);
    // Also catches a rounding that carried the coefficient up to 2^96.
    while (!r.Fits96()) {
        if (scale - k <= 0) return false;
        ++k;
        // Starts again from the exact magnitude instead of shortening `r`, which would round
        // twice: 146 less two digits is 1, but going through 15 would give 2.
        r = DivPow10(mag, k, RoundMode::HalfEven);
    }
    out = Decimal::FromParts(r.w[0], r.w[1], r.w[2], negative, scale - k);
    return true;
}

static Big MagOf(const Decimal& d) { return Big::Of(d.Lo(), d.Mid(), d.Hi()); }

Decimal Decimal::FromUInt64(uint64_t value) {
    return FromParts(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32), 0, false, 0);
}

Decimal Decimal::FromParts(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
    Decimal d;
    d.m_lo = lo;
    d.m_mid = mid;
    d.m_hi = hi;
    d.m_negative = negative;
    // An out-of-range scale is clamped without notice and the coefficient is kept, which changes
    // the value; callers must pass 0 to `MaxScale`.
    d.m_scale = static_cast<uint8_t>(scale < 0 ? 0 : (scale > MaxScale ? MaxScale : scale));
    return d;
}

// ---- floating point ----

static std::optional<Decimal> FromFloating(double value, int significant) {
    if (!std::isfinite(value)) return std::nullopt;
    double a = std::fabs(value);
    // The literal is 2^96 - 1, which a double can only hold as 2^96, so values from there up are
    // refused.
    if (a >= 79228162514264337593543950335.0) return std::nullopt;
    // Anything smaller than the last decimal place becomes plain zero, not a failure.
    if (a < 1e-28) return Decimal();
    char buf[64];
    // Printing to a fixed number of significant digits removes binary noise. With 15 digits, 0.1
    // prints as 1.00000000000000e-01, giving the coefficient 10^14 and the exponent -1.
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, a);
    // buf: d.ddddde±XX
    std::string digits;
    // Takes digits only, so it does not matter which decimal separator the locale prints.
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exponent = std::atoi(p + 1);
    Big mag;
    for (char c : digits) mag.MulAdd(10, static_cast<uint32_t>(c - '0'));
    // For 0.1 this is 14 + 1 = 15, and 10^14 at scale 15 is 0.1 again. For 1e20 it is 14 - 20 =
    // -6, so the coefficient is multiplied by 10^6 instead.
    int scale = (significant - 1) - exponent;
    if (scale < 0) {
        MulPow10(mag, -scale);
        scale = 0;
    }
    Decimal out;
    if (!Pack(mag, scale, value < 0, out)) return std::nullopt;
    // Drop trailing zeros.
    Big m = MagOf(out);
    int s = out.Scale();
    while (s > 0) {
        // Divides a copy, so that `m` survives when the digit removed turns out not to be zero.
        Big t = m;
        if (t.DivSmall(10) != 0) break;
        m = t;
        --s;
    }
    return Decimal::FromParts(m.w[0], m.w[1], m.w[2], value < 0, s);
}

std::optional<Decimal> Decimal::TryFromDouble(double value) { return FromFloating(value, 15); }

// Seven digits undo the widening: 0.1f is 0.100000001490116 as a double and comes back as 0.1.
std::optional<Decimal> Decimal::TryFromFloat(float value) { return FromFloating(static_cast<double>(value), 7); }

Decimal Decimal::FromDouble(double value) {
    auto d = TryFromDouble(value);
    if (!d) throw OverflowError("Value was either too large or too small for a Decimal.");
    return *d;
}

Decimal Decimal::FromFloat(float value) {
    auto d = TryFromFloat(value);
    if (!d) throw OverflowError("Value was either too large or too small for a Decimal.");
    return *d;
}

double Decimal::ToDouble() const {
    // Exact coefficient over an exact power of ten: one correctly rounded division.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    uint64_t coefficient = (static_cast<uint64_t>(m_mid) << 32) | m_lo;
    // Integers up to 2^53 and powers of ten up to 10^22 are exact in a double, so the division is
    // the only step that rounds. Other values take the text route below.
    if (m_hi == 0 && coefficient <= (1ull << 53) && m_scale <= 22) {
        double v = static_cast<double>(coefficient) / kPow10[m_scale];
        return IsNegative() ? -v : v;
    }
    std::string text = (IsNegative() ? "-" : "") + CoefficientDigits() + "e-" + std::to_string(m_scale);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

float Decimal::ToFloat() const {
    std::string text = (IsNegative() ? "-" : "") + CoefficientDigits() + "e-" + std::to_string(m_scale);
    float v = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::optional<int64_t> Decimal::ToInt64() const {
    // The fraction is cut toward zero, so -2.7 gives -2.
    Big t = DivPow10(MagOf(*this), m_scale, RoundMode::Truncate);
    for (int i = 2; i < 8; ++i)
        if (t.w[i]) return std::nullopt;
    uint64_t u = (static_cast<uint64_t>(t.w[1]) << 32) | t.w[0];
    if (IsNegative()) {
        // The negative side reaches one further than the positive, to 2^63.
        if (u > 9223372036854775808ull) return std::nullopt;
        // Negates in unsigned arithmetic, because negating the lowest int64_t as a signed value
        // would overflow.
        return static_cast<int64_t>(0ull - u);
    }
    if (u > 9223372036854775807ull) return std::nullopt;
    return static_cast<int64_t>(u);
}

// ---- text ----

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // Accepts surrounding blanks, one optional sign, digits with commas, and an optional point
    // with more digits. Exponents are not accepted.
    size_t i = 0, n = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < n && blank(text[i])) ++i;
    while (n > i && blank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string intDigits, fracDigits;
    bool any = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            intDigits += c;
            any = true;
        } else if (c == ',' && any) {
            // Commas are skipped without checking the grouping, once a digit has been seen.
            continue;
        } else {
            break;
        }
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            fracDigits += text[i];
            any = true;
        }
    }
    // A digit on either side of the point is enough: "5." and ".5" pass, a lone "." does not. Any
    // leftover character fails the parse.
    if (!any || i != n) return std::nullopt;
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? "" : intDigits.substr(nz);
    // 2^96 - 1 has 29 digits, so a longer whole part cannot fit; leading zeros were removed first
    // so that they do not count.
    if (intDigits.size() > 29) return std::nullopt;
    if (fracDigits.size() > 29) {
        // `Pack` keeps at most 28 places, so the 29th digit decides the rounding and later ones
        // matter only as zero or not. A single 1 stands in for them, so that a 5 followed by
        // something is not taken for a tie. This also bounds the number of digits that go into
        // `mag`.
        bool sticky = fracDigits.find_first_not_of('0', 29) != std::string::npos;
        fracDigits.resize(29);
        if (sticky) fracDigits += '1';
    }
    Big mag;
    for (char c : intDigits) mag.MulAdd(10, static_cast<uint32_t>(c - '0'));
    for (char c : fracDigits) mag.MulAdd(10, static_cast<uint32_t>(c - '0'));
    Decimal out;
    if (!Pack(mag, static_cast<int>(fracDigits.size()), negative, out)) return std::nullopt;
    return out;
}

std::string Decimal::CoefficientDigits() const { return Digits(MagOf(*this)); }

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits();
    if (m_scale > 0) {
        // Pads so that a digit stands before the point: coefficient 5 at scale 3 becomes 0005,
        // then 0.005. Trailing zeros are kept, so 1.50 prints as 1.50.
        if (digits.size() <= m_scale) digits.insert(0, m_scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - m_scale, ".");
    }
    return IsNegative() ? "-" + digits : digits;
}

// ---- arithmetic ----

static void Align(const Decimal& a, const Decimal& b, Big& ma, Big& mb, int& scale) {
    // Brings both operands to the larger scale: 1.5 and 0.25 become 150 and 25 at scale 2. The
    // results of `MulPow10` can be ignored, since 96 bits times 10^28 fits well within 256.
    scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    ma = MagOf(a);
    mb = MagOf(b);
    MulPow10(ma, scale - a.Scale());
    MulPow10(mb, scale - b.Scale());
}

static bool AddSigned(const Decimal& a, const Decimal& b, bool negateB, Decimal& result) {
    Big ma, mb;
    int scale;
    Align(a, b, ma, mb, scale);
    bool na = a.IsNegative();
    // Subtraction is addition with b's sign flipped, except that a zero must not turn negative.
    bool nb = b.IsNegative() != negateB && !b.IsZero();
    Big mag;
    bool negative;
    if (na == nb) {
        mag = Add(ma, mb);
        negative = na;
    } else if (Cmp(ma, mb) >= 0) {
        // `Sub` requires its first argument to be the larger, so the magnitudes are compared first
        // and the result takes the sign of the larger one.
        mag = Sub(ma, mb);
        negative = na;
    } else {
        mag = Sub(mb, ma);
        negative = nb;
    }
    if (mag.IsZero()) negative = false;
    return Pack(mag, scale, negative, result);
}

bool Decimal::TryAdd(const Decimal& a, const Decimal& b, Decimal& result) { return AddSigned(a, b, false, result); }

bool Decimal::TrySubtract(const Decimal& a, const Decimal& b, Decimal& result) {
    return AddSigned(a, b, true, result);
}

bool Decimal::TryMultiply(const Decimal& a, const Decimal& b, Decimal& result) {
    // The exact product stays below 2^192; its scale can reach 56, and `Pack` rounds it back.
    Big mag = Mul(MagOf(a), MagOf(b));
    bool negative = a.IsNegative() != b.IsNegative() && !mag.IsZero();
    return Pack(mag, a.Scale() + b.Scale(), negative, result);
}

bool Decimal::TryDivide(const Decimal& a, const Decimal& b, Decimal& result) {
    if (b.IsZero()) return false;
    Big ma = MagOf(a), mb = MagOf(b);
    bool negative = a.IsNegative() != b.IsNegative();
    // May be negative. For 6 / 0.25 the coefficients are 6 and 25 and the scale is -2; the two
    // digits produced below turn quotient 0 into 24 at scale 0.
    int scale = a.Scale() - b.Scale();
    if (ma.IsZero()) {
        result = FromParts(0, 0, 0, false, scale < 0 ? 0 : scale);
        return true;
    }
    Big q, r;
    DivMod(ma, mb, q, r);
    auto nextDigit = [&](Big& quotient, Big& rem) {
        // The remainder is below the divisor, so ten times it yields exactly one decimal digit.
        rem.MulAdd(10, 0);
        Big d, rr;
        DivMod(rem, mb, d, rr);
        quotient.MulAdd(10, d.w[0]);
        rem = rr;
    };
    while (scale < 0) {
        nextDigit(q, r);
        ++scale;
        // These digits belong to the whole part, so running out of room here is an overflow, not a
        // loss of precision.
        if (!q.Fits96()) return false;
    }
    while (!r.IsZero() && scale < MaxScale) {
        // Works on copies, so that a digit that no longer fits is discarded and the last good
        // quotient and its remainder stay for rounding.
        Big q2 = q, r2 = r;
        nextDigit(q2, r2);
        if (!q2.Fits96()) break;
        q = q2;
        r = r2;
        ++scale;
    }
    if (!r.IsZero()) {
        Big twice = r;
        twice.MulAdd(2, 0);
        // Comparing twice the remainder with the divisor tells whether the rest is above, at or
        // below half. 2 / 3 stops at remainder 2, and 4 > 3 turns the last 6 into 7.
        int c = Cmp(twice, mb);
        if (c > 0 || (c == 0 && q.IsOdd())) q.Increment();
    }
    // The increment may have carried past 96 bits, in which case `Pack` gives up one more place.
    return Pack(q, scale, negative && !q.IsZero(), result);
}

bool Decimal::TryScaleByPow10(const Decimal& d, int exponent, Decimal& result) {
    int scale = d.Scale();
    if (exponent <= 0) {
        // Widened because subtracting a very negative exponent would overflow an int.
        int64_t target = static_cast<int64_t>(scale) - exponent;
        if (target <= MaxScale) {
            // Only the point moves: 1.5 with exponent -2 goes from scale 1 to 3 and is 0.015, with
            // no digit lost.
            result = FromParts(d.Lo(), d.Mid(), d.Hi(), d.IsNegative(), static_cast<int>(target));
            return true;
        }
        int drop = static_cast<int>(target > 200 ? 200 : target) - MaxScale;  // beyond, every digit is gone
        Big q = DivPow10(MagOf(d), drop > 60 ? 60 : drop, RoundMode::HalfEven);
        // The coefficient has at most 29 digits, so nothing is left after dropping more than 60.
        if (drop > 60) q = Big();
        result = FromParts(q.w[0], q.w[1], q.w[2], d.IsNegative() && !q.IsZero(), MaxScale);
        return true;
    }
    if (exponent <= scale) {
        result = FromParts(d.Lo(), d.Mid(), d.Hi(), d.IsNegative(), scale - exponent);
        return true;
    }
    // A nonzero coefficient times 10^30 or more exceeds 96 bits, while zero stays zero at any
    // exponent.
    if (exponent - scale > 29) return d.IsZero() ? (result = Decimal(), true) : false;
    Big mag = MagOf(d);
    MulPow10(mag, exponent - scale);
    return Pack(mag, 0, d.IsNegative(), result);
}

bool Decimal::TryRemainder(const Decimal& a, const Decimal& b, Decimal& result) {
    if (b.IsZero()) return false;
    Big ma, mb;
    int scale;
    Align(a, b, ma, mb, scale);
    Big q, r;
    DivMod(ma, mb, q, r);
    // The sign follows the dividend, so -7 % 3 is -1. The remainder is at most `ma` and below
    // `mb`, and one of those was not scaled up, so it fits 96 bits.
    return Pack(r, scale, a.IsNegative() && !r.IsZero(), result);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!Decimal::TryAdd(a, b, r)) throw OverflowError("Value was either too large or too small for a Decimal.");
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!Decimal::TrySubtract(a, b, r)) throw OverflowError("Value was either too large or too small for a Decimal.");
    return r;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r;
    if (!Decimal::TryMultiply(a, b, r)) throw OverflowError("Value was either too large or too small for a Decimal.");
    return r;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    // `TryDivide` returns false for a zero divisor too; testing here first keeps that case apart
    // from overflow.
    if (b.IsZero()) throw DivideByZeroError("Attempted to divide by zero.");
    Decimal r;
    if (!Decimal::TryDivide(a, b, r)) throw OverflowError("Value was either too large or too small for a Decimal.");
    return r;
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivideByZeroError("Attempted to divide by zero.");
    Decimal r;
    // The result needs no check: the zero divisor was handled above and a remainder always fits.
    Decimal::TryRemainder(a, b, r);
    return r;
}

// ---- rounding and comparison ----

Decimal Decimal::Round(const Decimal& d, int decimals, Midpoint mode) {
    if (decimals < 0) decimals = 0;
    // Values that already have few enough places come back as they are, without added zeros.
    if (d.Scale() <= decimals) return d;
    Big q = DivPow10(MagOf(d), d.Scale() - decimals,
                     mode == Midpoint::ToEven ? RoundMode::HalfEven : RoundMode::HalfAway);
    return FromParts(q.w[0], q.w[1], q.w[2], d.IsNegative() && !q.IsZero(), decimals);
}

Decimal Decimal::Truncate(const Decimal& d) {
    Big q = DivPow10(MagOf(d), d.Scale(), RoundMode::Truncate);
    return FromParts(q.w[0], q.w[1], q.w[2], d.IsNegative() && !q.IsZero(), 0);
}

Decimal Decimal::Floor(const Decimal& d) {
    // For a negative number, rounding down means a larger magnitude: -1.2 becomes -2.
    Big q = DivPow10(MagOf(d), d.Scale(), d.IsNegative() ? RoundMode::Up : RoundMode::Truncate);
    return FromParts(q.w[0], q.w[1], q.w[2], d.IsNegative() && !q.IsZero(), 0);
}

Decimal Decimal::Ceiling(const Decimal& d) {
    Big q = DivPow10(MagOf(d), d.Scale(), d.IsNegative() ? RoundMode::Truncate : RoundMode::Up);
    // -0.5 truncates to zero, and the sign is dropped with it.
    return FromParts(q.w[0], q.w[1], q.w[2], d.IsNegative() && !q.IsZero(), 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    bool na = a.IsNegative(), nb = b.IsNegative();
    if (na != nb) return na ? -1 : 1;
    Big ma, mb;
    int scale;
    // Aligning makes the comparison one of values, so 1.0 and 1.00 are equal.
    Align(a, b, ma, mb, scale);
    int c = Cmp(ma, mb);
    // Between two negatives the larger magnitude is the smaller number: -2 against -1.5 compares
    // 20 with 15 and returns -1.
    return na ? -c : c;
}

} // namespace Engine
