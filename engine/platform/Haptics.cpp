/*
 * Keeps one counter per impact strength in a function-local array, which recording, reading and
 * resetting share.
 */
#include "engine/platform/Haptics.h"

namespace Engine {

std::array<int, 3>& Haptics::Counts() {
    static std::array<int, 3> counts{};
    return counts;
}

// A value cast from outside the enum, such as 3, would index past the array, so it is ignored.
void Haptics::Impact(HapticImpact strength) {
    const int i = static_cast<int>(strength);
    if (i < 0 || i > 2) return;
    ++Counts()[static_cast<std::size_t>(i)];
}

int Haptics::Count(HapticImpact strength) {
    const int i = static_cast<int>(strength);
    return i < 0 || i > 2 ? 0 : Counts()[static_cast<std::size_t>(i)];
}

int Haptics::TotalCount() {
    const auto& c = Counts();
    return c[0] + c[1] + c[2];
}

void Haptics::ResetRecord() { Counts() = {}; }

} // namespace Engine
