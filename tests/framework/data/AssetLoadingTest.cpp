/*
 * Exercises the loading helpers that sit on Addressables: wrappers and references that hold a
 * load, callback and task forms, lists, scenes and design tables. SetUp registers two templates,
 * one with a PanelView and one without, and counts how often the first is built, which tells a
 * shared load from a repeated one. Loads and destruction finish as frames pass, so the tests start
 * an operation, step the loop and then look at the result.
 */
#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "framework/data/AddressableExtension.h"
#include "framework/data/AddressableUtil.h"
#include "framework/data/AssetBundleWrap.h"
#include "framework/data/AssetsList.h"
#include "framework/data/ComponentRef.h"
#include "framework/data/ConfigCollection.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

using Engine::Addressables;
using Engine::AsyncOperationHandle;
using Engine::AsyncOperationStatus;
using Engine::GameObject;

class PanelView : public Engine::Cloneable<PanelView, Engine::MonoBehaviour> {};
// Put on neither template, so asking for it tests the answer for a missing component.
class OtherView : public Engine::Cloneable<OtherView, Engine::MonoBehaviour> {};

class AssetLoadingTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The same template can be reached by its address, \"ui/Panel\", or by its guid, which is
        // what the references use.
        Addressables::RegisterTemplate(
            "ui/Panel",
            [this] {
                ++builds;
                GameObject* tree = GameObject::CreatePrefab("Panel");
                tree->AddComponent<PanelView>();
                return tree;
            },
            {}, "guid-panel");
        Addressables::RegisterTemplate("ui/Plain", [] { return GameObject::CreatePrefab("Plain"); }, {}, "guid-plain");
        // Parent for the copies, so its child count shows how many are alive.
        root = GameObject::Create("Hub");
    }
    /// Steps until `task` has ended (at most 10 frames).
    template <class TaskT>
    static void Finish(const TaskT& task) {
        // The limit keeps a task that never ends from hanging the run; the caller's own checks
        // then fail instead.
        for (int i = 0; i < 10 && !task.IsDone(); ++i) Step(1, 0.016f);
    }
    int builds = 0;
    GameObject* root = nullptr;
};

TEST_F(AssetLoadingTest, AWrappedPopupLoadsOnceAndMakesOneExactlyNamedCopy) {
    AssetBundleWrap<PanelView> wrap;
    wrap.reference = ComponentRef<PanelView>("guid-panel");
    wrap.parent = root->transform();
    // Loading is reported from the call itself, before any frame has run.
    auto load = wrap.LoadAsync();
    EXPECT_TRUE(wrap.loading());
    Finish(load);
    EXPECT_FALSE(wrap.loading());
    ASSERT_NE(load.Result(), nullptr);
    wrap.Instantiate(false);
    // The second call keeps the copy already made, so the parent has one child. The argument sets
    // whether the copy is active.
    wrap.Instantiate(false);
    ASSERT_NE(wrap.instance(), nullptr);
    EXPECT_EQ(wrap.instance()->name(), "Panel");
    EXPECT_FALSE(wrap.instance()->gameObject()->activeSelf());
    EXPECT_EQ(root->transform()->childCount(), 1);
    // Destroyed with its scene, the copy reads absent and is made again from the loaded template.
    Engine::Object::DestroyImmediate(wrap.instance()->gameObject());
    EXPECT_EQ(wrap.instance(), nullptr);
    wrap.Instantiate(true);
    EXPECT_NE(wrap.instance(), nullptr);
    EXPECT_EQ(builds, 1);
    // Gives up both the copy and the loaded template; the frame after it lets the destruction and
    // release take effect.
    wrap.Unload();
    Step(1);
    EXPECT_EQ(wrap.instance(), nullptr);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(AssetLoadingTest, AnAsynchronousCopyDropsTheCloneSuffixAndLeavesTheAssetAbsent) {
    AssetBundleWrap<PanelView> wrap;
    wrap.reference = ComponentRef<PanelView>("guid-panel");
    wrap.parent = root->transform();
    // Serves as a poll: the first call starts the copy, and later ones answer false until it is
    // there. It copies straight from the reference, which is why asset() stays null.
    EXPECT_FALSE(wrap.InstanceLoaded(false));
    EXPECT_FALSE(wrap.InstanceLoaded(false)); // still loading: no second copy
    Step(2, 0.016f);
    EXPECT_TRUE(wrap.InstanceLoaded(false));
    EXPECT_EQ(wrap.instance()->name(), "Panel");
    EXPECT_EQ(wrap.asset(), nullptr);
    EXPECT_EQ(root->transform()->childCount(), 1);
    wrap.Unload();
    Step(1);
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(AssetLoadingTest, AFailedLoadEndsTheTaskAndClearsLoading) {
    AssetBundleWrap<PanelView> wrap;
    wrap.reference = ComponentRef<PanelView>("guid-missing");
    // No template has this guid. The failure is kept in the task and thrown when Result is read,
    // and loading() must still drop to false or the wrapper would seem busy for good.
    auto load = wrap.LoadAsync();
    Finish(load);
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.Result(), AssetLoadException);
    EXPECT_FALSE(wrap.loading());
}

TEST_F(AssetLoadingTest, ComponentRefsReuseTheirHeldLoadAndCopyEveryTime) {
    ComponentRef<PanelView> reference("guid-panel");
    auto first = reference.LoadAssetAsync();
    // Asked for while the first load is still running, yet both end with the same asset from a
    // single build.
    auto second = reference.LoadAssetAsync();
    Finish(first);
    Finish(second);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(builds, 1);
    auto a = reference.InstantiateAsync(true);
    Finish(a);
    // Unlike the wrapper, each call here makes a new copy, and `instance` follows the latest. The
    // name keeps its \"(Clone)\" suffix.
    auto b = reference.InstantiateAsync(false);
    Finish(b);
    EXPECT_NE(a.Result(), b.Result());
    EXPECT_EQ(reference.instance.Get(), b.Result());
    EXPECT_EQ(b.Result()->name(), "Panel(Clone)");
    EXPECT_FALSE(b.Result()->gameObject()->activeSelf());
    reference.Unload();
    EXPECT_EQ(reference.asset.Get(), nullptr);
    EXPECT_FALSE(reference.IsValid());

    GameObject* plain = GameObject::CreatePrefab("Plain");
    // A prefab is accepted only if it carries the component, and a path given as text is refused
    // too.
    EXPECT_FALSE(reference.ValidateAsset(plain));
    EXPECT_FALSE(reference.ValidateAsset(std::string("Assets/Panel.prefab")));
}

TEST_F(AssetLoadingTest, AssetsListLookUps) {
    GameObject* big = GameObject::Create("Coin_Big");
    GameObject* coin = GameObject::Create("coin");
    GameObject* fallback = GameObject::Create("fallback");
    AssetsList<GameObject> list({big, nullptr, coin}, fallback);
    // With true, \"coin\" matches part of a name whatever its case, so the earlier Coin_Big wins.
    // With false the name must match exactly, which is also why \"Coin\" is not found below.
    EXPECT_EQ(list.GetAsset("coin", true), big);
    EXPECT_EQ(list.GetAsset("coin", false), coin);
    // An empty slot inside the range answers null; the fallback is for an index outside it.
    EXPECT_EQ(list.GetAsset(1), nullptr);
    Engine::LogCapture log;
    EXPECT_EQ(list.GetAssetIndex("Coin"), -1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Not found GameObject with name Coin"));
    EXPECT_EQ(list.GetAsset(-1), fallback);
    EXPECT_EQ(list.GetAsset(3), fallback);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Index 3 GameObject is invalid!"));
    // The cast picks the overload that takes a pointer to a name; a null name gives the fallback.
    EXPECT_EQ(list.GetAsset(static_cast<const std::string*>(nullptr), true), fallback);
    EngineObjectWrapper<PanelView> wrapper(big);
    EXPECT_EQ(wrapper.Value(), nullptr);
}

TEST_F(AssetLoadingTest, CallbackLoadsReportProgressThenCompleteOnce) {
    // Spreads a load over several frames so that there are passes in which to report progress.
    Addressables::SetLoadFrames(3);
    std::vector<float> progress;
    int completed = 0;
    AddressableUtil::LoadAssetAsync<GameObject>(
        "ui/Panel", [&](GameObject* go) { completed += go != nullptr; }, [&](float p) { progress.push_back(p); });
    EXPECT_EQ(completed, 0);
    Step(5, 0.016f);
    EXPECT_EQ(completed, 1);
    ASSERT_FALSE(progress.empty());
    // Completion is told by the other callback alone, so no report of 1 is sent.
    EXPECT_LT(progress.back(), 1.0f);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);

    // With progress, even a load that has ended completes in a later pass, with no report.
    auto done = Addressables::LoadAssetAsync<GameObject>("ui/Panel");
    // Ends the load within this call, so the handle is already done when it is handed over.
    done.WaitForCompletion();
    progress.clear();
    AddressableUtil::WaitLoadTask<GameObject>(done, [&](GameObject*) { ++completed; }, [&](float p) { progress.push_back(p); });
    EXPECT_EQ(completed, 1);
    Step(1, 0.016f);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(progress.empty());
    // Without progress it completes inside the call.
    AddressableUtil::WaitLoadTask<GameObject>(done, [&](GameObject*) { ++completed; }, {});
    EXPECT_EQ(completed, 3);
}

TEST_F(AssetLoadingTest, AFailingCallbackLoadStillCompletesAndLogs) {
    Engine::LogCapture log;
    bool called = false;
    // The callback runs on failure too, with null, so callers have to expect it. `called` turns
    // true only for that null.
    AddressableUtil::LoadTextAssetAsync("missing/file.txt", [&](Engine::TextAsset* text) { called = text == nullptr; });
    Step(2, 0.016f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load asset: No asset found for key 'missing/file.txt'"));
}

TEST_F(AssetLoadingTest, ListLoadsKeepOrderAndEmptyListsAreEmpty) {
    // With nothing to wait for, the task is done on return and no frame is needed.
    auto empty = AddressableUtil::InstantiateAsync(std::vector<Engine::AssetReference*>{}, root->transform());
    ASSERT_TRUE(empty.IsDone());
    EXPECT_TRUE(empty.Result().empty());
    // Results follow the order of the keys asked for.
    auto both = AddressableUtil::LoadAssetsAsync<GameObject>(std::vector<std::string>{"ui/Plain", "ui/Panel"});
    Finish(both);
    ASSERT_EQ(both.Result().size(), 2u);
    EXPECT_EQ(both.Result()[0]->name(), "Plain");
    EXPECT_EQ(both.Result()[1]->name(), "Panel");
    // One missing key faults the whole list, even though the other one loads.
    auto failing = AddressableUtil::LoadAssetsAsync<GameObject>(std::vector<std::string>{"ui/Panel", "ui/None"});
    Finish(failing);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(AssetLoadingTest, ComponentFormsAnswerNullWithoutTheComponent) {
    Engine::AssetReference plain("guid-plain");
    // The asset itself loads, so a missing component gives null rather than a fault.
    auto prefab = AddressableUtil::LoadPrefabAsync<PanelView>(plain);
    Finish(prefab);
    EXPECT_EQ(prefab.Result(), nullptr);
    auto copy = AddressableUtil::InstantiateAsync<OtherView>(plain, root->transform());
    Finish(copy);
    EXPECT_EQ(copy.Result(), nullptr);
    // The copy was still made and stays under the parent although the caller got null.
    EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(AssetLoadingTest, CatalogueChoresComplete) {
    auto updates = AddressableUtil::CheckForCatalogUpdates();
    auto size = AddressableUtil::GetDownloadSizeAsync("ui/Panel");
    Finish(updates);
    Finish(size);
    EXPECT_FALSE(updates.IsFaulted());
    EXPECT_EQ(size.Result(), 0);
}

TEST_F(AssetLoadingTest, BlockingAndCallbackLoadsShareTheHeldLoad) {
    Engine::AssetReference reference("guid-panel");
    int first = 0;
    int second = 0;
    AddressableExtension::LoadAsyncAssets<GameObject>(reference, [&](GameObject* go) { first += go != nullptr; });
    AddressableExtension::LoadAsyncAssets<GameObject>(reference, [&](GameObject* go) { second += go != nullptr; });
    // Blocking finishes the load already held, and both waiting callbacks run before it returns.
    // The frames stepped later must not call them again.
    GameObject* blocking = AddressableExtension::LoadAssets<GameObject>(reference);
    EXPECT_NE(blocking, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Step(2, 0.016f);
    EXPECT_EQ(first, 1);
    int third = 0;
    AddressableExtension::LoadAsyncAssets<GameObject>(reference, [&](GameObject*) { ++third; });
    EXPECT_EQ(third, 1); // done already: called during the call
    // The held asset is a GameObject, so asking for it as another type throws.
    EXPECT_THROW(AddressableExtension::LoadAssets<Engine::TextAsset>(reference), InvalidCastException);

    Engine::AssetReference other("guid-plain");
    // A null callback is allowed and the load starts all the same.
    AddressableExtension::LoadAsyncAssets<GameObject>(other, nullptr);
    EXPECT_TRUE(other.IsValid());
}

TEST_F(AssetLoadingTest, ScenesLoadAndUnloadThroughTheCallbackForms) {
    Engine::SceneManager::RegisterScene("Home", [](Engine::Scene) {});
    Engine::SceneManager::RegisterScene("Race", [](Engine::Scene) { GameObject::Create("RaceRoot"); });
    // Race is added on top of Home, so a scene remains after Race is unloaded.
    Engine::SceneManager::LoadScene("Home");
    Engine::SceneInstance loaded;
    AddressableUtil::LoadSceneAsync("Race", Engine::LoadSceneMode::Additive, [&](Engine::SceneInstance s) { loaded = s; });
    Step(5, 0.016f);
    ASSERT_EQ(loaded.scene.name(), "Race");
    // Starts at -1 so that a callback that never ran differs from one that reported false, which
    // would store 0.
    int unloaded = -1;
    auto op = AddressableUtil::UnloadSceneAsync(loaded, [&](bool ok) { unloaded = ok; });
    Step(5, 0.016f);
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(op.IsValid()); // released once the caller has heard
    EXPECT_EQ(GameObject::Find("RaceRoot"), nullptr);
}

struct Row {
    int32_t id = 0;
    GULMORA_RECORD(id)
};

// Reads its config from `text` whatever file name is asked for, so a test sets the content
// directly; nullopt acts as a config that is not there.
class Tables : public ConfigCollection {
public:
    std::optional<std::vector<Row>> rows;
    std::optional<std::string> text;
    void LoadData() override { rows = LoadToArray<Row>("Rows"); }

protected:
    std::optional<std::string> LoadConfig(const std::string& pFile) override { return text; }
};

TEST_F(AssetLoadingTest, DesignTablesReadArraysOrNothing) {
    Tables tables;
    // An empty array is still a table: the result holds a value with no rows.
    tables.text = "[]";
    tables.LoadData();
    ASSERT_TRUE(tables.rows.has_value());
    EXPECT_TRUE(tables.rows->empty());
    // `rows` still holds the array from the first load, so its being empty afterwards shows that a
    // failed read replaces old data.
    tables.text = std::nullopt;
    Engine::LogCapture log;
    tables.LoadData();
    EXPECT_FALSE(tables.rows.has_value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Row"));
}

} // namespace
} // namespace Zandu::Data::Testing
