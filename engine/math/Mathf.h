#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

/// Single-precision maths functions and constants with the engine's rounding and clamping rules.
struct Mathf {
    // ---- Constants ----
    /// The ratio of a circle's circumference to its diameter.
    static constexpr float PI = 3.14159265358979f;
    /// Degrees to radians: multiply an angle in degrees by this.
    static constexpr float Deg2Rad = PI / 180.0f;
    /// Radians to degrees: multiply an angle in radians by this.
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive single-precision value (a denormal).
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    /// Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // ---- Conversions to integers ----
    /// Converts a double to int32 as the x86 truncating conversion does: NaN and out-of-range values give INT32_MIN.
    static int32_t ToInt32(double value) {
        if (!(value >= -2147483648.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(value);
    }
    /// Rounds to the nearest integer, halves to even.
    static int32_t RoundToInt(float f) { return ToInt32(std::nearbyint(static_cast<double>(f))); }
    /// The largest integer not above f.
    static int32_t FloorToInt(float f) { return ToInt32(std::floor(static_cast<double>(f))); }
    /// The smallest integer not below f.
    static int32_t CeilToInt(float f) { return ToInt32(std::ceil(static_cast<double>(f))); }
    /// Rounds to the nearest whole value, halves to even.
    static float Round(float f) { return std::nearbyint(f); }
    /// Floor as a float.
    static float Floor(float f) { return std::floor(f); }
    /// Ceiling as a float.
    static float Ceil(float f) { return std::ceil(f); }

    // ---- Elementary functions ----
    /// Absolute value.
    static float Abs(float f) { return std::fabs(f); }
    /// Absolute value of an integer (INT32_MIN stays as it is).
    static int32_t Abs(int32_t v) { return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v; }
    /// Square root.
    static float Sqrt(float f) { return std::sqrt(f); }
    /// f raised to p.
    static float Pow(float f, float p) { return std::pow(f, p); }
    /// e raised to p.
    static float Exp(float p) { return std::exp(p); }
    /// Natural logarithm.
    static float Log(float f) { return std::log(f); }
    /// Logarithm in base p.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    /// Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    /// Sine of an angle in radians.
    static float Sin(float f) { return std::sin(f); }
    /// Cosine of an angle in radians.
    static float Cos(float f) { return std::cos(f); }
    /// Tangent of an angle in radians.
    static float Tan(float f) { return std::tan(f); }
    /// Arc sine, radians.
    static float Asin(float f) { return std::asin(f); }
    /// Arc cosine, radians.
    static float Acos(float f) { return std::acos(f); }
    /// Arc tangent, radians.
    static float Atan(float f) { return std::atan(f); }
    /// Angle of (x, y) in radians, in (-PI, PI].
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    /// 1 for f >= 0 (zero included), otherwise -1.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// The smaller of two values.
    static float Min(float a, float b) { return a < b ? a : b; }
    /// The larger of two values.
    static float Max(float a, float b) { return a > b ? a : b; }
    /// The smaller of two integers.
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    /// The larger of two integers.
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }

    // ---- Clamping and interpolation ----
    /// value limited to [min, max].
    static float Clamp(float value, float min, float max) {
        if (value < min) value = min;
        else if (value > max) value = max;
        return value;
    }
    /// Integer value limited to [min, max].
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) {
        if (value < min) value = min;
        else if (value > max) value = max;
        return value;
    }
    /// value limited to [0, 1].
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// a + (b - a) * t with t clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// a + (b - a) * t, t not clamped.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Lerp between angles in degrees along the shortest way round.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value) {
        if (a != b) return Clamp01((value - a) / (b - a));
        return 0.0f;
    }
    /// current moved toward target by at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// Angle in degrees moved toward target by at most maxDelta degrees, the shortest way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        target = current + delta;
        return MoveTowards(current, target, maxDelta);
    }
    /// Hermite interpolation between from and to, t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring toward target; currentVelocity is carried between calls (units per second).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);
    /// SmoothDamp without a speed limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    /// True when a and b differ by less than a millionth of the larger magnitude (or 8 epsilons near zero).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
    /// t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// t bounced back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    /// Shortest signed difference from current to target in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// True when value is a power of two.
    static bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
    /// The smallest power of two not below value (value >= 1).
    static int32_t NextPowerOfTwo(int32_t value);
    /// The power of two nearest to value.
    static int32_t ClosestPowerOfTwo(int32_t value);
};

} // namespace Engine
