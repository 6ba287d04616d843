#pragma once

#include "framework/utilities/FrameworkRandom.h"

#include <span>
#include <utility>
#include <vector>

namespace Zandu {

/// In-place random reordering with the framework's own generator (never the engine's shared one).
class RandomExtension {
public:
    /// Fisher-Yates from the back: every order is equally likely. Lists and arrays alike (as a span).
    template <class T>
    static void Shuffle(std::span<T> list) {
        Engine::SystemRandom& rng = FrameworkRandom::Generator();
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = rng.Next(n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    /// Shuffles a list in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(std::span<T>(list));
    }
};

} // namespace Zandu
