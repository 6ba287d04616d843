/*
 * Hands out pooled copies and takes them back, at once or through a countdown on the scene's timer
 * object. Spawns come from two single-template pools or from a container that is asked by
 * template, and each is followed by a trim that keeps the pool within kAliveLimit. Init must run
 * before the container can spawn; until then those calls return null. A release is offered to both
 * pools and the container, so the caller need not know where the object came from.
 */
#include "framework/examples/scenes/ExamplePoolsManager.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "framework/runtime/TimerEvents.h"
#include "framework/utilities/Debug.h"

namespace Zandu::Example {

using Engine::Transform;
using Engine::Vector3;

void ExamplePoolsManager::Awake() {
    if (!s_instance) {
        s_instance = this;
        return;
    }
    if (s_instance.Get() != this) Engine::Object::Destroy(gameObject());
}

void ExamplePoolsManager::OnDestroy() {
    // The test keeps a duplicate's destruction from clearing the handle to the manager still in
    // use.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void ExamplePoolsManager::Init() {
    // A repeated call would replace pools that may have copies out, so it does nothing once the
    // container exists.
    if (m_poolsContainer) return;
    m_nonSerializedPool =
        std::make_unique<CustomPool<Transform>>(sphereTemplate.Get(), 1, transform(), std::string(), true);
    m_poolsContainer = std::make_unique<PoolsContainer<Transform>>("pool", kAliveLimit, transform());
}

void ExamplePoolsManager::Start() {
    // The timer demonstration, all on the scene's timer object.
    TimerEvents* timer = TimerEventsInScene::Instance();
    timer->StartBenchmark(300.0f, [](int fps, int minFps, int maxFps) {
        Debug::Log(fmt::format("Benchmark Finished: FPS:{0} MinFPS:{1} MaxFPS:{2}", fps, minFps, maxFps));
    });
    timer->WaitForSeconds(3.0f, std::function<void()>([] { Debug::Log("Wait 3s"); }));
    timer->WaitForSeconds(5.0f, std::function<void()>([] { Debug::Log("Wait 5f"); }));
    timer->WaitForSeconds(7.0f, std::function<void()>([] { Debug::Log("Wait 7f"); }));
    // The two lambdas share this value and keep it alive after Start returns; the condition
    // becomes true once the 9 s wait has stored 9.
    auto a = std::make_shared<int>(0);
    timer->WaitForSeconds(9.0f, std::function<void()>([a] {
                              Debug::Log("Wait 9f");
                              *a = 9;
                          }));
    timer->WaitForCondition([a] { return *a == 9; }, [] { Debug::Log("Wait till a == 9"); });
}

void ExamplePoolsManager::TrimOldest(CustomPool<Transform>* pool) {
    // Releases one copy at most, which is enough while it follows each spawn: the fourth copy
    // brings the size to 4, and the front one goes.
    if (pool == nullptr || static_cast<int>(pool->ActiveList().size()) <= kAliveLimit) return;
    if (Transform* oldest = pool->ActiveList().front().Get()) pool->Release(oldest);
}

Transform* ExamplePoolsManager::SpawnByPool(Vector3 position) {
    // Either pool can be null, the serialized one when none was assigned and the other before
    // Init; the draw is not repeated then.
    CustomPool<Transform>* pool = Engine::Random::value() > 0.5f ? m_serializedPool.get() : m_nonSerializedPool.get();
    if (pool == nullptr) return nullptr;
    Transform* spawned = pool->Spawn(position, true);
    TrimOldest(pool);
    return spawned;
}

Transform* ExamplePoolsManager::SpawnByPoolContainer(Transform* pTemplate, Vector3 position) {
    if (!m_poolsContainer || pTemplate == nullptr) return nullptr;
    Transform* spawned = m_poolsContainer->Spawn(pTemplate, position, true);
    TrimOldest(m_poolsContainer->Get(pTemplate));
    return spawned;
}

Transform* ExamplePoolsManager::SpawnByPoolContainer(Transform* pTemplate, Transform* parent) {
    // The parent lends only its position; a null parent means the world origin.
    return SpawnByPoolContainer(pTemplate, parent != nullptr ? parent->position() : Vector3{0, 0, 0});
}

void ExamplePoolsManager::Release(Transform* pObj) {
    if (pObj != nullptr) Release(pObj->gameObject());
}

void ExamplePoolsManager::Release(Engine::GameObject* pObj) {
    if (pObj == nullptr) return;
    // Each pool takes back only the copies it has handed out.
    if (m_serializedPool) m_serializedPool->Release(pObj);
    if (m_nonSerializedPool) m_nonSerializedPool->Release(pObj);
    if (m_poolsContainer) m_poolsContainer->Release(pObj);
}

void ExamplePoolsManager::Release(Transform* pObj, float pCountdown) {
    if (pObj != nullptr) Release(pObj->gameObject(), pCountdown);
}

void ExamplePoolsManager::Release(Engine::GameObject* pObj, float pCountdown) {
    if (pObj == nullptr) return;
    TimerEvents* timer = TimerEventsInScene::Instance();
    const int id = pObj->GetInstanceID();
    if (pCountdown == 0.0f) {
        // The pending countdown is removed first; left running, it could release the object again
        // after a later spawn.
        timer->RemoveCountdownEvent(id);
        Release(pObj);
        return;
    }
    auto countdown = std::make_shared<CountdownEvent>(id);
    countdown->waitTime = pCountdown;
    // Both are held as Refs because either may be destroyed before the time is up, and the
    // callback then does nothing.
    countdown->onTimeOut = [self = Engine::Ref<ExamplePoolsManager>(this), obj = Engine::Ref<Engine::GameObject>(pObj)](float) {
        if (self && obj) self->Release(obj.Get());
    };
    timer->WaitForSeconds(countdown);
}

} // namespace Zandu::Example
