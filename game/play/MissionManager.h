#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Random.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

/// Hands a stage's mission list to the mission HUD over its channel.
class MissionManager : public Engine::Cloneable<MissionManager, Engine::MonoBehaviour> {
public:
    /// The mission channel heard by the mission HUD.
    std::shared_ptr<ScriptableEventMissionSet> loadMissionEvent = std::make_shared<ScriptableEventMissionSet>("loadMission");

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
