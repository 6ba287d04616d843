// One physics step of a busy stage: 3,000 sleeping (kinematic) edibles, 150 awake dynamic ones
// around the hole, and the hole's ring and trigger volumes moving every step. The same stage at 1,000, 3,000
// and 10,000 edibles is also built a second time in a bare Bullet world, and both are stepped in turn in one run:
// the ratio of their times is what the engine's side (sync, poses, trigger pass) costs over Bullet's own work.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/PlayerLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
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

// --- the same stage in bare Bullet ----------------------------------------------------------------------

constexpr float kStep = 0.02f;
constexpr int kAwake = 150;

/// Where edible `i` of `count` sleeps: a square grid 1.5 apart around the centre.
Vector3 GridSpot(int i, int count) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float origin = -0.75f * static_cast<float>(columns);
    return {origin + static_cast<float>(i % columns) * 1.5f, 0.3f, origin + static_cast<float>(i / columns) * 1.5f};
}
Vector3 PileSpot(int i) {
    const float a = i * 0.7f, r = 1.0f + (i % 10) * 0.35f;
    return {std::cos(a) * r, 0.3f + (i / 10) * 0.7f, std::sin(a) * r};
}
Vector3 HoleCentre(int step) {
    const float t = step * kStep;
    return {std::sin(t * 0.5f) * 3.0f, 0, std::cos(t * 0.5f) * 3.0f};
}
Vector3 RespawnSpot(Vector3 centre, std::size_t i, int step) {
    const float a = (i + step) * 0.7f;
    return centre + Vector3(std::cos(a) * 2.5f, 1.0f + (i % 5) * 0.6f, std::sin(a) * 2.5f);
}
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

/// The engine's stage: what BM_PhysicsStepBusyStage builds, with `count` sleeping edibles.
struct EngineStage {
    std::vector<Rigidbody*> awake;
    GameObject* hole = nullptr;
    int step = 0;

    explicit EngineStage(int count) {
        PlayerLoop::Reset();
        Physics::ResetSettings();
        // A world as new as the bare one: Bullet's broadphase and pair cache remember the stages built before,
        // which changes the order of its pairs and so the piles it simulates.
        if (!detail::PhysicsWorld::Get().RenewWhileEmpty()) std::abort();
        Layers();
        Box({0, -0.1f, 0}, {200, 0.2f, 200}, kGround);
        Box({0, -4.0f, 0}, {200, 0.2f, 200}, 0);
        for (int i = 0; i < count; ++i)
            Box(GridSpot(i, count), {0.6f, 0.6f, 0.6f}, kEdible)->AddComponent<Rigidbody>()->SetIsKinematic(true);
        for (int i = 0; i < kAwake; ++i) awake.push_back(Box(PileSpot(i), {0.5f, 0.5f, 0.5f}, kFalling)->AddComponent<Rigidbody>());
        hole = Hole();
        Physics::SyncTransforms();
    }
    ~EngineStage() { PlayerLoop::Reset(); }
    EngineStage(const EngineStage&) = delete;
    EngineStage& operator=(const EngineStage&) = delete;

    void Step() {
        const Vector3 centre = HoleCentre(step);
        hole->transform()->SetPosition(centre);
        for (std::size_t i = 0; i < awake.size(); ++i) {
            Rigidbody* rb = awake[i];
            if (rb->position().y < -3.0f) {
                rb->SetPosition(RespawnSpot(centre, i, step));
                rb->SetVelocity(Vector3::zero());
            }
            rb->WakeUp();
        }
        Physics::Simulate(kStep);
        ++step;
    }
};

/// The same stage written straight against Bullet, as a careful program would: the same shapes, groups and
/// masks from the same layer matrix, the same filter (no pairs between two objects that never move), the
/// trigger volumes found by a box test and a contact test per candidate, and the awake bodies' poses read back.
/// It makes the engine's calls in the engine's order (objects added as the engine's first sync adds them, a body
/// placed by its position keeps its rotation), so both worlds simulate the very same piles.
struct BulletStage {
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
                (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
                return false;
            const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
        }
    };
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    struct Touch : btCollisionWorld::ContactResultCallback {
        bool touching = false;
        bool needsCollision(btBroadphaseProxy*) const override { return true; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                                 int, int) override {
            if (cp.getDistance() <= 0.0f) touching = true;
            return 0;
        }
    };
    struct Trigger {
        std::unique_ptr<btCollisionObject> object;
        float y = 0;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    std::array<std::uint32_t, 32> matrix{};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> awake;
    std::vector<btTransform> poses; // read back after each step, as a game would
    btRigidBody* hole = nullptr;
    btVector3 holeCom;
    std::vector<Trigger> triggers;
    std::map<std::pair<const btCollisionObject*, const btCollisionObject*>, int> pairs; // step last seen
    Candidates candidates;
    int step = 0;
    int events = 0;

    btBoxShape* BoxShape(Vector3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
        return static_cast<btBoxShape*>(shapes.back().get());
    }
    void Add(btCollisionObject* o, int layer) {
        // The engine's surfaces: friction 0.6 and no bounce between two colliders without a material (Bullet
        // multiplies the two sides' values), and a body's default angular drag of 0.05 a second.
        o->setFriction(std::sqrt(0.6f));
        o->setRestitution(0.0f);
        if (auto* rb = btRigidBody::upcast(o)) {
            rb->setDamping(0.0f, 1.0f - std::exp(-0.05f));
            world.addRigidBody(rb, int(1u << layer), int(matrix[layer]));
        } else {
            world.addCollisionObject(o, int(1u << layer), int(matrix[layer]));
        }
    }
    void Static(Vector3 at, Vector3 size, int layer) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(BoxShape(size));
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        Add(o.get(), layer);
        objects.push_back(std::move(o));
    }
    /// A body of one box in a compound of its own, as the engine builds every body.
    btRigidBody* Body(Vector3 at, Vector3 size, int layer, bool kinematic) {
        auto compound = std::make_unique<btCompoundShape>(true);
        compound->addChildShape(btTransform::getIdentity(), BoxShape(size));
        btVector3 inertia(0, 0, 0);
        if (!kinematic) compound->calculateLocalInertia(1.0f, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(kinematic ? 0.0f : 1.0f, nullptr, compound.get(), inertia));
        if (kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setSleepingThresholds(detail::kSleepSpeed, detail::kSleepSpeed);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        Add(body.get(), layer);
        btRigidBody* raw = body.get();
        shapes.push_back(std::move(compound));
        objects.push_back(std::move(body));
        return raw;
    }

    explicit BulletStage(int count) {
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                if (!Physics::GetIgnoreLayerCollision(a, b)) matrix[a] |= 1u << b;
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        Static({0, -0.1f, 0}, {200, 0.2f, 200}, kGround);
        Static({0, -4.0f, 0}, {200, 0.2f, 200}, 0);
        // The volumes join before the bodies, as the engine's first sync adds them.
        btBoxShape* volume = BoxShape({2, 1.5f, 2});
        for (float y : {0.25f, -1.5f}) {
            Trigger t;
            t.object = std::make_unique<btCollisionObject>();
            t.object->setCollisionShape(volume);
            t.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            t.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, y, 0)));
            t.y = y;
            world.addCollisionObject(t.object.get(), 0, 0);
            triggers.push_back(std::move(t));
        }
        for (int i = 0; i < count; ++i) Body(GridSpot(i, count), {0.6f, 0.6f, 0.6f}, kEdible, true);
        for (int i = 0; i < kAwake; ++i) awake.push_back(Body(PileSpot(i), {0.5f, 0.5f, 0.5f}, kFalling, false));
        poses.resize(awake.size());
        // The hole: a kinematic compound of the 16 ring pieces about their common centre, and two volumes.
        auto ring = std::make_unique<btCompoundShape>(true);
        btBoxShape* piece = BoxShape({0.85f, 0.2f, 3.0f});
        // The centre of the pieces as the engine finds a body's centre of mass: their mean, weighted by volume.
        std::array<Vector3, 16> at;
        Vector3 com;
        float total = 0.0f;
        btVector3 lo, hi;
        piece->getAabb(btTransform::getIdentity(), lo, hi);
        const float w = (hi - lo).x() * (hi - lo).y() * (hi - lo).z();
        for (int i = 0; i < 16; ++i) {
            at[static_cast<std::size_t>(i)] = Quaternion::Euler(0, 22.5f * i, 0) * Vector3(0, -0.1f, 2.5f);
            com += at[static_cast<std::size_t>(i)] * w;
            total += w;
        }
        com = com / total;
        holeCom = Bt(com);
        for (int i = 0; i < 16; ++i) {
            const Quaternion q = Quaternion::Euler(0, 22.5f * i, 0);
            ring->addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(at[static_cast<std::size_t>(i)] - com)), piece);
        }
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, ring.get()));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), holeCom));
        Add(body.get(), 0);
        hole = body.get();
        shapes.push_back(std::move(ring));
        objects.push_back(std::move(body));
    }
    ~BulletStage() {
        for (auto& t : triggers) world.removeCollisionObject(t.object.get());
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
    }
    BulletStage(const BulletStage&) = delete;
    BulletStage& operator=(const BulletStage&) = delete;

    void Step() {
        const Vector3 centre = HoleCentre(step);
        hole->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre) + holeCom));
        hole->activate(true);
        for (std::size_t i = 0; i < awake.size(); ++i) {
            btRigidBody* rb = awake[i];
            if (rb->getWorldTransform().getOrigin().y() < -3.0f) {
                // Placed as the engine places a body by its position: it keeps its rotation.
                const btTransform at(rb->getWorldTransform().getRotation(), Bt(RespawnSpot(centre, i, step)));
                rb->setWorldTransform(at);
                rb->setInterpolationWorldTransform(at);
                rb->setLinearVelocity(btVector3(0, 0, 0));
            }
            rb->activate(true);
        }
        for (Trigger& t : triggers) {
            t.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre) + btVector3(0, t.y, 0)));
            world.updateSingleAabb(t.object.get());
        }
        world.stepSimulation(kStep, 0, kStep);
        for (std::size_t i = 0; i < awake.size(); ++i)
            if (awake[i]->isActive()) poses[i] = awake[i]->getWorldTransform();
        // Triggers: what touches each volume now, and what stopped touching it.
        for (Trigger& t : triggers) {
            btVector3 lo, hi;
            t.object->getCollisionShape()->getAabb(t.object->getWorldTransform(), lo, hi);
            candidates.objects.clear();
            broadphase.aabbTest(lo, hi, candidates);
            for (btCollisionObject* other : candidates.objects) {
                if (other == t.object.get() || (other->isStaticObject() && !other->isKinematicObject())) continue;
                const int layer = other->getBroadphaseHandle()->m_collisionFilterGroup;
                if ((matrix[kHoleTrigger] & static_cast<std::uint32_t>(layer)) == 0) continue;
                Touch touch;
                world.contactPairTest(t.object.get(), other, touch);
                if (!touch.touching) continue;
                auto [it, added] = pairs.try_emplace({t.object.get(), other}, step);
                it->second = step;
                events += added ? 1 : 0;
            }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            ++events;
            it = it->second == step ? std::next(it) : pairs.erase(it);
        }
        ++step;
    }
};
/// Processor time of this thread, seconds: other programs on a loaded machine do not count.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The largest distance between an awake body in the engine's world and its twin in the bare one.
float PoseGap(const EngineStage& engine, const BulletStage& bullet) {
    float gap = 0.0f;
    for (std::size_t i = 0; i < engine.awake.size(); ++i) {
        const Vector3 a = engine.awake[i]->position();
        const btVector3& b = bullet.awake[i]->getWorldTransform().getOrigin();
        gap = std::max(gap, (a - Vector3(b.x(), b.y(), b.z())).magnitude());
    }
    return gap;
}

/// Both stages stepped in turn, each step timed on its own (processor time), so both see the same machine load;
/// which side goes first alternates from step to step, so neither always finds the caches as the other left them.
void BM_PhysicsFacadeOverBullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineStage engine(count);
    BulletStage bullet(count);
    for (int i = 0; i < 100; ++i) { // let both piles settle into contact
        engine.Step();
        bullet.Step();
    }
    double engineSeconds = 0, bulletSeconds = 0;
    double engineManifolds = 0, bulletManifolds = 0;
    const btDispatcher& engineDispatcher = *detail::PhysicsWorld::Get().world().getDispatcher();
    bool engineFirst = true;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        if (engineFirst) engine.Step();
        else bullet.Step();
        const double t1 = ThreadSeconds();
        if (engineFirst) bullet.Step();
        else engine.Step();
        const double t2 = ThreadSeconds();
        engineSeconds += engineFirst ? t1 - t0 : t2 - t1;
        bulletSeconds += engineFirst ? t2 - t1 : t1 - t0;
        engineFirst = !engineFirst;
        engineManifolds += engineDispatcher.getNumManifolds();
        bulletManifolds += bullet.dispatcher.getNumManifolds();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["bullet_ms"] = bulletSeconds / n * 1e3;
    state.counters["ratio"] = engineSeconds / bulletSeconds;
    // Both worlds simulate the same piles: the same contacts each step on average, and the bodies where their
    // twins are (a gap of 0 while both worlds make the same calls).
    state.counters["engine_manifolds"] = engineManifolds / n;
    state.counters["bullet_manifolds"] = bulletManifolds / n;
    state.counters["pose_gap"] = PoseGap(engine, bullet);
}
BENCHMARK(BM_PhysicsFacadeOverBullet)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
