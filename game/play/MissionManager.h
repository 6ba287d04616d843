#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Random.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

/// Hands a stage's mission list to the mission HUD over its channel, and holds the one rule of when missions
/// are done, which the hole (it ends the stage), the HUD and the autopilot all follow.
class MissionManager : public Engine::Cloneable<MissionManager, Engine::MonoBehaviour> {
public:
    /// Whether `mission` is done: nothing of it is left to swallow. A count of 0 or less is done from the start.
    static bool IsDone(const RecipeItem& mission) { return mission.Count < 1; }
    /// Whether every mission of `missions` is done; an empty list is done.
    static bool AllDone(const std::vector<RecipeItem>& missions) {
        return std::all_of(missions.begin(), missions.end(), [](const RecipeItem& m) { return IsDone(m); });
    }

    /// The mission channel heard by the mission HUD.
    std::shared_ptr<ScriptableEventMissionSet> loadMissionEvent = std::make_shared<ScriptableEventMissionSet>("loadMission");

    /// Whether a mission list hears the mission channel (it then declares the win itself).
    bool HasMissionList() const { return loadMissionEvent && loadMissionEvent->listenerCount() > 0; }

    /// Raises a new mission set holding the same entries (the caller's list is not shared).
    void LoadMission(const std::vector<RecipeItem>& missions) {
        MissionSet set;
        set.missions = missions;
        if (loadMissionEvent) loadMissionEvent->Raise(set);
    }

    /// Shuffles `list` in place: for each i, swap with j drawn from [i, last].
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const int j = Engine::Random::Range(i, static_cast<int>(list.size()));
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

} // namespace Quenza::Gulmora
