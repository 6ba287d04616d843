#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

/// A small seedable generator (xoshiro128**) with its own stream, deterministic on every platform.
/// Every draw below consumes a fixed number of 32-bit outputs, stated with it.
class Rng {
public:
    /// The generator's complete state; restoring it replays the same draws.
    struct State {
        /// The four state words (never all zero).
        uint32_t s[4] = {0, 0, 0, 0};
        friend bool operator==(const State&, const State&) = default;
    };

    /// A generator seeded with 0.
    Rng() { Seed(0); }
    /// A generator seeded with seed.
    explicit Rng(uint64_t seed) { Seed(seed); }

    /// Restarts the stream from seed (the state words come from SplitMix64 of seed).
    void Seed(uint64_t seed);
    /// The next 32 random bits (1 draw).
    uint32_t NextUInt();
    /// A float in [0, 1], both ends possible (1 draw).
    float NextFloat01();
    /// A double in [0, 1), 1 excluded (2 draws).
    double NextDouble();
    /// An integer in [a, b) for a < b, in (b, a] for a > b, and a when a == b (1 draw, also when a == b).
    int32_t Range(int32_t a, int32_t b);
    /// A float between a and b, both ends possible, in either order (1 draw).
    float Range(float a, float b);
    /// The current state.
    State GetState() const { return m_state; }
    /// Replaces the state (an all-zero state is replaced by the state of seed 0).
    void SetState(const State& state);

private:
    State m_state;
};

/// The engine's one shared random generator. Main thread only.
///
/// Contract: Range(int a, int b) lies in [a, b) and Range(a, a) = a; when a > b the first argument stays
/// reachable and the second never is, so the result lies in (b, a]. Range(float a, float b) and value lie in
/// the closed interval. Each draw consumes a fixed number of steps of the underlying stream (given per call),
/// so seeding with InitState and drawing in the same order always repeats the same results.
/// Until InitState is called the generator starts from a seed taken from the system at start-up.
class Random {
public:
    /// The saved state of the shared generator.
    using State = Rng::State;

    /// Re-seeds the shared generator.
    static void InitState(int32_t seed);
    /// The current state, for saving.
    static State state();
    /// Restores a saved state.
    static void state(const State& s);

    /// An integer in [a, b) (see the class comment for a >= b); 1 step.
    static int32_t Range(int32_t a, int32_t b);
    /// A float in [a, b], both ends possible; 1 step.
    static float Range(float a, float b);
    /// A float in [0, 1], both ends possible; 1 step.
    static float value();
    /// A uniform point inside or on the unit circle; 2 steps (angle, then radius).
    static Vector2 insideUnitCircle();
    /// A uniform point inside or on the unit sphere; 3 steps (two for the direction, one for the radius).
    static Vector3 insideUnitSphere();
    /// A uniform point on the unit sphere's surface; 2 steps.
    static Vector3 onUnitSphere();
    /// A uniformly distributed rotation; 3 steps.
    static Quaternion rotation();
    /// The same as rotation(); 3 steps.
    static Quaternion rotationUniform() { return rotation(); }

private:
    static Rng& Generator();
};

/// A seeded general-purpose generator (Next, Next(max), Next(min, max), NextDouble), for code that keeps
/// its own stream (opponent generation seeded from a stored seed, shuffles). Independent of the shared one.
class SystemRandom {
public:
    /// A generator seeded from the system's entropy source.
    SystemRandom();
    /// A generator seeded with seed (the same seed always gives the same sequence).
    explicit SystemRandom(int32_t seed);

    /// A non-negative integer in [0, INT32_MAX) (1 step).
    int32_t Next();
    /// An integer in [0, maxValue); 0 when maxValue <= 0 (1 step).
    int32_t Next(int32_t maxValue);
    /// An integer in [minValue, maxValue); minValue when maxValue <= minValue (1 step).
    int32_t Next(int32_t minValue, int32_t maxValue);
    /// A double in [0, 1) (2 steps).
    double NextDouble();
    /// A float in [0, 1) (1 step).
    float NextSingle();

private:
    Rng m_rng;
};

} // namespace Engine
