#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace Engine {

class RenderTexture;

/// Which backend draws the frames.
enum class GraphicsBackend {
    Null,     ///< all the CPU work of a frame (culling, batching, 2D lists), no GL: headless runs and tests
    OpenGLES, ///< OpenGL ES 3.0 through the open window's context
    None,     ///< no frame is built or drawn (stats stay zero, nothing to read): the headless game, which no one sees
};

/// Counts of the last frame drawn.
struct RenderStats {
    int cameras = 0;        ///< cameras drawn
    int targetPasses = 0;   ///< of them, those drawn into a render texture
    int visible = 0;        ///< mesh renderers inside a camera's view
    int culled = 0;         ///< mesh renderers outside every view (or hidden by far clip or layers)
    int drawCalls = 0;      ///< 3D draw calls (one per mesh and material batch, shadows included)
    int instances = 0;      ///< meshes drawn
    int shadows = 0;        ///< blob shadows drawn
    int openings = 0;       ///< openings in the ground drawn with their shaft (one draw call each)
    int draw2DCalls = 0;    ///< 2D draw calls
    int lines = 0;          ///< debug line segments drawn (by each camera that draws to the screen)
};

/// The renderer: draws every enabled camera's view of the mesh renderers (first the cameras with a target
/// texture, then the screen's, each by depth; a camera draws only the layers of its culling mask), then the
/// 2D overlays on the screen, once per frame in the player loop's Render phase. Opaque surfaces are instanced
/// per mesh and material. The surfaces that receive shadows (the ground) go first, lowest layer first, each layer biased in depth over
/// the one below; the blob shadows land on them, then an opening cut by the "Ground" shader gets its shaft going
/// down into darkness, then the other opaque surfaces (decals biased over what they lie on) and the transparent
/// ones back to front, and last the debug lines (`DebugLines`) of the cameras drawing to the screen. With OpenGL ES, the screen's edges are smoothed by 4x multisampling where the GL allows it;
/// render textures are drawn without.
class Graphics {
public:
    // --- set-up -----------------------------------------------------------------------------------
    /// Starts drawing with `backend` (OpenGL ES needs an open `Window`; without one, or when the shaders
    /// fail, it logs an error, falls back to the null backend and answers false). Registers the Render
    /// phase system; calling it again replaces the backend.
    static bool Initialize(GraphicsBackend backend);
    /// Frees the GPU resources and stops drawing.
    static void Shutdown();
    /// The backend in use (Null before `Initialize`).
    static GraphicsBackend backend();

    // --- frames -----------------------------------------------------------------------------------
    /// Draws one frame now (the loop calls it; tests and tools may too).
    static void Render();
    /// Counts of the last frame.
    static const RenderStats& stats();

    // --- 2D overlays ------------------------------------------------------------------------------
    /// Adds a drawer called after the 3D scene every frame, lowest `order` first; it fills the list
    /// it is given (cleared before each call). The returned token removes it.
    static int AddOverlay(std::function<void(DrawList2D&)> drawer, int order = 0);
    /// Removes the overlay added under `token`.
    static void RemoveOverlay(int token);

    // --- capture ----------------------------------------------------------------------------------
    /// Reads the pixels of the last frame drawn (RGBA, rows from the top); false on the null backend.
    static bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// Reads what the last frame drew into `target` (a camera's target texture; RGBA, rows from the top); false on
    /// the null backend or before a camera has drawn into it.
    static bool ReadTexturePixels(const RenderTexture& target, std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// Writes the last frame drawn to a PNG file at `path`; false (with an error) when nothing can be read
    /// or the file cannot be written. Call it after the frame's Render and before `Window::Present`.
    static bool CaptureToPng(const std::string& path);
};

} // namespace Engine
