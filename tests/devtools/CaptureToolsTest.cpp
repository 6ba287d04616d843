// The capture tools: numbered screenshots, the camera snapshot and icon capture to PNG offscreen, and the
// empty-folder cleaner on a real folder.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>

#include "devtools/CaptureTools.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempPath.h"

namespace Gulmora::DevTools::Testing {
namespace {

namespace fs = std::filesystem;

// Drives the capture components and the folder cleaner against real files and checks what they
// leave on disk. Each test gets its own temporary root, and the persistent data path is set inside
// it before a capture runs, because the screenshot folder hangs off that path. The picture tests
// open an offscreen window, build a small scene with Scene() or Cube(), run a capture and read the
// PNG back with stb_image to sample single pixels. Log messages are gathered in `lines` through a
// listener, so a test can compare the text as well as the files.
class CaptureToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        root = ::Gulmora::Test::UniqueTempPath("capture");
        fs::create_directories(root);
        Engine::Application::SetPersistentDataPath((root / "data").string());
        // The listener captures this, so the token is kept and TearDown removes the listener
        // before the fixture and its `lines` go away.
        m_Log = Engine::Log::AddListener([this](Engine::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(m_Log);
        Engine::PlayerLoop::Reset();
        fs::remove_all(root);
    }
    void Touch(const fs::path& file) {
        // An ofstream creates the file but not its folders, so the parents are made first; without
        // them the write would fail silently and the test would run on a missing file.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    /// A red cube in front of a camera on a dark background.
    Engine::Camera* Scene() {
        // The eye stands five units back on z from the cube at the origin, so the cube covers the
        // middle of the picture while the corners keep the background. The pixel checks rely on
        // that layout.
        Engine::GameObject* eye = Engine::GameObject::Create("Eye");
        eye->transform()->SetPosition({0, 0, -5});
        auto* camera = eye->AddComponent<Engine::Camera>();
        camera->backgroundColor = Engine::Color(0, 0, 0.2f, 1);
        Cube("Cube", {0, 0, 0});
        return camera;
    }
    // Unlit red keeps the pixel values independent of lights: the red channel is high on the cube
    // and zero on the background that Scene() sets.
    static Engine::GameObject* Cube(const std::string& name, Engine::Vector3 at) {
        auto red = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit"));
        red->SetColor(Engine::Color(1, 0, 0));
        Engine::GameObject* cube = Engine::GameObject::Create(name);
        cube->transform()->SetPosition(at);
        cube->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Cube());
        cube->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(red);
        return cube;
    }
    fs::path root;
    std::vector<std::string> lines;

private:
    int m_Log = 0;
};

TEST_F(CaptureToolsTest, ScreenshotsTakeNumberedNamesAndNeverOverwrite) {
    const fs::path folder = root / "shots";
    fs::create_directories(folder);
    const fs::path first = ScreenshotCapture::GetUniqueFilePath(folder, "gameplay_screenshot.png");
    EXPECT_EQ(first, folder / "gameplay_screenshot.png");
    // Asking for a path does not reserve it: the next free number is found from the files on disk.
    // The file must therefore exist before the second call, or the same name would come back.
    Touch(first);
    const fs::path second = ScreenshotCapture::GetUniqueFilePath(folder, "gameplay_screenshot.png");
    EXPECT_EQ(second, folder / "gameplay_screenshot(1).png");
    Touch(second);
    EXPECT_EQ(ScreenshotCapture::GetUniqueFilePath(folder, "gameplay_screenshot.png"), folder / "gameplay_screenshot(2).png");
}

TEST_F(CaptureToolsTest, ShiftSCapturesTheWindowIntoTheDataFolderTwiceWithTwoNames) {
    ::Gulmora::Test::OffscreenWindow window;
    if (!window.Open(160, 120, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail)) return;
    Scene();
    Engine::Input::Install();
    auto* shots = Engine::GameObject::Create("Shots")->AddComponent<ScreenshotCapture>();
    // Shift is held down before S is pressed in the same frame, then released, and further frames
    // run before the next round. The second round finds the first file already there, so it has to
    // end up with "(1)" in its name.
    for (int i = 0; i < 2; ++i) {
        Engine::ScriptedInput::KeyDown(Engine::KeyCode::LeftShift);
        Engine::ScriptedInput::PressKey(Engine::KeyCode::S);
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        Engine::ScriptedInput::KeyUp(Engine::KeyCode::LeftShift);
        Engine::PlayerLoop::Step(1.0f / 60.0f);
        Engine::PlayerLoop::Step(1.0f / 60.0f);
    }
    Engine::ScriptedInput::PressKey(Engine::KeyCode::S); // S alone takes none
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    Engine::PlayerLoop::Step(1.0f / 60.0f);
    const fs::path folder = shots->Folder();
    EXPECT_EQ(folder, root / "data" / "Gulmora Screenshots");
    EXPECT_TRUE(fs::exists(folder / "gameplay_screenshot.png"));
    EXPECT_TRUE(fs::exists(folder / "gameplay_screenshot(1).png"));
    EXPECT_FALSE(fs::exists(folder / "gameplay_screenshot(2).png"));
    int w = 0, h = 0, n = 0;
    // The last argument asks stb_image for four channels whatever the file holds, so the stride
    // below is a fixed 4 bytes per pixel.
    stbi_uc* pixels = stbi_load((folder / "gameplay_screenshot.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 160);
    // Row h/2, column w/2. For 160 by 120 that is (60 * 160 + 80) * 4 = byte 38720, the red
    // channel of the centre pixel.
    const stbi_uc* centre = pixels + (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_GT(centre[0], 200) << "the red cube at the centre";
    stbi_image_free(pixels);
    // The path is searched for among all gathered lines, since other parts of the engine may log
    // during these frames too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Screenshot saved to: " + (folder / "gameplay_screenshot.png").string()), lines.end());
}

TEST_F(CaptureToolsTest, TheCameraSnapshotWritesUnderThePreviewFolderAtItsResolution) {
    ::Gulmora::Test::OffscreenWindow window;
    if (!window.Open(160, 120, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail)) return;
    Engine::Camera* camera = Scene();
    auto* capture = camera->gameObject()->AddComponent<CameraCapture>();
    // The size differs from the 160 by 120 window on purpose: a 64 by 32 file shows that the
    // component's own resolution decides, not the window's.
    capture->resolutionWidth = 64;
    capture->resolutionHeight = 32;
    const std::string path = capture->Capture("Pack1/Level5");
    EXPECT_EQ(fs::path(path), CameraCapture::PreviewFolder() / "Pack1" / "Level5.png");
    int w = 0, h = 0, n = 0;
    // Zero keeps the file's own channel count, so n == 3 also fixes the stride used below. The
    // centre is (16 * 64 + 32) * 3 = byte 3168.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(n, 3) << "RGB";
    EXPECT_GT(pixels[(16 * 64 + 32) * 3], 200) << "the cube in the middle";
    EXPECT_LT(pixels[0], 50) << "the background in the corner";
    stbi_image_free(pixels);
    EXPECT_EQ(camera->targetTexture, nullptr) << "the camera draws to the screen again";
    EXPECT_EQ(capture->Capture("../../outside"), "") << "a name may not climb out of the preview folder";
}

TEST_F(CaptureToolsTest, TheIconCaptureFramesTheObjectOnTransparency) {
    ::Gulmora::Test::OffscreenWindow window;
    if (!window.Open(160, 120, ::Gulmora::Test::OffscreenWindow::WhenUnavailable::Fail)) return;
    auto* capture = Engine::GameObject::Create("Icons")->AddComponent<OrthoIconCaptureDynamic>();
    capture->captureCamera = Engine::GameObject::Create("IconCamera")->AddComponent<Engine::Camera>();
    capture->pixelsPerUnit = 20.0f;
    Engine::GameObject* crate = Cube("Crate", {0, 0, 0});
    // The crate is switched off before the capture, and the icon must still show it, so
    // CaptureIcon has to cope with an inactive object.
    crate->SetActive(false);
    const std::string path = capture->CaptureIcon(crate);
    EXPECT_EQ(fs::path(path), OrthoIconCaptureDynamic::ExportFolder() / "Crate.png");
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(w, 20);
    EXPECT_GT(h, 20);
    // Byte 3 is the alpha of the first pixel; the same + 3 in the next check reads the alpha of
    // the centre. Clear at the corner and opaque in the middle means only the object was drawn.
    EXPECT_EQ(pixels[3], 0) << "a clear corner";
    EXPECT_EQ(pixels[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4 + 3], 255) << "the crate fills the middle";
    stbi_image_free(pixels);

    // An object with nothing to render has no extent to frame: the result is an empty path, and no
    // file may be left behind.
    Engine::GameObject* empty = Engine::GameObject::Create("Empty");
    EXPECT_EQ(capture->CaptureIcon(empty), "");
    EXPECT_FALSE(fs::exists(OrthoIconCaptureDynamic::ExportFolder() / "Empty.png"));
}

// The walk is depth first: removing c empties b, and removing b empties a, so one call clears the
// whole chain. A folder also counts as empty when its single entry is a .meta file, in upper or
// lower case. Here c, b, a, dotmeta and onlymeta go, which makes 5. The target stays because
// twometa and kept still stand in it.
TEST_F(CaptureToolsTest, TheCleanerRemovesEmptyFoldersInnermostFirstWithTheirMetaFiles) {
    const fs::path tree = root / "Assets";
    fs::create_directories(tree / "a" / "b" / "c");   // three nested empty folders
    Touch(tree / "a.meta");                            // a's own description goes with it
    Touch(tree / "onlymeta" / "x.META");               // one .meta only: empty
    Touch(tree / "dotmeta" / ".meta");                 // a name that is only ".meta" ends in it too
    Touch(tree / "twometa" / "x.meta");                // two .meta: kept
    Touch(tree / "twometa" / "y.meta");
    Touch(tree / "kept" / "level.json");
    auto* cleaner = Engine::GameObject::Create("Cleaner")->AddComponent<EmptyFolderCleaner>();
    cleaner->targetPath = tree.string();
    EXPECT_EQ(cleaner->DeleteEmptyFolders(), 5);
    EXPECT_FALSE(fs::exists(tree / "a"));
    EXPECT_FALSE(fs::exists(tree / "a.meta"));
    EXPECT_FALSE(fs::exists(tree / "onlymeta"));
    EXPECT_TRUE(fs::exists(tree / "twometa"));
    EXPECT_TRUE(fs::exists(tree / "kept" / "level.json"));
    // The whole log is compared, so the order counts: children before their parent, siblings by
    // name (a, dotmeta, onlymeta), and the total last.
    const std::vector<std::string> expected = {"Deleted empty folder: " + (tree / "a" / "b" / "c").string(),
                                               "Deleted empty folder: " + (tree / "a" / "b").string(),
                                               "Deleted empty folder: " + (tree / "a").string(),
                                               "Deleted empty folder: " + (tree / "dotmeta").string(),
                                               "Deleted empty folder: " + (tree / "onlymeta").string(), "Deleted 5 empty folders."};
    EXPECT_EQ(lines, expected);

    // The next comparison is of the whole list again, so the messages of the first run must go
    // first.
    lines.clear();
    cleaner->targetPath = (root / "missing").string();
    // A missing folder gives -1, which no count of deleted folders can equal.
    EXPECT_EQ(cleaner->DeleteEmptyFolders(), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Invalid path. Please provide a valid directory path."}));

    const fs::path bare = root / "bare";
    // x goes first, which leaves bare empty, so bare goes as well: 2.
    fs::create_directories(bare / "x");
    cleaner->targetPath = bare.string();
    EXPECT_EQ(cleaner->DeleteEmptyFolders(), 2) << "the target itself goes when it ends up empty";
    EXPECT_FALSE(fs::exists(bare));
}

} // namespace
} // namespace Gulmora::DevTools::Testing
