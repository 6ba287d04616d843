// One physics step of a busy stage: 3,000 sleeping (kinematic) edibles, 150 awake dynamic ones
// around the hole, and the hole's ring and trigger volumes moving every step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

constexpr int kEdible = 8, kFalling = 9, kGround = 10, kHoleGround = 11, kHoleTrigger = 12;

void Layers() {
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, true);
    auto collide = [](int a, int b) { Physics::IgnoreLayerCollision(a, b, false); };
    collide(kGround, kEdible);
    collide(kHoleGround, kFalling);
    for (int e : {kEdible, kFalling}) {
        collide(e, kEdible);
        collide(e, kFalling);
        collide(e, kHoleTrigger);
        collide(e, 0);
    }
}

GameObject* Box(Vector3 position, Vector3 size, int layer, bool trigger = false) {
    GameObject* go = GameObject::Create("Box");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

GameObject* Hole() {
    GameObject* hole = GameObject::Create("Hole");
    hole->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int i = 0; i < 16; ++i) {
        GameObject* piece = Box({}, {0.85f, 0.2f, 3.0f}, kHoleGround);
        piece->transform()->SetParent(hole->transform(), false);
        piece->transform()->SetLocalRotation(Quaternion::Euler(0, 22.5f * i, 0));
        piece->transform()->SetLocalPosition(Quaternion::Euler(0, 22.5f * i, 0) * Vector3(0, -0.1f, 2.5f));
    }
    for (float y : {0.25f, -1.5f}) {
        GameObject* volume = Box({}, {2, 1.5f, 2}, kHoleTrigger, true);
        volume->transform()->SetParent(hole->transform(), false);
        volume->transform()->SetLocalPosition({0, y, 0});
    }
    return hole;
}

void BM_PhysicsStepBusyStage(benchmark::State& state) {
    PlayerLoop::Reset();
    Physics::ResetSettings();
    Layers();
    Box({0, -0.1f, 0}, {200, 0.2f, 200}, kGround);
    Box({0, -4.0f, 0}, {200, 0.2f, 200}, 0); // catches what falls through, so it keeps colliding
    // 3,000 edibles asleep on a 55 × 55 grid.
    for (int i = 0; i < 3000; ++i) {
        GameObject* go = Box({(i % 55) * 1.5f - 40.0f, 0.3f, (i / 55) * 1.5f - 40.0f}, {0.6f, 0.6f, 0.6f}, kEdible);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
    }
    // 150 awake edibles piled around the hole.
    std::vector<Rigidbody*> awake;
    for (int i = 0; i < 150; ++i) {
        const float a = i * 0.7f, r = 1.0f + (i % 10) * 0.35f;
        GameObject* go = Box({std::cos(a) * r, 0.3f + (i / 10) * 0.7f, std::sin(a) * r}, {0.5f, 0.5f, 0.5f}, kFalling);
        awake.push_back(go->AddComponent<Rigidbody>());
    }
    GameObject* hole = Hole();
    Physics::SyncTransforms();
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f); // let the pile settle into contact

    int step = 0;
    for (auto _ : state) {
        const float t = step * 0.02f;
        const Vector3 centre(std::sin(t * 0.5f) * 3.0f, 0, std::cos(t * 0.5f) * 3.0f);
        hole->transform()->SetPosition(centre);
        for (std::size_t i = 0; i < awake.size(); ++i) {
            Rigidbody* rb = awake[i];
            if (rb->position().y < -3.0f) { // swallowed: drop it over the ring again
                const float a = (i + step) * 0.7f;
                rb->SetPosition(centre + Vector3(std::cos(a) * 2.5f, 1.0f + (i % 5) * 0.6f, std::sin(a) * 2.5f));
                rb->SetVelocity(Vector3::zero());
            }
            rb->WakeUp(); // all 150 stay awake
        }
        Physics::Simulate(0.02f);
        ++step;
    }
    int active = 0;
    for (Rigidbody* rb : awake) active += rb->IsSleeping() ? 0 : 1;
    state.counters["awake"] = active;
    state.SetItemsProcessed(state.iterations());
    PlayerLoop::Reset();
}
BENCHMARK(BM_PhysicsStepBusyStage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
