// Destroying many objects: N and 10 N scripts with running routines, destroyed the ways a stage goes (deferred
// destroys handled in one frame, immediate destroys as one batch, the engine's teardown) beside the peer they
// replace (immediate destroys one by one in creation order, which shift every later sibling), and N and 10 N
// physics bodies: kinematic ones (no simulation pairs) and dynamic ones resting on a floor (one pair each), beside
// bare Bullet removing the same bodies one by one. The bodies also leave on their own (their body and collider
// components destroyed in one batch, the objects kept), which is the physics side of the removal alone. A linear
// cost shows as the same time per object (items_per_second) at both sizes.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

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

enum class Way { Deferred, Immediate, Batch, Teardown, PhysicsOnly };

/// What each object carries: a script with routines, a kinematic body, or a dynamic body resting on the floor.
enum class Kind { Routines, Kinematic, Resting };

constexpr int kColumns = 300; // bodies per row, 3 units apart
Vector3 Spot(int i) { return {static_cast<float>(i % kColumns) * 3.0f, 0.5f, static_cast<float>(i / kColumns) * 3.0f}; }

/// `count` objects under `parents` parents (a stage's blocks), every one with a running script or a body.
std::vector<GameObject*> Build(int count, int parents, Kind kind) {
    std::vector<GameObject*> holders;
    for (int i = 0; i < parents; ++i) holders.push_back(GameObject::Create("Block"));
    if (kind == Kind::Resting) {
        const float rows = static_cast<float>(count / kColumns + 1);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(kColumns * 1.5f, -0.5f, rows * 1.5f));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(kColumns * 3.0f + 2.0f, 1.0f, rows * 3.0f + 2.0f));
    }
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Item", holders[static_cast<std::size_t>(i % parents)]->transform());
        if (kind == Kind::Routines) {
            go->AddComponent<Busy>();
        } else {
            go->transform()->SetPosition(Spot(i));
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>()->SetIsKinematic(kind == Kind::Kinematic);
        }
        objects.push_back(go);
    }
    PlayerLoop::Step(1.0f / 60.0f); // Start: the routines begin
    if (kind != Kind::Routines) Physics::Simulate(0.02f); // bodies in the world, resting ones paired with the floor
    return objects;
}

void Destroy(benchmark::State& state, Way way, Kind kind) {
    const int count = static_cast<int>(state.range(0));
    Log::SetFilter(LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        PlayerLoop::Reset();
        Physics::ResetSettings();
        std::vector<GameObject*> objects = Build(count, 8, kind);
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
        case Way::PhysicsOnly: {
            state.PauseTiming();
            std::vector<Object*> parts;
            parts.reserve(objects.size() * 2);
            for (GameObject* go : objects) {
                parts.push_back(go->GetComponent<Rigidbody>());
                parts.push_back(go->GetComponent<BoxCollider>());
            }
            state.ResumeTiming();
            Object::DestroyImmediate(parts);
            break;
        }
        }
    }
    PlayerLoop::Reset();
    state.SetItemsProcessed(state.iterations() * count);
}

/// The peer: bare Bullet with the same bodies (a box each, in a compound as the engine builds them), removed one
/// by one in creation order the way Bullet's world offers.
void BulletRemove(benchmark::State& state, Kind kind) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
        std::unique_ptr<btBoxShape> floorShape;
        std::unique_ptr<btCollisionObject> floor;
        if (kind == Kind::Resting) {
            const float rows = static_cast<float>(count / kColumns + 1);
            floorShape = std::make_unique<btBoxShape>(btVector3(kColumns * 1.5f + 1.0f, 0.5f, rows * 1.5f + 1.0f));
            floor = std::make_unique<btCollisionObject>();
            floor->setCollisionShape(floorShape.get());
            floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kColumns * 1.5f, -0.5f, rows * 1.5f)));
            world.addCollisionObject(floor.get());
        }
        std::vector<std::unique_ptr<btCompoundShape>> shapes;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < count; ++i) {
            auto compound = std::make_unique<btCompoundShape>(true);
            compound->addChildShape(btTransform::getIdentity(), &box);
            const float mass = kind == Kind::Kinematic ? 0.0f : 1.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) compound->calculateLocalInertia(mass, inertia);
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, compound.get(), inertia));
            const Vector3 at = Spot(i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            if (kind == Kind::Kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(body.get());
            shapes.push_back(std::move(compound));
            bodies.push_back(std::move(body));
        }
        world.stepSimulation(0.02f, 0, 0.02f);
        state.ResumeTiming();
        for (auto& body : bodies) world.removeRigidBody(body.get());
        state.PauseTiming();
        if (floor) world.removeCollisionObject(floor.get());
        bodies.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyRoutines_Deferred(benchmark::State& state) { Destroy(state, Way::Deferred, Kind::Routines); }
void BM_DestroyRoutines_Immediate(benchmark::State& state) { Destroy(state, Way::Immediate, Kind::Routines); }
void BM_DestroyRoutines_Batch(benchmark::State& state) { Destroy(state, Way::Batch, Kind::Routines); }
void BM_DestroyRoutines_Teardown(benchmark::State& state) { Destroy(state, Way::Teardown, Kind::Routines); }
void BM_DestroyBodies_Immediate(benchmark::State& state) { Destroy(state, Way::Immediate, Kind::Kinematic); }
void BM_DestroyBodies_Batch(benchmark::State& state) { Destroy(state, Way::Batch, Kind::Kinematic); }
void BM_DestroyBodies_Teardown(benchmark::State& state) { Destroy(state, Way::Teardown, Kind::Kinematic); }
void BM_DestroyBodies_PhysicsOnly(benchmark::State& state) { Destroy(state, Way::PhysicsOnly, Kind::Kinematic); }
void BM_DestroyBodies_BareBullet(benchmark::State& state) { BulletRemove(state, Kind::Kinematic); }
void BM_DestroyRestingBodies_Deferred(benchmark::State& state) { Destroy(state, Way::Deferred, Kind::Resting); }
void BM_DestroyRestingBodies_Batch(benchmark::State& state) { Destroy(state, Way::Batch, Kind::Resting); }
void BM_DestroyRestingBodies_Teardown(benchmark::State& state) { Destroy(state, Way::Teardown, Kind::Resting); }
void BM_DestroyRestingBodies_PhysicsOnly(benchmark::State& state) { Destroy(state, Way::PhysicsOnly, Kind::Resting); }
void BM_DestroyRestingBodies_BareBullet(benchmark::State& state) { BulletRemove(state, Kind::Resting); }

} // namespace

BENCHMARK(BM_DestroyRoutines_Deferred)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Immediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Batch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyRoutines_Teardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestroyBodies_Immediate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyBodies_Batch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyBodies_Teardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyBodies_PhysicsOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyBodies_BareBullet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyRestingBodies_Deferred)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyRestingBodies_Batch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyRestingBodies_Teardown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyRestingBodies_PhysicsOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DestroyRestingBodies_BareBullet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
