#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Fendrel::Runtime::Ultils {

/// In-place shuffles drawn from the engine's shared random generator (unlike Zandu::RandomExtension, which
/// keeps to the framework's own generator).
class RandomExtension {
public:
    /// Fisher-Yates from the back: k uniform in [0, n), then n - 1 and k swap; 0 or 1 elements stay as they are.
    template <class T>
    static void Shuffle(std::span<T> list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
    /// Shuffles a list in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) { Shuffle(std::span<T>(list)); }
};

} // namespace Fendrel::Runtime::Ultils
