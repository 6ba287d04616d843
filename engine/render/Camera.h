#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Ray.h"

namespace Engine {

class RenderTexture;

/// What a camera clears before drawing.
enum class CameraClearFlags {
    SolidColor, ///< colour, depth and stencil
    Depth,      ///< depth and stencil only (draws over the cameras before it)
    Nothing,    ///< nothing
};

/// A view of the scene drawn every frame into its viewport, looking along its object's +Z axis: on the
/// screen, or into `targetTexture` when one is set (cameras with a target draw before those of the screen).
/// Screen points are in pixels from the bottom-left corner of the screen (of the target texture when there
/// is one); their z is the distance in world units in front of the camera. Every setting may change every frame.
class Camera : public Cloneable<Camera, Behaviour> {
public:
    Camera() = default;
    ~Camera() override;
    /// Copies the settings.
    Camera(const Camera& other) = default;

    // --- settings ---------------------------------------------------------------------------------
    /// Vertical field of view in degrees (perspective; default 60).
    float fieldOfView = 60.0f;
    /// Near clip distance in world units (default 0.3).
    float nearClipPlane = 0.3f;
    /// Far clip distance in world units (default 1000); nothing farther is drawn.
    float farClipPlane = 1000.0f;
    /// Whether the projection is orthographic.
    bool orthographic = false;
    /// Half the viewport height in world units when orthographic (default 5).
    float orthographicSize = 5.0f;
    /// Viewport in normalised screen coordinates (0..1 from the bottom-left; default the full screen).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Drawing order among cameras: lower first (default 0).
    float depth = 0.0f;
    /// Layers drawn (default all).
    int cullingMask = -1;
    /// What is cleared first.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Clear colour.
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// The texture drawn into instead of the screen (null: the screen). A released one is created again when
    /// the camera draws; the viewport `rect` is then a share of the texture.
    std::shared_ptr<RenderTexture> targetTexture;

    // --- derived values ---------------------------------------------------------------------------
    /// The viewport in pixels (of the target texture when there is one).
    Rect pixelRect() const;
    /// Viewport width over height.
    float aspect() const;
    /// World to camera space (camera space looks along −Z, as OpenGL expects).
    Matrix4x4 worldToCameraMatrix() const;
    /// Camera space to clip space.
    Matrix4x4 projectionMatrix() const;

    // --- conversions ------------------------------------------------------------------------------
    /// A world point in screen pixels; z is its distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(Vector3 position) const;
    /// A world point in viewport coordinates (0..1); z as above.
    Vector3 WorldToViewportPoint(Vector3 position) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    /// The ray from the near plane through screen pixel (x, y).
    Ray ScreenPointToRay(Vector3 position) const;

    // --- cameras ----------------------------------------------------------------------------------
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, in drawing order: those with a target texture first, then those of the screen,
    /// each lowest depth first.
    static std::vector<Camera*> allCameras();

protected:
    void OnEngineEnable() override;
    void OnEngineDisable() override;
};

} // namespace Engine
