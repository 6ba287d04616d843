/*
 * Drives the asset system through a frame loop that the tests step by hand, covering loads,
 * instances, scenes, catalogue queries, settings assets and built-in resources. The fixture points
 * the data path at a fresh temporary folder and registers one template, whose build counter and
 * marker value show whether a load was shared, rebuilt or copied. An operation stays pending until
 * PlayerLoop::Step or WaitForCompletion carries it to its end, so the order of start, step and
 * check matters. The systems keep their state between tests, which is why the fixture resets them
 * on both sides of a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/Addressables.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The builder sets 7 and a fresh component holds 0, so reading 7 proves that the template's own
// component, or a copy of it, was reached.
class Marker : public Cloneable<Marker, MonoBehaviour> {
public:
    int value = 0;
};

// The defaults matter to the settings test: a field missing from the JSON keeps its default, so
// 1.0 and 5 differ from the 2.5 and 9 used there.
struct TuningAsset : ScriptableObject {
    float speed = 1.0f;
    int lives = 5;
    GULMORA_RECORD(speed, lives)
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come before the registration below, so the template goes into systems already
        // emptied of what an earlier test left.
        PlayerLoop::Reset();
        Addressables::Reset();
        SettingsAssets::Clear();
        Resources::Clear();
        // mkdtemp writes the generated name over the X characters in place, so this must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/gulmora-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_content = pattern;
        // Read before it is replaced, because TearDown has to put the earlier path back.
        m_oldContent = Application::dataPath();
        Application::SetDataPath(m_content);
        // The builder captures the fixture, so it must not run once the test object is gone.
        Addressables::RegisterTemplate(
            "ui/Popup",
            [this] {
                // Counts real builds: two loads that share the template leave it at 1, and a load
                // after the last release makes it 2.
                ++builds;
                GameObject* tree = GameObject::CreatePrefab("Popup");
                tree->AddComponent<Marker>()->value = 7;
                GameObject::Create("Child", tree->transform());
                return tree;
            },
            {"popups"}, "guid-popup");
    }
    void TearDown() override {
        Addressables::Reset();
        PlayerLoop::Reset();
        SettingsAssets::Clear();
        Resources::Clear();
        // The data path is moved away before the folder it pointed to is deleted.
        Application::SetDataPath(m_oldContent);
        fs::remove_all(m_content);
    }
    // Parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so it is closed at the end of its statement and the file can be read straight
    // after the call.
    void WriteContent(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(m_content + "/" + path).parent_path());
        std::ofstream(m_content + "/" + path) << text;
    }

    int builds = 0;
    std::string m_content;
    std::string m_oldContent;
};

TEST_F(AssetsTest, ALoadEndsOnALaterFrame) {
    auto load = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    // Before the first step the handle is valid but pending, with status None and a null result,
    // although the template needs no file.
    EXPECT_TRUE(load.IsValid());
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(load.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(load.Result(), nullptr);
    int completions = 0;
    load.Completed([&](AsyncOperationHandle<GameObject> h) {
        ++completions;
        EXPECT_EQ(h.Result()->name(), "Popup");
    });
    PlayerLoop::Step(0.016f);
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FLOAT_EQ(load.PercentComplete(), 1.0f);
    EXPECT_EQ(completions, 1);
    // A handler added after the end runs at once.
    load.Completed([&](AsyncOperationHandle<GameObject>) { ++completions; });
    EXPECT_EQ(completions, 2);
    // A further frame must not call either handler again; a completion reaches each handler once.
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(completions, 2);
}

TEST_F(AssetsTest, LoadsStillEndAfterTheLoopWasReset) {
    // A finished load comes first so that the reset has a loop system to forget. The second load
    // can then end only if the asset system gets itself back into the loop.
    Addressables::LoadAssetAsync<GameObject>("ui/Popup").WaitForCompletion();
    PlayerLoop::Reset(); // forgets the asset system's loop system
    auto load = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    PlayerLoop::Step(0.016f);
    EXPECT_TRUE(load.IsDone());
}

TEST_F(AssetsTest, AMissingKeyFailsWithAnErrorInsteadOfHanging) {
    LogCapture log;
    auto load = Addressables::LoadAssetAsync<GameObject>("ui/Nothing");
    bool called = false;
    // The handler also runs for a failed operation, and the status is already Failed when it does.
    load.Completed([&](AsyncOperationHandle<GameObject> h) { called = h.Status() == AsyncOperationStatus::Failed; });
    PlayerLoop::Step(0.016f);
    EXPECT_TRUE(called);
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_NE(load.OperationException().find("ui/Nothing"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ui/Nothing"));
    // The blocking path ends in the same way: WaitForCompletion returns null with status Failed
    // instead of waiting on.
    auto blocking = Addressables::LoadAssetAsync<TextAsset>("missing.txt");
    EXPECT_EQ(blocking.WaitForCompletion(), nullptr);
    EXPECT_EQ(blocking.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, TypedLoadsAnswerAComponentOrFail) {
    // The GUID given at registration works as a key beside the address, and asking for a component
    // type yields that component of the built object.
    auto asMarker = Addressables::LoadAssetAsync<Marker>("guid-popup");
    // The address exists but holds an object without a TextAsset, so the wrong type fails the
    // load.
    auto asText = Addressables::LoadAssetAsync<TextAsset>("ui/Popup");
    ASSERT_NE(asMarker.WaitForCompletion(), nullptr);
    EXPECT_EQ(asMarker.Result()->value, 7);
    EXPECT_EQ(asText.WaitForCompletion(), nullptr);
    EXPECT_EQ(asText.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, LoadsAreCountedAndTheLastReleaseUnloads) {
    auto a = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    auto b = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(builds, 1);
    // A Ref turns false once its object is destroyed, so it shows when the template goes: it
    // survives the first release, which leaves one load, and ends with the second.
    Ref<GameObject> tree = a.Result();
    Addressables::Release(a);
    // Release invalidates the handle it is given, even though the asset is still held through the
    // other one.
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(tree);
    Addressables::Release(b);
    EXPECT_FALSE(tree);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
    auto again = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    again.WaitForCompletion();
    EXPECT_EQ(builds, 2);
}

TEST_F(AssetsTest, InstancesAreCopiedUnderTheParentAndReleasedAsInstances) {
    GameObject* root = GameObject::Create("Root");
    auto copy = Addressables::InstantiateAsync("ui/Popup", root->transform());
    PlayerLoop::Step(0.016f);
    ASSERT_EQ(copy.Status(), AsyncOperationStatus::Succeeded);
    GameObject* go = copy.Result();
    EXPECT_EQ(go->name(), "Popup(Clone)");
    EXPECT_EQ(go->transform()->parent(), root->transform());
    // The value 7 on the copy shows that component data is carried over from the template.
    EXPECT_EQ(go->GetComponent<Marker>()->value, 7);
    Ref<GameObject> instance = go;
    // The root was made directly and not by InstantiateAsync, so ReleaseInstance refuses it and
    // returns false.
    EXPECT_FALSE(Addressables::ReleaseInstance(root));
    EXPECT_TRUE(Addressables::ReleaseInstance(go));
    EXPECT_FALSE(copy.IsValid());
    PlayerLoop::Step(0.016f);
    EXPECT_FALSE(instance);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(AssetsTest, AnInstanceDestroyedWithoutAReleaseGivesItsTemplateBack) {
    auto copy = Addressables::InstantiateAsync("ui/Popup");
    GameObject* go = copy.WaitForCompletion();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);
    Object::DestroyImmediate(go);
    // By the end of this frame the lost instance has been noticed: the count falls from 1 to 0 and
    // the handle becomes invalid without a release call.
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
    EXPECT_FALSE(copy.IsValid());
}

TEST_F(AssetsTest, ADestroyedParentFailsTheInstantiation) {
    GameObject* root = GameObject::Create("Root");
    auto copy = Addressables::InstantiateAsync("ui/Popup", root->transform());
    // The parent dies between the request and the frame that would make the copy. The operation
    // must then fail, and also give back the template it loaded, hence the count of 0.
    Object::DestroyImmediate(root);
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(copy.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(AssetsTest, ProgressRisesOverTheLoadFrames) {
    // With four load frames each step adds a quarter. The fractions 0.25, 0.5, 0.75 and 1 are
    // exact in binary, so the vectors can be compared without a tolerance.
    Addressables::SetLoadFrames(4);
    auto load = Addressables::LoadAssetAsync<GameObject>("ui/Popup");
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        PlayerLoop::Step(0.016f);
        seen.push_back(load.PercentComplete());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

// The handle is taken by value so that it lives in the coroutine frame across the suspension. A
// failed load gives -1, which cannot be mistaken for the marker's 7.
Task<int> AwaitMarker(AsyncOperationHandle<Marker> load) {
    co_await load;
    co_return load.Result() ? load.Result()->value : -1;
}

// The flag is written after the load ends, so the caller must keep it alive until the routine has
// finished.
IEnumerator YieldLoad(AsyncOperationHandle<GameObject> load, bool* done) {
    co_yield load;
    *done = load.IsDone();
}

class Host : public MonoBehaviour {};

TEST_F(AssetsTest, HandlesAreAwaitedByTasksAndYieldedByRoutines) {
    Task<int> task = AwaitMarker(Addressables::LoadAssetAsync<Marker>("ui/Popup"));
    bool routineDone = false;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    host->StartCoroutine(YieldLoad(Addressables::LoadAssetAsync<GameObject>("ui/Popup"), &routineDone));
    // The load is still pending, so the await has suspended the task instead of running through.
    EXPECT_FALSE(task.IsDone());
    // Three frames leave room for the loads to end and for both waiters to resume; the test does
    // not fix the exact frame.
    for (int i = 0; i < 3; ++i) PlayerLoop::Step(0.016f);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_TRUE(routineDone);
}

TEST_F(AssetsTest, ContentTextFilesLoadAsTextAssets) {
    WriteContent("levels/Level_1.json", R"({"blocks":[]})");
    auto load = Addressables::LoadAssetAsync<TextAsset>("levels/Level_1.json");
    PlayerLoop::Step(0.016f);
    ASSERT_NE(load.Result(), nullptr);
    EXPECT_EQ(load.Result()->text(), R"({"blocks":[]})");
    // The asset name is the file name without its folder and extension.
    EXPECT_EQ(load.Result()->name(), "Level_1");
    // A key that climbs out of the content folder ends as a failed load with a null result.
    auto escape = Addressables::LoadAssetAsync<TextAsset>("../outside.txt");
    EXPECT_EQ(escape.WaitForCompletion(), nullptr);
}

TEST_F(AssetsTest, LoadersCanBeRegisteredForOtherKinds) {
    struct Picture : Object {
        Picture() : Object("picture") {}
    };
    Addressables::RegisterLoader<Picture>([](const std::string& key, std::string& error) -> std::unique_ptr<Object> {
        // A loader answers null for a key it does not have, and the load then ends with a null
        // result.
        if (key != "icons/coin.png") return nullptr;
        return std::make_unique<Picture>();
    });
    EXPECT_NE(Addressables::LoadAssetAsync<Picture>("icons/coin.png").WaitForCompletion(), nullptr);
    EXPECT_EQ(Addressables::LoadAssetAsync<Picture>("icons/none.png").WaitForCompletion(), nullptr);
}

TEST_F(AssetsTest, SettingsAssetsAreReadOnceAndKeptForTheRun) {
    WriteContent("settings/Tuning.json", R"({"speed":2.5})");
    TuningAsset* tuning = SettingsAssets::Get<TuningAsset>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speed, 2.5f);
    EXPECT_EQ(tuning->lives, 5);
    tuning->lives = 9;
    // The change made in memory is still there on the next Get, so the file was not read again.
    // Resources::Load returns the same pointer, which means both routes share one object.
    EXPECT_EQ(SettingsAssets::Get<TuningAsset>("Tuning")->lives, 9);
    EXPECT_EQ(Resources::Load<TuningAsset>("Tuning"), tuning);

    WriteContent("settings/Broken.json", "{oops");
    LogCapture log;
    TuningAsset* broken = SettingsAssets::Get<TuningAsset>("Broken");
    ASSERT_NE(broken, nullptr);
    // Unreadable JSON still yields an object, with its default values and a logged error; a
    // missing file gives an object too. Callers therefore get no null in either case.
    EXPECT_FLOAT_EQ(broken->speed, 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
    EXPECT_NE(SettingsAssets::Get<TuningAsset>("Missing"), nullptr);
}

TEST_F(AssetsTest, BuiltInResourcesByPath) {
    WriteContent("Resources/env.txt", "KEY=1");
    // The key is relative to the Resources folder and leaves out the extension, so "env" finds
    // env.txt.
    TextAsset* env = Resources::Load<TextAsset>("env");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->text(), "KEY=1");
    Resources::Register("Configuration", [] { return std::make_unique<TuningAsset>(); });
    EXPECT_NE(Resources::Load<TuningAsset>("Configuration"), nullptr);
    // The name is registered, but its object is a TuningAsset, so asking for another type gives
    // null.
    EXPECT_EQ(Resources::Load<TextAsset>("Configuration"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("nothing"), nullptr);
}

TEST_F(AssetsTest, CatalogueOperationsAreLocal) {
    auto size = Addressables::GetDownloadSizeAsync("ui/Popup");
    auto updates = Addressables::CheckForCatalogUpdates(false);
    // This looks up the label and not the address; SetUp gave "popups" to one template, so one
    // location comes back.
    auto locations = Addressables::LoadResourceLocationsAsync("popups");
    auto download = Addressables::DownloadDependenciesAsync("ui/Popup", false);
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(size.Result(), 0);
    EXPECT_TRUE(updates.Result().empty());
    ASSERT_EQ(locations.Result().size(), 1u);
    EXPECT_EQ(locations.Result()[0].primaryKey, "ui/Popup");
    EXPECT_EQ(download.Status(), AsyncOperationStatus::Succeeded);
    auto multi = Addressables::LoadAssetsAsync<GameObject>(locations.Result());
    std::vector<std::string> names;
    // Only this second load has a callback, so one name is expected although the same locations
    // were loaded twice.
    multi = Addressables::LoadAssetsAsync<GameObject>(locations.Result(), [&](GameObject* go) { names.push_back(go->name()); });
    PlayerLoop::Step(0.016f);
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(names, std::vector<std::string>{"Popup"});
    EXPECT_EQ(multi.Result().size(), 1u);
}

TEST_F(AssetsTest, ScenesLoadByAddressAndUnload) {
    SceneManager::RegisterScene("Home", [](Scene) { GameObject::Create("HomeRoot"); });
    SceneManager::RegisterScene("Stage", [](Scene) { GameObject::Create("StageRoot"); });
    SceneManager::LoadScene("Home");
    Addressables::RegisterScene("scenes/Stage", "Stage");
    // Additive keeps Home loaded, so a scene remains when Stage is unloaded below.
    auto load = Addressables::LoadSceneAsync("scenes/Stage", LoadSceneMode::Additive);
    // The frame limit makes an operation that never ends fail the assertion below instead of
    // hanging the run.
    for (int i = 0; i < 5 && !load.IsDone(); ++i) PlayerLoop::Step(0.016f);
    ASSERT_EQ(load.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(load.Result().scene.name(), "Stage");
    EXPECT_NE(GameObject::Find("StageRoot"), nullptr);
    auto unload = Addressables::UnloadSceneAsync(load.Result(), false);
    for (int i = 0; i < 5 && !unload.IsDone(); ++i) PlayerLoop::Step(0.016f);
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(GameObject::Find("StageRoot"), nullptr);
    auto missing = Addressables::LoadSceneAsync("scenes/None");
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
}

TEST_F(AssetsTest, AReferenceHoldsOneLoad) {
    AssetReferenceGameObject reference("guid-popup");
    auto first = reference.LoadAssetAsync();
    // The capture starts after the first load, so the warning it finds must come from the second
    // call.
    LogCapture log;
    auto second = reference.LoadAssetAsync();
    EXPECT_EQ(first.Operation(), second.Operation());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "guid-popup"));
    PlayerLoop::Step(0.016f);
    EXPECT_EQ(reference.Asset()->name(), "Popup");
    EXPECT_TRUE(reference.ValidateAsset(reference.Asset()));
    reference.ReleaseAsset();
    EXPECT_FALSE(reference.IsValid());
    // One ReleaseAsset brings the count to 0, so the second LoadAssetAsync did not add a load of
    // its own.
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

} // namespace
} // namespace Engine
