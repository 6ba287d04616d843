/*
 * Converts between screen pixels and the planes of UI rectangles, and creates UI objects with
 * their rectangle already set up. The screen queries form a chain: the containment test asks for a
 * local point, which asks for a world point, which meets a ray from UICamera with the rectangle's
 * plane. UICamera chooses its projection in a fixed order: an installed function first, then an
 * engine Camera, then the overlay mapping in which world x and y are pixels. The installed
 * functions are shared by all callers until Uninstall clears them.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UICamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {
UICamera::WorldToScreenFn g_worldToScreen;
UICamera::ScreenToRayFn g_screenToRay;
} // namespace

RectTransform* CreateUIObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetLocalPosition(Vector3::zero());
    return rt;
}

RectTransform* CreateUIObject(std::string name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                              Vector2 pivot) {
    RectTransform* rt = CreateUIObject(std::move(name), parent);
    // Both anchors share one point, so their span is zero and the size delta is the full size: 0 x
    // parent + size.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

void UICamera::Install(WorldToScreenFn worldToScreen, ScreenToRayFn screenToRay) {
    g_worldToScreen = std::move(worldToScreen);
    g_screenToRay = std::move(screenToRay);
}

void UICamera::Uninstall() {
    g_worldToScreen = nullptr;
    g_screenToRay = nullptr;
}

Vector3 UICamera::WorldToScreenPoint(const Component* camera, Vector3 world) {
    if (camera != nullptr && g_worldToScreen) return g_worldToScreen(camera, world);
    // dynamic_cast of a null pointer yields null, so an overlay canvas falls through to the
    // unchanged world point.
    if (auto* cam = dynamic_cast<const Camera*>(camera)) return cam->WorldToScreenPoint(world);
    return world;
}

void UICamera::ScreenPointToRay(const Component* camera, Vector2 screen, Vector3& origin, Vector3& direction) {
    if (camera != nullptr && g_screenToRay) {
        g_screenToRay(camera, screen, origin, direction);
        return;
    }
    if (auto* cam = dynamic_cast<const Camera*>(camera)) {
        Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
        origin = ray.origin;
        direction = ray.direction;
        return;
    }
    // No usable camera: the ray starts at the pixel itself, far back in z, so that the plane test
    // below still works for overlay rectangles.
    origin = Vector3(screen.x, screen.y, -100000.0f);
    direction = Vector3::forward();
}

Vector3 UICamera::ScreenToWorldPoint(const Component* camera, Vector3 screen) {
    // An installed ray function must also decide this conversion, so the Camera's own version is
    // used only without one. Otherwise screen.z is the distance travelled along the ray.
    if (auto* cam = dynamic_cast<const Camera*>(camera); cam != nullptr && !g_screenToRay) return cam->ScreenToWorldPoint(screen);
    Vector3 origin, direction;
    ScreenPointToRay(camera, Vector2(screen.x, screen.y), origin, direction);
    return camera != nullptr ? origin + direction * screen.z : Vector3(screen.x, screen.y, 0.0f);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Component* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    if (rect == nullptr) return false;
    Vector3 origin, direction;
    UICamera::ScreenPointToRay(camera, screenPoint, origin, direction);
    // The normal appears in both the numerator and the denominator of t, so its sign cancels and
    // either face of the rectangle can be hit.
    Vector3 normal = rect->rotation() * Vector3::back();
    Vector3 planePoint = rect->position();
    float denom = Vector3::Dot(direction, normal);
    // A ray parallel to the plane would divide by almost zero.
    if (std::fabs(denom) < 1e-8f) return false;
    float t = Vector3::Dot(planePoint - origin, normal) / denom;
    // With a camera, a negative t means the plane lies behind the ray's origin. An overlay has no
    // such side, so any t is accepted there.
    if (camera != nullptr && t < 0.0f) return false;
    worldPoint = origin + direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Component* camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Component* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // A null rect has already made the conversion above return false, so the dereference is
    // reached only with a real one.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Component* camera, Vector3 worldPoint) {
    Vector3 s = UICamera::WorldToScreenPoint(camera, worldPoint);
    return {s.x, s.y};
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect, const Component* camera) {
    if (rect == nullptr) return Rect::zero();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Starting from inverted extremes lets the first corner set all four limits. Taking the
    // minimum and maximum over every corner keeps a rotated rectangle fully enclosed.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& c : corners) {
        Vector2 s = WorldToScreenPoint(camera, c);
        x0 = std::fmin(x0, s.x);
        y0 = std::fmin(y0, s.y);
        x1 = std::fmax(x1, s.x);
        y1 = std::fmax(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace Engine
