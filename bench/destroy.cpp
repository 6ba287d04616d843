// Destroying many objects: N and 10 N scripts with running routines, destroyed the ways a stage goes (deferred
// destroys handled in one frame, immediate destroys as one batch, the engine's teardown) beside the peer they
// replace (immediate destroys one by one in creation order, which shift every later sibling), and N and 10 N
// physics bodies. A linear cost shows as the same time per object (items_per_second) at both sizes.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace Engine;

Engine::IEnumerator Idle() {
    for (;;) co_yield nullptr;
}

Engine::IEnumerator Wait() {
    for (;;) co_yield Engine::WaitForSeconds(5.0f);
}

/// A script with two routines waiting, as an edible holds while it lies on the stage.
struct Busy : Cloneable<Busy, MonoBehaviour> {
    void Start() override {
        StartCoroutine(Idle());
        StartCoroutine(Wait());
    }
};

enum class Way { Deferred, Immediate, Batch, Teardown };

/// `count` objects under `parents` parents (a stage's blocks), every one with a running script.
std::vector<GameObject*> Build(int count, int parents, bool physics) {
    std::vector<GameObject*> holders;
    for (int i = 0; i < parents; ++i) holders.push_back(GameObject::Create("Block"));
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Item", holders[static_cast<std::size_t>(i % parents)]->transform());
        if (physics) {
            go->transform()->SetPosition(Vector3(static_cast<float>(i % 300) * 3.0f, 0.5f, static_cast<float>(i / 300) * 3.0f));
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        } else {
            go->AddComponent<Busy>();
        }
        objects.push_back(go);
    }
    PlayerLoop::Step(1.0f / 60.0f); // Start: the routines begin
    return objects;
}

void Destroy(benchmark::State& state, Way way, bool physics) {
    const int count = static_cast<int>(state.range(0));
    Log::SetFilter(LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        PlayerLoop::Reset();
        Physics::ResetSettings();
        std::vector<GameObject*> objects = Build(count, 8, physics);
        state.ResumeTiming();
        switch (way) {
        case Way::Deferred:
            for (GameObject* go : objects) Object::Destroy(go);
            PlayerLoop::Step(1.0f / 60.0f);
            break;
        case Way::Immediate:
            for (GameObject* go : objects) Object::DestroyImmediate(go);
            break;
        case Way::Batch: Object::DestroyImmediate(std::vector<Object*>(objects.begin(), objects.end())); break;
        case Way::Teardown: PlayerLoop::Reset(); break;
        }
    }
    PlayerLoop::Reset();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyRoutines_Deferred(benchmark::State& state) { Destroy(state, Way::Deferred, false); }
void BM_DestroyRoutines_Immediate(benchmark::State& state) { Destroy(state, Way::Immediate, false); }
void BM_DestroyRoutines_Batch(benchmark::State& state) { Destroy(state, Way::Batch, false); }
void BM_DestroyRoutines_Teardown(benchmark::State& state) { Destroy(state, Way::Teardown, false); }
void BM_DestroyBodies_Immediate(benchmark::State& state) { Destroy(state, Way::Immediate, true); }
void BM_DestroyBodies_Teardown(benchmark::State& state) { Destroy(state, Way::Teardown, true); }

} // namespace

BENCHMARK(BM_DestroyRoutines_Deferred)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Immediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Batch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Teardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyBodies_Immediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyBodies_Teardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
