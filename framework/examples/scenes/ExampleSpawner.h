#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/ui/layout/Alignment.h"

namespace Zandu::Example {

/// While enabled, spawns at random spawn points through the pools manager ten times a second, and once a
/// second re-arranges the alignment's children in a row with a tween of random length.
class ExampleSpawner : public Engine::MonoBehaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> spawnPositions;
    Engine::Ref<HorizontalAlignment> alignment;
    /// The scene's own templates and the built-in ones.
    std::vector<Engine::Ref<Engine::Transform>> sceneTemplates;
    std::vector<Engine::Ref<Engine::Transform>> builtInTemplates;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IEnumerator SpawnRoutine();
    Engine::IEnumerator AlignRoutine();
    Engine::Coroutine m_spawn;
    Engine::Coroutine m_align;
};

} // namespace Zandu::Example
