/*
 * Checks that objects destroyed together share one scope, whose finishers run once after the
 * outermost scope has closed, whichever call began the destruction. A counting finisher notes how
 * often it ran and whether a batch was still open, and a probe on each object notes whether one
 * was open in its OnDisable.
 */
#include "engine/core/DestroyBatch.h"

#include "engine/core/GameObject.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

int g_finished = 0;
// Starts as true, so a finisher that never ran cannot pass for one that ran with the batch closed.
bool g_openWhileFinishing = true;
void CountFinish() {
    ++g_finished;
    g_openWhileFinishing = DestroyBatch::open();
}

/// Notes whether a destroy batch is open when its object goes.
class BatchProbe : public Cloneable<BatchProbe, MonoBehaviour> {
public:
    // Points at a test's local counter, so the object has to go before that counter does. Null
    // means nothing is counted.
    int* sawOpen = nullptr;

protected:
    void OnDisable() override {
        if (sawOpen != nullptr && DestroyBatch::open()) ++*sawOpen;
    }
};

class DestroyBatchTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        DestroyBatch::AddFinisher(&CountFinish);
        DestroyBatch::AddFinisher(&CountFinish); // added once however often it is asked
        g_finished = 0;
    }
};

TEST_F(DestroyBatchTest, OnlyTheOutermostScopeFinishesAndOnceForEveryWayObjectsGoTogether) {
    {
        const DestroyBatch outer;
        {
            const DestroyBatch inner;
            EXPECT_TRUE(DestroyBatch::open());
        }
        EXPECT_EQ(g_finished, 0);
    }
    EXPECT_EQ(g_finished, 1);
    EXPECT_FALSE(g_openWhileFinishing);
    EXPECT_FALSE(DestroyBatch::open());

    int sawOpen = 0;
    auto make = [&](const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<BatchProbe>()->sawOpen = &sawOpen;
        return go;
    };
    struct Case {
        const char* name;
        void (*destroy)(GameObject* a, GameObject* b);
    };
    const Case cases[] = {
        {"a subtree", [](GameObject* a, GameObject*) { Object::DestroyImmediate(a); }},
        {"a list", [](GameObject* a, GameObject* b) { Object::DestroyImmediate(std::vector<Object*>{a, b}); }},
        {"the frame's deferred destroys", [](GameObject* a, GameObject* b) {
             Object::Destroy(a);
             Object::Destroy(b);
             PlayerLoop::Step(0.02f);
         }},
        {"the teardown", [](GameObject*, GameObject*) { PlayerLoop::Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A holds B and B holds C, so the cases that name both A and B also name an object that
        // goes with its parent. The probes still count three.
        GameObject* a = make("A", nullptr);
        GameObject* b = make("B", a->transform());
        make("C", b->transform());
        PlayerLoop::Step(0.02f);
        // Cleared after the setup frame, so the counts cover the destroy call alone.
        g_finished = 0;
        sawOpen = 0;
        c.destroy(a, b);
        EXPECT_EQ(g_finished, 1);
        EXPECT_EQ(sawOpen, 3);
        PlayerLoop::Reset();
    }
}

} // namespace
} // namespace Engine::Testing
