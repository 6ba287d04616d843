/*
 * Runs two endless coroutines while the component is enabled, one spawning through
 * ExamplePoolsManager and one tweening the row. A round that lacks something it needs is skipped
 * and the loop goes on, so a manager or alignment that turns up later is picked up. OnDisable
 * stops both, and OnEnable starts them afresh.
 */
#include "framework/examples/scenes/ExampleSpawner.h"

#include "engine/core/Random.h"
#include "framework/examples/scenes/ExamplePoolsManager.h"

namespace Zandu::Example {

using Engine::Transform;

void ExampleSpawner::OnEnable() {
    m_spawn = StartCoroutine(SpawnRoutine());
    m_align = StartCoroutine(AlignRoutine());
}

void ExampleSpawner::OnDisable() {
    StopAllCoroutines();
    m_spawn = {};
    m_align = {};
}

Engine::IEnumerator ExampleSpawner::SpawnRoutine() {
    for (;;) {
        // The wait stands first so that each continue below passes through it again; otherwise a
        // skipped round would loop without yielding.
        co_yield Engine::WaitForSeconds(0.1f);
        ExamplePoolsManager* pools = ExamplePoolsManager::Instance();
        if (pools == nullptr || spawnPositions.empty()) continue;
        Transform* point = spawnPositions[static_cast<std::size_t>(
                                             Engine::Random::Range(0, static_cast<int>(spawnPositions.size())))]
                               .Get();
        if (point == nullptr) continue;
        // Two even draws: about half the rounds go to the plain pools and a quarter to each
        // template list.
        if (Engine::Random::value() > 0.5f) {
            auto& templates = Engine::Random::value() > 0.5f ? sceneTemplates : builtInTemplates;
            if (templates.empty()) continue;
            Transform* pick =
                templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))].Get();
            pools->SpawnByPoolContainer(pick, point);
        } else {
            pools->SpawnByPool(point->position());
        }
    }
}

Engine::IEnumerator ExampleSpawner::AlignRoutine() {
    for (;;) {
        co_yield Engine::WaitForSeconds(1.0f);
        if (!alignment) continue;
        alignment->tweenTime = Engine::Random::Range(1.0f, 3.0f);
        alignment->AlignByTweener({});
    }
}

} // namespace Zandu::Example
