#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Task.h"
#include "game/play/StageRecords.h"

namespace Quenza::Gulmora {

class Player;
class Stage;
class StagePlayState;

/// Builds the scene content of one stage: the stage from its template (baked from the level), then the hole
/// at the level's spawn point; reports the three to the stage flow and marks itself loaded. Destroys it again.
class StageLoader : public Engine::Cloneable<StageLoader, Engine::MonoBehaviour> {
public:
    /// Makes the hole's object (its children carry the `Player`, with the rigid body on the same object).
    std::function<Engine::GameObject*()> playerPrefab;
    /// Parent of the stage.
    Engine::Ref<Engine::Transform> stageContainer;
    /// Makes the stage's object (carrying a `Stage`) under the given parent.
    std::function<Stage*(Engine::Transform*)> stagePrototype;
    /// The running stage as the stage flow answers for it; handed to each stage built (and on to its edibles).
    std::shared_ptr<StagePlayState> playState;
    /// Called with (missions, stage, hole) once both are built.
    std::function<void(const std::vector<RecipeItem>&, Stage*, Player*)> onStageLoaded;
    /// Called with the error text when a build fails (the loading screen stops waiting).
    std::function<void(const std::string&)> onStageLoadFailed;
    bool loaded = false;                 ///< the last build finished
    bool failed = false;                 ///< the last build failed
    std::string lastError;               ///< why it failed
    Engine::Ref<Player> spawnedPlayer;   ///< the hole of the last build
    Engine::Ref<Stage> spawnedLevel;     ///< the stage of the last build

    /// The build; a failure ends it failed after logging, with `failed` set and `onStageLoadFailed` called.
    Engine::Task<> OnStageAssetLoadedAsync(std::shared_ptr<LoadStageParameter> request);
    /// Ends the current load failed with `error` without building anything: logged, `failed` set and
    /// `onStageLoadFailed` called, as a build that failed.
    void Fail(const std::string& error);
    /// Starts the build and does not wait for it.
    void LoadLevel(std::shared_ptr<LoadStageParameter> request) { OnStageAssetLoadedAsync(std::move(request)).Forget(); }
    /// Destroys the hole and the stage.
    void CleanUpLevel();

private:
    Engine::Task<> Build(std::shared_ptr<LoadStageParameter> request);
    int m_generation = 0;
};

} // namespace Quenza::Gulmora
