#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "framework/runtime/PoolsContainer.h"

namespace Zandu::Example {

/// How assets are loaded by address and by label. On its first frame, one step after another: loads every
/// referenced template, makes one copy of each at a random place, spawns random ones from a pools container
/// four times a second for 3 s, and, when `label` is set, makes one copy of every asset carrying the label.
class ExampleAddressable : public Engine::MonoBehaviour {
public:
    /// How far the sequence has got.
    enum class Step { Waiting, Loaded, Instantiated, Spawned, Labelled, Stopped };

    /// The label whose assets the last step copies; empty skips that step.
    std::string label;
    /// The templates to load.
    std::vector<std::shared_ptr<Engine::AssetReference>> assetReferences;
    /// The loaded templates.
    std::vector<Engine::Ref<Engine::GameObject>> loadedTemplates;
    /// The copies made from the references and from the label's locations.
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    /// The container of the spawned copies.
    std::unique_ptr<PoolsContainer<Engine::Transform>> m_poolContainer;

    /// The last step finished (`Stopped` when a load failed or the label's look-up did).
    Step step() const { return m_step; }
    /// Spawns made by the third step.
    int spawns() const { return m_spawns; }

protected:
    void Start() override;

private:
    Engine::Task<> Run();
    Step m_step = Step::Waiting;
    int m_spawns = 0;
};

} // namespace Zandu::Example
