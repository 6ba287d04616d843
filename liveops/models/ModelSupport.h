#pragma once

#include <cstdint>
#include <functional>

#include "framework/runtime/DateTime.h"

namespace LiveOps::Data {

/// Time, rounding and asset-size helpers shared by the save models.
///
/// A local timestamp is the device's local wall clock of "now" (server-based when known) written as whole
/// seconds since 1970-01-01 00:00 of that same wall clock: competitions and the weekly collection keep their
/// periods this way so that their days and weeks start at local midnight.
class ModelSupport {
public:
    // --- local time --------------------------------------------------------------------------------------
    /// Local now (server-based when known).
    static Zandu::DateTime LocalNow();
    /// Local now as a local timestamp (wall seconds).
    static int32_t LocalNowTimestamp();
    /// The local date-time of a local timestamp.
    static Zandu::DateTime FromLocalTimestamp(int64_t localTimestamp);
    /// The local timestamp of a wall-clock date-time.
    static int32_t ToLocalTimestamp(const Zandu::DateTime& wallClock);
    /// Real seconds from now until the local timestamp (negative once it has passed); across a
    /// daylight-saving change this differs from the plain wall-clock difference by the change.
    static int32_t SecondsUntilLocal(int32_t localTimestamp);

    // --- numbers -----------------------------------------------------------------------------------------
    /// `value` truncated towards 0 and clamped into the int range (0 for NaN).
    static int32_t TruncToInt(float value);
    /// `value` rounded to the nearest integer, halves to even, clamped into the int range (0 for NaN).
    static int32_t RoundToInt(double value);
    /// `a + b` clamped into the int range.
    static int32_t SaturatingAdd(int32_t a, int32_t b);

    // --- assets the models size their pools from ---------------------------------------------------------
    /// Number of collection items (positions of the asset look-ups' collection list).
    static int32_t CollectionItemCount();
    /// Number of avatar pictures of the asset look-ups.
    static int32_t AvatarCount();
    /// Number of avatar frames (the frame chooser's pictures) of the asset look-ups.
    static int32_t AvatarFrameCount();
    /// Replaces the three sizes (tests and tools); empty functions read the asset look-ups again.
    static void SetAssetCounts(std::function<int32_t()> collectionItems, std::function<int32_t()> avatars,
                               std::function<int32_t()> frames);
};

/// Gathers frame time into whole one-second ticks.
struct SecondTicker {
    /// Seconds gathered towards the next tick.
    float elapsed = 0.0f;
    /// Adds `deltaTime` (seconds) and answers how many whole seconds are now due (1.0 s taken off per tick,
    /// a tick being due once more than one second has gathered).
    int Gather(float deltaTime);
};

} // namespace LiveOps::Data
