#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/runtime/CustomPool.h"
#include "framework/runtime/PoolsContainer.h"

/// How the framework's pools, timers and row alignment are used in a scene.
namespace Zandu::Example {

/// Spawns and releases pooled objects, and runs the timer demonstration on its first frame. One per scene:
/// a second one removes its own object.
class ExamplePoolsManager : public Engine::MonoBehaviour {
public:
    /// Most objects each pool keeps alive: a spawn beyond it releases the oldest.
    static constexpr int kAliveLimit = 3;

    /// Template of the pool that `Init` builds.
    Engine::Ref<Engine::Transform> sphereTemplate;
    /// A pool set up with the scene.
    std::unique_ptr<CustomPool<Engine::Transform>> m_serializedPool;

    /// The manager of the scene, or null.
    static ExamplePoolsManager* Instance() { return s_instance.Get(); }

    /// Builds the pool of `sphereTemplate` and the pools container (child "pool", 3 copies per pool).
    void Init();
    /// Spawns at `position` from one of the two pools, chosen at random; at 4 alive, releases that pool's oldest.
    Engine::Transform* SpawnByPool(Engine::Vector3 position);
    /// Spawns a copy of `pTemplate` at the world `position` from the container; at 4 alive, releases the oldest.
    Engine::Transform* SpawnByPoolContainer(Engine::Transform* pTemplate, Engine::Vector3 position);
    /// Spawns a copy of `pTemplate` under `parent`, at its origin.
    Engine::Transform* SpawnByPoolContainer(Engine::Transform* pTemplate, Engine::Transform* parent);
    /// Returns the object to its pool now.
    void Release(Engine::Transform* pObj);
    void Release(Engine::GameObject* pObj);
    /// Returns the object after `pCountdown` seconds; 0 cancels a pending delayed release and returns it now.
    /// A newer delayed release of the same object replaces the older one.
    void Release(Engine::Transform* pObj, float pCountdown);
    void Release(Engine::GameObject* pObj, float pCountdown);

    CustomPool<Engine::Transform>* nonSerializedPool() const { return m_nonSerializedPool.get(); }
    PoolsContainer<Engine::Transform>* poolsContainer() const { return m_poolsContainer.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Keeps at most `kAliveLimit` copies of `pool` alive.
    static void TrimOldest(CustomPool<Engine::Transform>* pool);
    static inline Engine::Ref<ExamplePoolsManager> s_instance;
    std::unique_ptr<CustomPool<Engine::Transform>> m_nonSerializedPool;
    std::unique_ptr<PoolsContainer<Engine::Transform>> m_poolsContainer;
};

} // namespace Zandu::Example
