/*
 * Turns the 32-bit outputs of a small state into integers, floats, directions and rotations.
 * Seeding fills the four state words, and each later draw goes through NextUInt, which returns a
 * value and steps the state. Random forwards to one shared Rng built on first use, while
 * SystemRandom owns its own, so neither shifts the other's stream. Moving or skipping a draw
 * changes what a given seed yields from there on.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace Engine {

namespace {

// k must be 1 to 31, as a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// An integer in [0, span) from one 32-bit output (multiply-shift; bias at most span / 2^32).
uint32_t Below(uint32_t bits, uint64_t span) {
    // The 64-bit product cannot overflow while span is at most 2^32. With span 10, bits 0x80000000
    // give 5 and 0xFFFFFFFF gives 9.
    return static_cast<uint32_t>((static_cast<uint64_t>(bits) * span) >> 32);
}

constexpr float kTwoPi = 6.28318530717958647692f;

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

} // namespace

// ---- Rng ----

void Rng::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    m_state.s[0] = static_cast<uint32_t>(a);
    m_state.s[1] = static_cast<uint32_t>(a >> 32);
    m_state.s[2] = static_cast<uint32_t>(b);
    m_state.s[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state NextUInt would return 0 for ever, as its shifts, XORs and rotations
    // keep zeros zero.
    if ((m_state.s[0] | m_state.s[1] | m_state.s[2] | m_state.s[3]) == 0) m_state.s[0] = 1;
}

uint32_t Rng::NextUInt() {
    uint32_t* s = m_state.s;
    uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Rng::NextFloat01() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both exact results.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

double Rng::NextDouble() {
    // 27 + 26 bits fill the 53-bit precision of a double, so the largest result is 1 - 2^-53.
    uint64_t hi = NextUInt() >> 5;  // 27 bits
    uint64_t lo = NextUInt() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int32_t Rng::Range(int32_t a, int32_t b) {
    // Drawn before the comparison so that the stream moves by one step even when a == b.
    uint32_t bits = NextUInt();
    if (a == b) return a;
    if (a < b) {
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
        return static_cast<int32_t>(static_cast<int64_t>(a) + Below(bits, span));
    }
    // Mirror case: Range(5, 2) has span 3 and yields 5, 4 or 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a) - b);
    return static_cast<int32_t>(static_cast<int64_t>(a) - Below(bits, span));
}

float Rng::Range(float a, float b) {
    float t = NextFloat01();
    float r = a * (1.0f - t) + b * t;
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    // Rounding in the blend can land just outside the interval.
    if (r < lo) r = lo;
    if (r > hi) r = hi;
    return r;
}

void Rng::SetState(const State& state) {
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) {
        Seed(0);
        return;
    }
    m_state = state;
}

// ---- Random ----

Rng& Random::Generator() {
    static Rng generator(EntropySeed());
    return generator;
}

void Random::InitState(int32_t seed) { Generator().Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed))); }

Random::State Random::state() { return Generator().GetState(); }

void Random::state(const State& s) { Generator().SetState(s); }

int32_t Random::Range(int32_t a, int32_t b) { return Generator().Range(a, b); }

float Random::Range(float a, float b) { return Generator().Range(a, b); }

float Random::value() { return Generator().NextFloat01(); }

Vector2 Random::insideUnitCircle() {
    Rng& g = Generator();
    float angle = g.NextFloat01() * kTwoPi;
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the disc.
    float radius = std::sqrt(g.NextFloat01());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    Rng& g = Generator();
    // Equal slices of height cover equal areas of a sphere, so a uniform z does not crowd the
    // poles.
    float z = g.NextFloat01() * 2.0f - 1.0f;
    float angle = g.NextFloat01() * kTwoPi;
    float ring = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    // Volume grows with the cube: a draw of 0.125 gives radius 0.5, enclosing an eighth of the
    // ball.
    float radius = std::cbrt(Generator().NextFloat01());
    return direction * radius;
}

Quaternion Random::rotation() {
    // Uniform unit quaternion from three uniform numbers.
    Rng& g = Generator();
    float u1 = g.NextFloat01();
    float u2 = g.NextFloat01() * kTwoPi;
    float u3 = g.NextFloat01() * kTwoPi;
    // The squares of a and b add up to 1, so Normalize only has rounding error to remove.
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

// ---- SystemRandom ----

SystemRandom::SystemRandom() : m_rng(EntropySeed()) {}

// Sign-extends the seed where InitState zero-extends it, and the XOR makes the same number start a
// different stream here.
SystemRandom::SystemRandom(int32_t seed) : m_rng(static_cast<uint64_t>(static_cast<int64_t>(seed)) ^ 0x5DEECE66Dull) {}

int32_t SystemRandom::Next() { return static_cast<int32_t>(Below(m_rng.NextUInt(), 0x7FFFFFFFull)); }

int32_t SystemRandom::Next(int32_t maxValue) {
    uint32_t bits = m_rng.NextUInt();
    if (maxValue <= 0) return 0;
    return static_cast<int32_t>(Below(bits, static_cast<uint64_t>(maxValue)));
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue) {
    uint32_t bits = m_rng.NextUInt();
    if (maxValue <= minValue) return minValue;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    return static_cast<int32_t>(static_cast<int64_t>(minValue) + Below(bits, span));
}

double SystemRandom::NextDouble() { return m_rng.NextDouble(); }

// Dividing by 2^24 rather than 2^24 - 1 keeps 1 out: the top value is 16777215 / 16777216.
float SystemRandom::NextSingle() { return static_cast<float>(m_rng.NextUInt() >> 8) * (1.0f / 16777216.0f); }

} // namespace Engine
