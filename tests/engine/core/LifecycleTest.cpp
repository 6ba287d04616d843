/*
 * Pins down when script hooks run: on creation, on activation, within a frame, on destruction and
 * on scene load. Recorder scripts append lines such as "A.Update" to the shared Journal(), the
 * tests drive frames with PlayerLoop::Step or Frames, and the journal is then compared with what
 * is expected. Full comparisons cover order as well as content, so the journal is cleared wherever
 * earlier hooks would get in the way. Small scripts local to a test serve where a hook must throw
 * or read state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public CoreTest {
protected:
    // The journal is emptied after the base set-up, so that a test compares against its own
    // entries alone.
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"A.Awake", "A.OnEnable"})) << "a component added to an active object awakes at once";

    Journal().clear();
    // 0.02 s is exactly one fixed step, hence a single FixedUpdate. Start waits for this first
    // frame although Awake ran at once.
    PlayerLoop::Step(0.02f);
    EXPECT_EQ(Journal(), (Lines{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    Journal().clear();
    Object::Destroy(go);
    EXPECT_TRUE(Journal().empty()) << "destruction is deferred to the end of the frame";
    PlayerLoop::Step(0.02f);
    // Start is absent because it already ran in the previous frame. The object marked for
    // destruction still gets its full frame before OnDisable and OnDestroy.
    EXPECT_EQ(Journal(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    struct Case {
        float delta;
        int frames;
        float timeScale;
        int expectedSteps;
    };
    // The expected count is the capped delta times the scale, summed over the frames, divided by
    // 0.02 and rounded down. The 0.5 s frame is cut to 1/3 s, and 0.333 / 0.02 = 16.67 gives 16;
    // 0.1 s at scale 2 gives 0.2 / 0.02 = 10.
    const Case cases[] = {
        {0.02f, 1, 1.0f, 1},  // one step per frame at the fixed rate
        {0.1f, 1, 1.0f, 5},   // several steps in a long frame
        {0.01f, 2, 1.0f, 1},  // a step every other frame
        {0.5f, 1, 1.0f, 16},  // capped by maximumDeltaTime (1/3 s)
        {0.1f, 3, 0.0f, 0},   // time scale 0 freezes fixed steps
        {0.1f, 1, 2.0f, 10},  // faster time, more steps
    };
    for (const Case& c : cases) {
        // Restarts the loop so that fixed time left over from one case adds no steps to the next.
        // The count also relies on a single live recorder named F.
        PlayerLoop::Reset();
        Journal().clear();
        GameObject::Create("F")->AddComponent<Recorder>();
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) PlayerLoop::Step(c.delta);
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "F.FixedUpdate"), c.expectedSteps)
            << "delta " << c.delta << " frames " << c.frames << " scale " << c.timeScale;
    }
}

TEST_F(LifecycleTest, ActivationCascadesThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    // With recordFrames off the per-frame hooks stay out of the journal, while Awake, Start and
    // the enable hooks are still written.
    child->AddComponent<Recorder>()->recordFrames = false;
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(Journal().empty()) << "nothing awakes under an inactive parent";

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"C.Awake", "C.OnEnable"}));
    Frames(1);
    // Both hooks are recorded although no frame runs between switching off and on again.
    parent->SetActive(false);
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"C.Awake", "C.OnEnable", "C.Start", "C.OnDisable", "C.OnEnable"}))
        << "Awake and Start run once; OnEnable/OnDisable follow every change";

    // Moving the child under an inactive object disables it too.
    Journal().clear();
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // The child was active until now, so the move itself triggers OnDisable without waiting for a
    // frame.
    child->transform()->SetParent(off->transform());
    EXPECT_EQ(Journal(), (Lines{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("D");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Disabled while the object is still inactive, so that OnEnable has had no chance to run by
    // the time the object awakes.
    r->SetEnabled(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(Journal(), (Lines{"D.Awake"}));
    EXPECT_FALSE(r->isActiveAndEnabled());

    Journal().clear();
    r->SetEnabled(true);
    EXPECT_TRUE(r->isActiveAndEnabled());
    // OnEnable came from SetEnabled. Start was held back over the two earlier frames and now runs
    // ahead of this frame's FixedUpdate.
    Frames(1);
    EXPECT_EQ(Journal(), (Lines{"D.OnEnable", "D.Start", "D.FixedUpdate", "D.Update", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, AnExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    struct Thrower : MonoBehaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    Journal().clear();
    LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    // R gets its Update in the same frame in which T threw, so the exception does not cut the
    // frame short for other scripts.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "R.Update"), 1);
    EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, SceneObjectsAwakeAfterTheWholeSceneIsBuilt) {
    struct Reader : MonoBehaviour {
        int value = 0;
        // -1 marks an Awake that never ran, as distinct from the 0 that an Awake before the
        // assignment would read.
        int seenInAwake = -1;
        bool sawSibling = false;
        void Awake() override {
            seenInAwake = value;
            sawSibling = GameObject::Find("Second") != nullptr;
        }
    };
    Reader* reader = nullptr;
    // While the builder runs, AddComponent does not awake the script at once as it does outside a
    // load. Awake waits for the builder to finish, so it sees value 7 and also the object created
    // after its own.
    SceneManager::RegisterScene("Level", [&](Scene) {
        reader = GameObject::Create("First")->AddComponent<Reader>();
        reader->value = 7;
        GameObject::Create("Second");
    });
    SceneManager::LoadScene("Level");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenInAwake, 7) << "fields set by the builder are visible in Awake";
    EXPECT_TRUE(reader->sawSibling);
}

TEST_F(LifecycleTest, ComponentQueriesWalkTheHierarchy) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* a1 = GameObject::Create("A1", a->transform());
    auto* ra1 = a1->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    // A1 keeps its own active flag and counts as inactive only through A, which is what the
    // queries below have to notice.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb) << "inactive subtrees are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1) << "depth first in child order";
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{ra1, rb}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    // The upward search begins at the object itself, so A1 finds its own transform and not that of
    // A.
    EXPECT_EQ(a1->GetComponentInParent<Transform>(true), a1->transform());
    EXPECT_EQ(ra1->GetComponentInParent<Recorder>(), nullptr) << "its own object is inactive";
    EXPECT_EQ(rb->GetComponent<Transform>(), b->transform());
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), rb);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, LayerAndTag) {
    GameObject* go = GameObject::Create("L");
    EXPECT_TRUE(go->CompareTag("Untagged"));
    go->SetTag("Player");
    EXPECT_TRUE(go->transform()->CompareTag("Player"));
    LogCapture log;
    go->SetLayer(8);
    // 32 is one past the last valid layer; refusing it leaves the 8 set before in place.
    go->SetLayer(32);
    EXPECT_EQ(go->layer(), 8) << "an out-of-range layer is refused";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0..31"));
}

} // namespace
} // namespace Engine::Testing
