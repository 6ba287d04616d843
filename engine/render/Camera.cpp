/*
 * Keeps enabled cameras in RenderWorld's list and converts between world, viewport and screen
 * positions. Enabling and disabling maintain the list, which main() searches and allCameras()
 * copies and sorts. The conversions build on one another: pixelRect gives aspect, aspect shapes
 * the projection, and projection and view matrix together serve both directions. Nothing is
 * cached, so a changed setting shows in the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

// Takes the camera off the list so that no dangling pointer stays there; if it was already
// disabled, nothing is found and nothing changes.
Camera::~Camera() { OnEngineDisable(); }

void Camera::OnEngineEnable() {
    auto& cameras = detail::RenderWorld::Get().cameras;
    // Enabling twice must not list the camera twice, or it would appear twice in allCameras().
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnEngineDisable() {
    auto& cameras = detail::RenderWorld::Get().cameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    for (Camera* c : detail::RenderWorld::Get().cameras)
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorting a copy leaves the list in the order of enabling, which main() goes by. The stable
    // sort also keeps that order between cameras of equal depth.
    std::vector<Camera*> out = detail::RenderWorld::Get().cameras;
    // Textures first, so the screen's cameras show what they hold this frame; each group by depth.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    // A rect of (0.5, 0, 0.5, 1) on a 540 by 960 screen gives (270, 0, 270, 960).
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Our world looks along +Z; OpenGL's camera space along −Z.
    const Matrix4x4 world = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps the near plane above zero and the far plane beyond it, so neither projection divides
    // by an empty depth range.
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    const float farPlane = std::max(nearPlane + 1e-3f, farClipPlane);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector4 clip = projectionMatrix() * (worldToCameraMatrix() * Vector4(position.x, position.y, position.z, 1.0f));
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Depth is measured along the view direction, because clip-space z is not a distance in world
    // units.
    const float depth = Vector3::Dot(position - transform()->position(), transform()->forward());
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const Rect r = pixelRect();
    // Maps pixels to -1..1: in a viewport 540 wide starting at 0, pixel 405 gives 0.5. An empty
    // viewport falls back to its centre.
    const float nx = r.width > 0.0f ? (position.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0.0f ? (position.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    auto unproject = [&](float nz) {
        const Vector4 p = inv * Vector4(nx, ny, nz, 1.0f);
        return Vector3(p.x / p.w, p.y / p.w, p.z / p.w);
    };
    // The pixel's points on the near and far planes span a line along which depth grows evenly.
    // With depths 1 and 101, z = 51 gives t = 0.5, the midpoint; a z outside the planes extends
    // the line.
    const Vector3 a = unproject(-1.0f), b = unproject(1.0f);
    const Vector3 eye = transform()->position(), forward = transform()->forward();
    const float da = Vector3::Dot(a - eye, forward), db = Vector3::Dot(b - eye, forward);
    const float t = db != da ? (position.z - da) / (db - da) : 0.0f;
    return a + (b - a) * t;
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    // Two depths one unit apart give the direction, which works for both projections: perspective
    // rays spread out, orthographic ones run parallel.
    const Vector3 nearPoint = ScreenToWorldPoint({position.x, position.y, nearClipPlane});
    const Vector3 farPoint = ScreenToWorldPoint({position.x, position.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace Engine
