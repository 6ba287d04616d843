#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ContactCollector.h"

namespace Engine::Testing {
namespace {

/// Bullet's own answer: the parts of `other` with a contact point at a distance of 0 or less.
struct Reference : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other = nullptr;
    std::vector<int> parts;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const int index = w0->getCollisionObject() == other ? index0 : index1;
        if (std::find(parts.begin(), parts.end(), index) == parts.end()) parts.push_back(index);
        return 0;
    }
};

TEST(ContactCollectorTest, BoxProbeAnswersAsBulletsOwnTestForBoxesAndSpheresAtEveryDistanceAndTurn) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    detail::ContactCollector contacts(world);

    std::mt19937 random(20261231);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    // Upright (turned about y only, as the hole's volumes and most resting edibles are), tipped, or any turn.
    auto turn = [&](int kind) {
        if (kind == 0) return btQuaternion(btVector3(0, 1, 0), uniform(0, 6.3f));
        if (kind == 1) return btQuaternion(btVector3(uniform(-1, 1), 1, uniform(-1, 1)).normalized(), uniform(-0.3f, 0.3f));
        return btQuaternion(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized(), uniform(0, 6.3f));
    };

    int touching = 0, apart = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        btBoxShape probeShape(btVector3(uniform(0.1f, 1.5f), uniform(0.1f, 1.0f), uniform(0.1f, 1.5f)));
        btCollisionObject probe;
        probe.setCollisionShape(&probeShape);
        probe.setWorldTransform(btTransform(trial % 2 ? turn(0) : btQuaternion::getIdentity(), btVector3(0, 0, 0)));

        // A single box or sphere, or a compound of two or three parts as a body's (a box, a thin slab, and a tiny
        // box or a sphere).
        const int parts = trial % 3 == 0 ? 0 : 2 + trial % 2;
        const bool sphere = trial % 5 < 2;
        std::vector<std::unique_ptr<btConvexInternalShape>> shapes;
        btCompoundShape compound;
        for (int i = 0; i < std::max(parts, 1); ++i) {
            if (sphere && i == (parts > 0 ? 2 : 0)) shapes.push_back(std::make_unique<btSphereShape>(uniform(0.05f, 1.2f)));
            else if (i == 1) shapes.push_back(std::make_unique<btBoxShape>(btVector3(uniform(0.3f, 1.0f), 0.03f, uniform(0.3f, 1.0f))));
            else if (i == 2) shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.02f, 0.02f, 0.02f)));
            else shapes.push_back(std::make_unique<btBoxShape>(btVector3(uniform(0.05f, 2.0f), uniform(0.05f, 2.0f), uniform(0.05f, 2.0f))));
            if (parts > 0)
                compound.addChildShape(btTransform(turn(trial % 3), btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))),
                                       shapes.back().get());
        }
        btCollisionObject other;
        other.setCollisionShape(parts > 0 ? static_cast<btCollisionShape*>(&compound) : shapes.front().get());
        // From deep inside to well apart, most near the surface where the answer turns.
        const btVector3 direction = btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized();
        btVector3 lo, hi;
        shapes.front()->getAabb(btTransform::getIdentity(), lo, hi);
        const float reach = probeShape.getHalfExtentsWithMargin().length() + 0.5f * (hi - lo).length();
        const float distance = trial % 4 == 0 ? uniform(0, 1.5f * reach) : reach * uniform(0.3f, 0.8f);
        other.setWorldTransform(btTransform(turn(trial % 3), direction * distance));

        Reference reference;
        reference.other = &other;
        world.contactPairTest(&probe, &other, reference);
        std::vector<int> expected = reference.parts, got = contacts.TouchingParts(probe, other);
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, expected) << "trial " << trial;
        (expected.empty() ? apart : touching) += 1;
    }
    // The cases reach both answers, each many times.
    EXPECT_GT(touching, 1000);
    EXPECT_GT(apart, 1000);
}

} // namespace
} // namespace Engine::Testing
