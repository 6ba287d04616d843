/*
 * Tests loading, unloading and switching scenes, both at once and spread over frames. Two small
 * scenes are registered for each test, and their recorders share the Journal() with the scene
 * event listeners, so hooks and events can be compared as one sequence. Outside a frame LoadScene
 * takes effect before it returns, while a load asked for from a script's Update waits for the end
 * of that frame.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/core/CoreFixture.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

class SceneManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Journal().clear();
        // Registration order gives the build index: Splash becomes 0 and Home 1, which the tests
        // below rely on.
        SceneManager::RegisterScene("Splash", [](Scene) { GameObject::Create("SplashObj")->AddComponent<Recorder>()->recordFrames = false; });
        SceneManager::RegisterScene("Home", [](Scene) { GameObject::Create("HomeObj")->AddComponent<Recorder>()->recordFrames = false; });
        SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode m) {
            Journal().push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::sceneUnloaded().Add([](Scene s) { Journal().push_back("unloaded " + s.name()); });
    }
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    SceneManager::LoadScene(0);
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>()->recordFrames = false;
    GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->transform());
    Object::DontDestroyOnLoad(keeperChild->transform());
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad") << "applies to the root of the object";
    Ref<GameObject> splashObj = GameObject::Find("SplashObj");
    ASSERT_TRUE(splashObj);
    EXPECT_EQ(splashObj->scene().buildIndex(), 0);

    Journal().clear();
    SceneManager::LoadScene("Home");
    // The old scene is taken down before the new one is built, and sceneLoaded is raised after the
    // new objects awoke. Keeper adds no line, as it is neither disabled nor destroyed.
    EXPECT_EQ(Journal(), (Lines{"SplashObj.OnDisable", "SplashObj.OnDestroy", "unloaded Splash", "HomeObj.Awake",
                                "HomeObj.OnEnable", "loaded Home single"}));
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    EXPECT_FALSE(splashObj);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
    // The scene that holds Keeper is not part of this count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(Ref<GameObject>(keeper)) << "kept across the load";
    // The two are the recorders on Keeper and on HomeObj.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u) << "queries see DontDestroyOnLoad objects";
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("Splash");
    SceneManager::LoadScene("Home", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    EXPECT_TRUE(SceneManager::GetSceneByName("Home").isLoaded());
    EXPECT_EQ(GameObject::Find("HomeObj")->scene().name(), "Home");
    EXPECT_EQ(GameObject::Create("New")->scene().name(), "Splash") << "new objects go to the active scene";
    // Home is made active first, so that Splash is no longer the active scene when it is unloaded.
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Home")));
    EXPECT_EQ(GameObject::Create("Newer")->scene().name(), "Home");

    auto op = SceneManager::UnloadSceneAsync("Splash");
    ASSERT_NE(op, nullptr);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Splash").IsValid());
    EXPECT_EQ(GameObject::Find("SplashObj"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadScene("Splash");
    // Three loading frames share out 0.9, so progress reads 0.3, 0.6, 0.9 and then stays there.
    // The rest is reached only with the activation.
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Home");
    ASSERT_NE(op, nullptr);
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
    for (std::size_t i = 2; i < progress.size(); ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    // Home's builder has not run yet: the held load creates no objects before it is allowed to
    // activate.
    EXPECT_EQ(GameObject::Find("HomeObj"), nullptr);

    op->SetAllowSceneActivation(true);
    // Activation happens in the next frame and not inside the setter, and the completion event is
    // raised a single time.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
    EXPECT_NE(GameObject::Find("HomeObj"), nullptr);
}

// Kept outside Loader because the script is destroyed at the end of the frame, before the test
// could read a field of it.
bool g_stillInOldScene = false;

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    struct Loader : MonoBehaviour {
        void Update() override {
            SceneManager::LoadScene("Home");
            // Runs straight after the request, while Splash is still active and the script's own
            // object is still usable.
            g_stillInOldScene = SceneManager::GetActiveScene().name() == "Splash" && gameObject()->activeSelf();
        }
    };
    SceneManager::LoadScene("Splash");
    auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
    Ref<Loader> ref = loader;
    Frames(1);
    EXPECT_TRUE(g_stillInOldScene) << "the caller goes on safely after asking";
    EXPECT_FALSE(ref) << "the scene, with the loader, has been replaced";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefused) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // Only indices 0 and 1 are registered, so 7 is refused. Together with the unknown name above
    // that makes two errors, one for each call.
    SceneManager::LoadScene(7);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "Home");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

} // namespace
} // namespace Engine::Testing
