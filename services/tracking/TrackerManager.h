#pragma once

#include <cstdint>

/// The game's analytics hub. Until an analytics service is wired in, each event is one line of the log.
class TrackerManager {
public:
    /// A stage opens for play: the level-track start event with level = `stageIndex` + 1.
    static void TrackLoadLevel(int32_t stageIndex);
};
