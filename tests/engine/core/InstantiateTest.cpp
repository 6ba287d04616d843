/*
 * Checks how Object::Instantiate copies a GameObject tree or a single component. The tests build a
 * prefab that carries the Linker script, copy it, and then look at the copy's hierarchy,
 * references and Awake state. Linker hands its references over in OnRemap and records during Awake
 * whether they already point into its own tree, which makes the order of those two steps visible
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

/// A script with references inside and outside its tree.
class Linker : public Cloneable<Linker, MonoBehaviour> {
public:
    Ref<Transform> inside;
    Ref<GameObject> outside;
    std::vector<Ref<Transform>> list;
    int speed = 0;
    // Filled in from Awake, because a look after Instantiate returns could not tell which of the
    // two steps came first.
    bool insideWasCopyInAwake = false;
    int awakeCount = 0;

    // Only the references go through remap; speed is plain data and reaches the copy without it.
    void OnRemap(const RefRemap& remap) override {
        remap(inside);
        remap(outside);
        remap(list);
    }

protected:
    void Awake() override {
        ++awakeCount;
        // If inside still pointed at the prefab's child, its root would be the prefab and the
        // comparison would give false. An empty inside gives false too.
        insideWasCopyInAwake = inside && inside->root() == transform()->root();
    }
};

/// A script that cannot be copied.
struct Plain : MonoBehaviour {};

class InstantiateTest : public CoreTest {};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsReferencesInsideIt) {
    GameObject* world = GameObject::Create("World");
    GameObject* prefab = GameObject::CreatePrefab("Enemy");
    GameObject* gun = GameObject::Create("Gun", prefab->transform());
    gun->transform()->SetLocalPosition({0, 1, 0});
    gun->SetLayer(3);
    gun->SetTag("Weapon");
    auto* linker = prefab->AddComponent<Linker>();
    linker->inside = gun->transform();
    linker->outside = world;
    linker->list = {gun->transform(), prefab->transform()};
    linker->speed = 5;
    EXPECT_EQ(linker->awakeCount, 0) << "a prefab never awakes";
    EXPECT_TRUE(prefab->isPrefab());
    EXPECT_FALSE(prefab->scene().IsValid());
    EXPECT_EQ(prefab->scene().name(), "");

    GameObject* copy = Object::Instantiate(prefab, Vector3(5, 0, 0), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Enemy(Clone)");
    EXPECT_FALSE(copy->isPrefab());
    EXPECT_EQ(copy->scene(), SceneManager::GetActiveScene());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    Transform* gunCopy = copy->transform()->GetChild(0);
    EXPECT_EQ(gunCopy->name(), "Gun");
    EXPECT_EQ(gunCopy->gameObject()->layer(), 3);
    EXPECT_TRUE(gunCopy->CompareTag("Weapon"));
    // The copy's root sits at (5, 0, 0) and the gun keeps its local (0, 1, 0), which add up to (5,
    // 1, 0).
    EXPECT_EQ(gunCopy->position(), Vector3(5, 1, 0));

    auto* linkerCopy = copy->GetComponent<Linker>();
    ASSERT_NE(linkerCopy, nullptr);
    EXPECT_NE(linkerCopy, linker);
    EXPECT_EQ(linkerCopy->speed, 5);
    EXPECT_EQ(linkerCopy->inside.Get(), gunCopy) << "a reference inside the tree points at the copy";
    EXPECT_EQ(linkerCopy->outside.Get(), world) << "a reference outside the tree is kept";
    EXPECT_EQ(linkerCopy->list, (std::vector<Ref<Transform>>{gunCopy, copy->transform()}));
    EXPECT_EQ(linkerCopy->awakeCount, 1);
    EXPECT_TRUE(linkerCopy->insideWasCopyInAwake) << "Awake runs after the references are remapped";
    EXPECT_EQ(linker->inside.Get(), gun->transform()) << "the prefab is untouched";
}

TEST_F(InstantiateTest, CopiesUnderAParentAndThroughAComponent) {
    GameObject* prefab = GameObject::CreatePrefab("Coin");
    prefab->transform()->SetLocalPosition({1, 0, 0});
    auto* linker = prefab->AddComponent<Linker>();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    // Switched off before the copy is made, so that the copy begins under an inactive parent.
    holder->SetActive(false);

    // Given a component, Instantiate copies the object it sits on and returns the matching
    // component of the copy.
    Linker* copy = Object::Instantiate(linker, holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), holder->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 0, 0)) << "keeps the original's local placement";
    EXPECT_EQ(copy->awakeCount, 0) << "an inactive parent holds the copy's Awake";
    holder->SetActive(true);
    EXPECT_EQ(copy->awakeCount, 1);
}

TEST_F(InstantiateTest, ATypeThatCannotBeCopiedIsLeftOutWithAnError) {
    GameObject* prefab = GameObject::CreatePrefab("Mixed");
    prefab->AddComponent<Plain>();
    prefab->AddComponent<Linker>();
    // Has to exist before Instantiate runs, or the error would not be captured.
    LogCapture log;
    GameObject* copy = Object::Instantiate(prefab);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be copied"));
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    EXPECT_NE(copy->GetComponent<Linker>(), nullptr);
    // A bare nullptr would not say which kind of object is meant, so the cast names it.
    EXPECT_EQ(Object::Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
}

} // namespace
} // namespace Engine::Testing
