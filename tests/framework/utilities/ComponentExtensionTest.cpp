/*
 * Exercises component helpers on real object trees: searching by type and name, tags and activity,
 * two styles of list pooling, image sizing, fill tweens and renumbering of sorting orders. Most
 * tests build a small hierarchy, call the helpers and destroy the hierarchy at the end. The
 * fixture resets the player loop around each of its tests and clears tweens afterwards, since that
 * state is shared by the whole process. Tween time is advanced by hand, so no test waits on a
 * clock.
 */
#include "framework/utilities/ComponentExtension.h"

#include "tests/framework/utilities/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "sdk/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::GameObject;
using Engine::Image;
using Engine::Ref;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Zandu::ComponentExtension;

namespace {

// An empty component, so that a search result can be told apart by pointer alone.
class Marker : public Engine::Cloneable<Marker, Engine::MonoBehaviour> {};

// A second type, absent from the tree at first, for upward searches and for adding on demand.
class Other : public Engine::Cloneable<Other, Engine::MonoBehaviour> {};

// Gives its tests a fresh player loop; objects made by a test are destroyed by that test, not
// here.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override {
        // Tweens are counted globally, so one left running would upset a later test that expects a
        // count of 0.
        Sdk::Tween::Tweens::Reset();
        Engine::PlayerLoop::Reset();
    }
    static GameObject* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent);
    }
};

} // namespace

// The tree is Root with children Alpha and Beta, and Alpha_Child under Alpha. Results are compared
// as ordered lists, so a change from depth-first to breadth-first walking would show up.
TEST_F(ComponentTest, SearchesWalkTheTreeInChildOrder) {
    GameObject* root = Make("Root");
    GameObject* a = Make("Alpha", root->transform());
    GameObject* a1 = Make("Alpha_Child", a->transform());
    GameObject* b = Make("Beta", root->transform());
    b->SetActive(false); // inactive objects are walked too
    Marker* ma1 = a1->AddComponent<Marker>();
    Marker* mb = b->AddComponent<Marker>();
    // A second Marker on the same object separates the two list searches: FindComponentsInChildren
    // takes one per object, FindAllComponentsInChildren takes both.
    Marker* mb2 = b->AddComponent<Marker>();

    EXPECT_EQ(ComponentExtension::FindComponentInChildren<Marker>(root), ma1);
    EXPECT_EQ(ComponentExtension::FindComponentsInChildren<Marker>(root), (std::vector<Marker*>{ma1, mb}));
    EXPECT_EQ(ComponentExtension::FindAllComponentsInChildren<Marker>(root), (std::vector<Marker*>{ma1, mb, mb2}));
    EXPECT_EQ(ComponentExtension::FindComponentInChildrenWithIndex<Marker>(root, 0), ma1);
    EXPECT_EQ(ComponentExtension::FindComponentInChildrenWithIndex<Marker>(root, 1), mb);
    // Index 2 finds nothing although mb2 exists, because the index counts along the one-per-object
    // list {ma1, mb}.
    EXPECT_EQ(ComponentExtension::FindComponentInChildrenWithIndex<Marker>(root, 2), nullptr);
    // Names are compared without regard to case. The last argument chooses between a partial match
    // (true) and the whole name (false), so "CHILD" finds "Alpha_Child" in the partial form alone.
    EXPECT_EQ(ComponentExtension::FindComponentInChildren<Marker>(root, "bETA", false), mb);
    EXPECT_EQ(ComponentExtension::FindComponentInChildren<Marker>(root, "CHILD", true), ma1);
    EXPECT_EQ(ComponentExtension::FindComponentInChildren<Marker>(root, "CHILD", false), nullptr);
    // The upward search starts at the object itself, so a1's own Marker is found first; the Other
    // on Root is reached two levels up.
    EXPECT_EQ(ComponentExtension::FindComponentInParent<Marker>(a1), ma1);
    Other* onRoot = root->AddComponent<Other>();
    EXPECT_EQ(ComponentExtension::FindComponentInParent<Other>(a1), onRoot);
    EXPECT_EQ(ComponentExtension::Find(std::vector<Marker*>{ma1, mb}, "Beta"), mb);
    EXPECT_EQ(ComponentExtension::Find(std::vector<Marker*>{}, "Beta"), nullptr);

    // The starting object is left out of this list, whereas FindChildObject below can return the
    // root itself.
    EXPECT_EQ(ComponentExtension::GetAllChildren(root), (std::vector<GameObject*>{a, a1, b}));
    EXPECT_EQ(ComponentExtension::FindChildObject(root, "alpha_child", false), a1);
    EXPECT_EQ(ComponentExtension::FindChildObject(root, "ROOT", false), root);
    std::vector<GameObject*> found;
    ComponentExtension::FindChildObjects(root, "Alpha", found, true);
    EXPECT_EQ(found, (std::vector<GameObject*>{a, a1}));
    // Emptied so that the next check cannot pass or fail on the earlier matches.
    found.clear();
    ComponentExtension::FindChildObjects(root, "alpha", found, true); // case-sensitive
    EXPECT_TRUE(found.empty());

    EXPECT_EQ(ComponentExtension::GetOrAddComponent<Marker>(a1), ma1);
    Other* added = ComponentExtension::GetOrAddComponent<Other>(a1);
    EXPECT_NE(added, nullptr);
    // The id is that of the owning game object, not of the component passed in.
    EXPECT_EQ(ComponentExtension::GameObjectId(added), a1->GetInstanceID());
    Engine::Object::DestroyImmediate(root);
}

TEST_F(ComponentTest, TagsActivityParentsAndTemplates) {
    GameObject* go = Make("Tagged");
    go->SetTag("Edible");
    const std::vector<std::string> tags = {"Bomb", "Edible"};
    // One matching tag is enough: "Bomb" does not match but "Edible" does. An empty list matches
    // nothing.
    EXPECT_TRUE(ComponentExtension::CompareTags(go, tags));
    EXPECT_FALSE(ComponentExtension::CompareTags(go, std::vector<std::string>{}));
    Marker* m = go->AddComponent<Marker>();
    ComponentExtension::SetActive(m, false);
    EXPECT_FALSE(ComponentExtension::IsActive(m));
    ComponentExtension::SetActive(m, true);
    EXPECT_TRUE(ComponentExtension::IsActive(m));
    {
        // Scoped to the two null calls, which must log an error apiece and not crash; IsActive
        // then answers false.
        LogCapture log;
        ComponentExtension::SetActive(nullptr, true);
        EXPECT_FALSE(ComponentExtension::IsActive(nullptr));
        EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 2u);
    }

    GameObject* parent = Make("Parent");
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    go->transform()->SetPosition(Vector3(1, 2, 3));
    // Reparenting keeps the world position: with the parent at (5, 0, 0) the object still stands
    // at (1, 2, 3), so its local position has to change.
    ComponentExtension::SetParent(m, parent->transform());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));

    GameObject* prefab = GameObject::CreatePrefab("Template");
    EXPECT_TRUE(ComponentExtension::IsPrefab(prefab));
    EXPECT_FALSE(ComponentExtension::IsPrefab(go));
    // The input is in reverse order, so the expected Parent, Tagged, Template cannot come from an
    // unsorted list.
    EXPECT_EQ(ComponentExtension::SortByName(std::vector<GameObject*>{prefab, parent, go}),
              (std::vector<GameObject*>{parent, go, prefab}));
    Engine::Object::DestroyImmediate(prefab);
    Engine::Object::DestroyImmediate(parent);
}

// Covers the pool form in which an inactive item counts as free and the caller marks it as used by
// activating it.
TEST_F(ComponentTest, ListPoolingHandsOutFreeItemsInOrder) {
    GameObject* content = Make("Content");
    GameObject* prefab = GameObject::CreatePrefab("Row");
    // Added to the template before Prepare, since the pool holds the Marker of each copy.
    Marker* rowTemplate = prefab->AddComponent<Marker>();

    std::vector<Marker*> rows;
    ComponentExtension::Prepare(rows, prefab, content->transform(), 3);
    // Stops here on a wrong size, as the loop below indexes the first three rows.
    ASSERT_EQ(rows.size(), 3u);
    for (Marker* r : rows)
        EXPECT_FALSE(r->gameObject()->activeSelf());

    // Obtain never activates: the caller does, so three calls hand out the first three items in order.
    for (int i = 0; i < 3; ++i) {
        Marker* got = ComponentExtension::Obtain(rows, rowTemplate, content->transform());
        EXPECT_EQ(got, rows[static_cast<size_t>(i)]);
        EXPECT_FALSE(got->gameObject()->activeSelf());
        // Without this the next Obtain would return the same row again, because it is still
        // inactive.
        got->gameObject()->SetActive(true);
    }
    // All in use: a copy of the first item, named "<first>_4", becomes the fourth.
    Marker* fourth = ComponentExtension::Obtain(rows, content->transform(), std::nullopt);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], fourth);
    // The number is the new item's position counted from one: three rows existed, so the copy gets
    // "_4".
    EXPECT_EQ(fourth->name(), rows[0]->name() + "_4");
    EXPECT_EQ(fourth->transform()->localPosition(), Vector3());
    fourth->gameObject()->SetActive(true);
    // All four rows are active by now, so this call has to grow the list, and the given name
    // replaces the numbered one.
    EXPECT_EQ(ComponentExtension::Obtain(rows, prefab, content->transform(), std::string_view("Named"))->name(),
              "Named");

    // Free deactivates the items but leaves them in the list, so the next Obtain starts again at
    // the first row.
    ComponentExtension::Free(rows);
    for (Marker* r : rows)
        EXPECT_FALSE(r->gameObject()->activeSelf());
    EXPECT_EQ(ComponentExtension::Obtain(rows, rowTemplate, content->transform()), rows[0]);

    Engine::Object::DestroyImmediate(content);
    Engine::Object::DestroyImmediate(prefab);
}

// Covers the form with an upper limit: it looks for a free item from the end, grows while below
// the limit, and otherwise reuses the last item.
TEST_F(ComponentTest, ListPoolingWithAMaximumReusesFromTheEnd) {
    GameObject* parent = Make("Messages");
    std::vector<Ref<GameObject>> pool = {Make("Toast", parent->transform())};
    pool[0]->SetActive(true);
    // max 1 or 0 never grows: the last item comes back even though it is in use.
    for (int max : {0, 1}) {
        GameObject* again = ComponentExtension::Obtain(pool, parent->transform(), max, std::nullopt);
        EXPECT_EQ(pool.size(), 1u);
        EXPECT_EQ(again, pool[0].Get());
    }
    // One item in use and a limit of 3 leave room, so a new object is made rather than "Toast"
    // being reused.
    GameObject* grown = ComponentExtension::Obtain(pool, parent->transform(), 3, std::string_view("Second"));
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(grown->name(), "Second");
    EXPECT_EQ(grown->transform()->localScale(), Vector3::one());
    // The last free item is taken and moved to the end.
    pool[0]->SetActive(false);
    // "Second" lies after "Toast" yet is not chosen, so it already counts as in use, although the
    // test never activated it. Afterwards the order is Second, Toast.
    GameObject* reused = ComponentExtension::Obtain(pool, parent->transform(), 3, std::nullopt);
    EXPECT_EQ(pool.back().Get(), reused);
    EXPECT_EQ(reused->name(), "Toast");

    GameObject* holder = Make("Holder");
    // This overload also moves the items under the given holder, which is why both holder and
    // parent are destroyed at the end.
    ComponentExtension::Free(pool, holder->transform());
    for (const auto& item : pool) {
        EXPECT_EQ(item->transform()->parent(), holder->transform());
        EXPECT_FALSE(item->activeSelf());
    }
    Engine::Object::DestroyImmediate(parent);
    Engine::Object::DestroyImmediate(holder);
}

// The sprite measures 200 by 100, a ratio of 2, and the expected sizes below follow from that.
TEST_F(ComponentTest, ImageSizingFromTheSprite) {
    auto sprite = Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 200, 100), Vector2(0.5f, 0.5f), 100.0f);
    EXPECT_EQ(ComponentExtension::NativeSize(*sprite), Vector2(200, 100));
    EXPECT_EQ(ComponentExtension::NormalizedPivot(*sprite), Vector2(0.5f, 0.5f));

    GameObject* go = Make("Icon");
    go->AddComponent<Engine::RectTransform>();
    Image* image = go->AddComponent<Image>();
    auto* rect = image->rectTransform();
    // Later steps write through rect, so the test must end here if the image has no rectangle.
    ASSERT_NE(rect, nullptr);

    EXPECT_EQ(ComponentExtension::SetNativeSize(image, Vector2(50, 60)), Vector2(50, 60)); // no sprite: the maximum
    EXPECT_EQ(ComponentExtension::SketchByWidth(image, 80, false), Vector2(80, 80));       // no sprite: unchanged
    // Still the size set two calls earlier: without a sprite, SketchByWidth returned (80, 80) but
    // did not apply it.
    EXPECT_EQ(rect->sizeDelta(), Vector2(50, 60));
    image->SetSprite(sprite);
    EXPECT_EQ(ComponentExtension::SketchByWidth(image, 400, true), Vector2(200, 100));  // narrower sprite keeps native
    // The height follows the ratio: 400 * 100 / 200 = 200. With true as last argument, the size is
    // held at the native 200 by 100 instead of being enlarged.
    EXPECT_EQ(ComponentExtension::SketchByWidth(image, 400, false), Vector2(400, 200)); // scaled up
    EXPECT_EQ(ComponentExtension::SketchByHeight(image, 50, false), Vector2(100, 50));
    // Fits inside the box by the smaller factor: 100 / 200 = 0.5 against 100 / 100 = 1, giving 100
    // by 50.
    EXPECT_EQ(ComponentExtension::Sketch(image, Vector2(100, 100), false), Vector2(100, 50));
    EXPECT_EQ(ComponentExtension::Sketch(image, Vector2(1000, 1000), true), Vector2(200, 100));
    // Each axis is limited separately, so the ratio may change: the width drops from 200 to 150
    // while the height stays at 100.
    EXPECT_EQ(ComponentExtension::SetNativeSize(image, Vector2(150, 500)), Vector2(150, 100));

    image->type = Image::Type::Sliced;
    rect->SetSizeDelta(Vector2(300, 50)); // half the sprite's height
    // For a sliced image the rectangle is kept and the pixel multiplier is adjusted: 100 / 50 = 2.
    ComponentExtension::PerfectRatio(image);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier, 2.0f);
    image->type = Image::Type::Simple;
    rect->SetSizeDelta(Vector2(100, 100));
    // For a simple image the rectangle itself changes: the height of 100 stays and the width
    // becomes 100 * 2 = 200.
    ComponentExtension::PerfectRatio(image);
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 100)); // a relatively wider sprite keeps the height
    ComponentExtension::SetAlpha(image, 0.25f);
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
    Engine::Object::DestroyImmediate(go);
}

TEST_F(ComponentTest, FillSmoothTweensOnUnscaledTime) {
    GameObject* go = Make("Bar");
    go->AddComponent<Engine::RectTransform>();
    Image* image = go->AddComponent<Image>();
    image->SetFillAmount(0.0f);
    ComponentExtension::FillSmooth(image, 0.5f, 0.0f, 0.0f); // no duration: nothing happens
    EXPECT_EQ(Sdk::Tween::Tweens::TotalActiveTweens(), 0);

    ComponentExtension::FillSmooth(image, 1.0f, 2.0f, 0.0f); // a full fill takes 2 s
    // The first argument is 0 and the second 1, so progress here can come from the second,
    // unscaled time alone. The checks below ask for a value strictly between the ends, which
    // leaves the easing curve open.
    Sdk::Tween::Tweens::Update(0.0f, 1.0f);
    const float halfway = image->fillAmount();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // A second call kills the first tween and starts from the current value.
    ComponentExtension::FillSmooth(image, 0.0f, 2.0f, 0.0f);
    EXPECT_EQ(Sdk::Tween::Tweens::TotalActiveTweens(), 1);
    // Exact equality is intended: starting a tween must not move the fill before the next update.
    EXPECT_EQ(image->fillAmount(), halfway);
    // Ten steps of 0.5 s make 5 s, well past the 2 s of a full fill, so the tween must have ended
    // on exactly 0.
    for (int i = 0; i < 10; ++i)
        Sdk::Tween::Tweens::Update(0.0f, 0.5f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    Engine::Object::DestroyImmediate(go);
}

TEST(ComponentHelper, ReordersSortingOrders) {
    // The helper is a template that needs just a sortingOrder member, so no real renderer is
    // required.
    struct FakeRenderer {
        int sortingOrder;
    };
    // Orders are closed up to consecutive numbers and equal ones stay equal: 5, 5, 9 become 0, 0,
    // 1.
    FakeRenderer a{5}, b{5}, c{9};
    FakeRenderer* items[] = {&a, &b, &c};
    Zandu::ComponentHelper::ReorderSortingOfSpriteRenderers(std::span<FakeRenderer*>(items));
    EXPECT_EQ(a.sortingOrder, 0);
    EXPECT_EQ(b.sortingOrder, 0);
    EXPECT_EQ(c.sortingOrder, 1);
    // Negative orders stay below zero: -3 becomes -1, while 2 becomes 0. The array lists the
    // higher one first, so the result does not depend on input order.
    FakeRenderer low{-3}, high{2};
    FakeRenderer* pair[] = {&high, &low};
    Zandu::ComponentHelper::ReorderSortingOfSpriteRenderers(std::span<FakeRenderer*>(pair));
    EXPECT_EQ(low.sortingOrder, -1);
    EXPECT_EQ(high.sortingOrder, 0);
    LogCapture log;
    FakeRenderer d{7};
    // The same renderer listed twice is refused with one error, and its order of 7 is left alone.
    FakeRenderer* twice[] = {&d, &d};
    Zandu::ComponentHelper::ReorderSortingOfSpriteRenderers(std::span<FakeRenderer*>(twice));
    EXPECT_EQ(d.sortingOrder, 7);
    EXPECT_EQ(log.At(Engine::LogLevel::Error).size(), 1u);
}
