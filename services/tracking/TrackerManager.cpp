/*
 * Logs a level start, widening the stage index to 64 bits before adding one so it cannot overflow.
 */
#include "services/tracking/TrackerManager.h"

#include <string>

#include "engine/log/Log.h"

void TrackerManager::TrackLoadLevel(int32_t stageIndex) {
    Engine::Log::Info("Analytics: Feature_LEVEL_TRACK is_view_ads=_0 action_name=_start action_type=_start level=" +
                      std::to_string(static_cast<int64_t>(stageIndex) + 1));
}
