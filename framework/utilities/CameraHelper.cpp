/*
 * Maps points between screen, world and canvas space and tests whether they are in view. Some
 * methods ask the camera itself to convert; others compute the orthographic view from its size and
 * position, which ignores rotation. The width comes from the camera's aspect in Size and from the
 * screen's ratio in the bounds and the orthographic test, so these agree only while the two ratios
 * match.
 */
#include "framework/utilities/CameraHelper.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Zandu {

using Engine::Vector2;
using Engine::Vector3;

namespace {

Vector3 PositionOf(const Engine::Camera& camera) { return camera.transform()->position(); }

float ScreenRatio() {
    // Widened first because an integer division would cut 1920 / 1080 down to 1.
    return static_cast<float>(static_cast<double>(Engine::Screen::width()) / Engine::Screen::height());
}

} // namespace

Vector3 CameraHelper::MousePointToWorldPoint(const Engine::Camera& pCamera) {
    Vector3 p = pCamera.ScreenToWorldPoint(Engine::Input::mousePosition());
    p.z = 0.0f;
    return p;
}

Vector2 CameraHelper::Size(const Engine::Camera& camera) {
    // The orthographic size is half the view's height: size 5 with aspect 1.6 gives 16 by 10.
    return {2.0f * camera.orthographicSize * camera.aspect(), 2.0f * camera.orthographicSize};
}

Engine::Bounds CameraHelper::OrthographicBounds(const Engine::Camera& camera) {
    const float size = camera.orthographicSize;
    return Engine::Bounds(PositionOf(camera), Vector3(2.0f * size * ScreenRatio(), 2.0f * size, 0.0f));
}

Vector3 CameraHelper::ScreenPointToWorldPoint(const Engine::Camera& camera, Vector3 screenPoint) {
    const Vector2 s = Size(camera);
    const Vector3 p = PositionOf(camera);
    // Starts at the view's lower left corner and adds the screen fraction. For a 16 by 10 view
    // centred on the origin and a 1600 by 1000 screen, pixel (1200, 250) gives (4, -2.5).
    return {p.x - s.x / 2.0f + screenPoint.x / static_cast<float>(Engine::Screen::width()) * s.x,
            p.y - s.y / 2.0f + screenPoint.y / static_cast<float>(Engine::Screen::height()) * s.y, 0.0f};
}

bool CameraHelper::InsideOrthographicCamera(const Engine::Camera& pCamera, Vector3 pWorldPosition) {
    const Vector3 p = PositionOf(pCamera);
    const float halfW = ScreenRatio() * pCamera.orthographicSize;
    const float halfH = pCamera.orthographicSize;
    return p.x - halfW <= pWorldPosition.x && pWorldPosition.x <= p.x + halfW && p.y - halfH <= pWorldPosition.y &&
           pWorldPosition.y <= p.y + halfH;
}

bool CameraHelper::InsideCamera(const Engine::Camera& pCamera, Vector3 pPosition, float pExtXRatio, float pExtYRatio) {
    const Vector3 v = pCamera.WorldToViewportPoint(pPosition);
    // A ratio of 0.1 accepts -0.1 to 1.1. The z test is needed because a point behind the camera
    // can also project into that range.
    return -pExtXRatio <= v.x && v.x <= 1.0f + pExtXRatio && -pExtYRatio <= v.y && v.y <= 1.0f + pExtYRatio &&
           v.z > 0.0f;
}

Vector3 CameraHelper::WorldPointToCanvasPoint(const Engine::Camera& camera, Vector3 worldPos,
                                              const Engine::RectTransform& canvasRect) {
    const Vector3 v = camera.WorldToViewportPoint(worldPos);
    const Engine::Rect r = canvasRect.rect();
    // Viewport 0.5 is the rectangle's centre: on a width of 800, 0.75 gives 200.
    return {v.x * r.width - r.width * 0.5f, v.y * r.height - r.height * 0.5f, 0.0f};
}

bool CameraHelper::PointerOnRects(const Engine::Camera& camera, std::span<const Engine::RectTransform* const> rects) {
    for (const Engine::RectTransform* rect : rects) {
        const Vector3 world = camera.ScreenToWorldPoint(Engine::Input::mousePosition());
        if (Engine::RectTransformUtility::RectangleContainsScreenPoint(rect, Vector2(world.x, world.y), nullptr))
            return true;
    }
    return false;
}

} // namespace Zandu
