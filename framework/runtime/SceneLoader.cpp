/*
 * Wraps the engine's asynchronous scene operations in a coroutine that polls them once a frame and
 * turns their state into progress and completion callbacks. The asynchronous load and unload calls
 * first settle the cases with nothing to do, then hand the engine operation to the shared routine
 * and return it to the caller. The operation is thus shared between caller and coroutine, and a
 * load's activation flag is the state both can change. The blocking load bypasses the routine and
 * reports nothing.
 */
#include "framework/runtime/SceneLoader.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"
#include "framework/runtime/TimerEvents.h"

namespace Zandu {

namespace {

constexpr float kSimulatedShare = 0.25f;
constexpr float kProgressDivisor = 0.9f;

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// to the caller's callbacks or operation could dangle after the first yield.
Engine::IEnumerator IEProcessOperation(std::shared_ptr<Engine::AsyncOperation> sceneOperator, bool pAutoActive,
                                       SceneLoader::Progress pOnProgress, SceneLoader::Completed pOnCompleted,
                                       float pFixedLoadTime) {
    if (pOnProgress) pOnProgress(0.0f);
    const double start = Engine::Time::unscaledTimeAsDouble();
    // With a fixed time the measured part is shifted down by 0.25, leaving the top quarter for the
    // timed phase. A raw progress of 0.45 gives p = 0.5, reported as 0.25 with a fixed time and as
    // 0.5 without.
    const float offset = pFixedLoadTime > 0.0f ? kSimulatedShare : 0.0f;
    while (true) {
        float p = std::clamp(sceneOperator->progress() / kProgressDivisor, 0.0f, 1.0f);
        if (p > 0.9999f) p = 1.0f;  // a held load stands at 0.9, give or take a rounding step
        if (pOnProgress) pOnProgress(p - offset);
        co_yield nullptr;
        // Both tests are needed: a held load never gets to isDone and ends through p, while an
        // operation that finishes between two polls ends through isDone.
        if (sceneOperator->isDone() || p >= 1.0f) break;
    }
    // Only the time the operation left unused is filled. With a fixed time of 2 s and a load of
    // 0.5 s, 1.5 s remain, and 0.75 s into them the report is 0.75 + 0.5 * 0.25 = 0.875. A load
    // slower than the fixed time skips this phase.
    const float remaining =
        pFixedLoadTime - static_cast<float>(Engine::Time::unscaledTimeAsDouble() - start);
    if (remaining > 0.0f) {
        float elapsed = 0.0f;
        while (true) {
            elapsed += Engine::Time::deltaTime();
            if (elapsed > remaining) break;
            if (pOnProgress) pOnProgress(1.0f - kSimulatedShare + elapsed / remaining * kSimulatedShare);
            co_yield nullptr;
        }
    }
    if (pOnProgress) pOnProgress(1.0f);
    if (pOnCompleted) pOnCompleted();
    // Activation comes last, so both callbacks have run before the new scene is allowed to replace
    // the current one.
    if (pAutoActive) sceneOperator->SetAllowSceneActivation(true);
}

void Start(std::shared_ptr<Engine::AsyncOperation> operation, bool autoActive, SceneLoader::Progress onProgress,
           SceneLoader::Completed onCompleted, float fixedLoadTime) {
    TimerEventsGlobal::Instance()->StartCoroutine(IEProcessOperation(
        std::move(operation), autoActive, std::move(onProgress), std::move(onCompleted), fixedLoadTime));
}

}  // namespace

std::shared_ptr<Engine::AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& pScene, bool pIsAdditive,
                                                                     bool pAutoActive, Progress pOnProgress,
                                                                     Completed pOnCompleted, float pFixedLoadTime,
                                                                     bool reLoad) {
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName(pScene);
    if (scene.IsValid() && scene.isLoaded() && !reLoad) {
        // These callbacks run inside the call, before the caller has the return value, so they
        // must not rely on it.
        if (pOnProgress) pOnProgress(1.0f);
        if (pOnCompleted) pOnCompleted();
        return nullptr;
    }
    auto operation = Engine::SceneManager::LoadSceneAsync(
        pScene, pIsAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
    if (!operation) return nullptr;  // unknown scene: the scene manager has logged it
    // Activation must be held before the routine starts; its end condition counts on the load
    // waiting at 0.9.
    operation->SetAllowSceneActivation(false);
    Start(operation, pAutoActive, std::move(pOnProgress), std::move(pOnCompleted), pFixedLoadTime);
    return operation;
}

void SceneLoader::LoadScene(const std::string& pScene, bool pIsAdditive, bool pReload) {
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName(pScene);
    if (scene.IsValid() && scene.isLoaded() && !pReload) return;
    Engine::SceneManager::LoadScene(pScene, pIsAdditive ? Engine::LoadSceneMode::Additive : Engine::LoadSceneMode::Single);
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::UnloadSceneAsync(const std::string& pScene, Progress pOnProgress,
                                                                       Completed pOnCompleted) {
    return UnloadScene(Engine::SceneManager::GetSceneByName(pScene), std::move(pOnProgress), std::move(pOnCompleted));
}

std::shared_ptr<Engine::AsyncOperation> SceneLoader::UnloadScene(Engine::Scene pScene, Progress pOnProgress,
                                                                  Completed pOnCompleted) {
    std::shared_ptr<Engine::AsyncOperation> operation;
    if (pScene.IsValid() && pScene.isLoaded()) operation = Engine::SceneManager::UnloadSceneAsync(pScene);
    // Covers both a scene that is not loaded and an unload the engine refuses. Progress alone is
    // reported here; pOnCompleted runs only for an unload that has started.
    if (!operation) {
        if (pOnProgress) pOnProgress(1.0f);
        return nullptr;
    }
    Start(operation, false, std::move(pOnProgress), std::move(pOnCompleted), 0.0f);
    return operation;
}

}  // namespace Zandu
