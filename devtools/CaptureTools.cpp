/*
 * Writes PNG pictures below the application's data folder and removes empty folders from a
 * directory tree. A camera still and an icon share one route: the public method checks its input
 * and the picture size, RenderCamera lends the camera a temporary target and reads back four bytes
 * per pixel, and WritePng encodes them. The window screenshot goes another way, through a
 * coroutine that waits for the end of the frame. Capture and CaptureIcon log a failure and answer
 * an empty string. The folder cleaner works on its own and recurses from the leaves up.
 */
#include "devtools/CaptureTools.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace Gulmora::DevTools {

namespace fs = std::filesystem;

// `rgba` must hold four bytes per pixel even when `channels` is 3: the alpha bytes are then
// dropped into a packed copy, so two pixels shrink from 8 bytes to 6. With 4 channels the buffer
// is passed on uncopied. The buffer's size is not compared with the dimensions here, so callers
// must pass matching values.
bool WritePng(const fs::path& path, const std::vector<std::uint8_t>& rgba, int width, int height, int channels) {
    std::vector<std::uint8_t> pixels;
    if (channels == 3) {
        pixels.reserve(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) pixels.insert(pixels.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    const std::vector<std::uint8_t>& data = channels == 3 ? pixels : rgba;
    // The last argument is the row stride in bytes; rows are packed without padding, so 1920 RGB
    // pixels take 5760.
    return stbi_write_png(path.string().c_str(), width, height, channels, data.data(), width * channels) != 0;
}

namespace {

/// Renders one frame with `camera` drawing into a new `width` × `height` target; its pixels, or false.
bool RenderCamera(Engine::Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba) {
    auto target = std::make_shared<Engine::RenderTexture>(width, height, 24);
    // Holding the shared pointer keeps the camera's own target alive while it is detached.
    const std::shared_ptr<Engine::RenderTexture> previous = camera.targetTexture;
    camera.targetTexture = target;
    Engine::Graphics::Render();
    int w = 0, h = 0;
    // A size other than the requested one counts as failure, because the callers hand `width` and
    // `height` on to WritePng, which would then read past a smaller buffer.
    const bool read = Engine::Graphics::ReadTexturePixels(*target, rgba, w, h) && w == width && h == height;
    // Done whether or not the read worked, and before Release, so that the camera is not left
    // pointing at a released target.
    camera.targetTexture = previous;
    target->Release();
    return read;
}

} // namespace

// --- screenshots ---------------------------------------------------------------------------------------

fs::path ScreenshotCapture::Folder() const { return fs::path(Engine::Application::persistentDataPath()) / customFolderName; }

// With "shot.png" and "shot(1).png" present the answer is "shot(2).png". The number goes between
// stem and extension so that the file type survives. The error code overload makes a failed lookup
// count as a free name instead of throwing.
fs::path ScreenshotCapture::GetUniqueFilePath(const fs::path& folderPath, const std::string& fileName) {
    const fs::path first = folderPath / fileName;
    std::error_code ec;
    if (!fs::exists(first, ec)) return first;
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), extension = name.extension().string();
    for (int n = 1;; ++n) {
        const fs::path candidate = folderPath / (stem + "(" + std::to_string(n) + ")" + extension);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

void ScreenshotCapture::Update() {
    // Shift may be held, but S has to go down in this frame, so holding both keys does not start a
    // capture per frame.
    if (Engine::Input::GetKey(Engine::KeyCode::LeftShift) && Engine::Input::GetKeyDown(Engine::KeyCode::S)) CaptureScreenshot();
}

void ScreenshotCapture::CaptureScreenshot() {
    const fs::path folder = Folder();
    std::error_code ec;
    // An existing folder is not an error here, so this can run before each screenshot.
    fs::create_directories(folder, ec);
    if (ec) {
        Engine::Log::Error("Screenshot folder " + Engine::Log::Escape(folder.string()) + " cannot be made: " + ec.message());
        return;
    }
    // The file name is settled now, before the coroutine waits; the folder has to exist by the
    // time it writes.
    StartCoroutine(CaptureAtEndOfFrame(GetUniqueFilePath(folder, screenshotFileName)));
}

// `path` is taken by value because the coroutine outlives the call that started it; a reference to
// the caller's temporary would dangle after the wait.
Engine::IEnumerator ScreenshotCapture::CaptureAtEndOfFrame(fs::path path) {
    co_yield Engine::WaitForEndOfFrame{};
    if (Engine::Graphics::CaptureToPng(path.string())) Engine::Log::Info("Screenshot saved to: " + path.string());
}

// --- camera snapshot -----------------------------------------------------------------------------------

fs::path CameraCapture::PreviewFolder() {
    return fs::path(Engine::Application::persistentDataPath()) / "GulpexLevels" / "PreviewImgs";
}

std::string CameraCapture::Capture(const std::string& fileName) {
    Engine::Camera* camera = captureCamera.Get();
    if (camera == nullptr) camera = GetComponent<Engine::Camera>();
    if (camera == nullptr) {
        Engine::Log::Error("CameraCapture: no camera is assigned or found on " + gameObject()->name());
        return {};
    }
    // The bounds are tested before a target is allocated; 8192 is the largest side accepted.
    if (resolutionWidth <= 0 || resolutionHeight <= 0 || resolutionWidth > 8192 || resolutionHeight > 8192) {
        Engine::Log::Error("CameraCapture: a picture of " + std::to_string(resolutionWidth) + " x " + std::to_string(resolutionHeight) +
                           " pixels cannot be drawn");
        return {};
    }
    // The name is a path below the preview folder: one that climbs out of it is refused.
    const fs::path relative = fs::path(fileName + ".png").lexically_normal();
    // The test looks at the normalised path: "a/../../b" becomes "../b.png" and is refused, while
    // "a/../b" becomes "b.png" and passes. An empty name needs its own test, since it would
    // otherwise produce a file called ".png".
    if (fileName.empty() || relative.is_absolute() || *relative.begin() == "..") {
        Engine::Log::Error("CameraCapture: " + Engine::Log::Quote(fileName) + " is not a name inside the preview folder");
        return {};
    }
    std::vector<std::uint8_t> rgba;
    if (!RenderCamera(*camera, resolutionWidth, resolutionHeight, rgba)) {
        Engine::Log::Error("CameraCapture: the camera's view could not be read (the null renderer draws no pixels)");
        return {};
    }
    // For "world/cave/1" this is the "world" folder; the parent_path call below then adds
    // "world/cave". Neither call's error code is examined, so a folder that could not be made
    // shows up as a WritePng failure.
    const fs::path first = PreviewFolder() / fileName.substr(0, fileName.find('/'));
    const fs::path path = PreviewFolder() / relative;
    std::error_code ec;
    fs::create_directories(fileName.find('/') == std::string::npos ? PreviewFolder() : first, ec);
    fs::create_directories(path.parent_path(), ec);
    if (!WritePng(path, rgba, resolutionWidth, resolutionHeight, 3)) {
        Engine::Log::Error("CameraCapture: cannot write " + Engine::Log::Escape(path.string()));
        return {};
    }
    Engine::Log::Info("Saved Camera view to: " + path.string());
    return path.string();
}

// --- icons ---------------------------------------------------------------------------------------------

fs::path OrthoIconCaptureDynamic::ExportFolder() {
    return fs::path(Engine::Application::persistentDataPath()) / "IconExport" / "NewIcons";
}

std::string OrthoIconCaptureDynamic::CaptureIcon(const Engine::GameObject* templateObject) {
    Engine::Camera* camera = captureCamera.Get();
    if (templateObject == nullptr || camera == nullptr) {
        Engine::Log::Error("OrthoIconCaptureDynamic: a template object and a capture camera are needed");
        return {};
    }
    // From here on the copy has to be destroyed on each way out; that is why the later failures
    // fall through to the end instead of returning.
    Engine::GameObject* instance =
        Engine::Object::Instantiate(templateObject, Engine::Vector3(), Engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    instance->SetActive(true);
    const std::vector<Engine::Renderer*> renderers = instance->GetComponentsInChildren<Engine::Renderer>();
    if (renderers.empty()) {
        Engine::Log::Warning("OrthoIconCaptureDynamic: " + templateObject->name() + " has no renderers to capture");
        Engine::Object::DestroyImmediate(instance);
        return {};
    }
    // Starting from a real renderer's box keeps the origin out of the result, which an empty
    // default box could pull in.
    Engine::Bounds box = renderers.front()->bounds();
    for (const Engine::Renderer* r : renderers) box.Encapsulate(r->bounds());

    // Apart from the target texture, which RenderCamera restores, the settings made here stay on
    // the camera after the call. The background's zero alpha is what leaves the area around the
    // object transparent.
    camera->orthographic = true;
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Engine::Color(0, 0, 0, 0);
    camera->transform()->SetRotation(Engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
    // Ten up and ten back matches the 45-degree pitch, so the view axis runs through the box's
    // centre. The projected box is therefore symmetric about that axis, and half its height is
    // enough to frame it.
    camera->transform()->SetPosition(box.center + Engine::Vector3(0.0f, 10.0f, -10.0f));
    // The box's extent in the camera's view.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    // The three low bits of `i` pick the sign on x, y and z: 5 is binary 101 and gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Engine::Vector3 e = box.extents;
        const Engine::Vector3 corner = box.center + Engine::Vector3(i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z);
        const Engine::Vector3 view = camera->transform()->InverseTransformPoint(corner);
        minX = std::min(minX, view.x), maxX = std::max(maxX, view.x), minY = std::min(minY, view.y), maxY = std::max(maxY, view.y);
    }
    // A projected box of 1.5 by 1.25 units with padding 1 and 100 pixels per unit gives 150 by 125
    // pixels and an orthographic size of 0.625, as that size is half the view height. Rounding up
    // keeps a partial pixel at the edge.
    const float width = (maxX - minX) * paddingFactor, height = (maxY - minY) * paddingFactor;
    camera->orthographicSize = height / 2.0f;
    const int pixelsX = static_cast<int>(std::ceil(width * pixelsPerUnit)), pixelsY = static_cast<int>(std::ceil(height * pixelsPerUnit));
    std::string saved;
    std::vector<std::uint8_t> rgba;
    if (pixelsX <= 0 || pixelsY <= 0 || pixelsX > 8192 || pixelsY > 8192) {
        Engine::Log::Error("OrthoIconCaptureDynamic: an icon of " + std::to_string(pixelsX) + " x " + std::to_string(pixelsY) +
                           " pixels cannot be drawn");
    } else if (!RenderCamera(*camera, pixelsX, pixelsY, rgba)) {
        Engine::Log::Error("OrthoIconCaptureDynamic: the icon could not be read (the null renderer draws no pixels)");
    } else {
        const fs::path folder = ExportFolder();
        std::error_code ec;
        fs::create_directories(folder, ec);
        // The icon is named after the template, not the copy, so a second template with the same
        // name replaces the first one's file.
        const fs::path path = folder / (templateObject->name() + ".png");
        if (WritePng(path, rgba, pixelsX, pixelsY, 4)) {
            saved = path.string();
            Engine::Log::Info("Icon saved to: " + saved);
        } else {
            Engine::Log::Error("OrthoIconCaptureDynamic: cannot write " + Engine::Log::Escape(path.string()));
        }
    }
    Engine::Object::DestroyImmediate(instance);
    return saved;
}

// --- empty folders -------------------------------------------------------------------------------------

namespace {

/// Whether the file's name ends in ".meta", in any case (a file named ".meta" too).
bool IsMeta(const fs::path& file) {
    std::string name = file.filename().string();
    // Without this the unsigned subtraction below would wrap for short names.
    if (name.size() < 5) return false;
    name.erase(0, name.size() - 5);
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == ".meta";
}

// Answers how many folders were deleted in this subtree, `folder` included. Children go first, so
// emptiness spreads upwards: if A holds only an empty B and B.meta, B and its description go, then
// A is empty too and the count is 2.
int Clean(const fs::path& folder) {
    int count = 0;
    std::error_code ec;
    // Paths are gathered before recursing because the recursion deletes entries of the directory
    // being listed. Symbolic links are left out, so the walk does not leave the tree through them.
    std::vector<fs::path> subfolders;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) subfolders.push_back(entry.path());
    std::sort(subfolders.begin(), subfolders.end());
    for (const fs::path& sub : subfolders) count += Clean(sub);
    int folders = 0, files = 0, metas = 0;
    // A second listing is needed to see what the recursion left. A link to a directory counts as a
    // file here and so keeps its parent.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) ++folders;
        else if (++files, IsMeta(entry.path())) ++metas;
    }
    if (folders > 0 || files > 1 || (files == 1 && metas == 0)) return count;
    // Trailing separators are cut so that "Old/" leads to "Old.meta" beside the folder, not to
    // "Old/.meta" inside it.
    std::string text = folder.string();
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    const fs::path sibling = text + ".meta";
    std::error_code failure, probe;
    // The description goes first, and if that fails the folder stays. `probe` is separate so that
    // trouble in merely looking for the file does not count as a failed deletion.
    if (fs::is_regular_file(sibling, probe)) fs::remove(sibling, failure);
    if (!failure) fs::remove_all(folder, failure);
    if (failure) {
        Engine::Log::Error("Failed to delete folder " + folder.string() + ": " + failure.message());
        return count;
    }
    Engine::Log::Info("Deleted empty folder: " + folder.string());
    return count + 1;
}

} // namespace

int EmptyFolderCleaner::DeleteEmptyFolders() {
    std::error_code ec;
    if (targetPath.empty() || !fs::is_directory(targetPath, ec)) {
        Engine::Log::Error("Invalid path. Please provide a valid directory path.");
        return -1;
    }
    // The root is handled like any other folder, so it and its sibling description can vanish as
    // well.
    const int count = Clean(targetPath);
    Engine::Log::Info("Deleted " + std::to_string(count) + " empty folders.");
    return count;
}

} // namespace Gulmora::DevTools
