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

/// A box placed in the world: centre, axes (the columns of `axes`) and half extents.
struct PlacedBox {
    btVector3 centre;
    btMatrix3x3 axes;
    btVector3 half;
};

/// How far apart two boxes are along the axis of the fifteen a separating-axis test tries that parts them most:
/// above 0 they are apart by at least that much, at or below 0 they overlap.
btScalar Separation(const PlacedBox& a, const PlacedBox& b) {
    const btMatrix3x3 r = a.axes.transposeTimes(b.axes); // b's axes in a's frame
    btMatrix3x3 ar;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = btFabs(r[i][j]) + btScalar(1e-6); // near-parallel edges stay safe
    const btVector3 t = (b.centre - a.centre) * a.axes; // b's centre in a's frame
    btScalar most = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b.half[0] * ar[i][0] + b.half[1] * ar[i][1] + b.half[2] * ar[i][2];
        most = btMax(most, btFabs(t[i]) - (a.half[i] + rb));
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a.half[0] * ar[0][j] + a.half[1] * ar[1][j] + a.half[2] * ar[2][j];
        most = btMax(most, btFabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) - (ra + b.half[j]));
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis a_i x b_j, in a's frame (i1, i2 components); its length scales the gap to a distance.
            const btScalar length = btSqrt(r[i1][j] * r[i1][j] + r[i2][j] * r[i2][j]);
            // Parallel edges give no axis (the face axes cover them); nearly parallel ones are left out too, which
            // may miss a separation of up to 0.002 times the boxes' size: the caller allows for it.
            if (length < btScalar(1e-3)) continue;
            const btScalar ra = a.half[i1] * ar[i2][j] + a.half[i2] * ar[i1][j];
            const btScalar rb = b.half[j1] * ar[i][j2] + b.half[j2] * ar[i][j1];
            const btScalar gap = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - (ra + rb);
            most = btMax(most, gap / length);
        }
    }
    return most;
}

enum class BoxContact { Apart, Touching, Unsure };

/// How far Bullet's own answer may stray from the plain one: a pair this near the line goes to Bullet.
constexpr btScalar kTolerance = btScalar(2e-3);

/// Bullet's contact test of two boxes answered without it where the answer is plain: a box is its core (the half
/// extents inside its margin) grown by the margin, so boxes apart even at their outer extents never touch, and
/// boxes whose cores overlap always do. Only a pair in between (within the margins and a tolerance of Bullet's
/// own) goes to Bullet.
BoxContact CompareBoxes(const btBoxShape& a, const btTransform& at, const btBoxShape& b, const btTransform& bt) {
    const btVector3 aCore = a.getHalfExtentsWithoutMargin(), bCore = b.getHalfExtentsWithoutMargin();
    const btVector3 grow(kTolerance, kTolerance, kTolerance);
    const PlacedBox aOuter{at.getOrigin(), at.getBasis(), a.getHalfExtentsWithMargin() + grow};
    const PlacedBox bOuter{bt.getOrigin(), bt.getBasis(), b.getHalfExtentsWithMargin() + grow};
    if (Separation(aOuter, bOuter) > 0) return BoxContact::Apart;
    // The cores shrunk by the tolerance and by what the axes left out may miss, so that an overlap found is one.
    const btScalar shrink = kTolerance + btScalar(2e-3) * btMax(aCore[aCore.maxAxis()], bCore[bCore.maxAxis()]);
    if (aCore[aCore.minAxis()] <= shrink || bCore[bCore.minAxis()] <= shrink) return BoxContact::Unsure;
    const btVector3 inward(shrink, shrink, shrink);
    const PlacedBox aInner{at.getOrigin(), at.getBasis(), aCore - inward};
    const PlacedBox bInner{bt.getOrigin(), bt.getBasis(), bCore - inward};
    return Separation(aInner, bInner) < 0 ? BoxContact::Touching : BoxContact::Unsure;
}

/// The same for a box and a sphere, which Bullet takes as a point grown by the radius: a sphere farther than its
/// radius from the box at its outer extents never touches it, one nearer than its radius to the box's core does.
BoxContact CompareBoxSphere(const btBoxShape& a, const btTransform& at, const btSphereShape& b, const btVector3& centre) {
    const btVector3 local = (centre - at.getOrigin()) * at.getBasis(); // the centre in the box's frame
    auto distance = [&local](const btVector3& half) {
        btVector3 nearest = local;
        nearest.setMax(-half);
        nearest.setMin(half);
        return (local - nearest).length();
    };
    const btScalar radius = b.getRadius();
    if (distance(a.getHalfExtentsWithMargin()) > radius + kTolerance) return BoxContact::Apart;
    return distance(a.getHalfExtentsWithoutMargin()) < radius - kTolerance ? BoxContact::Touching : BoxContact::Unsure;
}

/// A box probe against one box or sphere placed at `placed`; Unsure for any other shape.
BoxContact ComparePart(const btBoxShape& probe, const btTransform& at, const btCollisionShape& part, const btTransform& placed) {
    switch (part.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: return CompareBoxes(probe, at, static_cast<const btBoxShape&>(part), placed);
    case SPHERE_SHAPE_PROXYTYPE:
        return CompareBoxSphere(probe, at, static_cast<const btSphereShape&>(part), placed.getOrigin());
    default: return BoxContact::Unsure;
    }
}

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
    if (!TouchingBoxParts(probe, other)) {
        PartCallback callback;
        callback.other = &other;
        callback.parts = &m_parts;
        m_world.contactPairTest(&probe, &other, callback);
    }
    return m_parts;
}

// Most pairs are boxes plainly apart or plainly overlapping: a separating-axis test answers those for a fraction of
// Bullet's general test (which builds an algorithm per part and runs GJK and EPA on it).
bool ContactCollector::TouchingBoxParts(btCollisionObject& probe, btCollisionObject& other) {
    const btCollisionShape* probeShape = probe.getCollisionShape();
    const btCollisionShape* otherShape = other.getCollisionShape();
    if (probeShape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = *static_cast<const btBoxShape*>(probeShape);
    const btTransform& at = probe.getWorldTransform();
    if (otherShape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        const BoxContact c = ComparePart(box, at, *otherShape, other.getWorldTransform());
        if (c == BoxContact::Touching) m_parts.push_back(-1);
        return c != BoxContact::Unsure;
    }
    // A part in between sends the whole pair to Bullet: a compound's test of a part can answer other than a test
    // of that part alone.
    const auto& compound = *static_cast<const btCompoundShape*>(otherShape);
    for (int i = 0, n = compound.getNumChildShapes(); i < n; ++i) {
        const BoxContact c = ComparePart(box, at, *compound.getChildShape(i),
                                         other.getWorldTransform() * compound.getChildTransform(i));
        if (c == BoxContact::Unsure) {
            m_parts.clear();
            return false;
        }
        if (c == BoxContact::Touching) m_parts.push_back(i);
    }
    return true;
}

} // namespace Engine::detail
