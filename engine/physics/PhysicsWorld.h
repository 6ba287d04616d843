#pragma once

// Physics-internal: the Bullet world and the bookkeeping shared by the physics sources.
// Not part of the public interface; include engine/physics/Physics.h instead.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCollector.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

namespace detail {

/// Speed (units/s, and rad/s) under which a body counts as still for falling asleep: that of a mass-normalised
/// kinetic energy of 0.005, the sleep threshold a scene's bodies are authored against.
inline constexpr float kSleepSpeed = 0.1f;

/// A collision shape with whatever it needs to stay alive (triangle data, an unscaled mesh).
struct PhysicsShape {
    /// The shape placed in the world.
    std::unique_ptr<btCollisionShape> shape;
    /// Shapes and data the shape refers to.
    std::shared_ptr<void> keepAlive;

    // From a pool: colliders come and go by the thousand.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
};

/// What the user pointer of a Bullet collision object names.
/// Discarded: set aside by a destroy batch, still in Bullet until the batch's end, owned by nothing.
enum class PhysicsOwnerKind : int { Collider = 1, Body = 2, Discarded = 3 };

/// Converts between engine and Bullet values.
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// Whether `origin` − r × `com` is `origin` itself, bit for bit, for every finite rotation r: the centre of mass sits
/// on the object's origin (the usual body of one centred part), so the product is a zero, and no coordinate of
/// `origin` is a zero whose sign that product's would decide. Saves turning the pose's basis into a rotation.
inline bool NoCenterOffset(const btVector3& origin, Vector3 com) {
    return com.x == 0.0f && com.y == 0.0f && com.z == 0.0f && origin.x() != 0.0f && origin.y() != 0.0f &&
           origin.z() != 0.0f;
}
/// Whether every element of a pose's basis is finite (and so the rotation made from it).
inline bool IsFinite(const btMatrix3x3& m) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(m[i].x()) || !std::isfinite(m[i].y()) || !std::isfinite(m[i].z())) return false;
    return true;
}

/// A trigger and a collider that touch it. Each side lists the pair, so a collider that goes drops its own
/// pairs without a look at the others.
struct TriggerPair {
    Ref<Collider> a; // the trigger (the lower id when both are triggers)
    Ref<Collider> b;
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    std::pair<int, int> key;   // instance ids of a and b
    std::size_t slotA = 0;     // place in rawA's list of pairs
    std::size_t slotB = 0;     // place in rawB's list of pairs
    std::uint64_t seenStep = 0;
    std::uint64_t enteredStep = 0;
};

/// Some of the world's colliders or bodies (those to sync, the trigger volumes, the dynamic bodies), each knowing its
/// place through the member `Slot`, so adding and removing cost O(1). `Ordered` hands them in the order they joined
/// the world (by world index), as a walk of every object would meet them, sorting only after an out-of-order change.
template <class T, int T::*Slot>
class WorldSubset {
public:
    bool Contains(const T* item) const { return item->*Slot >= 0; }
    bool empty() const { return m_items.empty(); }
    void Add(T* item) {
        if (item->*Slot >= 0) return;
        if (!m_items.empty() && m_items.back()->m_worldIndex > item->m_worldIndex) m_sorted = false;
        item->*Slot = static_cast<int>(m_items.size());
        m_items.push_back(item);
    }
    void Remove(T* item) {
        const int slot = item->*Slot;
        if (slot < 0) return;
        T* last = m_items.back();
        m_items[static_cast<std::size_t>(slot)] = last;
        last->*Slot = slot;
        m_items.pop_back();
        item->*Slot = -1;
        if (static_cast<std::size_t>(slot) < m_items.size()) m_sorted = false;
    }
    /// The members in world order; valid until the next change.
    const std::vector<T*>& Ordered() {
        if (!m_sorted) {
            std::sort(m_items.begin(), m_items.end(), [](const T* a, const T* b) { return a->m_worldIndex < b->m_worldIndex; });
            for (std::size_t i = 0; i < m_items.size(); ++i) m_items[i]->*Slot = static_cast<int>(i);
            m_sorted = true;
        }
        return m_items;
    }
    /// Empties the subset into `out` (what `out` held is dropped, its memory kept for the subset), in world order.
    std::vector<T*>& TakeInto(std::vector<T*>& out) {
        Ordered();
        out.clear();
        out.swap(m_items);
        for (T* item : out) item->*Slot = -1;
        return out;
    }

private:
    std::vector<T*> m_items;
    bool m_sorted = true;
};

/// Settings of the world that outlive it.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f}; ///< units/s²
    bool queriesHitTriggers = true;      ///< default trigger handling of queries
    bool autoSimulation = true;          ///< whether the loop steps the world
};
/// The settings.
PhysicsSettings& Settings();

/// The one physics world and the registry of live physics components.
class PhysicsWorld {
public:
    /// The world (created on first use).
    static PhysicsWorld& Get();
    /// Whether the world exists.
    static bool Exists();

    // registration, from the components' enable and disable hooks
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    /// Applies a body's kinematic and filter settings at once (called when they change).
    void ApplyBodyMode(Rigidbody* body);

    /// Brings the world in line with the scene (transforms, layers, trigger flags, sizes, membership).
    void Sync();
    /// One step: sync, simulate, write poses, triggers.
    void Step(float dt);
    /// Places interpolated bodies between their last two step poses (once per frame).
    void Interpolate();

    /// The collider of a hit on `object` (child `index` of a body's compound), or null.
    Collider* ColliderOf(const btCollisionObject* object, int index) const;
    /// The nearest enabled body on `t`'s object or its ancestors.
    static Rigidbody* FindBody(Transform* t);
    /// Whether layer `a` collides with layer `b` by the matrix.
    bool LayersCollide(int a, int b) const;
    /// Marks every object's filter for refresh at the next sync (after a matrix change).
    void MarkFiltersDirty() { m_filtersDirty = true; }
    /// Notes that a registered collider has something to bring into the world at the next sync.
    void MarkDirty(Collider* collider);
    /// Notes that a registered body has something to bring into the world at the next sync.
    void MarkDirty(Rigidbody* body);
    /// Hears a registered body's transform move: marks the body dirty unless the move is the pose the world
    /// itself is writing.
    void BodyMoved(Rigidbody* body);
    /// Hears a registered collider's transform move: marks it dirty unless the move is its own body's pose
    /// being written by the world and nothing else of it waits for a sync.
    void ColliderMoved(Collider* collider);
    /// Notes that a registered body's compound needs rebuilding at the next sync.
    void MarkCompoundDirty(Rigidbody* body);
    /// Notes that code moved or woke a registered kinematic body: it sleeps again after a whole step unmoved.
    void KeepAwake(Rigidbody* body);
    /// Brings a registered collider's new surface material into its Bullet object at once.
    void MaterialChanged(Collider* collider);

    btDiscreteDynamicsWorld& world() { return *m_world; }
    /// Replaces the Bullet world with a new one while nothing is in it, so what comes next simulates as in a
    /// world never used (Bullet's broadphase and pair cache keep state from earlier objects). False, and nothing
    /// done, while any collider or body is registered.
    bool RenewWhileEmpty();

    /// Layer collision masks, bit b of row a set when a collides with b.
    static std::array<std::uint32_t, 32>& Matrix();

private:
    PhysicsWorld();
    ~PhysicsWorld();

    void SyncBody(Rigidbody* body);
    void UpdateMembership(Collider* collider);
    void UpdateMembership(Rigidbody* body);
    void SyncCollider(Collider* collider, bool triggersOnly);
    void RebuildCompound(Rigidbody* body);
    static void UpdateMaterialFlag(Rigidbody* body);
    void AddBodyToWorld(Rigidbody* body);
    void RemoveBodyFromWorld(Rigidbody* body);
    void PlaceOwnObject(Collider* collider, bool shapeChanged);
    void RemoveOwnObject(Collider* collider);
    void DetachFromBody(Collider* collider);
    void WriteBodyPoses();
    void WritePose(Rigidbody* body, Vector3 position, Quaternion rotation);
    void UpdateTriggers();
    void SleepStillKinematicBodies();
    void WakeTouching(const btCollisionObject* object);
    void MakeBulletWorld();
    void RegisterSystems();
    void UnregisterSystems();
    void DropPairsOf(Collider* collider);
    void LinkPair(TriggerPair* pair);
    static void UnlinkPair(Collider* side, std::size_t slot);
    void SetAttached(Collider* collider, Rigidbody* body);
    void CompactLists();
    void MaybeCompact();
    void FlushDiscarded();
    struct Discarded;
    void SetAside(Discarded&& discarded);
    void Recycle(std::unique_ptr<btCompoundShape> compound);
    void RemoveFromBullet(const std::vector<btCollisionObject*>& objects);
    static void FinishDestroyBatch();

    /// Keeps the loops over the lists from seeing them compacted under them.
    struct Pass {
        explicit Pass(PhysicsWorld& w) : world(w) { ++world.m_passDepth; }
        ~Pass() { --world.m_passDepth; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        PhysicsWorld& world;
    };

    /// What a component left behind while a destroy batch is open: its Bullet object still in the world, and
    /// the shapes that object may refer to. The batch's end takes them all out of the world in one pass.
    struct Discarded {
        std::unique_ptr<PhysicsShape> shape;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionObject> object; // last member: goes first, before the shapes it names
    };

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    // In the order they joined; one that leaves leaves a null until the next compaction, so the others keep
    // their order (the order of adding to Bullet, and so of its results).
    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    // The registered body of each object that has one, for the walk up from a collider to its body.
    std::unordered_map<const GameObject*, Rigidbody*> m_bodyOfObject;
    // What a step looks at instead of every object: what changed since the last sync, the compounds to rebuild,
    // the trigger volumes, and the bodies the simulation moves.
    WorldSubset<Collider, &Collider::m_dirtySlot> m_dirtyColliders;
    WorldSubset<Rigidbody, &Rigidbody::m_dirtySlot> m_dirtyBodies;
    WorldSubset<Rigidbody, &Rigidbody::m_rebuildSlot> m_rebuild;
    WorldSubset<Collider, &Collider::m_triggerSlot> m_triggers;
    WorldSubset<Rigidbody, &Rigidbody::m_dynamicSlot> m_dynamic;
    WorldSubset<Rigidbody, &Rigidbody::m_awakeSlot> m_awakeKinematic; // moved by code, not yet asleep again
    Rigidbody* m_writing = nullptr;          // the body whose pose the world is writing into its transform
    std::vector<Collider*> m_takenColliders; // what a sync works through, kept for its memory
    std::vector<Rigidbody*> m_takenBodies;
    std::size_t m_liveColliders = 0;
    std::size_t m_liveBodies = 0;
    int m_passDepth = 0;
    std::vector<Discarded> m_discarded;
    std::vector<btCollisionObject*> m_leaving; // what a batch's end takes out of Bullet, kept for its memory
    btNullPairCache m_noPairs;                 // stands in for the pair cache while they leave
    std::vector<std::unique_ptr<btCompoundShape>> m_spareCompounds; // empty, for the next bodies
    SystemHandle m_stepSystem;
    SystemHandle m_interpolateSystem;
    bool m_filtersDirty = false;

    /// A trigger message of the step, sent once the pass is done.
    struct TriggerEvent {
        TriggerMessage message;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    std::unique_ptr<ContactCollector> m_contacts;    // the trigger pass's, kept for its lists' memory
    std::vector<TriggerEvent> m_spareEvents;         // the last step's message list, kept for its memory
    std::map<std::pair<int, int>, TriggerPair> m_pairs;
    std::uint64_t m_stepCount = 0;
};

} // namespace detail
} // namespace Engine
