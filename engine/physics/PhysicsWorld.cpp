#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DestroyBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BlockPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"

namespace Engine::detail {

namespace {

// A version no transform ever has: the next sync applies everything anew.
constexpr std::uint64_t kUnsynced = ~std::uint64_t(0);

/// The world lives until the process ends (never destroyed, so components freed late stay safe).
PhysicsWorld*& WorldSlot() {
    static PhysicsWorld* world = nullptr;
    return world;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// Asks for the first cache lines of an object of `size` bytes ahead of its use.
void Prefetch(const void* p, std::size_t size) {
    if (p == nullptr) return;
    const auto* bytes = static_cast<const char*>(p);
    for (std::size_t at = 0; at < std::min<std::size_t>(size, 4 * 64); at += 64) __builtin_prefetch(bytes + at);
}

/// Surface values of a collider (defaults when it has no material: friction 0.6, no bounce, both averaged).
struct Surface {
    float friction = 0.6f;
    float bounce = 0.0f;
    PhysicMaterialCombine frictionMode = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceMode = PhysicMaterialCombine::Average;
};

Surface SurfaceOf(const Collider* c) {
    Surface s;
    if (c != nullptr && c->sharedMaterial()) {
        const PhysicMaterial& m = *c->sharedMaterial();
        s = {m.dynamicFriction, m.bounciness, m.frictionCombine, m.bounceCombine};
    }
    return s;
}

/// Every object's own friction: Bullet multiplies the two sides' values, and this one squared is exactly the
/// default 0.6 in float (its restitution stays Bullet's 0), so a contact between two colliders without a
/// material gets the default surface without the hook below.
const float kDefaultFrictionRoot = std::sqrt(0.6f);

/// Bullet's hook for every contact point it adds or refreshes: applies the two materials. Bullet calls it
/// only when one side is flagged CF_CUSTOM_MATERIAL_CALLBACK: an object with a material (for a body, one of
/// its solid parts); the return is unused.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    if (!PhysicsWorld::Exists()) return false;
    const PhysicsWorld& world = PhysicsWorld::Get();
    Surface a = SurfaceOf(world.ColliderOf(w0->getCollisionObject(), index0));
    Surface b = SurfaceOf(world.ColliderOf(w1->getCollisionObject(), index1));
    cp.m_combinedFriction = PhysicMaterial::Combine(a.friction, a.frictionMode, b.friction, b.frictionMode);
    cp.m_combinedRestitution = PhysicMaterial::Combine(a.bounce, a.bounceMode, b.bounce, b.bounceMode);
    return true;
}

/// Keeps pairs that the simulation needs: layers that collide, and at least one dynamic body.
/// Static and kinematic objects never push each other; triggers are found by our own pass.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
            (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

PairFilter& Filter() {
    static PairFilter filter;
    return filter;
}

} // namespace

namespace {
BlockPool& ShapePool() {
    static BlockPool* pool = new BlockPool(sizeof(PhysicsShape));
    return *pool;
}
} // namespace

void* PhysicsShape::operator new(std::size_t) { return ShapePool().Allocate(); }
void PhysicsShape::operator delete(void* p) { ShapePool().Release(p); }

PhysicsSettings& Settings() {
    static PhysicsSettings settings;
    return settings;
}

std::array<std::uint32_t, 32>& PhysicsWorld::Matrix() {
    static std::array<std::uint32_t, 32> matrix = [] {
        std::array<std::uint32_t, 32> m{};
        m.fill(0xffffffffu);
        return m;
    }();
    return matrix;
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld*& slot = WorldSlot();
    if (slot == nullptr) slot = new PhysicsWorld();
    return *slot;
}

bool PhysicsWorld::Exists() { return WorldSlot() != nullptr; }

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools (4,096 contact manifolds and as many collision algorithms) fill 4.4 MB up front,
    // most of a headless run's physics memory; a stage keeps far fewer pairs in contact, and past the pools
    // Bullet takes each one from the heap. Algorithms (192 bytes each) run out first: a compound meeting a
    // compound keeps one per touching pair of parts, and a busy pile around the hole holds over 1,100 of them.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1536;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    MakeBulletWorld();
    // Bullet's material hook is a process-wide global; there is one world, so it is set once here.
    gContactAddedCallback = &ContactAdded;
    DestroyBatch::AddFinisher(&FinishDestroyBatch);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::MakeBulletWorld() {
    m_contacts.reset();
    m_world.reset();
    m_solver.reset();
    m_broadphase.reset();
    m_dispatcher.reset();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get());
    m_world->setGravity(ToBt(Settings().gravity));
    // Only moving objects need their boxes refreshed; sleeping and static ones keep theirs.
    m_world->setForceUpdateAllAabbs(false);
    m_world->getPairCache()->setOverlapFilterCallback(&Filter());
    m_contacts = std::make_unique<ContactCollector>(*m_world);
}

bool PhysicsWorld::RenewWhileEmpty() {
    FlushDiscarded();
    if (m_liveColliders > 0 || m_liveBodies > 0 || m_passDepth > 0) return false;
    MakeBulletWorld();
    return true;
}

Rigidbody* PhysicsWorld::FindBody(Transform* t) {
    // Only a registered (enabled) body carries colliders; under a disabled one they act as static. Bodies
    // register with the world, so without one there is none, and the walk up looks each object up in its list
    // instead of searching the object's components.
    if (!Exists()) return nullptr;
    const auto& bodies = Get().m_bodyOfObject;
    for (; t != nullptr; t = t->parent())
        if (const auto it = bodies.find(t->gameObject()); it != bodies.end()) return it->second;
    return nullptr;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (Matrix()[a] >> b) & 1u;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int index) const {
    if (object == nullptr) return nullptr;
    switch (static_cast<PhysicsOwnerKind>(object->getUserIndex())) {
    case PhysicsOwnerKind::Discarded: return nullptr;
    case PhysicsOwnerKind::Collider: return static_cast<Collider*>(object->getUserPointer());
    case PhysicsOwnerKind::Body: {
        auto* body = static_cast<Rigidbody*>(object->getUserPointer());
        if (index >= 0 && index < static_cast<int>(body->m_children.size())) return body->m_children[index];
        // Without a usable compound index (rays and contacts may report -1), a body of one part means that part.
        if (body->m_children.size() == 1) return body->m_children.front();
        return nullptr;
    }
    }
    return nullptr;
}

// --- registration -----------------------------------------------------------------------------------

// The loop steps the world only while a collider or body exists, so scenes without physics pay nothing.
void PhysicsWorld::RegisterSystems() {
    if (m_stepSystem) return;
    m_stepSystem = PlayerLoop::AddSystem(PlayerLoopSlot::PhysicsSimulation, [] {
        if (Settings().autoSimulation && Exists()) Get().Step(Time::fixedDeltaTime());
    });
    m_interpolateSystem = PlayerLoop::AddSystem(PlayerLoopSlot::PhysicsInterpolation, [] {
        if (Exists()) Get().Interpolate();
    });
}

void PhysicsWorld::UnregisterSystems() {
    if (m_liveColliders > 0 || m_liveBodies > 0) return;
    if (m_passDepth == 0) {
        m_colliders.clear();
        m_bodies.clear();
    }
    PlayerLoop::RemoveSystem(m_stepSystem);
    PlayerLoop::RemoveSystem(m_interpolateSystem);
    m_stepSystem = {};
    m_interpolateSystem = {};
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->m_registered) return;
    c->m_registered = true;
    c->m_syncedVersion = kUnsynced;
    c->m_shapeDirty = true;
    c->m_worldIndex = static_cast<int>(m_colliders.size());
    m_colliders.push_back(c);
    ++m_liveColliders;
    c->transform()->AddListener(c);
    MarkDirty(c);
    UpdateMembership(c);
    RegisterSystems();
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->m_registered) return;
    c->transform()->RemoveListener(c);
    m_dirtyColliders.Remove(c);
    // Its pairs go silently: a disabled or destroyed collider reports no Exit.
    DropPairsOf(c);
    DetachFromBody(c);
    if (DestroyBatch::open()) {
        // Set aside for the batch's end; the shape too, which a body set aside before may still hold.
        Discarded d;
        if (c->m_object && c->m_inWorld) {
            c->m_object->setUserPointer(nullptr);
            c->m_object->setUserIndex(static_cast<int>(PhysicsOwnerKind::Discarded));
            d.object = std::move(c->m_object);
        }
        d.shape = std::move(c->m_shape);
        if (d.object || d.shape) SetAside(std::move(d));
        c->m_inWorld = false;
    } else {
        RemoveOwnObject(c);
    }
    c->m_object.reset();
    c->m_shape.reset();
    SetAttached(c, nullptr);
    c->m_registered = false;
    UpdateMembership(c);
    m_colliders[static_cast<std::size_t>(c->m_worldIndex)] = nullptr;
    c->m_worldIndex = -1;
    --m_liveColliders;
    MaybeCompact();
    UnregisterSystems();
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->m_registered) return;
    b->m_registered = true;
    m_bodyOfObject.emplace(b->gameObject(), b);
    // A compound with a box tree over its parts, so bodies of many parts (a ring of boxes) test fast.
    if (!m_spareCompounds.empty()) {
        b->m_compound = std::move(m_spareCompounds.back());
        m_spareCompounds.pop_back();
    } else {
        b->m_compound = std::make_unique<Pooled<btCompoundShape>>(true);
    }
    btRigidBody::btRigidBodyConstructionInfo info(b->m_mass, nullptr, b->m_compound.get());
    info.m_friction = kDefaultFrictionRoot;
    // Bullet's own thresholds (0.8 units/s, 1 rad/s) would put a box to sleep while it still slides or tips.
    info.m_linearSleepingThreshold = kSleepSpeed;
    info.m_angularSleepingThreshold = kSleepSpeed;
    b->m_body = std::make_unique<Pooled<btRigidBody>>(info);
    b->m_body->setUserPointer(b);
    b->m_body->setUserIndex(static_cast<int>(PhysicsOwnerKind::Body));
    b->m_body->setLinearVelocity(ToBt(b->m_velocity));
    b->m_body->setAngularVelocity(ToBt(b->m_angularVelocity));
    b->m_syncedVersion = kUnsynced;
    b->m_writtenVersion = kUnsynced;
    b->m_modeDirty = true;
    b->m_hasStepPose = false;
    b->m_worldIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(b);
    ++m_liveBodies;
    b->transform()->AddListener(b);
    MarkDirty(b);
    MarkCompoundDirty(b);
    UpdateMembership(b);
    // Colliders below the body may move into its compound.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->m_registered) {
            c->m_syncedVersion = kUnsynced;
            MarkDirty(c);
        }
    RegisterSystems();
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->m_registered) return;
    b->transform()->RemoveListener(b);
    m_dirtyBodies.Remove(b);
    m_rebuild.Remove(b);
    for (Collider* c : b->m_riders) {
        c->m_attached = nullptr;
        c->m_riderIndex = -1;
        c->m_childIndex = -1;
        c->m_syncedVersion = kUnsynced;
        MarkDirty(c);
    }
    b->m_riders.clear();
    b->m_children.clear();
    // The velocities are kept, so a body enabled again moves on as it was.
    if (b->m_body) {
        b->m_velocity = FromBt(b->m_body->getLinearVelocity());
        b->m_angularVelocity = FromBt(b->m_body->getAngularVelocity());
    }
    if (DestroyBatch::open() && b->m_inWorld && b->m_body) {
        b->m_body->setUserPointer(nullptr);
        b->m_body->setUserIndex(static_cast<int>(PhysicsOwnerKind::Discarded));
        Discarded d;
        d.object = std::move(b->m_body);
        d.compound = std::move(b->m_compound);
        SetAside(std::move(d));
        b->m_inWorld = false;
    } else {
        RemoveBodyFromWorld(b);
        b->m_body.reset();
        Recycle(std::move(b->m_compound));
    }
    b->m_body.reset();
    b->m_compound.reset();
    b->m_registered = false;
    if (const auto it = m_bodyOfObject.find(b->gameObject()); it != m_bodyOfObject.end() && it->second == b)
        m_bodyOfObject.erase(it);
    UpdateMembership(b);
    m_bodies[static_cast<std::size_t>(b->m_worldIndex)] = nullptr;
    b->m_worldIndex = -1;
    --m_liveBodies;
    MaybeCompact();
    UnregisterSystems();
}

void PhysicsWorld::MarkDirty(Collider* c) {
    if (c->m_registered) m_dirtyColliders.Add(c);
}

void PhysicsWorld::MarkDirty(Rigidbody* b) {
    if (b->m_registered) m_dirtyBodies.Add(b);
}

// The pose the world writes is already the body's: the sync would find nothing to do.
void PhysicsWorld::BodyMoved(Rigidbody* b) {
    if (b != m_writing) MarkDirty(b);
}

// A solid part on its body's own object still sits where it sat in the compound when the only change is the pose
// the world writes: it takes the new version here instead of a visit by the next sync (every awake body meets this
// each step). Anything else pending (a shape, trigger or layer change, a forced resync) takes the sync's path.
void PhysicsWorld::ColliderMoved(Collider* c) {
    Rigidbody* own = m_writing;
    if (own != nullptr && c->m_attached == own && c->m_childIndex >= 0 && !c->m_isTrigger &&
        c->gameObject() == own->gameObject() && c->m_syncedVersion != kUnsynced && !c->m_shapeDirty &&
        !c->m_syncedTrigger && c->gameObject()->layer() == c->m_syncedLayer && !m_filtersDirty &&
        !m_dirtyColliders.Contains(c)) {
        c->m_syncedVersion = c->transform()->version();
        return;
    }
    MarkDirty(c);
}

void PhysicsWorld::MarkCompoundDirty(Rigidbody* b) {
    b->m_compoundDirty = true;
    if (b->m_registered) m_rebuild.Add(b);
}

// A trigger pass looks at the registered colliders that the world holds as triggers.
void PhysicsWorld::UpdateMembership(Collider* c) {
    if (c->m_registered && c->m_syncedTrigger) m_triggers.Add(c);
    else m_triggers.Remove(c);
}

// Writing poses and interpolating look at the registered bodies that the simulation moves.
void PhysicsWorld::UpdateMembership(Rigidbody* b) {
    if (b->m_registered && !b->m_isKinematic) m_dynamic.Add(b);
    else m_dynamic.Remove(b);
    if (!b->m_registered || !b->m_isKinematic) m_awakeKinematic.Remove(b);
}

void PhysicsWorld::SetAttached(Collider* c, Rigidbody* b) {
    if (c->m_attached == b) return;
    if (Rigidbody* old = c->m_attached) {
        auto& riders = old->m_riders;
        const auto slot = static_cast<std::size_t>(c->m_riderIndex);
        riders[slot] = riders.back();
        riders[slot]->m_riderIndex = static_cast<int>(slot);
        riders.pop_back();
    }
    c->m_attached = b;
    c->m_riderIndex = -1;
    if (b != nullptr) {
        c->m_riderIndex = static_cast<int>(b->m_riders.size());
        b->m_riders.push_back(c);
    }
}

// Compacting keeps the order of what is left and costs one pass, at most once per as many removals as
// there are entries, so a removal costs O(1) over time.
void PhysicsWorld::CompactLists() {
    std::size_t n = 0;
    for (Collider* c : m_colliders)
        if (c != nullptr) {
            c->m_worldIndex = static_cast<int>(n);
            m_colliders[n++] = c;
        }
    m_colliders.resize(n);
    n = 0;
    for (Rigidbody* b : m_bodies)
        if (b != nullptr) {
            b->m_worldIndex = static_cast<int>(n);
            m_bodies[n++] = b;
        }
    m_bodies.resize(n);
}

void PhysicsWorld::MaybeCompact() {
    if (m_passDepth > 0) return;
    const std::size_t holes = (m_colliders.size() - m_liveColliders) + (m_bodies.size() - m_liveBodies);
    if (holes > 32 && holes * 2 > m_colliders.size() + m_bodies.size()) CompactLists();
}

void PhysicsWorld::SetAside(Discarded&& d) {
    // A batch may take everything there is: room for all of it at once rather than growing through the batch,
    // kept for the batches after.
    if (m_discarded.empty()) m_discarded.reserve(m_liveColliders + m_liveBodies);
    m_discarded.push_back(std::move(d));
}

// A body's compound out of the world serves the next body: emptied, it is as a new one, and a stage that
// drops and spawns bodies by the thousand frees and allocates none of them (nor their box trees).
void PhysicsWorld::Recycle(std::unique_ptr<btCompoundShape> compound) {
    if (!compound) return;
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    // Removing parts by index leaves the compound's box as it was; a new compound's box is empty.
    compound->recalculateLocalAabb();
    m_spareCompounds.push_back(std::move(compound));
}

void PhysicsWorld::FinishDestroyBatch() {
    if (Exists()) Get().FlushDiscarded();
}

void PhysicsWorld::FlushDiscarded() {
    if (m_discarded.empty()) return;
    std::vector<Discarded> gone;
    gone.swap(m_discarded);
    m_leaving.clear();
    for (const Discarded& d : gone)
        if (d.object) m_leaving.push_back(d.object.get());
    // One alone goes Bullet's own way.
    if (m_leaving.size() == 1) m_world->removeCollisionObject(m_leaving.front());
    else if (!m_leaving.empty()) RemoveFromBullet(m_leaving);
    m_leaving.clear();
    // The objects and then their shapes are freed here (the compounds kept for bodies to come); the list keeps
    // its memory for the next batch.
    for (Discarded& d : gone) Recycle(std::move(d.compound));
    gone.clear();
    if (m_discarded.empty()) m_discarded.swap(gone);
}

namespace {
// A sleeping body stays where it is until something wakes it, so one whose support or neighbour leaves the world
// is woken: every sleeping dynamic body in contact with an object for which `leaving` holds.
template <class Leaving>
void WakeWhatTouches(btDispatcher& dispatcher, const Leaving& leaving) {
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const btCollisionObject* other = leaving(a) ? b : leaving(b) ? a : nullptr;
        if (other != nullptr && !other->isStaticOrKinematicObject() && !other->isActive())
            const_cast<btCollisionObject*>(other)->activate();
    }
}

bool IsDiscarded(const btCollisionObject* o) { return o->getUserIndex() == static_cast<int>(PhysicsOwnerKind::Discarded); }
} // namespace

// Bullet's removal of one object walks every overlapping pair twice (its cache cleans, then drops the proxy's
// pairs), and a rigid body's removal also searches the moving bodies from the start. Here the pairs of all the
// objects go in one walk, the moving bodies are filtered in one pass, and the objects then leave with an empty
// pair cache in place, so Bullet finds nothing more to walk. What stays is what one-by-one removal leaves.
// Every object set aside carries the Discarded mark, so telling them apart costs no lookup.
void PhysicsWorld::RemoveFromBullet(const std::vector<btCollisionObject*>& objects) {
    struct PairsOf : btOverlapCallback {
        bool processOverlap(btBroadphasePair& pair) override { // true: the cache drops it
            return IsDiscarded(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject)) ||
                   IsDiscarded(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } drop;
    WakeWhatTouches(*m_dispatcher, IsDiscarded);
    btOverlappingPairCache* pairs = m_broadphase->getOverlappingPairCache();
    if (pairs->getNumOverlappingPairs() > 0) pairs->processAllOverlappingPairs(&drop, m_dispatcher.get());

    btAlignedObjectArray<btRigidBody*>& moving = m_world->getNonStaticRigidBodies();
    int n = 0;
    for (int i = 0; i < moving.size(); ++i)
        if (!IsDiscarded(moving[i])) moving[n++] = moving[i];
    moving.resize(n);

    m_broadphase->m_paircache = &m_noPairs;
    // The base removal: the world's own would search the moving bodies again. Each leaves its place in the
    // world's list as it would alone, so the list ends in the same order.
    for (btCollisionObject* o : objects) m_world->btCollisionWorld::removeCollisionObject(o);
    m_broadphase->m_paircache = pairs;
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    Rigidbody* b = c->m_attached;
    if (b == nullptr || c->m_childIndex < 0) return;
    if (b->m_compound && c->m_shape && c->m_shape->shape) b->m_compound->removeChildShape(c->m_shape->shape.get());
    b->m_children.erase(std::remove(b->m_children.begin(), b->m_children.end(), c), b->m_children.end());
    MarkCompoundDirty(b);
    c->m_childIndex = -1;
    SetAttached(c, nullptr);
}

void PhysicsWorld::RemoveOwnObject(Collider* c) {
    if (c->m_object && c->m_inWorld) {
        WakeTouching(c->m_object.get());
        m_world->removeCollisionObject(c->m_object.get());
    }
    c->m_inWorld = false;
}

void PhysicsWorld::AddBodyToWorld(Rigidbody* b) {
    if (b->m_inWorld || !b->m_body) return;
    const int layer = b->gameObject()->layer();
    // The group is the layer's bit and the mask its row of the matrix, so Bullet's own filter follows the matrix.
    m_world->addRigidBody(b->m_body.get(), static_cast<int>(1u << layer), static_cast<int>(Matrix()[layer]));
    // Adding hands a body the world's gravity unless its flags refuse it; one that ignores gravity keeps none.
    if (!b->m_useGravity) b->m_body->setGravity(btVector3(0, 0, 0));
    b->m_syncedLayer = layer;
    b->m_inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    if (b->m_inWorld && b->m_body) {
        // What rested on it has lost its support (or, when it comes back, a support of another shape or filter).
        WakeTouching(b->m_body.get());
        m_world->removeRigidBody(b->m_body.get());
    }
    b->m_inWorld = false;
}

void PhysicsWorld::ApplyBodyMode(Rigidbody* b) {
    btRigidBody* body = b->m_body.get();
    if (body == nullptr) return;
    int flags = body->getCollisionFlags();
    if (b->m_isKinematic) {
        // A kinematic body goes only where code places it; a velocity left from before would carry it on.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body->setCollisionFlags(flags);
    // Per-second drag as a per-second damping fraction: v × (1 − d)^t = v × e^(−drag·t).
    body->setDamping(1.0f - std::exp(-std::max(0.0f, b->m_drag)), 1.0f - std::exp(-std::max(0.0f, b->m_angularDrag)));
    // A frozen axis has a factor of 0: the solver neither moves nor turns the body along it.
    const int k = b->m_constraints;
    body->setLinearFactor(btVector3((k & FreezePositionX) ? 0 : 1, (k & FreezePositionY) ? 0 : 1, (k & FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((k & FreezeRotationX) ? 0 : 1, (k & FreezeRotationY) ? 0 : 1, (k & FreezeRotationZ) ? 0 : 1));
    // The flag keeps the world's gravity off when the world's gravity changes or the body re-enters it.
    int bodyFlags = body->getFlags();
    if (b->m_useGravity) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(bodyFlags);
    body->setGravity(b->m_useGravity ? m_world->getGravity() : btVector3(0, 0, 0));
    b->m_modeDirty = false;
    MarkCompoundDirty(b); // re-enter the world with the new mass and kind
    UpdateMembership(b);
    // A triangle mesh below may join or leave the body with its kind.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->m_registered) {
            c->m_syncedVersion = kUnsynced;
            MarkDirty(c);
        }
}

// --- synchronisation -----------------------------------------------------------------------------

void PhysicsWorld::SyncBody(Rigidbody* b) {
    if (b->m_modeDirty) ApplyBodyMode(b);
    Transform* t = b->transform();
    const int layer = b->gameObject()->layer();
    if (layer != b->m_syncedLayer || m_filtersDirty) MarkCompoundDirty(b);
    const std::uint64_t version = t->version();
    if (version == b->m_syncedVersion) return;
    b->m_syncedVersion = version;
    if (version == b->m_writtenVersion) return;
    // Moved by code: the body follows the transform.
    const Quaternion rot = t->rotation();
    const btTransform pose(ToBt(rot), ToBt(t->position() + rot * b->m_centerOfMass));
    btRigidBody* body = b->m_body.get();
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from its last pose to this one, so a moved kinematic body in
    // the world keeps the old pose and pushes what it moves into; any other body simply jumps.
    if (!b->m_isKinematic || !b->m_inWorld) body->setInterpolationWorldTransform(pose);
    // A moved body wakes, and interpolation starts again from here instead of blending across the jump.
    body->activate(true);
    KeepAwake(b);
    b->m_hasStepPose = false;
}

void PhysicsWorld::KeepAwake(Rigidbody* b) {
    if (!b->m_isKinematic || !b->m_registered) return;
    b->m_movedStep = m_stepCount;
    m_awakeKinematic.Add(b);
}

// Bullet never puts a massless body back to sleep once woken: an unmoved kinematic body would save its pose, renew
// its bounds and test its contacts every step, and keep awake every body it touches. One that code left where it
// was for a whole step (so the step gave it no velocity to push with) sleeps until code moves or wakes it.
void PhysicsWorld::SleepStillKinematicBodies() {
    if (m_awakeKinematic.empty()) return;
    m_awakeKinematic.TakeInto(m_takenBodies);
    for (Rigidbody* b : m_takenBodies) {
        if (b->m_movedStep == m_stepCount && b->m_body && b->m_body->isActive()) m_awakeKinematic.Add(b);
        else if (b->m_body) b->m_body->forceActivationState(ISLAND_SLEEPING);
    }
    m_takenBodies.clear();
}

void PhysicsWorld::WakeTouching(const btCollisionObject* object) {
    WakeWhatTouches(*m_dispatcher, [object](const btCollisionObject* o) { return o == object; });
}

void PhysicsWorld::SyncCollider(Collider* c, bool triggersOnly) {
    const bool trig = c->m_isTrigger;
    if (triggersOnly && !trig) return;
    Transform* t = c->transform();
    const std::uint64_t version = t->version();
    const int layer = c->gameObject()->layer();
    // Most colliders of a stage never move: nothing changed means nothing to do.
    if (version == c->m_syncedVersion && !c->m_shapeDirty && trig == c->m_syncedTrigger &&
        layer == c->m_syncedLayer && !m_filtersDirty)
        return;
    // A solid part on its body's own object whose last change is a pose the physics wrote (the step's or an
    // interpolated one) still sits where it sat in the compound: every awake body meets this each step. Any move
    // by code before that write was seen by the sync that opened the step, and interpolation writes nothing
    // over a move by code. A forced resync (unsynced version) always takes the full path.
    if (Rigidbody* own = c->m_attached; own != nullptr && !trig && c->m_childIndex >= 0 && own->m_registered &&
                                        own->gameObject() == c->gameObject() && version == own->m_writtenVersion &&
                                        c->m_syncedVersion != kUnsynced && !c->m_shapeDirty && trig == c->m_syncedTrigger &&
                                        layer == c->m_syncedLayer && !m_filtersDirty) {
        c->m_syncedVersion = version;
        return;
    }

    // A body on the collider's own object is the nearest one. So is the body it moved with on the object right above
    // it, unless a body has come or gone since (that forces a resync) or the collider changed parents: every part
    // of a moving hole meets this each step. Anything else takes the walk up.
    Rigidbody* rb = c->m_attached;
    if (rb == nullptr || !rb->m_registered ||
        (rb->gameObject() != c->gameObject() &&
         (c->m_syncedVersion == kUnsynced || t->parent() == nullptr || t->parent() != rb->transform())))
        rb = FindBody(t);
    const Vector3 scale = t->lossyScale();
    std::unique_ptr<PhysicsShape> newShape;
    if (c->m_shapeDirty || !c->m_shape || scale != c->m_syncedScale) {
        newShape = std::make_unique<PhysicsShape>();
        // Bullet shapes take sizes, not mirrors: a negative scale counts by its size, and a zero one as 1e-4 so
        // the shape stays valid.
        Vector3 s = Abs(scale);
        s = {std::max(s.x, 1e-4f), std::max(s.y, 1e-4f), std::max(s.z, 1e-4f)};
        c->BuildShape(*newShape, s);
    }
    c->m_syncedVersion = version;
    c->m_syncedScale = scale;
    c->m_shapeDirty = false;
    const bool trigChanged = trig != c->m_syncedTrigger;
    const bool layerChanged = layer != c->m_syncedLayer || m_filtersDirty;
    c->m_syncedTrigger = trig;
    c->m_syncedLayer = layer;
    UpdateMembership(c);

    if (newShape && !newShape->shape) { // nothing to collide with (a mesh collider without a mesh)
        DetachFromBody(c);
        RemoveOwnObject(c);
        c->m_shape.reset();
        SetAttached(c, trig ? rb : nullptr);
        return;
    }
    const Vector3 pos = t->TransformPoint(c->LocalCenter());
    const Quaternion rot = t->rotation();

    // Bullet cannot move a concave triangle mesh with a dynamic body; it is reported once and left out.
    if (!trig && rb != nullptr && !rb->m_isKinematic && !c->SupportsDynamic()) {
        if (!c->m_reportedLeftOut)
            Log::Error("Physics: a triangle-mesh collider on '" + c->name() +
                       "' cannot move with a dynamic body; it is left out (make it convex)");
        c->m_reportedLeftOut = true;
        DetachFromBody(c);
        RemoveOwnObject(c);
        if (newShape) c->m_shape = std::move(newShape);
        return;
    }

    if (trig || rb == nullptr) {
        DetachFromBody(c);
        bool readd = trigChanged || layerChanged;
        if (newShape) {
            RemoveOwnObject(c);
            c->m_shape = std::move(newShape);
            readd = true;
        }
        SetAttached(c, rb); // a trigger moves with its body; a static solid has none
        if (!c->m_object) {
            c->m_object = std::make_unique<Pooled<btCollisionObject>>();
            c->m_object->setFriction(kDefaultFrictionRoot);
            c->m_object->setUserPointer(c);
            c->m_object->setUserIndex(static_cast<int>(PhysicsOwnerKind::Collider));
            readd = true;
        }
        btCollisionObject* obj = c->m_object.get();
        obj->setCollisionShape(c->m_shape->shape.get());
        obj->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
        // Static for Bullet (never simulated, even when a trigger rides a body); a trigger gives no contact response.
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->m_material) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (trig) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        if (readd || !c->m_inWorld) {
            RemoveOwnObject(c);
            // Triggers sit in the world for queries only: no simulation pair ever forms with them.
            const int group = trig ? 0 : static_cast<int>(1u << layer);
            const int mask = trig ? 0 : static_cast<int>(Matrix()[layer]);
            m_world->addCollisionObject(obj, group, mask);
            c->m_inWorld = true;
        } else {
            m_world->updateSingleAabb(obj);
        }
        return;
    }

    // A solid part of a body's compound.
    RemoveOwnObject(c);
    Transform* bt = rb->transform();
    const Quaternion inv = Quaternion::Inverse(bt->rotation());
    const Vector3 localPos = inv * (pos - bt->position());
    const Quaternion localRot = inv * rot;
    // Moves under 1e-5 units are float noise from the body's own motion; they do not rebuild the compound.
    const bool moved = (localPos - c->m_localPosition).sqrMagnitude() > 1e-10f || localRot != c->m_localRotation;
    if (newShape || c->m_attached != rb || c->m_childIndex < 0 || moved) {
        if (c->m_childIndex >= 0 && (newShape || c->m_attached != rb)) DetachFromBody(c);
        if (newShape) c->m_shape = std::move(newShape);
        c->m_localPosition = localPos;
        c->m_localRotation = localRot;
        if (c->m_childIndex < 0) {
            rb->m_children.push_back(c);
            c->m_childIndex = static_cast<int>(rb->m_children.size()) - 1;
        }
        SetAttached(c, rb);
        MarkCompoundDirty(rb);
    }
}

void PhysicsWorld::RebuildCompound(Rigidbody* b) {
    RemoveBodyFromWorld(b);
    btCompoundShape* compound = b->m_compound.get();
    // From the last part down, so no index shifts under the loop.
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);

    // Centre of mass: the volume-weighted centre of the solid parts.
    Vector3 com;
    float total = 0.0f;
    for (Collider* c : b->m_children) {
        btVector3 lo, hi;
        c->m_shape->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // A flat part (a plane-thin box) still counts a little.
        const float w = std::max(1e-6f, float(size.x() * size.y() * size.z()));
        com += c->m_localPosition * w;
        total += w;
    }
    if (total > 0.0f) com = com / total;
    for (std::size_t i = 0; i < b->m_children.size(); ++i) {
        Collider* c = b->m_children[i];
        c->m_childIndex = static_cast<int>(i);
        compound->addChildShape(btTransform(ToBt(c->m_localRotation), ToBt(c->m_localPosition - com)),
                                c->m_shape->shape.get());
    }
    btRigidBody* body = b->m_body.get();
    // Keep the object where it is while the body frame moves to the new centre of mass.
    const btTransform old = body->getWorldTransform();
    const Quaternion rot = FromBt(old.getRotation());
    const Vector3 objectPos = FromBt(old.getOrigin()) - rot * b->m_centerOfMass;
    b->m_centerOfMass = com;
    const btTransform pose(old.getRotation(), ToBt(objectPos + rot * com));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setCollisionShape(compound);
    UpdateMaterialFlag(b);

    btVector3 inertia(0, 0, 0);
    if (!b->m_isKinematic) {
        if (compound->getNumChildShapes() > 0) compound->calculateLocalInertia(b->m_mass, inertia);
        // A body with no parts yet still needs some inertia: 0.1 × mass on every axis.
        else inertia.setValue(b->m_mass * 0.1f, b->m_mass * 0.1f, b->m_mass * 0.1f);
    }
    body->setMassProps(b->m_isKinematic ? 0.0f : b->m_mass, inertia);
    body->updateInertiaTensor();
    AddBodyToWorld(b);
    if (b->m_isKinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body->activate(true);
    }
    b->m_compoundDirty = false;
}

void PhysicsWorld::UpdateMaterialFlag(Rigidbody* b) {
    btRigidBody* body = b->m_body.get();
    if (body == nullptr) return;
    const bool any = std::any_of(b->m_children.begin(), b->m_children.end(),
                                 [](const Collider* c) { return c->m_material != nullptr; });
    const int flags = body->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body->setCollisionFlags(any ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
}

void PhysicsWorld::MaterialChanged(Collider* c) {
    if (c->m_object) {
        const int flags = c->m_object->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        c->m_object->setCollisionFlags(c->m_material ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
    }
    if (c->m_attached != nullptr && c->m_childIndex >= 0) UpdateMaterialFlag(c->m_attached);
}

void PhysicsWorld::Sync() {
    // What a destroy batch set aside leaves the world before anything looks at it.
    FlushDiscarded();
    const Pass pass(*this);
    // A matrix change touches every object's filter, however many changes came since the last sync.
    if (m_filtersDirty) {
        for (Collider* c : m_colliders)
            if (c != nullptr) MarkDirty(c);
        for (Rigidbody* b : m_bodies)
            if (b != nullptr) MarkDirty(b);
    }
    // Only what was marked is looked at, in the order the objects joined the world, as a walk of every object
    // would meet them (that order is Bullet's order of adding, and so of its results). Bodies first, so colliders
    // see their body's kind and pose; compounds last, once every part is placed. Nothing in here runs scripts,
    // so what is taken stays alive until it is done.
    for (Rigidbody* b : m_dirtyBodies.TakeInto(m_takenBodies)) SyncBody(b);
    const std::vector<Collider*>& colliders = m_dirtyColliders.TakeInto(m_takenColliders);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        // As for the poses: each collider, then its object and transform, asked for a few ahead.
        if (i + 4 < colliders.size()) Prefetch(colliders[i + 4], sizeof(Collider));
        if (i + 2 < colliders.size())
            if (const GameObject* go = colliders[i + 2]->gameObject()) {
                Prefetch(go, sizeof(GameObject));
                Prefetch(go->transform(), sizeof(Transform));
            }
        SyncCollider(colliders[i], false);
    }
    for (Rigidbody* b : m_rebuild.TakeInto(m_takenBodies))
        if (b->m_compoundDirty) RebuildCompound(b);
    m_takenBodies.clear();
    m_takenColliders.clear();
    m_filtersDirty = false;
}

// --- stepping -----------------------------------------------------------------------------------

void PhysicsWorld::WriteBodyPoses() {
    const Pass pass(*this);
    const std::vector<Rigidbody*>& bodies = m_dynamic.Ordered();
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The objects a write touches (the body, its object, transform and part) lie wherever the heap put them,
        // out of the caches after the simulation: each is asked for a few bodies ahead, one hop of the chain at a time.
        if (i + 6 < n) Prefetch(bodies[i + 6], sizeof(Rigidbody));
        if (i + 4 < n) {
            const Rigidbody* ahead = bodies[i + 4];
            Prefetch(ahead->gameObject(), sizeof(GameObject));
            if (!ahead->m_children.empty()) Prefetch(ahead->m_children.front(), sizeof(Collider));
        }
        if (i + 2 < n)
            if (const GameObject* go = bodies[i + 2]->gameObject()) Prefetch(go->transform(), sizeof(Transform));
        Rigidbody* b = bodies[i];
        if (!b->m_inWorld) continue;
        btRigidBody* body = b->m_body.get();
        // A sleeping body has not moved; its transform keeps its version, so nothing re-syncs it.
        if (!body->isActive() && b->m_hasStepPose) continue;
        const btTransform& pose = body->getWorldTransform();
        const Quaternion rot = FromBt(pose.getRotation());
        const Vector3 pos = NoCenterOffset(pose.getOrigin(), b->m_centerOfMass) && IsFinite(pose.getBasis())
                                ? FromBt(pose.getOrigin())
                                : FromBt(pose.getOrigin()) - rot * b->m_centerOfMass;
        // The first step has no earlier pose to blend from: both ends are the same.
        if (!b->m_hasStepPose) {
            b->m_previousPosition = pos;
            b->m_previousRotation = rot;
        } else {
            b->m_previousPosition = b->m_currentPosition;
            b->m_previousRotation = b->m_currentRotation;
        }
        b->m_currentPosition = pos;
        b->m_currentRotation = rot;
        b->m_hasStepPose = true;
        WritePose(b, pos, rot);
    }
}

void PhysicsWorld::WritePose(Rigidbody* b, Vector3 position, Quaternion rotation) {
    Transform* t = b->transform();
    m_writing = b;
    t->SetPositionAndRotation(position, rotation);
    m_writing = nullptr;
    b->m_writtenVersion = t->version();
    b->m_syncedVersion = b->m_writtenVersion;
}

void PhysicsWorld::Interpolate() {
    const float fixed = Time::fixedDeltaTime();
    if (fixed <= 0.0f) return;
    // How far the frame's time has gone past the last fixed step, as a share of one step.
    const float alpha = std::clamp((Time::time() - Time::fixedTime()) / fixed, 0.0f, 1.0f);
    const Pass pass(*this);
    for (Rigidbody* b : m_dynamic.Ordered()) {
        if (b->m_interpolation != RigidbodyInterpolation::Interpolate || !b->m_hasStepPose) continue;
        Transform* t = b->transform();
        if (t->version() != b->m_writtenVersion) continue; // moved by code since the step: leave it
        WritePose(b, Vector3::LerpUnclamped(b->m_previousPosition, b->m_currentPosition, alpha),
                  Quaternion::SlerpUnclamped(b->m_previousRotation, b->m_currentRotation, alpha));
    }
}

void PhysicsWorld::Step(float dt) {
    Sync();
    // No substeps: the loop already runs fixed steps, so Bullet advances by exactly dt once.
    if (dt > 0.0f) {
        m_world->stepSimulation(dt, 0, dt);
        SleepStillKinematicBodies();
    }
    WriteBodyPoses();
    if (!m_dirtyColliders.empty()) {
        // Triggers carried by bodies that moved follow them now; solid parts wait for the next sync.
        const Pass pass(*this);
        m_takenColliders = m_dirtyColliders.Ordered();
        for (Collider* c : m_takenColliders)
            if (c->m_isTrigger) {
                m_dirtyColliders.Remove(c);
                SyncCollider(c, true);
            }
        m_takenColliders.clear();
    }
    UpdateTriggers();
}

// --- triggers -------------------------------------------------------------------------------------

void PhysicsWorld::LinkPair(TriggerPair* p) {
    p->slotA = p->rawA->m_pairs.size();
    p->rawA->m_pairs.push_back(p);
    p->slotB = p->rawB->m_pairs.size();
    p->rawB->m_pairs.push_back(p);
}

void PhysicsWorld::UnlinkPair(Collider* side, std::size_t slot) {
    auto& list = side->m_pairs;
    TriggerPair* moved = list.back();
    list[slot] = moved;
    (moved->rawA == side ? moved->slotA : moved->slotB) = slot;
    list.pop_back();
}

void PhysicsWorld::DropPairsOf(Collider* c) {
    std::vector<TriggerPair*> pairs;
    pairs.swap(c->m_pairs);
    for (TriggerPair* p : pairs) {
        if (p->rawA == c) UnlinkPair(p->rawB, p->slotB);
        else UnlinkPair(p->rawA, p->slotA);
        m_pairs.erase(p->key);
    }
}

void PhysicsWorld::UpdateTriggers() {
    ++m_stepCount;
    ContactCollector& contacts = *m_contacts;
    const Pass pass(*this);
    for (Collider* trigger : m_triggers.Ordered()) {
        if (!trigger->m_isTrigger || !trigger->m_object || !trigger->m_inWorld) continue;
        btCollisionObject* obj = trigger->m_object.get();
        btVector3 lo, hi;
        obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
        // Every collider in the world was synced since its last layer change (a change marks it, and the sync opened
        // this step), so the layer it was synced with is its layer.
        const int triggerLayer = trigger->m_syncedLayer;
        for (btCollisionObject* other : contacts.Candidates(lo, hi)) {
            if (other == obj) continue;
            // The contact test is the costly part: it runs once per candidate, and only when some part of it
            // passes the cheap checks below.
            const std::vector<int>* touching = nullptr;
            const int count = other->getUserIndex() == static_cast<int>(PhysicsOwnerKind::Body)
                                  ? static_cast<int>(static_cast<Rigidbody*>(other->getUserPointer())->m_children.size())
                                  : 1;
            for (int i = 0; i < count; ++i) {
                Collider* c = ColliderOf(other, i);
                if (c == nullptr || c == trigger || !c->m_registered) continue;
                if (c->m_isTrigger && c->GetInstanceID() < trigger->GetInstanceID()) continue; // counted from c
                // Two static colliders never meet, and the parts of one body never trigger each other.
                if (trigger->m_attached == nullptr && c->m_attached == nullptr) continue;
                if (trigger->m_attached != nullptr && trigger->m_attached == c->m_attached) continue;
                if (!LayersCollide(triggerLayer, c->m_syncedLayer)) continue;
                if (touching == nullptr) touching = &contacts.TouchingParts(*obj, *other);
                const std::vector<int>& parts = *touching;
                // A collider of its own is one part; a body's part is found by its compound index (a body of one
                // part may report its contact under another index).
                const bool single = other->getUserIndex() == static_cast<int>(PhysicsOwnerKind::Collider);
                const bool touches = single ? !parts.empty()
                                            : std::find(parts.begin(), parts.end(), i) != parts.end() ||
                                                  (count == 1 && !parts.empty());
                if (!touches) continue;
                const std::pair<int, int> key(trigger->GetInstanceID(), c->GetInstanceID());
                auto it = m_pairs.find(key);
                if (it == m_pairs.end()) {
                    TriggerPair pair;
                    pair.a = Ref<Collider>(trigger);
                    pair.b = Ref<Collider>(c);
                    pair.rawA = trigger;
                    pair.rawB = c;
                    pair.key = key;
                    pair.seenStep = m_stepCount;
                    pair.enteredStep = m_stepCount;
                    LinkPair(&m_pairs.emplace(key, std::move(pair)).first->second);
                } else {
                    it->second.seenStep = m_stepCount;
                }
            }
        }
    }

    // Messages are gathered first and sent after: a callback may disable or destroy colliders, which changes
    // m_pairs and m_colliders. The pair map is ordered by instance ids, so the order is the same on every run.
    // The list is the last step's memory, taken so that a callback stepping the world gets one of its own.
    std::vector<TriggerEvent> events;
    events.swap(m_spareEvents);
    events.clear();
    events.reserve(m_pairs.size());
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        TriggerPair& p = it->second;
        if (p.seenStep != m_stepCount) {
            events.push_back({TriggerMessage::Exit, p.a, p.b});
            UnlinkPair(p.rawA, p.slotA);
            UnlinkPair(p.rawB, p.slotB);
            it = m_pairs.erase(it);
            continue;
        }
        events.push_back({p.enteredStep == m_stepCount ? TriggerMessage::Enter : TriggerMessage::Stay, p.a, p.b});
        ++it;
    }

    // The collider's own object hears the message, and so does its body's object when that is another one.
    auto send = [](Collider* self, Collider* other, TriggerMessage message) {
        GameObject* go = self->gameObject();
        Rigidbody* rb = self->m_attached;
        GameObject* bodyObject = rb != nullptr ? rb->gameObject() : nullptr;
        Ref<GameObject> bodyRef(bodyObject);
        go->SendTriggerMessage(message, other);
        if (bodyObject != nullptr && bodyObject != go && bodyRef) bodyRef->SendTriggerMessage(message, other);
    };
    for (const TriggerEvent& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // A collider disabled or destroyed meanwhile (also by an earlier callback) reports nothing more.
        if (a == nullptr || b == nullptr || !a->m_registered || !b->m_registered) continue;
        send(a, b, e.message);
        a = e.a.Get();
        b = e.b.Get();
        if (a == nullptr || b == nullptr || !a->m_registered || !b->m_registered) continue;
        send(b, a, e.message);
    }
    events.clear();
    if (events.capacity() > m_spareEvents.capacity()) m_spareEvents.swap(events);
}

} // namespace Engine::detail
