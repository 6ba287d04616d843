/*
 * Seeding assigns over the one function-local generator, so references already handed out follow
 * the new stream.
 */
#include "framework/utilities/FrameworkRandom.h"

namespace Zandu {

Engine::SystemRandom& FrameworkRandom::Generator() {
    static Engine::SystemRandom generator;
    return generator;
}

void FrameworkRandom::Seed(int32_t seed) { Generator() = Engine::SystemRandom(seed); }

} // namespace Zandu
