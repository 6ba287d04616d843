#pragma once

// Render-internal: what the renderer hands a backend each frame. Not part of the public interface.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"

namespace Engine {

class Material;
class Mesh;
class Texture2D;

namespace detail {

/// Meshes drawn with one call: `count` instances from `first` in the frame's instance matrices.
struct InstanceBatch {
    const Mesh* mesh = nullptr;         ///< shared mesh
    const Material* material = nullptr; ///< shared material
    std::uint32_t first = 0;            ///< first instance
    std::uint32_t count = 0;            ///< number of instances
    bool receiveShadows = false;        ///< whether its pixels take blob shadows
    /// Depth bias steps toward the camera: flat receivers take one per height below them in view, so overlapping
    /// ground layers keep their order; a decal takes one. 0: none.
    int depthLayer = 0;
    int opening = -1;                   ///< "Ground" material: index of its opening in the pass's openings (-1: none)
};

/// A round opening in the ground that goes down into darkness: where the "Ground" shader cuts its surfaces.
struct Opening {
    Vector3 center;                     ///< centre of the opening on the ground, world space
    float radius = 0.0f;                ///< its radius
    bool operator==(const Opening& o) const { return center == o.center && radius == o.radius; }
};

/// How far an opening's shaft goes down, in radii; its wall is dark long before the bottom.
constexpr float kOpeningDepth = 4.0f;

/// One camera's share of a frame.
struct CameraPass {
    Matrix4x4 viewProjection;           ///< world to clip space
    Rect pixelRect;                     ///< viewport in pixels (of the target when there is one)
    const Texture2D* target = nullptr;  ///< render target drawn into (null: the screen)
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor; ///< what to clear
    Color background;                   ///< clear colour
    std::vector<InstanceBatch> opaque;  ///< opaque batches
    std::vector<InstanceBatch> transparent; ///< transparent batches, back to front
    std::uint32_t shadowFirst = 0;      ///< first blob shadow
    std::uint32_t shadowCount = 0;      ///< number of blob shadows
    std::vector<Opening> openings;      ///< distinct openings of the ground batches in view
};

/// Everything a backend needs to draw one frame.
struct FramePacket {
    std::vector<float> instances;       ///< 16 floats per instance: the model matrix, column by column
    std::vector<float> shadows;         ///< 4 floats per blob shadow: x, z, radius, darkness
    std::vector<CameraPass> passes;     ///< cameras in drawing order
    int passCount = 0;                  ///< passes in use (the vector is reused)
    Vector3 lightDirection{0, -1, 0};   ///< direction the light travels
    Color lightColor = Color::black();  ///< light colour × intensity (black: no light)
    Color ambient;                      ///< ambient light
    float shadowPlane = 0.0f;           ///< height of the shadow plane
    int width = 0;                      ///< drawable size in pixels
    int height = 0;                     ///< drawable size in pixels
    /// Debug line vertices, 7 floats each (x, y, z, r, g, b, a), two per segment: the depth-tested segments
    /// first, then those drawn on top. Drawn by the passes to the screen, after their surfaces.
    std::vector<float> lines;
    std::uint32_t depthTestedLineVertices = 0; ///< vertices of `lines` that test depth
};

/// A way of putting frames on screen.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Draws the 3D part of a frame.
    virtual void DrawFrame(const FramePacket& frame) = 0;
    /// Draws a 2D list over it.
    virtual void Draw2D(const DrawList2D& list, int width, int height) = 0;
    /// Ends the frame: what was drawn off screen goes to the window. Called after the last 2D list.
    /// Passes into render targets come before the screen's, and the 2D lists go to the screen.
    virtual void EndFrame() {}
    /// Reads the frame's pixels (RGBA, top row first).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    /// Reads the pixels a pass last drew into the render target `target` (RGBA, top row first).
    virtual bool ReadTargetPixels(const Texture2D& target, std::vector<std::uint8_t>& rgba, int& width, int& height) {
        return false;
    }
};

/// The OpenGL ES 3.0 backend, or null (with an error) when its shaders do not build.
std::unique_ptr<RenderBackend> CreateGLBackend();

} // namespace detail
} // namespace Engine
