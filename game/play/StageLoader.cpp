/*
 * Runs the building of a stage as a coroutine: a short delay, the stage made and baked, the hole
 * placed at the spawn point, the callback, and a last delay before `loaded` is set. Exceptions
 * from the build end in `Fail`, except a cancellation while the game quits. A generation counter
 * shared by `Build` and `CleanUpLevel` makes an outdated build leave quietly after its current
 * wait.
 */
#include "game/play/StageLoader.h"

#include <exception>

#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/Player.h"
#include "game/play/Stage.h"

namespace Quenza::Gulmora {

Engine::Task<> StageLoader::OnStageAssetLoadedAsync(std::shared_ptr<LoadStageParameter> request) {
    // The loader may be destroyed while the build waits; this reference is checked before any
    // member is touched again.
    Engine::Ref<StageLoader> self(this);
    failed = false;
    lastError.clear();
    std::string error;
    try {
        co_await Build(std::move(request));
    } catch (const Engine::OperationCanceledException& e) {
        // Waits are cancelled when the game quits: the build simply stops then.
        if (Engine::PlayerLoop::quitRequested()) {
            Engine::Log::Info("Stage build stopped: the game is quitting");
            co_return;
        }
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty() || !self) co_return;
    // A failed build is reported: the loading screen must not wait for it forever.
    Fail(error);
}

void StageLoader::Fail(const std::string& error) {
    failed = true;
    lastError = error;
    Engine::Log::Error("Stage build failed: " + error);
    if (onStageLoadFailed) onStageLoadFailed(error);
}

Engine::Task<> StageLoader::Build(std::shared_ptr<LoadStageParameter> request) {
    Engine::Ref<StageLoader> self(this);
    // If this build is number 4 and a clean-up raises the counter to 5, the checks after each wait
    // see 4 != 5 and return, without setting `failed` or `loaded`.
    const int generation = ++m_generation;
    co_await Engine::Tasks::Delay(0.1f);
    if (!self || generation != m_generation) co_return;
    if (!stagePrototype) throw std::runtime_error("the stage loader has no stage template");
    Stage* stage = stagePrototype(stageContainer.Get());
    if (stage == nullptr) throw std::runtime_error("the stage template carries no Stage");
    spawnedLevel = stage;
    stage->playState = playState;
    stage->levelDefinition = request->levelDefinition;
    stage->loadStageParameter = request;
    Engine::Ref<Stage> stageRef(stage);
    co_await stage->BakeAsync(true);
    if (!self || !stageRef || generation != m_generation) co_return;

    Engine::GameObject* hole = playerPrefab ? playerPrefab() : nullptr;
    Player* player = hole ? hole->GetComponentInChildren<Player>(true) : nullptr;
    if (player == nullptr) throw std::runtime_error("the hole template carries no Player");
    spawnedPlayer = player;
    const Engine::Vector3 spawn = request->levelDefinition ? request->levelDefinition->playerSpawnLocation
                                                           : Engine::Vector3::zero();
    if (auto* body = player->GetComponent<Engine::Rigidbody>()) body->SetPosition(spawn);
    else player->transform()->SetPosition(spawn);
    if (onStageLoaded) onStageLoaded(request->swappedMissionList, stage, player);
    // `onStageLoaded` has already run by now, so its listeners cannot rely on `loaded` being true.
    co_await Engine::Tasks::Delay(0.5f);
    if (!self || generation != m_generation) co_return;
    loaded = true;
}

void StageLoader::CleanUpLevel() {
    loaded = false;
    ++m_generation; // a build still running stops at its next wait
    if (Player* player = spawnedPlayer.Get()) player->DestroyPlayer();
    if (Stage* stage = spawnedLevel.Get()) {
        stage->OnCleanStage();
        Destroy(stage->gameObject());
    }
    // With both references empty, a second clean-up finds nothing to destroy.
    spawnedPlayer.Reset();
    spawnedLevel.Reset();
}

} // namespace Quenza::Gulmora
