/*
 * Tests the pool manager, its delayed releases and timer demonstration, and the example that loads
 * assets by address and by label. Pool rules are checked on a bare manager, where nothing else
 * spawns, while the timer and spawner tests open the whole example. Time passes just when frames
 * are stepped, so a moment in seconds can be turned into a frame number. The loading test follows
 * one sequence through its steps, from copies of the loaded templates through timed spawns to the
 * labelled assets.
 */
#include "engine/assets/AssetReference.h"
#include "engine/core/GameObject.h"
#include "framework/examples/scenes/ExampleAddressable.h"
#include "framework/examples/scenes/ExamplePoolsManager.h"
#include "framework/runtime/TimerEvents.h"
#include "tests/framework/examples/ExamplesFixture.h"

namespace Zandu::Example::Testing {
namespace {

using Engine::GameObject;
using Engine::Transform;

class SceneExamplesTest : public ExamplesTest {
protected:
    /// The pools example's manager, started.
    ExamplePoolsManager* OpenPools() {
        Open("pools");
        Frames(1);
        ExamplePoolsManager* pools = ExamplePoolsManager::Instance();
        EXPECT_NE(pools, nullptr);
        return pools;
    }
    /// A bare manager with a template, outside the example scene (no spawner, no timer demonstration).
    ExamplePoolsManager* BarePools() {
        GameObject* go = GameObject::Create("Pools");
        // The object is inactive while the component is added, so the sphere template is in place
        // before Init is called by hand.
        go->SetActive(false);
        auto* pools = go->AddComponent<ExamplePoolsManager>();
        pools->sphereTemplate = GameObject::CreatePrefab("Sphere")->transform();
        // The spawn calls of the tests use this template, so BarePools has to run before template_
        // is read.
        template_ = GameObject::CreatePrefab("Block")->transform();
        pools->Init();
        return pools;
    }
    Transform* template_ = nullptr;
};

TEST_F(SceneExamplesTest, TheContainerKeepsThreeCopiesOfATemplateAlive) {
    ExamplePoolsManager* pools = BarePools();
    std::vector<Transform*> spawned;
    // The fourth spawn goes over the limit of three and sends the oldest copy back. The active
    // list runs from oldest to newest, so its front is then the second one spawned.
    for (int i = 0; i < 4; ++i) spawned.push_back(pools->SpawnByPoolContainer(template_, Engine::Vector3(i, 0, 0)));
    CustomPool<Transform>* pool = pools->poolsContainer()->Get(template_);
    ASSERT_EQ(pool->ActiveList().size(), 3u);
    EXPECT_FALSE(spawned[0]->gameObject()->activeSelf()) << "the first spawned is back in the pool";
    EXPECT_EQ(pool->ActiveList().front().Get(), spawned[1]);
    EXPECT_EQ(spawned[3]->position().x, 3.0f);
    for (int i = 0; i < 6; ++i) pools->SpawnByPool(Engine::Vector3(0, 0, 0));
    EXPECT_LE(pools->nonSerializedPool()->ActiveList().size(), 3u);
}

TEST_F(SceneExamplesTest, DelayedReleasesWaitReplaceEachOtherAndCancelAtZero) {
    ExamplePoolsManager* pools = BarePools();
    Transform* a = pools->SpawnByPoolContainer(template_, Engine::Vector3(0, 0, 0));
    pools->Release(a, 2.0f);
    // This is 114 frames, short of the 120 that make 2 s. The next wait brings the total to 126.
    Seconds(1.9f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "released 2 s later";

    Transform* b = pools->SpawnByPoolContainer(template_, Engine::Vector3(0, 0, 0));
    pools->Release(b, 1.0f);
    pools->Release(b->gameObject(), 3.0f); // the same object: replaces the first
    // The first delay of 1 s would have run out by now, so a copy that is still active shows that
    // the second call replaced it. It goes back after 3 s, within the 3.2 s waited in all.
    Seconds(2.0f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    Seconds(1.2f);
    EXPECT_FALSE(b->gameObject()->activeSelf());

    Transform* c = pools->SpawnByPoolContainer(template_, Engine::Vector3(0, 0, 0));
    pools->Release(c, 2.0f);
    pools->Release(c, 0.0f);
    EXPECT_FALSE(c->gameObject()->activeSelf()) << "released at once";
    EXPECT_EQ(TimerEventsInScene::Instance()->CountdownCount(), 0) << "no countdown is left";
    // The pool reuses the copy just released. A countdown left over from its earlier use would
    // switch it off in the middle of the new one, and the 2.5 s waited below are longer than that
    // 2 s delay.
    Transform* again = pools->SpawnByPoolContainer(template_, Engine::Vector3(0, 0, 0));
    ASSERT_EQ(again, c) << "the pool hands the same copy out again";
    Seconds(2.5f);
    EXPECT_TRUE(c->gameObject()->activeSelf()) << "the cancelled countdown never fires";
}

TEST_F(SceneExamplesTest, ASecondPoolsManagerRemovesItself) {
    ExamplePoolsManager* pools = OpenPools();
    GameObject::Create("Another")->AddComponent<ExamplePoolsManager>();
    Frames(1);
    EXPECT_EQ(ExamplePoolsManager::Instance(), pools);
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
}

TEST_F(SceneExamplesTest, TheTimerDemonstrationLogsAtItsTimesAndTheSpawnerKeepsPoolsSmall) {
    ExamplePoolsManager* pools = OpenPools();
    struct Mark {
        const char* line;
        float at;
    };
    const std::vector<Mark> marks = {{"Wait 3s", 3.0f}, {"Wait 5f", 5.0f}, {"Wait 7f", 7.0f}, {"Wait 9f", 9.0f},
                                     {"Wait till a == 9", 9.0f}};
    // Holds the frame at which each line first appeared, with -1 for not seen yet. Stepping one
    // frame at a time makes these readings exact to the frame.
    std::vector<int> frameOf(marks.size(), -1);
    for (int frame = 1; frame <= 600; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (frameOf[i] < 0 && Logged(marks[i].line) > 0) frameOf[i] = frame;
        ASSERT_LE(pools->m_serializedPool->ActiveList().size(), 3u);
        ASSERT_LE(pools->nonSerializedPool()->ActiveList().size(), 3u);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // The tolerance of 0.05 s is three frames, so the 3 s line has to appear between frames
        // 177 and 183.
        EXPECT_NEAR(frameOf[i] / 60.0f, marks[i].at, 0.05f) << marks[i].line;
        EXPECT_EQ(Logged(marks[i].line), 1) << marks[i].line;
    }
    EXPECT_LE(frameOf[4] - frameOf[3], 1) << "the condition holds right after the 9 s wait";
    EXPECT_EQ(Logged("Benchmark Finished"), 0) << "the benchmark runs 300 s";
    EXPECT_GT(pools->poolsContainer()->PoolCount(), 0u) << "the spawner fed the container";
}

TEST_F(SceneExamplesTest, AssetsLoadByAddressThenByLabel) {
    Open("addressable");
    auto* loader = GameObject::Find("ExampleAddressable")->GetComponent<ExampleAddressable>();
    Seconds(1.0f);
    EXPECT_EQ(loader->loadedTemplates.size(), 3u);
    EXPECT_EQ(loader->objects.size(), 3u);
    EXPECT_EQ(loader->step(), ExampleAddressable::Step::Instantiated);
    EXPECT_GE(loader->spawns(), 4);
    EXPECT_LE(loader->spawns(), 5);
    for (const auto& copy : loader->objects) {
        const Engine::Vector3 at = copy->transform()->position();
        // Copies land on whole coordinates from -10 to 9, with z at 0. The floor comparison below
        // rejects a fraction in x.
        EXPECT_TRUE(at.x >= -10 && at.x <= 9 && at.y >= -10 && at.y <= 9 && at.z == 0.0f);
        EXPECT_EQ(at.x, std::floor(at.x));
    }
    Seconds(2.5f);
    EXPECT_EQ(loader->spawns(), 12);
    EXPECT_EQ(loader->step(), ExampleAddressable::Step::Labelled);
    ASSERT_EQ(loader->objects.size(), 5u) << "the two labelled gems are copied too";
    EXPECT_EQ(loader->m_poolContainer->GetActiveList().size(), 12u);
    std::vector<std::string> gems;
    // The first three objects were loaded by address, so the labelled ones begin at index 3. The
    // names are sorted because the order in which a label yields its assets should not decide the
    // test.
    for (std::size_t i = 3; i < loader->objects.size(); ++i) gems.push_back(loader->objects[i]->name());
    std::sort(gems.begin(), gems.end());
    EXPECT_EQ(gems, (std::vector<std::string>{"GemPurple(Clone)", "GemRed(Clone)"}));
}

TEST_F(SceneExamplesTest, WithoutALabelTheSequenceEndsAfterSpawningAndAFailedLoadStopsIt) {
    Open("addressable");
    auto* loader = GameObject::Find("ExampleAddressable")->GetComponent<ExampleAddressable>();
    // Cleared before a frame is stepped, so the sequence meets an empty label when it gets that
    // far. The 4 s waited are longer than the 3.5 s after which the labelled run had finished.
    loader->label.clear();
    Seconds(4.0f);
    EXPECT_EQ(loader->step(), ExampleAddressable::Step::Spawned);
    EXPECT_EQ(loader->objects.size(), 3u);

    auto* broken = GameObject::Create("Broken")->AddComponent<ExampleAddressable>();
    broken->assetReferences.push_back(std::make_shared<Engine::AssetReference>("no-such-asset"));
    // Drops the messages of the first loader, so the count of one belongs to the failed load.
    lines.clear();
    Seconds(1.0f);
    EXPECT_EQ(broken->step(), ExampleAddressable::Step::Stopped);
    EXPECT_EQ(Logged("Example assets could not be loaded"), 1);
}

} // namespace
} // namespace Zandu::Example::Testing
