#pragma once

// Physics-internal: how trigger pairs and overlap queries find what touches an object.

#include <vector>

#include <btBulletCollisionCommon.h>

namespace Engine::detail {

/// Finds what touches a probe object in two stages: first the objects whose boxes overlap a box (cheap, from
/// the broadphase), then, for one of them, the parts actually in contact with the probe (a narrow-phase test).
/// The trigger pass and `Physics::OverlapSphere` both go through it, so they agree on what touching means: a
/// contact point at a distance of 0 or less. It keeps its lists between calls to reuse their memory.
class ContactCollector {
public:
    /// A collector over `world`, which must outlive it.
    explicit ContactCollector(btCollisionWorld& world) : m_world(world) {}

    /// The objects whose boxes overlap the box from `lo` to `hi` (world units), in the broadphase's order.
    /// The list is valid until the next call.
    const std::vector<btCollisionObject*>& Candidates(const btVector3& lo, const btVector3& hi);
    /// The parts of `other` in contact with `probe`: child indexes in a body's compound (-1 for an object of a
    /// single shape), each once, in no set order. The list is valid until the next call.
    const std::vector<int>& TouchingParts(btCollisionObject& probe, btCollisionObject& other);

private:
    /// Answers `TouchingParts` for a box probe and an object of boxes and spheres, into `m_parts`; false when it
    /// cannot.
    bool TouchingBoxParts(btCollisionObject& probe, btCollisionObject& other);

    btCollisionWorld& m_world;
    std::vector<btCollisionObject*> m_candidates;
    std::vector<int> m_parts;
};

} // namespace Engine::detail
