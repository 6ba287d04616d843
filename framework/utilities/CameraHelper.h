#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <span>

namespace Engine {
class Camera;
class RectTransform;
} // namespace Engine

namespace Zandu {

/// Conversions between pointer, screen, world, viewport and canvas positions for a camera, and tests of
/// whether points lie in its view. Screen positions are pixels, world positions world units. Main thread only.
class CameraHelper {
public:
    /// The pointer's screen position turned into a world point by the camera, z set to 0.
    static Engine::Vector3 MousePointToWorldPoint(const Engine::Camera& pCamera);
    /// What an orthographic camera sees: (2 * size * aspect, 2 * size), in world units.
    static Engine::Vector2 Size(const Engine::Camera& camera);
    /// The orthographic view as a box centred on the camera, its width from the screen's ratio.
    static Engine::Bounds OrthographicBounds(const Engine::Camera& camera);
    /// An unrotated orthographic camera's world point under screenPoint, z = 0.
    static Engine::Vector3 ScreenPointToWorldPoint(const Engine::Camera& camera, Engine::Vector3 screenPoint);
    /// Whether the point's x and y lie in the orthographic view, bounds included.
    static bool InsideOrthographicCamera(const Engine::Camera& pCamera, Engine::Vector3 pWorldPosition);
    /// Whether the point is in front of the camera and within its viewport widened by the ratios on each side.
    static bool InsideCamera(const Engine::Camera& pCamera, Engine::Vector3 pPosition, float pExtXRatio = 0.0f,
                             float pExtYRatio = 0.0f);
    /// The world point as a position relative to the canvas rectangle's centre, in canvas units.
    static Engine::Vector3 WorldPointToCanvasPoint(const Engine::Camera& camera, Engine::Vector3 worldPos,
                                                   const Engine::RectTransform& canvasRect);
    /// Whether the pointer, turned into a world point by the camera, lies inside any of the rectangles.
    static bool PointerOnRects(const Engine::Camera& camera, std::span<const Engine::RectTransform* const> rects);
};

} // namespace Zandu
