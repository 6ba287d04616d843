/*
 * Checks loading of sprites, textures, atlases, fonts and component templates through asset
 * references, in a callback form and an awaitable form. SetUp writes a small picture and an atlas
 * into a temporary content folder and registers two templates, so no shipped content is needed for
 * them. Loads finish over frames, so tests step frames before they read a result. A reference
 * holds on to its load operation: later calls reuse it, and the loaded-asset count shows whether a
 * call started a load of its own or a release was missed.
 */
#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/data/AddressableUtil.h"
#include "framework/data/AssetRefTypes.h"
#include "tests/framework/data/DataFixture.h"

namespace Zandu::Data::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Addressables;
using Engine::AsyncOperationStatus;
using Engine::GameObject;

/// Pictures, an atlas and a font in a content folder of their own.
class SpriteTextureLoadingTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The content path is shared state, so the old one is kept for TearDown to put back.
        m_OldContent = Engine::Application::dataPath();
        m_Content = m_Folder + "/content";
        Engine::Application::SetDataPath(m_Content);
        const Engine::Color32 pixels[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        fs::create_directories(m_Content + "/ui");
        // One row of four RGBA pixels: 4 pixels of 4 bytes give the stride of 16. A return value
        // of 0 means the write failed.
        ASSERT_NE(stbi_write_png((m_Content + "/ui/hud.png").c_str(), 4, 1, 4, pixels, 16), 0);
        // Each rect is x, y, width, height within the 4 by 1 picture: coin and star take one pixel
        // each, gem the last two. The tests expect the sprites in this order.
        Write("ui/hud.atlas.json", R"({"texture":"ui/hud.png","sprites":[
            {"name":"coin","rect":[0,0,1,1]},{"name":"star","rect":[1,0,1,1]},{"name":"gem","rect":[2,0,2,1]}]})");
        // Skin carries a sprite renderer and Plain does not, which gives the component reference
        // one template to accept and one to refuse. The last argument is the id the references
        // use.
        Addressables::RegisterTemplate(
            "world/Skin", [] {
                GameObject* tree = GameObject::CreatePrefab("Skin");
                tree->AddComponent<Engine::SpriteRenderer>();
                return tree;
            },
            {}, "guid-skin");
        Addressables::RegisterTemplate("world/Plain", [] { return GameObject::CreatePrefab("Plain"); }, {}, "guid-plain");
    }
    void TearDown() override {
        Engine::Application::SetDataPath(m_OldContent);
        DataTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(m_Content + "/" + path).parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anyone loads it.
        std::ofstream(m_Content + "/" + path) << text;
    }
    template <class TaskT>
    static void Finish(const TaskT& task) {
        // Stops after ten frames even if the load never ends, so a stuck load fails the caller's
        // next check instead of hanging the run.
        for (int i = 0; i < 10 && !task.IsDone(); ++i) Step(1, 0.016f);
    }
    static std::vector<std::string> Names(const std::vector<Engine::Sprite*>& sprites) {
        std::vector<std::string> names;
        // A missing sprite gets a visible name, so the comparison fails with a readable list
        // instead of a crash.
        for (auto* s : sprites) names.push_back(s ? s->name() : "<null>");
        return names;
    }
    std::string m_Content;
    std::string m_OldContent;
};

TEST_F(SpriteTextureLoadingTest, TheSpritesOfAReferenceLoadAsOneListAndASecondCallReusesItsLoad) {
    Engine::AssetReference reference("ui/hud.atlas.json");
    auto first = AddressableUtil::LoadSpritesAsync(reference);
    EXPECT_FALSE(first.IsDone());
    Finish(first);
    ASSERT_TRUE(first.IsDone());
    EXPECT_EQ(Names(first.Result()), (std::vector<std::string>{"coin", "star", "gem"}));
    const auto held = reference.OperationHandle();
    ASSERT_TRUE(held.IsValid());

    // The second call answers the same sprites from the same load, at once.
    auto second = AddressableUtil::LoadSpritesAsync(reference);
    // No frame has run since the call, so the answer can only come from the load the reference
    // already holds.
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(reference.OperationHandle(), held);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);
    // One release is enough to reach zero, which shows that the second call did not add a hold of
    // its own.
    reference.ReleaseAsset();
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(SpriteTextureLoadingTest, TheCallbackListLoadReportsProgressThenCompletesOnceAndFailuresAreLogged) {
    Addressables::SetLoadFrames(3);
    Engine::AssetReference reference("ui/hud.atlas.json");
    std::vector<float> progress;
    std::vector<std::vector<std::string>> completions;
    auto handle = AddressableUtil::LoadSpritesAsync(
        reference, [&](std::vector<Engine::Sprite*> sprites) { completions.push_back(Names(sprites)); },
        [&](float p) { progress.push_back(p); });
    // With loads set to three frames, the callback must not run inside the call itself. Six frames
    // are more than enough, and the count of 1 rules out a second completion.
    EXPECT_TRUE(completions.empty());
    Step(6, 0.016f);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0], (std::vector<std::string>{"coin", "star", "gem"}));
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(reference.OperationHandle(), handle.Untyped());

    // The capture has to exist before the failing load starts, or its error would go unrecorded.
    Engine::LogCapture log;
    Engine::AssetReference missing("ui/none.atlas.json");
    completions.clear();
    AddressableUtil::LoadSpritesAsync(missing, [&](std::vector<Engine::Sprite*> sprites) { completions.push_back(Names(sprites)); });
    Step(4, 0.016f);
    ASSERT_EQ(completions.size(), 1u);
    // A failed load still calls back, once and with an empty list, so a waiting caller is not left
    // hanging. The awaitable form has no such fallback and throws when the result is read.
    EXPECT_TRUE(completions[0].empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load asset: No sprite atlas 'ui/none.atlas.json'"));
    // The awaitable form fails with the load's error.
    auto awaited = AddressableUtil::LoadSpritesAsync(missing);
    Finish(awaited);
    EXPECT_THROW(awaited.Result(), AssetLoadException);
}

TEST_F(SpriteTextureLoadingTest, TexturesLoadThroughTheirReferenceInBothForms) {
    Engine::AssetReferenceT<Engine::Texture2D> reference("ui/hud.png");
    Engine::Texture2D* fromCallback = nullptr;
    AddressableUtil::LoadTexture2DAsync(reference, [&](Engine::Texture2D* t) { fromCallback = t; });
    Step(2, 0.016f);
    ASSERT_NE(fromCallback, nullptr);
    EXPECT_EQ(fromCallback->width(), 4);
    auto awaited = AddressableUtil::LoadTextureAsync(reference);
    Finish(awaited);
    // The awaitable call uses the reference that the callback call has already loaded, so both
    // give the same texture and the count stays at 1.
    EXPECT_EQ(awaited.Result(), fromCallback);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);

    Engine::AssetReference missing("ui/none.png");
    auto failed = AddressableUtil::LoadTexture2DAsync(missing);
    Finish(failed);
    EXPECT_THROW(failed.Result(), AssetLoadException);
}

TEST_F(SpriteTextureLoadingTest, TheSpriteRendererReferenceAcceptsOnlyTemplatesThatCarryOne) {
    ComponentRef_SpriteRenderer skin("guid-skin");
    // The reference gives the renderer component itself, not the template's object; gameObject()
    // leads back to the tree that ValidateAsset inspects.
    auto load = skin.LoadAssetAsync();
    Finish(load);
    Engine::SpriteRenderer* renderer = load.Result();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(skin.ValidateAsset(renderer->gameObject()));

    ComponentRef_SpriteRenderer plain("guid-plain");
    // Loaded by id and not through the reference, so this load has its own handle and needs its
    // own Release. WaitForCompletion finishes it without stepping frames.
    auto plainLoad = Addressables::LoadAssetAsync<GameObject>("guid-plain");
    GameObject* plainTree = plainLoad.WaitForCompletion();
    ASSERT_NE(plainTree, nullptr);
    EXPECT_FALSE(plain.ValidateAsset(plainTree));
    // Text that looks like a template path is refused as well.
    EXPECT_FALSE(skin.ValidateAsset(std::string("world/Skin.prefab")));
    skin.Unload();
    Addressables::Release(plainLoad);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(SpriteTextureLoadingTest, TypedAtlasAndFontReferencesLoadTheirAssetAndReuseTheirLoad) {
    AssetRef_SpriteAtlas atlasRef("ui/hud.atlas.json");
    auto atlas = AddressableUtil::LoadAssetAsync<Engine::SpriteAtlas>(atlasRef);
    Finish(atlas);
    ASSERT_NE(atlas.Result(), nullptr);
    EXPECT_EQ(atlas.Result()->spriteCount(), 3);
    const auto held = atlasRef.OperationHandle();
    // The utility call left its operation in the reference, so asking the reference directly
    // returns that same operation.
    EXPECT_EQ(atlasRef.LoadAssetAsync().Untyped(), held);
    EXPECT_EQ(atlasRef.Asset(), atlas.Result());
    EXPECT_TRUE(atlasRef.ValidateAsset(atlas.Result()));
    // Validation goes by asset type: a font reference refuses an atlas.
    EXPECT_FALSE(AssetRef_FontAsset("x").ValidateAsset(atlas.Result()));

    // The content path points to the test's own folder, so the real font has to be copied there
    // before it can be loaded.
    fs::create_directories(m_Content + "/fonts");
    fs::copy_file(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/fonts/NotoSans-Subset.ttf",
                  m_Content + "/fonts/NotoSans-Subset.ttf");
    AssetRef_FontAsset fontRef("fonts/NotoSans-Subset.ttf");
    auto font = AddressableUtil::LoadAssetAsync<Engine::FontAsset>(fontRef);
    Finish(font);
    ASSERT_NE(font.Result(), nullptr);
    // The font is named after its file, without folder or extension.
    EXPECT_EQ(font.Result()->name(), "NotoSans-Subset");
    EXPECT_EQ(fontRef.Asset(), font.Result());
}

} // namespace
} // namespace Zandu::Data::Testing
