/*
 * Checks how transforms combine local placement along a parent chain, and how reparenting,
 * reordering, copying or replacing a transform affects it. Most expected values are worked out by
 * hand from a small tree; the last test instead compares reported placement with one computed from
 * the parent and the local values. Transforms are created through GameObject::Create and used as
 * plain pointers, so a pointer has to be fetched again once its transform has been replaced.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

// Each axis gets its own absolute tolerance, since turning by quaternions leaves small rounding
// errors; the label tells which of several similar checks failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public CoreTest {};

TEST_F(TransformTest, WorldPlacementComposesParents) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0)); // +Z turns toward +X, so +X turns toward -Z
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("C", parent)->transform();
    child->SetLocalPosition({1, 0, 0});

    // Scale applies first, then rotation, then translation: local (1, 0, 0) doubles to (2, 0, 0),
    // turns to (0, 0, -2), and the parent's position makes it (1, 0, -2).
    ExpectNear(child->position(), {1, 0, -2}, "position");
    ExpectNear(child->forward(), {1, 0, 0}, "forward");
    ExpectNear(child->right(), {0, 0, -1}, "right");
    ExpectNear(child->lossyScale(), {2, 2, 2}, "lossyScale");
    ExpectNear(parent->InverseTransformPoint(child->position()), {1, 0, 0}, "inverse point");
    // A direction is turned but not scaled or moved: the parent's scale of 2 leaves the length at
    // 1.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0}, "direction");
    ExpectNear(child->eulerAngles(), {0, 90, 0}, "euler");

    child->SetPosition({3, 0, 0});
    // The same steps backwards: (3, 0, 0) less the parent's position is (2, 0, 0), turning back
    // gives (0, 0, 2), and dividing by the scale gives (0, 0, 1).
    ExpectNear(child->localPosition(), {0, 0, 1}, "local from world");
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    a->SetPosition({12, 0, 0});
    b->SetPosition({12, 0, 0});

    // By default the world placement stays and the locals are recomputed: (12 - 10) / 2 = 1 for
    // the position and 1 / 2 = 0.5 for the scale.
    a->SetParent(parent);
    ExpectNear(a->position(), {12, 0, 0}, "world kept");
    ExpectNear(a->localPosition(), {1, 0, 0}, "local recomputed");
    ExpectNear(a->localScale(), {0.5f, 0.5f, 0.5f}, "scale kept");

    // With false the locals stay, so the object jumps in the world: 10 + 2 * 12 = 34.
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {12, 0, 0}, "local kept");
    ExpectNear(b->position(), {34, 0, 0}, "world moved");

    a->SetParent(nullptr);
    ExpectNear(a->position(), {12, 0, 0}, "back at the root");
    EXPECT_EQ(a->parent(), nullptr);
    // The roots are P and A again; B still hangs under P and doesn't count.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2);
}

TEST_F(TransformTest, HierarchyOrderAndLookUp) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* a = GameObject::Create("A", root)->transform();
    Transform* b = GameObject::Create("B", root)->transform();
    Transform* c = GameObject::Create("C", root)->transform();
    Transform* arm = GameObject::Create("Arm", b)->transform();

    EXPECT_EQ(root->Find("B/Arm"), arm);
    EXPECT_EQ(root->Find("B/Leg"), nullptr);
    EXPECT_EQ(root->Find("Arm"), nullptr) << "only direct children match a path part";
    EXPECT_EQ(arm->root(), root);
    EXPECT_TRUE(arm->IsChildOf(root));

    // The order goes from a, b, c to c, a, b, then back to a, b, c, and moving a to index 1 gives
    // b, a, c. An index counts places after the move, so 99 ends at 2, the last of three.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<Transform*>{c, a, b}));
    c->SetAsLastSibling();
    a->SetSiblingIndex(1);
    EXPECT_EQ(root->children(), (std::vector<Transform*>{b, a, c}));
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2) << "clamped";

    // The capture starts here so that the two errors counted below are the out-of-range GetChild
    // and the refused SetParent. Accepting the latter would make root its own ancestor and close a
    // loop in the tree.
    LogCapture log;
    EXPECT_EQ(root->GetChild(3), nullptr);
    root->SetParent(arm);
    EXPECT_EQ(root->parent(), nullptr) << "a parent inside its own subtree is refused";
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

TEST_F(TransformTest, ChangesReachDescendants) {
    Transform* parent = GameObject::Create("P")->transform();
    Transform* child = GameObject::Create("C", parent)->transform();
    // Creating and linking may already have marked both as changed, so the flags are cleared
    // first; otherwise the checks below could pass without the move doing anything.
    parent->SetHasChanged(false);
    child->SetHasChanged(false);
    const auto version = child->version();

    parent->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(parent->hasChanged());
    EXPECT_TRUE(child->hasChanged());
    // The child's own locals never changed, yet its version must grow, because its world placement
    // did.
    EXPECT_GT(child->version(), version);
}

TEST_F(TransformTest, ADerivedTransformReplacesTheDefaultOne) {
    // Counts notifications, to show that the override on the derived type is reached once it has
    // taken over the object.
    struct Layout : Transform {
        int changes = 0;
        void OnTransformChanged() override { ++changes; }
    };
    GameObject* parent = GameObject::Create("P");
    GameObject* go = GameObject::Create("UI", parent->transform());
    GameObject* child = GameObject::Create("Child", go->transform());
    go->transform()->SetLocalPosition({1, 2, 3});
    // The new component takes over the old one's place in both directions: the parent's child
    // slot, the child's parent link and the local position. A component count of 1 shows that it
    // replaced the default transform and was not added beside it.
    auto* layout = go->AddComponent<Layout>();
    EXPECT_EQ(go->transform(), layout);
    EXPECT_EQ(layout->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), layout);
    EXPECT_EQ(child->transform()->parent(), layout);
    EXPECT_EQ(layout->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(go->components().size(), 1u);
    layout->SetLocalScale({2, 2, 2});
    EXPECT_GE(layout->changes, 1);
}

// The world placement is kept between changes; each change anywhere up the chain (a move, a turn, a scale, a new
// parent, a copy linked under another, a replaced transform) must give what a fresh walk of the locals gives.
TEST_F(TransformTest, WorldPlacementFollowsEveryChangeUpTheChain) {
    // Adds nothing of its own; being a type derived from Transform is enough to trigger the
    // replacement step.
    struct Layout : Transform {};
    // The position goes one step up through the parent's TransformPoint, while the rotation below
    // multiplies local rotations all the way to the root. That one calls itself, which needs a
    // named std::function rather than auto.
    const std::function<Vector3(const Transform*)> walkPosition = [&](const Transform* t) {
        return t->parent() != nullptr ? t->parent()->TransformPoint(t->localPosition()) : t->localPosition();
    };
    const std::function<Quaternion(const Transform*)> walkRotation = [&](const Transform* t) {
        return t->parent() != nullptr ? walkRotation(t->parent()) * t->localRotation() : t->localRotation();
    };
    Transform* grand = GameObject::Create("G")->transform();
    Transform* parent = GameObject::Create("P", grand)->transform();
    Transform* child = GameObject::Create("C", parent)->transform();
    Transform* other = GameObject::Create("O")->transform();
    parent->SetLocalPosition({1, 2, 3});
    child->SetLocalPosition({0.5f, 0, -1});
    other->SetPosition({-7, 0, 4});
    const auto expectWalked = [&](const Transform* t, const char* what) {
        const Vector3 p = t->position(), w = walkPosition(t);
        const Quaternion r = t->rotation(), q = walkRotation(t);
        // The comparison is exact on purpose: a kept placement has to match the computed one bit
        // for bit, so a tolerance must not hide a slightly stale value.
        EXPECT_TRUE(p.x == w.x && p.y == w.y && p.z == w.z) << what;
        EXPECT_TRUE(r.x == q.x && r.y == q.y && r.z == q.z && r.w == q.w) << what;
    };
    // The steps build on each other and their order matters: the child has to be back under parent
    // before that transform is replaced. The lambdas capture by reference, so reassigning parent
    // there is seen by later code.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"grandparent moved", [&] { grand->SetPosition({4, 0, 0}); }},
        {"parent turned", [&] { parent->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"grandparent scaled", [&] { grand->SetLocalScale({2, 3, 2}); }},
        {"child moved to another parent", [&] { child->SetParent(other, false); }},
        {"child back, world kept", [&] { child->SetParent(parent); }},
        {"parent's transform replaced", [&] { parent = parent->gameObject()->AddComponent<Layout>(); }},
        {"grandparent turned", [&] { grand->SetRotation(Quaternion::Euler(10, 0, 20)); }},
    };
    for (const auto& [what, change] : steps) {
        // Reading the placement before the change gives a kept value the chance to be filled in,
        // so that the change then has to make it out of date.
        expectWalked(child, "before");
        change();
        expectWalked(child, what);
    }
    // A copy of the tree linked under another object: its deepest part is placed through its new parent.
    expectWalked(child, "original");
    GameObject* copy = Object::Instantiate(grand->gameObject(), other);
    // Grand has one child, parent, which has one child, so two steps down the copy reach the
    // counterpart of child.
    Transform* copiedChild = copy->transform()->GetChild(0)->GetChild(0);
    expectWalked(copiedChild, "copy under another parent");
    other->SetPosition({0, 5, 0});
    expectWalked(copiedChild, "copy's new parent moved");
}

} // namespace
} // namespace Engine::Testing
