#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Gulmora::DevTools {

/// Shift+S takes a screenshot of the window into a folder of the data folder, never over an earlier one.
class ScreenshotCapture : public Engine::Cloneable<ScreenshotCapture, Engine::MonoBehaviour> {
public:
    std::string screenshotFileName = "gameplay_screenshot.png"; ///< the first file's name
    std::string customFolderName = "Gulmora Screenshots";      ///< the folder inside the data folder

    /// Captures the frame being drawn at its end, to `GetUniqueFilePath(folder, screenshotFileName)`, and logs
    /// "Screenshot saved to: " + the path. The folder is created when missing.
    void CaptureScreenshot();
    /// The folder the screenshots go to.
    std::filesystem::path Folder() const;
    /// fileName inside folderPath when no such file exists; else the first free "name(n).ext", n from 1.
    static std::filesystem::path GetUniqueFilePath(const std::filesystem::path& folderPath, const std::string& fileName);

protected:
    void Update() override;

private:
    Engine::IEnumerator CaptureAtEndOfFrame(std::filesystem::path path);
};

/// Renders a camera once into an off-screen target and writes it as PNG under the level preview folder.
class CameraCapture : public Engine::Cloneable<CameraCapture, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Camera> captureCamera; ///< the camera; unset: the one on this object
    int resolutionWidth = 1920;                ///< picture width
    int resolutionHeight = 1080;               ///< picture height

    /// The preview folder, inside the data folder.
    static std::filesystem::path PreviewFolder();
    /// Renders the camera into a `resolutionWidth` × `resolutionHeight` target with a 24-bit depth buffer and
    /// writes it (RGB, replacing any file) to the preview folder + `fileName` + ".png", creating the folder of its
    /// first part; logs "Saved Camera view to: " + the path. Answers the path, or "" (with an error) when there
    /// is no camera or no pixels (the null renderer draws none).
    std::string Capture(const std::string& fileName);

    void OnRemap(const Engine::RefRemap& remap) override { remap(captureCamera); }
};

/// Frames an object at a 45-degree view with an orthographic camera and writes its icon with transparency.
class OrthoIconCaptureDynamic : public Engine::Cloneable<OrthoIconCaptureDynamic, Engine::MonoBehaviour> {
public:
    Engine::Ref<Engine::Camera> captureCamera; ///< the camera
    float paddingFactor = 1.0f;                ///< room around the object
    float pixelsPerUnit = 100.0f;              ///< picture pixels per world unit
    int testCount = 0;                         ///< not read

    /// The export folder: "NewIcons" inside "IconExport" of the data folder.
    static std::filesystem::path ExportFolder();
    /// Portrays `templateObject` (an instance at the origin turned 45 degrees) and writes
    /// <name>.png to the export folder; answers the path, or "" with a warning (no renderer) or an error.
    std::string CaptureIcon(const Engine::GameObject* templateObject);
    /// Does nothing.
    void MassCapture() {}

    void OnRemap(const Engine::RefRemap& remap) override { remap(captureCamera); }
};

/// Deletes the empty folders of a tree: a folder is empty when it holds no folder and either no file or one
/// ".meta" file (any case); its sibling ".meta" description goes with it.
class EmptyFolderCleaner : public Engine::Cloneable<EmptyFolderCleaner, Engine::MonoBehaviour> {
public:
    std::string targetPath; ///< the tree's root

    /// Cleans `targetPath` depth first (the root too when it ends up empty) and logs "Deleted {0} empty
    /// folders."; logs "Invalid path. Please provide a valid directory path." when it is not a folder. Answers
    /// the count (−1 for an invalid path).
    int DeleteEmptyFolders();
};

/// The level-selection importer: no fields, no behaviour.
class LevelSelectionImporter : public Engine::Cloneable<LevelSelectionImporter, Engine::MonoBehaviour> {};

/// Holds template objects for replacement by hand (its hooks are empty).
class TemplateReplacer : public Engine::Cloneable<TemplateReplacer, Engine::MonoBehaviour> {
public:
    std::vector<Engine::Ref<Engine::GameObject>> templates; ///< the templates
};

/// Writes `rgba` (width × height, rows from the top) as PNG with `channels` 3 or 4; false when it cannot.
bool WritePng(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height, int channels);

} // namespace Gulmora::DevTools
