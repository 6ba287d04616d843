#include "engine/physics/ContactCollector.h"

#include <algorithm>

namespace Engine::detail {

namespace {

/// Gathers every object the broadphase reports inside a box.
struct BoxCallback : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* objects = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        objects->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true; // keep going: every overlap counts, not just the first
    }
};

/// Gathers the child indexes of `other` that have a contact point with the probe.
struct PartCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other = nullptr;
    std::vector<int>* parts = nullptr;
    // The caller has chosen the pair; no group and mask filter applies (triggers sit in the world with an
    // empty mask, yet they must be tested).
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Points within the contact margin but apart count as not touching.
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may hand the pair either way round.
        const int index = w0->getCollisionObject() == other ? index0 : index1;
        // One part often gives several points (a box on a box gives up to four).
        if (std::find(parts->begin(), parts->end(), index) == parts->end()) parts->push_back(index);
        return 0;
    }
};

} // namespace

const std::vector<btCollisionObject*>& ContactCollector::Candidates(const btVector3& lo, const btVector3& hi) {
    m_candidates.clear();
    BoxCallback callback;
    callback.objects = &m_candidates;
    m_world.getBroadphase()->aabbTest(lo, hi, callback);
    return m_candidates;
}

const std::vector<int>& ContactCollector::TouchingParts(btCollisionObject& probe, btCollisionObject& other) {
    m_parts.clear();
    PartCallback callback;
    callback.other = &other;
    callback.parts = &m_parts;
    m_world.contactPairTest(&probe, &other, callback);
    return m_parts;
}

} // namespace Engine::detail
