#pragma once

#include "engine/core/Random.h"

#include <cstdint>

namespace Zandu {

/// The framework's own generator for the operations that must not touch the engine's shared stream
/// (shuffles, random texts, points on a sphere). One generator for the whole run, seeded from the system's
/// entropy, so two calls in the same instant never repeat each other's draws. Main thread only.
class FrameworkRandom {
public:
    /// The generator.
    static Engine::SystemRandom& Generator();
    /// Restarts the generator from a fixed seed (tests and tools that need a repeatable stream).
    static void Seed(int32_t seed);
};

} // namespace Zandu
