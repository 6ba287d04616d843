/*
 * Checks the loaders that turn files into textures, sprites, atlases and fonts, using small files
 * which each test writes into a temporary content folder. A test writes its files first, loads by
 * content path, lets the operation end with a step or a blocking wait, and then checks the asset
 * or the logged error. Loaded assets are shared until released, so a test that rewrites a file
 * under the same key releases its handle before loading again. Faulty input falls into two groups:
 * some faults fail the whole load, while others are logged and only the bad part is skipped or
 * replaced by defaults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb_image_write.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/ContentLoaders.h"
#include "engine/core/PlayerLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// PNG is lossless, so these colours come back unchanged and the tests can compare pixels for
// equality.
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

class ContentLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerLoop::Reset();
        Addressables::Reset();
        char pattern[] = "/tmp/gulmora-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_content = pattern;
        m_oldContent = Application::dataPath();
        Application::SetDataPath(m_content);
        // 4 x 2 picture, written top row first: the top row is red, green, blue, blue; the bottom row all green.
        WritePng("icons/strip.png", 4, 2, {kRed, kGreen, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen});
    }
    void TearDown() override {
        Addressables::Reset();
        PlayerLoop::Reset();
        Application::SetDataPath(m_oldContent);
        fs::remove_all(m_content);
    }
    /// Writes a PNG at `path` from `topFirst` pixels (rows from the top, as image files store them).
    void WritePng(const std::string& path, int w, int h, const std::vector<Color32>& topFirst) {
        fs::create_directories(fs::path(m_content + "/" + path).parent_path());
        // The row stride of w * 4 relies on Color32 being four packed bytes in RGBA order.
        // stbi_write_png returns 0 on failure, and the assertion then leaves only this helper, not
        // the calling test.
        ASSERT_NE(stbi_write_png((m_content + "/" + path).c_str(), w, h, 4, topFirst.data(), w * 4), 0);
    }
    void Write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(m_content + "/" + path).parent_path());
        // Binary mode keeps the bytes as given, and streaming a std::string writes its full
        // length, so embedded NUL bytes reach the file.
        std::ofstream(m_content + "/" + path, std::ios::binary) << bytes;
    }
    // copy_file throws if the target already exists, so a test can copy each font only once.
    void CopyFont(const std::string& file) {
        fs::create_directories(m_content + "/fonts");
        fs::copy_file(std::string(GULMORA_TEST_SOURCE_DIR) + "/content/fonts/" + file, m_content + "/fonts/" + file);
    }

    std::string m_content;
    std::string m_oldContent;
};

TEST_F(ContentLoadersTest, ATextureLoadsByAddressOnALaterFrameAndIsCountedByItsLoads) {
    auto first = Addressables::LoadAssetAsync<Texture2D>("icons/strip.png");
    auto second = Addressables::LoadAssetAsync<Texture2D>("icons/strip.png");
    EXPECT_EQ(first.Result(), nullptr);
    PlayerLoop::Step(0.016f);
    Texture2D* texture = first.Result();
    ASSERT_NE(texture, nullptr);
    // Both loads answer the same object, and the count of 1 below is for assets, not for handles.
    EXPECT_EQ(second.Result(), texture);
    EXPECT_EQ(texture->name(), "strip");
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    // Rows run bottom to top: the file's top row is row 1.
    EXPECT_EQ(texture->GetPixel(0, 1), kRed);
    EXPECT_EQ(texture->GetPixel(2, 1), kBlue);
    EXPECT_EQ(texture->GetPixel(0, 0), kGreen);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);

    // A material shares the texture; it outlives the catalogue's last release.
    std::shared_ptr<Texture2D> shared = texture->shared_from_this();
    // The Ref watches the texture without keeping it alive. It stays true after the second release
    // only because of the shared pointer, and turns false when that is reset.
    Ref<Texture2D> ref(texture);
    Addressables::Release(first);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);
    Addressables::Release(second);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
    EXPECT_TRUE(ref);
    shared.reset();
    EXPECT_FALSE(ref);
}

TEST_F(ContentLoadersTest, JpegFilesLoadAsTextures) {
    std::vector<Color32> gray(16 * 16, Color32{128, 128, 128, 255});
    fs::create_directories(m_content + "/photos");
    ASSERT_NE(stbi_write_jpg((m_content + "/photos/gray.jpg").c_str(), 16, 16, 4, gray.data(), 95), 0);
    Texture2D* texture = Addressables::LoadAssetAsync<Texture2D>("photos/gray.jpg").WaitForCompletion();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 16);
    // JPEG is lossy, so the grey is compared with a tolerance of 3 on a pixel in the middle of an
    // even picture.
    EXPECT_NEAR(texture->GetPixel(8, 8).r, 128, 3);
}

TEST_F(ContentLoadersTest, BadTextureKeysFailWithALoggedError) {
    Write("icons/broken.png", "not a picture");
    Write("icons/readme.txt", "text");
    // Pairs a key with a piece of the error text, so a load that fails for the wrong reason does
    // not pass.
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"icons/missing.png", "No texture"},
        {"icons/broken.png", "cannot be decoded"},
        {"icons/readme.txt", "not a PNG or JPEG"},
        {"../strip.png", "leaves the content folder"},
        {"/etc/strip.png", "not a content path"},
    };
    for (const Case& c : cases) {
        // A new capture for each key, so a message from an earlier case cannot satisfy this one's
        // check.
        LogCapture log;
        auto load = Addressables::LoadAssetAsync<Texture2D>(c.key);
        EXPECT_EQ(load.WaitForCompletion(), nullptr) << c.key;
        EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << c.key;
        EXPECT_NE(load.OperationException().find(c.reason), std::string::npos) << c.key << ": " << load.OperationException();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.key)) << c.key;
    }
    // The failed loads were not released, yet they leave nothing in the count.
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);
}

TEST_F(ContentLoadersTest, ASpriteCoversTheWholePictureUnlessItsSideFileSaysOtherwise) {
    Sprite* whole = Addressables::LoadAssetAsync<Sprite>("icons/strip.png").WaitForCompletion();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->name(), "strip");
    EXPECT_EQ(whole->rect(), Rect(0, 0, 4, 2));
    // The pivot is held in pixels: the centre of a 4 x 2 picture is (2, 1).
    EXPECT_EQ(whole->pivot(), Vector2(2, 1));
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(whole->border(), Vector4::zero());
    ASSERT_NE(whole->texture(), nullptr);
    EXPECT_EQ(whole->texture()->GetPixel(0, 1), Color(Color32(kRed)));
    EXPECT_EQ(whole->texture()->GetPixel(0, 0), Color(Color32(kGreen)));

    // A second key is used because the first sprite has not been released, and a shared one would
    // not read a new side file.
    WritePng("icons/cut.png", 4, 2, {kRed, kGreen, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen});
    Write("icons/cut.png.sprite.json", R"({"rect":[2,0,2,2],"pivot":[0,1],"pixelsPerUnit":2,"border":[1,0,0,1]})");
    Sprite* cut = Addressables::LoadAssetAsync<Sprite>("icons/cut.png").WaitForCompletion();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->rect(), Rect(2, 0, 2, 2));
    // The side file gives the pivot as a fraction of the rect: [0,1] of a 2 x 2 rect becomes (0,
    // 2) pixels.
    EXPECT_EQ(cut->pivot(), Vector2(0, 2));
    EXPECT_FLOAT_EQ(cut->pixelsPerUnit(), 2.0f);
    EXPECT_EQ(cut->border(), Vector4(1, 0, 0, 1));
    // Two pixels at 2 pixels per unit make 1 unit on each side.
    EXPECT_EQ(cut->boundsSize(), Vector2(1, 1));
    // The values are the left, bottom, right and top edges as fractions of the 4 x 2 texture: 2/4,
    // 0/2, 4/4 and 2/2.
    EXPECT_EQ(cut->uv(), Vector4(0.5f, 0.0f, 1.0f, 1.0f));
}

TEST_F(ContentLoadersTest, ABrokenSideFileIsLoggedAndTheWholePictureIsUsed) {
    struct Case {
        // A std::string and not a C string, because one case holds a NUL byte in the middle.
        std::string side;
        const char* reason;
    };
    // The NUL case passes its length, 2 + 1 + 18 = 21 bytes; without it the text would stop at
    // "{}", which is valid JSON. The first rect is refused because its width of 5 exceeds the
    // picture's 4.
    const Case cases[] = {
        {"{rect", "not valid JSON"},
        {R"({"rect":[0,0,5,2]})", "outside"},
        {R"({"rect":[0,0,"4",2]})", "\"rect\""},
        {R"({"pixelsPerUnit":0})", "pixelsPerUnit"},
        {R"([1,2])", "not a JSON object"},
        {R"({"rect":[0,0,4,2],"rect":[0,0,1,1]})", "duplicate key \"rect\""},
        {R"({"border":)" + std::string(300, '[') + std::string(300, ']') + "}", "nesting deeper than"},
        {std::string("{}\0{\"rect\":[0,0,1,1]}", 21), "NUL byte"},
        {R"({"pixelsPerUnit":1e39})", "pixelsPerUnit"}, // beyond the float range
        {R"({"rect":[0,0,1e39,2]})", "\"rect\""},
    };
    for (const Case& c : cases) {
        Write("icons/strip.png.sprite.json", c.side);
        LogCapture log;
        auto load = Addressables::LoadAssetAsync<Sprite>("icons/strip.png");
        Sprite* sprite = load.WaitForCompletion();
        // A bad side file does not fail the load: the sprite is made as if no side file were
        // there, and the fault is only logged.
        ASSERT_NE(sprite, nullptr) << c.side;
        EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2)) << c.side;
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f) << c.side;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "icons/strip.png.sprite.json")) << c.side;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.side;
        Addressables::Release(load); // the next case reads the side file again
    }
}

TEST_F(ContentLoadersTest, AnAtlasCutsItsSpritesFromOneTextureInFileOrderAndLeavesBadEntriesOut) {
    // Entry 1 has no name and entry 2 does not fit into the 4 x 2 texture, so only entries 0 and 3
    // become sprites.
    Write("ui/hud.atlas.json", R"({"texture":"icons/strip.png","pixelsPerUnit":4,"sprites":[
        {"name":"red","rect":[0,1,1,1]},
        {"rect":[1,1,1,1]},
        {"name":"huge","rect":[0,0,9,9]},
        {"name":"blues","rect":[2,1,2,1],"pivot":[0,0],"pixelsPerUnit":1,"border":[0,0,1,0]}
    ]})");
    LogCapture log;
    SpriteAtlas* atlas = Addressables::LoadAssetAsync<SpriteAtlas>("ui/hud.atlas.json").WaitForCompletion();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "hud");
    ASSERT_EQ(atlas->spriteCount(), 2);
    auto sprites = atlas->GetSprites();
    EXPECT_EQ(sprites[0]->name(), "red");
    // The kept sprites close up: file entry 3 is at index 1 here, while the log messages below
    // count by position in the file, from 0.
    EXPECT_EQ(sprites[1]->name(), "blues");
    // The first sprite takes the atlas-wide value of 4; the other has its own value of 1, which
    // wins.
    EXPECT_FLOAT_EQ(sprites[0]->pixelsPerUnit(), 4.0f);
    EXPECT_FLOAT_EQ(sprites[1]->pixelsPerUnit(), 1.0f);
    EXPECT_EQ(sprites[1]->border(), Vector4(0, 0, 1, 0));
    EXPECT_EQ(sprites[0]->texture(), sprites[1]->texture());
    EXPECT_EQ(atlas->GetSprite("blues"), sprites[1]);
    EXPECT_EQ(atlas->GetSprite("huge"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite 1 of 'ui/hud.atlas.json' has no name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite 2 of 'ui/hud.atlas.json' is left out"));

    Write("ui/lost.atlas.json", R"({"texture":"icons/none.png","sprites":[]})");
    Write("ui/flat.atlas.json", R"({"sprites":[]})");
    // Here the whole atlas fails: its texture is missing, no texture is named, or the atlas file
    // itself does not exist.
    for (const char* key : {"ui/lost.atlas.json", "ui/flat.atlas.json", "ui/none.atlas.json"}) {
        auto load = Addressables::LoadAssetAsync<SpriteAtlas>(key);
        EXPECT_EQ(load.WaitForCompletion(), nullptr) << key;
        EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << key;
    }
}

TEST_F(ContentLoadersTest, TheSpritesOfAnAssetLoadAsOneListHeldUntilReleased) {
    // The names run b, then a, so file order cannot be confused with sorted order.
    Write("ui/hud.atlas.json", R"({"texture":"icons/strip.png","sprites":[
        {"name":"b","rect":[2,1,1,1]}, {"name":"a","rect":[0,1,1,1]}]})");
    auto list = Addressables::LoadAssetAsync<std::vector<Sprite*>>("ui/hud.atlas.json");
    std::vector<Sprite*> seenInHandler;
    list.Completed([&](auto handle) { seenInHandler = handle.Result(); });
    EXPECT_FALSE(list.IsDone());
    PlayerLoop::Step(0.016f);
    ASSERT_EQ(list.Status(), AsyncOperationStatus::Succeeded);
    std::vector<Sprite*> sprites = list.Result();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name(), "b");
    EXPECT_EQ(sprites[1]->name(), "a");
    EXPECT_EQ(seenInHandler, sprites);
    // The list counts as one loaded asset although it holds two sprites, and one release gives it
    // back.
    EXPECT_EQ(Addressables::LoadedAssetCount(), 1);
    Addressables::Release(list);
    EXPECT_EQ(Addressables::LoadedAssetCount(), 0);

    // An image is a list of its one sprite; a type without a list source fails.
    auto image = Addressables::LoadAssetAsync<std::vector<Sprite*>>("icons/strip.png");
    ASSERT_EQ(image.WaitForCompletion().size(), 1u);
    EXPECT_EQ(image.Result()[0]->name(), "strip");
    auto textures = Addressables::LoadAssetAsync<std::vector<Texture2D*>>("icons/strip.png");
    // A failed list load gives an empty vector, so the status is needed to tell it from a list
    // with no entries.
    EXPECT_TRUE(textures.WaitForCompletion().empty());
    EXPECT_EQ(textures.Status(), AsyncOperationStatus::Failed);
}

TEST_F(ContentLoadersTest, FontsLoadFromAFontFileOrAListOfFacesInFallbackOrder) {
    CopyFont("NotoSans-Subset.ttf");
    CopyFont("NotoSansThai-Subset.ttf");
    FontAsset* single = Addressables::LoadAssetAsync<FontAsset>("fonts/NotoSans-Subset.ttf").WaitForCompletion();
    ASSERT_NE(single, nullptr);
    // A font file is named after its file; the font list below takes its name from the JSON.
    EXPECT_EQ(single->name(), "NotoSans-Subset");
    ASSERT_EQ(single->faces().size(), 1u);

    // Of the four entries, the missing file and the bare number 7 are skipped. The Thai font is
    // the fourth entry but becomes face 1, since the remaining faces close up.
    Write("fonts/Game.font.json", R"({"name":"Game","faces":["fonts/NotoSans-Subset.ttf",
        {"file":"fonts/Missing.otf","index":1}, 7, {"file":"fonts/NotoSansThai-Subset.ttf"}]})");
    LogCapture log;
    FontAsset* game = Addressables::LoadAssetAsync<FontAsset>("fonts/Game.font.json").WaitForCompletion();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->name(), "Game");
    ASSERT_EQ(game->faces().size(), 2u);
    EXPECT_EQ(game->FaceFor(U'A'), 0);
    EXPECT_EQ(game->FaceFor(0x0E01), 1); // Thai ko kai
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fonts/Missing.otf"));

    Write("fonts/Empty.font.json", R"({"faces":["fonts/Missing.ttf"]})");
    Write("fonts/Broken.ttf", "not a font");
    // With no usable face left, a font list fails as a whole, just like a broken or missing font
    // file.
    for (const char* key : {"fonts/Empty.font.json", "fonts/Broken.ttf", "fonts/None.ttf"}) {
        auto load = Addressables::LoadAssetAsync<FontAsset>(key);
        EXPECT_EQ(load.WaitForCompletion(), nullptr) << key;
        EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed) << key;
    }
}

TEST_F(ContentLoadersTest, AFaceIndexThatIsNoFaceNumberSkipsTheFace) {
    CopyFont("NotoSans-Subset.ttf");
    // 2^32 would wrap round to face 0 and load it.
    for (const char* index : {"4294967296", "18446744073709551615", "-1", "1.5", "\"0\""}) {
        // The index is pasted in as raw JSON text, so the quoted 0 arrives as a string and the
        // others as numbers.
        Write("fonts/Odd.font.json", std::string(R"({"faces":[{"file":"fonts/NotoSans-Subset.ttf","index":)") + index + "}]}");
        LogCapture log;
        auto load = Addressables::LoadAssetAsync<FontAsset>("fonts/Odd.font.json");
        // The skipped face was the only one in the list, so the load fails.
        EXPECT_EQ(load.WaitForCompletion(), nullptr) << index;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a face number")) << index;
        // Each pass uses the same key, so the handle is given back before the file is rewritten.
        Addressables::Release(load);
    }
}

TEST_F(ContentLoadersTest, AGameLoaderForTheSameTypeWinsOverTheBuiltInOne) {
    // The picture exists and the built-in loader could read it, so the name set here shows which
    // loader ran.
    Addressables::RegisterLoader<Texture2D>([](const std::string& key, std::string&) -> std::shared_ptr<Object> {
        auto texture = std::make_shared<Texture2D>(1, 1);
        texture->SetName("made by the game");
        return texture;
    });
    Texture2D* texture = Addressables::LoadAssetAsync<Texture2D>("icons/strip.png").WaitForCompletion();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "made by the game");
}

} // namespace
} // namespace Engine
