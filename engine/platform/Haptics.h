#pragma once

#include <array>

namespace Engine {

/// Strength of a haptic impact.
enum class HapticImpact { Light = 0, Medium = 1, Heavy = 2 };

/// The device's vibration motor. A phone build would call the platform's impact feedback; a desktop has no
/// motor, so `Impact` only counts what was asked for, which tests read. Main thread only.
class Haptics {
public:
    /// Plays one impact of `strength` (nothing to feel on a desktop).
    static void Impact(HapticImpact strength);
    /// Impacts of `strength` asked for since the start or the last `ResetRecord`.
    static int Count(HapticImpact strength);
    /// Impacts of every strength asked for.
    static int TotalCount();
    /// Forgets the counts (tests).
    static void ResetRecord();

private:
    static std::array<int, 3>& Counts();
};

} // namespace Engine
