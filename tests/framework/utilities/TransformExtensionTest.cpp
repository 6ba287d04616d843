/*
 * Checks helpers that edit and measure transforms and UI rectangles, using small scene trees built
 * per test. The fixture creates the objects and destroys them afterwards, so the tests hold plain
 * pointers without freeing them. Rectangle tests use simple sizes and positions, which lets
 * corners, bounds and anchors be worked out by hand. Where pivots and anchors change, the world
 * corners are recorded first and compared after each step, since the rectangle itself must stay in
 * place.
 */
#include "framework/utilities/TransformExtension.h"

#include "tests/framework/utilities/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Zandu::AnchorType;
using Zandu::TransformExtension;
using Zandu::UIPivot;

namespace {

/// A scene tree that is destroyed with the test.
class TreeTest : public ::testing::Test {
protected:
    // Destroys the roots only, relying on each root to take its descendants with it.
    ~TreeTest() override {
        for (GameObject* go : m_roots)
            Engine::Object::DestroyImmediate(go);
    }
    GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // Children are not recorded, because they go with their root and listing them too would
        // destroy them twice.
        if (parent == nullptr)
            m_roots.push_back(go);
        return go;
    }
    RectTransform* MakeRect(const std::string& name, Transform* parent = nullptr) {
        return Make(name, parent)->AddComponent<RectTransform>();
    }
    static void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }

private:
    std::vector<GameObject*> m_roots;
};

} // namespace

TEST(TransformExtensionVectors, ComponentOperations) {
    EXPECT_EQ(TransformExtension::AddY(Vector3(1, 2, 3), 5), Vector3(1, 7, 3));
    EXPECT_EQ(TransformExtension::SetZ(Vector3(1, 2, 3), 9), Vector3(1, 2, 9));
    // The Vector2 form returns a Vector3 with z at 0.
    EXPECT_EQ(TransformExtension::AddX(Vector2(1, 2), 1), Vector3(2, 2, 0));
    EXPECT_EQ(TransformExtension::ToVector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST_F(TreeTest, SettersFlipsAndLookAt) {
    Transform* parent = Make("parent")->transform();
    parent->SetPosition(Vector3(10, 0, 0));
    Transform* t = Make("t", parent)->transform();
    TransformExtension::SetPosX(t, 3);
    EXPECT_NEAR(t->position().x, 3, 1e-5f);
    // SetPosX works in world space: the parent stands at x = 10, so world 3 is local -7.
    EXPECT_NEAR(t->localPosition().x, -7, 1e-5f);
    TransformExtension::AddPosY(t, 2);
    TransformExtension::SetLocalPosZ(t, 4);
    EXPECT_NEAR(t->position().y, 2, 1e-5f);
    EXPECT_NEAR(t->localPosition().z, 4, 1e-5f);

    t->SetLocalScale(Vector3(-2, 3, 1));
    // The direction picks the sign and does not toggle it: above zero gives +2, while zero and
    // below give -2. Its size has no effect, as -5 shows. Starting from -2 proves that the
    // magnitude is taken first.
    for (auto [direction, expected] : {std::pair{1, 2.0f}, std::pair{0, -2.0f}, std::pair{-5, -2.0f}}) {
        TransformExtension::FlipX(t, direction);
        EXPECT_EQ(t->localScale().x, expected) << direction;
    }
    TransformExtension::FlipY(t, -1);
    EXPECT_EQ(t->localScale(), Vector3(-2, -3, 1));
    TransformExtension::FlipY(t);
    EXPECT_EQ(t->localScale().y, 3);

    // The y part is dropped before turning, so (1, 5, 0) faces along x. Had it been kept,
    // forward.x would be only about 0.2.
    TransformExtension::LookAtDirection(t, Vector3(1, 5, 0));
    EXPECT_NEAR(t->forward().x, 1, 1e-4f);
    EXPECT_NEAR(t->forward().y, 0, 1e-4f);
    // Reset clears the local values, so the object still sits at its parent's position of x = 10.
    TransformExtension::Reset(t);
    EXPECT_EQ(t->localPosition(), Vector3());
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(t->localRotation(), Engine::Quaternion::identity());
}

TEST_F(TreeTest, ChildrenDepthAndSorting) {
    Transform* root = Make("root")->transform();
    Transform* a = Make("A", root)->transform();
    Transform* b = Make("B", root)->transform();
    Transform* c = Make("C", a)->transform();
    std::vector<Transform*> walk;
    for (Transform* t : TransformExtension::GetAllChildren(root))
        walk.push_back(t);
    // The walk starts with the root itself and goes level by level: B comes before C, although C
    // is a child of A.
    EXPECT_EQ(walk, (std::vector<Transform*>{root, a, b, c}));
    const auto lone = TransformExtension::GetAllChildren(c);
    // A leaf yields one entry, itself, so callers that want only descendants must skip the first.
    EXPECT_EQ(std::distance(lone.begin(), lone.end()), 1);
    // Depth counts the steps up to the top: C to A to root is 2, and a root has 0.
    EXPECT_EQ(TransformExtension::HierarchyDeep(c), 2);
    EXPECT_EQ(TransformExtension::HierarchyDeep(root), 0);

    Transform* z = Make("z", root)->transform();
    Transform* m = Make("m", root)->transform();
    // The key function supplies the value to order by. Creation order was A, B, z, m, so only the
    // last two trade places; C is absent below because GetChildren lists direct children.
    TransformExtension::Sort(root, [](Transform* t) { return t->name(); });
    EXPECT_EQ(TransformExtension::GetChildren(root), (std::vector<Transform*>{a, b, m, z}));
}

TEST_F(TreeTest, CornersCentreAndBounds) {
    RectTransform* parent = MakeRect("canvas");
    parent->SetSizeDelta(Vector2(400, 400));
    RectTransform* r = MakeRect("r", parent);
    r->SetSizeDelta(Vector2(100, 50));
    r->SetLocalPosition(Vector3(10, 20, 0));
    // With the pivot in the middle, half the size is added to the position: 10 + 50 and 20 + 25.
    ExpectNear(TransformExtension::TopRight(r), Vector2(60, 45));
    ExpectNear(TransformExtension::BotLeft(r), Vector2(-40, -5));
    // The position is read as if the pivot were the given one. For pivot (0, 0) the left edge is x
    // = 10 and the top is 20 + 50 = 70.
    ExpectNear(TransformExtension::TopLeftWithPivot(r, Vector2(0, 0)), Vector2(10, 70));
    ExpectNear(TransformExtension::Center(r), Vector2(10, 20));
    ExpectNear(TransformExtension::BotLeft(r, Vector2(0.5f, 0.5f)), Vector2(-40, -5));

    RectTransform* g = MakeRect("g", parent);
    g->SetSizeDelta(Vector2(20, 10));
    g->SetLocalPosition(Vector3(20, 15, 0)); // corners (10, 10) and (30, 20)
    const Engine::Bounds bounds = TransformExtension::GetBounds({g});
    // The result also takes in the origin: it spans (0, 0) to (30, 20), hence centre and extents
    // of (15, 10). A tight box around g would have its centre at (20, 15).
    EXPECT_EQ(bounds.center, Vector3(15, 10, 0));
    EXPECT_EQ(bounds.extents, Vector3(15, 10, 0));
    EXPECT_EQ(TransformExtension::Bounds(r).extents, Vector3(50, 25, 0));
}

TEST_F(TreeTest, AnchorTypes) {
    RectTransform* r = MakeRect("r");
    struct Case {
        Vector2 min, max;
        AnchorType type;
    };
    // Anchors spread along one edge count as that edge, so (0, 1) to (1, 1) is Top just like the
    // single point (0.5, 1). A partial spread is enough, as the last case shows with y from 0.2 to
    // 0.8, and a spread on both axes is Stretch.
    const Case cases[] = {
        {{0, 1}, {0, 1}, AnchorType::TopLeft},    {{0.5f, 1}, {0.5f, 1}, AnchorType::Top},
        {{0, 1}, {1, 1}, AnchorType::Top},        {{0.5f, 0.5f}, {0.5f, 0.5f}, AnchorType::Center},
        {{0, 0}, {1, 1}, AnchorType::Stretch},    {{1, 0}, {1, 0}, AnchorType::BotRight},
        {{1, 0}, {1, 1}, AnchorType::Right},      {{0, 0}, {1, 0}, AnchorType::Bot},
        {{0, 0.2f}, {0, 0.8f}, AnchorType::Left},
    };
    for (const Case& c : cases) {
        r->SetAnchors(c.min, c.max);
        EXPECT_EQ(TransformExtension::GetAnchorType(r), c.type) << c.min.x << "," << c.min.y;
    }
}

TEST_F(TreeTest, PivotAndAnchorsMoveWithoutMovingTheRectangle) {
    RectTransform* parent = MakeRect("canvas");
    parent->SetSizeDelta(Vector2(400, 200));
    RectTransform* r = MakeRect("r", parent);
    r->SetSizeDelta(Vector2(100, 50));
    r->SetLocalPosition(Vector3(30, 10, 0));
    // Taken before any change, as the reference for all later comparisons.
    const auto corners = r->GetWorldCorners();
    TransformExtension::RefreshPivot(r, UIPivot::BotLeft);
    EXPECT_EQ(r->pivot(), Vector2(0, 0));
    // Moving the pivot from the centre to the lower left shifts the position by half the size: 30
    // - 50 = -20 and 10 - 25 = -15.
    EXPECT_NEAR(r->localPosition().x, -20, 1e-4f);
    EXPECT_NEAR(r->localPosition().y, -15, 1e-4f);
    const auto same = [&](const std::array<Vector3, 4>& now) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(now[i].x, corners[i].x, 1e-3f);
            EXPECT_NEAR(now[i].y, corners[i].y, 1e-3f);
        }
    };
    same(r->GetWorldCorners());
    TransformExtension::AdjustAnchorsToCorners(r);
    same(r->GetWorldCorners());
    EXPECT_EQ(r->offsetMin(), Vector2());
    // The anchors now sit on the rectangle's own corners, so the offsets are zero and the anchor
    // width is the share of the parent, 100 / 400.
    EXPECT_NEAR(r->anchorMax().x - r->anchorMin().x, 0.25f, 1e-5f);

    TransformExtension::RefreshPivot(r, UIPivot::Center);
    TransformExtension::AdjustAnchorsToPivot(r);
    same(r->GetWorldCorners());
    EXPECT_EQ(r->anchorMin(), r->anchorMax());
    // With both anchors on one point, sizeDelta is the full size again; while the anchors spanned
    // the rectangle it was zero.
    EXPECT_EQ(r->sizeDelta(), Vector2(100, 50));
}

TEST_F(TreeTest, ReAnchoringAnEmptyParentChangesNothing) {
    LogCapture log;
    RectTransform* parent = MakeRect("empty");
    // One zero axis is enough to refuse the whole change, even though the height of 300 could be
    // divided by.
    parent->SetSizeDelta(Vector2(0, 300));
    RectTransform* r = MakeRect("r", parent);
    r->SetSizeDelta(Vector2(100, 50));
    const Vector2 before = r->anchorMin();
    TransformExtension::AdjustAnchorsToCorners(r);
    TransformExtension::AdjustAnchorsToPivot(r);
    EXPECT_EQ(r->anchorMin(), before); // no division by a zero width: nothing moved, nothing became NaN
    EXPECT_EQ(r->sizeDelta(), Vector2(100, 50));
    // One error for each of the two refused calls.
    EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 2u);
    TransformExtension::AdjustAnchorsToCorners(MakeRect("orphan")); // no parent: nothing, silently
    TransformExtension::RefreshPivot(nullptr, UIPivot::Top);
}

TEST_F(TreeTest, AnchoredPositionHelpers) {
    RectTransform* parent = MakeRect("content");
    parent->SetSizeDelta(Vector2(200, 100));
    parent->SetPivot(Vector2(0, 1));
    RectTransform* child = MakeRect("child", parent);
    child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    child->SetAnchoredPosition(Vector2(30, -20));
    // The parent's pivot and the child's anchors are both at the top left, so the terms for half
    // the parent's size cancel out: -100 - 30 + 100 = -30 and 50 + 20 - 50 = 20, the child's
    // position negated.
    ExpectNear(TransformExtension::CovertAnchoredPosFromChildToParent(child, parent),
               Vector2(200 * -0.5f - 30 + 100, 50 + 20 - 50));
    TransformExtension::SetX(child, 5);
    TransformExtension::SetY(child, 6);
    EXPECT_EQ(child->anchoredPosition(), Vector2(5, 6));
    // The setter hands back the transform so calls can be chained, and leaves y at 6.
    EXPECT_EQ(TransformExtension::SetAnchoredPosX(child, 9)->anchoredPosition(), Vector2(9, 6));
    EXPECT_EQ(TransformExtension::GetScreenCoordinateOfUIRect(child).size(), 4u);
}
